/*
 * Builds the entry window of all four price-protection and rebate documents from one declaration
 * that the kind fills in: control names, captions, the partner and handler boxes, the mode with
 * its partial amount, the note and the grid columns. The window gathers its controls into a
 * RebateDocument, and the completion checks, the save, the print checks and the report memos all
 * pass that value to RebateDocumentSave. Before the selection or line dialog opens, the partner
 * and the number are placed in RebateGlobals by HandOff objects held while the concrete window's
 * ShowSelection or ShowLineDialog runs.
 */
#include "RebateDocumentWindow.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "RebateGlobals.h"
#include "Report.h"
#include "ShowHeld.h"
#include "Sql.h"
#include "TextUtil.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

namespace {
using K = RebateDocumentKind;

// A grid column with its field, title and width; lineColumns chains money(), number() or
// footerSum() on the returned value.
TColumnEh column(const QString& field, const QString& title, int width)
{
    TColumnEh c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    return c;
}

// Goods name, model and colour come first and the unit comes last. Between them a price protection
// shows the old and current price (fields yjj and xjj for a supplier, ysj and xsj for a customer)
// and the per-unit djc, while a rebate shows only its per-unit dj. Quantity and total carry footer
// sums in both cases.
QList<TColumnEh> lineColumns(RebateDocumentKind kind)
{
    QList<TColumnEh> c{column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 140),
                       column(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120),
                       column(QStringLiteral("ys"), QStringLiteral("颜色"), 60)};
    if (RebateDocumentSave::IsProtection(kind)) {
        const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
        c << column(QLatin1String(supplier ? "yjj" : "ysj"), supplier ? QStringLiteral("原单价") : QStringLiteral("原售价"), 90).money()
          << column(QLatin1String(supplier ? "xjj" : "xsj"), supplier ? QStringLiteral("现单价") : QStringLiteral("现售价"), 90).money()
          << column(QStringLiteral("djc"), QStringLiteral("价保单价"), 90).money()
          << column(QStringLiteral("sl"), QStringLiteral("价保数量"), 70).number().footerSum()
          << column(QStringLiteral("zje"), QStringLiteral("总金额"), 100).money().footerSum();
    } else {
        c << column(QStringLiteral("dj"), QStringLiteral("返利单价"), 90).money()
          << column(QStringLiteral("sl"), QStringLiteral("返利数量"), 70).number().footerSum()
          << column(QStringLiteral("zje"), QStringLiteral("返利总金额"), 110).money().footerSum();
    }
    c << column(QStringLiteral("dw"), QStringLiteral("单位"), 50);
    return c;
}
}

// Every name and caption follows from two flags. Protection gives 价保 wording and the jb names,
// rebate gives 返利 and fl. The supplier side gives the supplier table, refund wording and
// Lbltkdh/Lblyitui, the customer side payment wording and Lblfkdh/Lblyifu. Example: CustomerRebate
// yields frmkhfl, caption 客户返利, number label Lblfldh and mode box Cmbfkfs.
RebateDocumentWindow::RebateDocumentWindow(QWidget* parent, RebateDocumentKind kind)
    : TDocumentWindow(parent), kind_(kind)
{
    const bool protection = RebateDocumentSave::IsProtection(kind);
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    const QString what = protection ? QStringLiteral("价保") : QStringLiteral("返利");
    const QString party = supplier ? QStringLiteral("供货商") : QStringLiteral("客户");

    Declaration d = Declaration::Of(RebateDocumentSave::Frame(kind));
    d.objectName = supplier ? (protection ? "frmghsjb" : "frmghsfl") : (protection ? "frmkhjb" : "frmkhfl");
    d.caption = party + what;
    d.heading = party + what + QStringLiteral("单");
    d.number.name = protection ? "Lbljbdh" : "Lblfldh";
    d.number.caption = what + QStringLiteral("单号：");
    d.dateName = "DTkdrq";
    d.dateCaption = QStringLiteral("开单日期：");

    // The partner: typed or picked, found by its mnemonic code, kept with the lines.
    Box partner = Box::Names(supplier ? "Cmbghs" : "Cmbkhmc",
                             supplier ? QStringLiteral("供 货 商：") : QStringLiteral("客户名称："),
                             supplier ? Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx"))
                                      : Sql::InEntryOrder(QStringLiteral("select khmc from khxx")),
                             2);
    partner.editable = true;
    partner.hintAbove = supplier ? QStringLiteral("↓输入供货商的首拼定位") : QStringLiteral("↓输入客户名称的首拼定位");
    if (!supplier)
        partner.hint = QStringLiteral("输入客户名称的首拼可以快速定位！");
    // On leaving the box, the typed text is resolved through the kind's lookup by mnemonic code.
    partner.lookup = [kind](const QString& text) { return RebateLines::PartnerByCode(kind, text); };
    // Ties the box to the partner column of the lines, so the box follows the partner the existing
    // lines were chosen for.
    partner.keptWithLines(RebateLines::PartnerColumn(kind));
    d.boxes = {partner, Box::Names("Cmbjsr", QStringLiteral("经 手 人："),
                                   Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 3)};

    d.modeName = supplier ? "Cmbtkfs" : "Cmbfkfs";
    d.modeCaption = supplier ? QStringLiteral("退款方式：")
                             : (protection ? QStringLiteral("支付方式：") : QStringLiteral("付款方式："));
    d.modeRow = 2;
    d.partialName = "Btnzhifubufen";
    d.partialCaption = supplier ? QStringLiteral("部分退款") : QStringLiteral("部分支付");
    d.partialHint = supplier ? party + what + QStringLiteral("部分退款") : party + what + QStringLiteral("款部分支付");
    d.partialLabelName = supplier ? "Lblyitui" : "Lblyifu";
    d.moneyNumber.name = supplier ? "Lbltkdh" : "Lblfkdh";
    d.noLinesForPartial = protection ? QStringLiteral("还没有选择好要价保的商品！") : QStringLiteral("还没有选择要返利的明细商品！");
    d.noteCaption = QStringLiteral("备    注：");
    d.noteRow = 4;

    d.gridHint = QStringLiteral("双击修改要") + what + QStringLiteral("的商品！单击鼠标右键，弹出快捷菜单！");
    d.columns = lineColumns(kind);
    d.nothingToEdit = QStringLiteral("表格内没有要修改的商品明细信息！");
    d.nothingToDeleteAll = QStringLiteral("表格内没有要删除的") + what + QStringLiteral("明细商品！");
    d.deleteAllQuestion = QStringLiteral("确实要删除所有") + what + QStringLiteral("明细商品？");
    d.deleteAllCaption = QStringLiteral("删除所有明细(&Z)");
    d.confirmPrefix = party + what + QStringLiteral("单：");
    // The head controls in the order partner, mode, handler, note; it reads d.modeName, so it must
    // come after modeName is set.
    d.headOrder = {QLatin1String(supplier ? "Cmbghs" : "Cmbkhmc"), QLatin1String(d.modeName), QStringLiteral("Cmbjsr"),
                   QStringLiteral("Edtbz")};
    d.viewSerialsName = nullptr;
    d.closeOnExit = {DM->AQRTemp, DM->AQRTemp3, DM->AQRTemp4};
    declare(d);
    // The boxes exist only after declare(d) has built them, so the pointers are looked up
    // afterwards by the names given above.
    PartnerBox = box(QLatin1String(supplier ? "Cmbghs" : "Cmbkhmc"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
}

void RebateDocumentWindow::PartnerExit() { BoxExit(PartnerBox->objectName()); }

// computerName stays empty, which the save takes to mean ReadComputerName(); the partial amount is
// the one confirmed in the partial dialog.
RebateDocument RebateDocumentWindow::document() const
{
    RebateDocument d;
    d.kind = kind_;
    d.number = number();
    d.settlementNumber = moneyNumber();
    d.date = DateEdit->date();
    d.partner = PartnerBox->currentText();
    d.handler = Cmbjsr->currentText();
    d.mode = ModeBox->currentText();
    d.partial = partialAmount();
    d.note = NoteEdit->text();
    d.operatorName = CurrentOperator;
    return d;
}

// The trimmed partner must not be empty, and the kind's purchases for that partner must exist; a
// database error shows its message and stops. Only then are the partner and number handed over and
// the selection shown.
void RebateDocumentWindow::OpenSelection()
{
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind_);
    const QString typed = PartnerBox->currentText();
    const QString partner = TrimBlanks(typed);
    if (partner.isEmpty()) {
        MessageBox(supplier ? QStringLiteral("请选择供货商！") : QStringLiteral("请选择客户！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconInformation);
        PartnerBox->setFocus();
        return;
    }
    try {
        if (!RebateLines::HasPurchases(kind_, partner)) {
            // The partner as typed, blanks and all.
            QString text;
            switch (kind_) {
            case K::SupplierProtection:
                text = QStringLiteral("从供货商“") + typed + QStringLiteral("”中没有进货有商品！请重新选择供货商。");
                break;
            case K::SupplierRebate:
                text = QStringLiteral("从供货商“") + typed + QStringLiteral("”中没有进货该商品！请重新选择供货商。");
                break;
            case K::CustomerProtection:
                text = QStringLiteral("客户“") + typed + QStringLiteral("”没有购买过该商品！请重新选择客户。");
                break;
            case K::CustomerRebate:
                text = QStringLiteral("客户“") + typed + QStringLiteral("”没有购买过商品！请重新选择客户。");
                break;
            }
            MessageBox(text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
            PartnerBox->setFocus();
            return;
        }
    } catch (const DbError& e) {
        ShowError(e.message());
        return;
    }
    // Both hand-offs stay in scope until ShowSelection returns, so the dialog reads this trimmed
    // partner and the current number through RebateGlobals.
    const HandOff handedPartner(RebateGlobals::Partner(kind_), partner);
    const HandOff handedNumber(RebateGlobals::Number(kind_), number());
    ShowSelection();
}

// For a price protection, the old price is read from DM->AQR1's yjj (supplier) or ysj (customer)
// field and shown hidden in the dialog; a rebate passes a zero Money. The number is handed over
// for the dialog's cost and total checks, and the stock lookup and the dialog both run inside
// Guarded.
void RebateDocumentWindow::EditLine(const GoodsLine& line)
{
    const QString before = RebateDocumentSave::IsSupplierSide(kind_) ? QStringLiteral("yjj") : QStringLiteral("ysj");
    const Money price =
        RebateDocumentSave::IsProtection(kind_) ? Money::fromVariant(DM->AQR1->FieldByName(before)) : Money();
    const HandOff handedNumber(RebateGlobals::Number(kind_), number());
    Guarded([&] {
        const qint64 stock = RebateLines::GoodsStock(line.goods);
        ShowLineDialog([&](RebateLineDialog* d) {
            d->LoadLine(line.id, line.goods, line.dw, line.cd, stock, line.sl, line.price, line.zje, price);
        });
    });
}

// Runs Check's checks in their order on what the window holds at this moment.
bool RebateDocumentWindow::CompletionChecks() { return Passes(RebateDocumentSave::Check(document())); }

// The messages come from SaveWithMessages; the result's next document number and next TK or FK
// number go back to the window.
TDocumentWindow::SaveOutcome RebateDocumentWindow::SaveDocument()
{
    DocumentSaveResult r;
    const bool saved = RebateDocumentSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, r.nextRecordNumber};
}

bool RebateDocumentWindow::PrintChecks() { return Passes(RebateDocumentSave::PrintCheck(document())); }

// Each template memo gets the text Memos derives from the document and the grid total.
void RebateDocumentWindow::FillReport(Report& report, Money total)
{
    for (const auto& [memo, text] : RebateDocumentSave::Memos(document(), total))
        report.SetReportMemo(memo, text);
}
