/*
 * Builds the sales return window on TDocumentWindow from a Declaration based on
 * SalesReturnSave::Frame, then keeps named pointers to the widgets of the base window. document()
 * gathers the screen into a SalesReturnDocument, which SaveDocument and FillReport pass to
 * SalesReturnSave. OpenSelection and EditLine run the return selection and line edit dialogs,
 * handing over the customer and the document number through HandOff objects that last until the
 * call returns. A partial refund amount is asked for through Tfrmxsthbufentuikuan.
 */
#include "Tfrmxsth.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Report.h"
#include "SalesReturnSelection.h"
#include "SalesSelection.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmxsth_select.h"
#include "Tfrmxsth_select_edit.h"
#include "Tfrmxsthbufentuikuan.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfrmxsth* frmxsth = nullptr;

Tfrmxsth::Tfrmxsth(QWidget* parent) : TDocumentWindow(parent)
{
    // k is used only to find the saved-line column for the partner field that locks the customer
    // box.
    const DocumentKind& k = SalesReturnSave::Frame().kind();
    Declaration d = Declaration::Of(SalesReturnSave::Frame());
    d.objectName = "frmxsth";
    d.caption = QStringLiteral("销售退货");
    d.heading = QStringLiteral("销售退货单");
    d.number.name = "Lbltsdh";
    d.number.caption = QStringLiteral("退售单号：");
    d.dateName = "DTtsrq";
    d.dateCaption = QStringLiteral("退售日期：");

    // The lines come from this customer's sales: they keep the customer, and the
    // box stays locked to it while they exist.
    Box customer = Box::Names("Cmbkhmc", QStringLiteral("客户名称："),
                              Sql::InEntryOrder(QStringLiteral("select khmc from khxx")), 2)
                       .withHint(QStringLiteral("输入客户名称的拼音简码可以快速定位到该会员！"))
                       .keptWithLines(k.savedLineColumn(DocumentField::Partner));
    // The box is editable so a code can be typed, and SalesSelection::CustomerByCode resolves it
    // to a customer.
    customer.editable = true;
    customer.hintAbove = QStringLiteral("↓输入客户名称的首拼定位");
    customer.lookup = SalesSelection::CustomerByCode;
    customer.listKeptAfterSave = true;
    d.boxes = {customer,
               Box::Names("Cmbshck", QStringLiteral("收货仓库："), Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")),
                          2, 1),
               Box::Names("Cmbjsr", QStringLiteral("经 手 人："), Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 3)};

    d.modeName = "Cmbfkfs";
    d.modeCaption = QStringLiteral("付款方式：");
    d.modeRow = 3;
    d.modeSide = 1;
    d.partialName = "Btnzhifubufen";
    d.partialCaption = QStringLiteral("部分付款");
    d.partialHint = QStringLiteral("向客户支付部分退货款");
    d.partialLabelName = "Lblyifu";
    d.moneyNumber.name = "Lblfkdh";
    d.noLinesForPartial = QStringLiteral("还没有选择好要销售退货的商品！");
    d.noteRow = 4;

    d.gridHint = QStringLiteral("双击修改要退售的商品，单击鼠标右键，弹出快捷菜单！");
    d.columns = GoodsColumns(d.priceColumn);
    d.confirmPrefix = QStringLiteral("销售退货单：");
    d.headOrder = {QStringLiteral("Cmbkhmc"), QStringLiteral("Cmbshck"), QStringLiteral("Cmbjsr"),
                   QStringLiteral("Edtbz")};
    d.tailOrder = {QStringLiteral("DTtsrq"), QStringLiteral("Cmbfkfs"), QStringLiteral("DBGridEh1"),
                   QStringLiteral("Btnzhifubufen")};
    d.closeOnExit = {DM->AQRTemp4, DM->AQRTemp3, DM->AQRTemp};
    declare(d);

    // These assignments come after declare(d), and the names passed to box() match the Box names
    // declared above.
    Lbltsdh = NumberLabel;
    DTtsrq = DateEdit;
    Cmbfkfs = ModeBox;
    Btnzhifubufen = PartialButton;
    Edtbz = NoteEdit;
    Cmbkhmc = box(QStringLiteral("Cmbkhmc"));
    Cmbshck = box(QStringLiteral("Cmbshck"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
    Lblfkdh = MoneyNumberLabel;
    Lblyifu = PartialLabel;
}

SalesReturnDocument Tfrmxsth::document() const
{
    SalesReturnDocument d;
    d.number = number();
    d.paymentNumber = moneyNumber();
    d.date = DTtsrq->date();
    d.customer = Cmbkhmc->currentText();
    d.warehouse = Cmbshck->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = Cmbfkfs->currentText();
    d.partial = partialAmount();
    d.note = Edtbz->text();
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmxsth::OpenSelection()
{
    try {
        // A customer refused by the check stops here before any dialog opens; a database error
        // during the check is shown and stops as well.
        if (!Passes(SalesReturnSelection::CheckCustomer(Cmbkhmc->currentText())))
            return;
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // The trimmed customer and the number are handed over for the selection dialog; both HandOff
    // objects live until this function returns, after the dialog is deleted.
    const HandOff handedCustomer(SalesReturnCustomer, TrimBlanks(Cmbkhmc->currentText()));
    const HandOff handedNumber(SalesReturnNumber, number());
    frmxsth_select = new Tfrmxsth_select;
    frmxsth_select->exec();
    delete frmxsth_select;
    frmxsth_select = nullptr;
}

void Tfrmxsth::EditLine(const GoodsLine& line)
{
    const HandOff handedNumber(SalesReturnNumber, number());
    // true: the dialog edits an unsaved line of this document.
    frmxsth_select_edit = new Tfrmxsth_select_edit(true);
    Guarded([&] {
        // xsjlid is read from the current row of DM->AQR1, so that row must be the line being
        // edited.
        const qint64 record = DM->AQR1->FieldByName(QStringLiteral("xsjlid")).toLongLong();
        frmxsth_select_edit->LoadReturnLine({line.id, line.goods, line.dw, line.cd, line.price, line.sl, line.zje, line.ch},
                                            SalesReturnSelection::Record(record));
        frmxsth_select_edit->exec();
    });
    delete frmxsth_select_edit;
    frmxsth_select_edit = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmxsth::SaveDocument()
{
    SalesReturnResult r;
    // The saved flag is returned together with the next document and payment numbers that
    // SaveWithMessages left in r.
    const bool saved = SalesReturnSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, r.nextPaymentNumber};
}

void Tfrmxsth::FillReport(Report& report, Money total)
{
    // Every memo name and text pair that PrintMemos builds from the screen's document and the
    // total passed in is set on the report.
    for (const auto& [memo, text] : SalesReturnSave::PrintMemos(document(), total))
        report.SetReportMemo(memo, text);
}

std::optional<Money> Tfrmxsth::AskPartialAmount(Money total, Money current)
{
    // The dialog is given the document number, the total and the amount already entered, and is
    // run through AskPartialAmountIn with its global pointer.
    return AskPartialAmountIn(frmxsthbufentuikuan, new Tfrmxsthbufentuikuan(number(), total, current));
}
