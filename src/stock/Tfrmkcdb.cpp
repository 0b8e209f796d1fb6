/*
 * Runs the stock transfer entry window. The constructor declares the head (number, date, source
 * and target warehouse, handler, note), the line grid and the prompts to the document-window base,
 * then takes its widgets back by name. document() gathers the head that TransferSave's check,
 * save, print check and printout all work from. OpenSelection and EditLine open the goods
 * selection and the line editor. Both hand over the number, and OpenSelection also hands over the
 * source warehouse, through globals that those dialogs read while they run.
 */
#include "Tfrmkcdb.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "StockColumns.h"
#include "Report.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmdbsp_select.h"
#include "Tfrmdbsp_select_edit.h"
#include "TransferSelection.h"
#include "WarehouseGoods.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

Tfrmkcdb* frmkcdb = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
// One warehouse-name query, in entry order, fills both the source box and the target box.
const QString kWarehouses = Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"));

}

Tfrmkcdb::Tfrmkcdb(QWidget* parent) : TDocumentWindow(parent)
{
    Declaration d = Declaration::Of(TransferSave::Frame());
    d.objectName = "frmkcdb";
    d.caption = QStringLiteral("库存调拨");
    d.heading = QStringLiteral("库存调拨单");
    d.number.name = "Lbldbdh";
    d.number.caption = QStringLiteral("调拨单号：");
    d.dateName = "DTdbrq";
    d.dateCaption = QStringLiteral("调拨日期：");
    // Lines picked from a source keep it: the source box stays locked to it.
    d.boxes = {Box::Names("Cmbdcck", QStringLiteral("调出仓库："), kWarehouses, 1, 0)
                   .keptWithLines(TransferSave::Frame().kind().linesKeepWarehouse),
               Box::Names("Cmbdrck", QStringLiteral("调入仓库："), kWarehouses, 1, 1),
               Box::Names("Cmbjsr", QStringLiteral("经 手 人："), Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 2, 0)};
    d.noteName = "Edtdbsm";
    d.noteCaption = QStringLiteral("备    注：");
    d.noteRow = 3;
    d.gridHint = QStringLiteral("双击修改要调拨的商品，单击鼠标右键，弹出快捷菜单！");
    d.columns = {StockColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 240),
                 StockColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 140),
                 StockColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 70),
                 StockColumn(QStringLiteral("dw"), QStringLiteral("单位"), 50),
                 StockColumn(QStringLiteral("cd"), QStringLiteral("产地"), 80),
                 StockColumn(QStringLiteral("sl"), QStringLiteral("数量"), 70).number().footerSum()};
    d.nothingToEdit = QStringLiteral("没有要修改的调拨商品明细信息！");
    d.nothingToDelete = QStringLiteral("表格内没有要删除的调拨明细商品！");
    d.deleteOneQuestion = QStringLiteral("确实要删除当前调拨明细商品？");
    d.deleteAllQuestion = QStringLiteral("确实要删除所有的调拨明细商品？");
    d.confirmPrefix = QStringLiteral("库存调拨单：");
    d.headOrder = {QStringLiteral("DTdbrq"), QStringLiteral("Cmbdcck"), QStringLiteral("Cmbdrck"),
                   QStringLiteral("Cmbjsr"), QStringLiteral("Edtdbsm")};
    d.editInMenu = false;
    d.viewSerialsName = "SubMenu_CH";
    d.closeOnExit = {DM->AQRTemp, DM->AQRTemp3};
    declare(d);

    // The base builds the widgets from the declaration. These fields only point at them, so each
    // name given to box() must match a name declared above.
    Lbldbdh = NumberLabel;
    DTdbrq = DateEdit;
    Edtdbsm = NoteEdit;
    Cmbdcck = box(QStringLiteral("Cmbdcck"));
    Cmbdrck = box(QStringLiteral("Cmbdrck"));
    Cmbjsr = box(QStringLiteral("Cmbjsr"));
    SubMenu_CH = SubMenu_ViewCh;
}

TransferDocument Tfrmkcdb::document() const
{
    TransferDocument d;
    d.number = number();
    d.date = DTdbrq->date();
    d.source = Cmbdcck->currentText();
    d.target = Cmbdrck->currentText();
    d.handler = Cmbjsr->currentText();
    d.note = Edtdbsm->text();
    // The operator comes from the session's CurrentOperator, not from any field of the window.
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmkcdb::OpenSelection()
{
    // Trimming makes a name made only of blanks count as no source at all.
    const QString source = TrimBlanks(Cmbdcck->currentText());
    if (source.isEmpty()) {
        MessageBox(QStringLiteral("请选择要调出的仓库！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbdcck->setFocus();
        return;
    }
    // An empty optional means the stock query gave no answer. The window then stays as it is, with
    // no message from this method.
    const std::optional<bool> stock = GuardedValue([&] { return WarehouseGoods::HasStock(source); });
    if (!stock)
        return;
    if (!*stock) {
        MessageBox(QStringLiteral("调出仓库“") + source + QStringLiteral("”中没有商品！请重新选择调出仓库。"), kTip,
                   Mb::Ok | Mb::IconInformation);
        Cmbdcck->setFocus();
        return;
    }
    // The source and number stay handed over for as long as these objects live, which covers the
    // whole run of the dialog below.
    const HandOff handedSourceWarehouse(TransferSourceWarehouse, source);
    const HandOff handedNumber(TransferNumber, number());
    // frmdbsp_select points at the dialog only while it runs, and is reset after delete so nothing
    // reaches a freed dialog.
    frmdbsp_select = new Tfrmdbsp_select;
    frmdbsp_select->exec();
    delete frmdbsp_select;
    frmdbsp_select = nullptr;
}

void Tfrmkcdb::EditLine(const GoodsLine& line)
{
    // The editor is opened with true, so it saves into the window's unsaved lines of this number.
    const HandOff handedNumber(TransferNumber, number());
    const QString source = TrimBlanks(Cmbdcck->currentText());
    frmdbsp_select_edit = new Tfrmdbsp_select_edit(true);
    // If the stock or serial query fails, exec is skipped, but the dialog is still deleted below.
    Guarded([&] {
        // The limit is the goods' stock in the source warehouse, and Lbldqkc shows it. The serials
        // offered are the goods' serials in that source.
        frmdbsp_select_edit->LoadTransferLine(line, TransferSelection::SourceStock(line.goods, source),
                                      TransferSelection::SerialsInSource(line.goods, source));
        frmdbsp_select_edit->exec();
    });
    delete frmdbsp_select_edit;
    frmdbsp_select_edit = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmkcdb::SaveDocument()
{
    TransferResult r;
    // The outcome carries the save flag and r.nextNumber, with the third part left empty.
    const bool saved = TransferSave::SaveWithMessages(document(), &r);
    return {saved, r.nextNumber, {}};
}

// The print check and the printout both work on a draft built from the current head.
bool Tfrmkcdb::PrintChecks() { return Passes(TransferSave::Print().Check(TransferSave::Draft(document()))); }

void Tfrmkcdb::FillReport(Report& report, Money total)
{
    // Each memo named by the transfer's print template gets its text, worked out together with the
    // grid total.
    for (const auto& [memo, text] : TransferSave::Print().Memos(TransferSave::Draft(document()), total))
        report.SetReportMemo(memo, text);
}
