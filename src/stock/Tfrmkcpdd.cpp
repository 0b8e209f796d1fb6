/*
 * Runs the stocktaking entry window. The constructor declares the head (number, date, warehouse,
 * counter, note) and a line grid built from StocktakeLineColumns, with the save button captioned
 * for carrying out the stocktaking. document() gathers the head for StocktakeSave's check, save,
 * print check and printout. OpenSelection checks the warehouse, then opens Tfrmkcpd with
 * StocktakeWarehouse and StocktakeNumber handed over. EditLine opens the count dialog on one line
 * of the window.
 */
#include "Tfrmkcpdd.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Report.h"
#include "Sql.h"
#include "StocktakeCount.h"
#include "TextUtil.h"
#include "Tfrmkcpd.h"
#include "Tfrmkcpd_pd.h"
#include "WarehouseGoods.h"
#include "ShowHeld.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

Tfrmkcpdd* frmkcpdd = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");
}

Tfrmkcpdd::Tfrmkcpdd(QWidget* parent) : TDocumentWindow(parent)
{
    Declaration d = Declaration::Of(StocktakeSave::Frame());
    d.objectName = "frmkcpdd";
    d.caption = QStringLiteral("库存盘点");
    d.heading = QStringLiteral("库存盘点单");
    d.number.name = "Lblpddh";
    d.number.caption = QStringLiteral("盘点单号：");
    d.dateName = "DTpdrq";
    d.dateCaption = QStringLiteral("盘点日期：");
    // Lines counted in a warehouse keep it: the warehouse box stays locked to it.
    d.boxes = {Box::Names("Cmbpdck", QStringLiteral("盘点仓库："), Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")),
                          1, 0)
                   .keptWithLines(StocktakeSave::Frame().kind().linesKeepWarehouse),
               Box::Names("Cmbpdr", QStringLiteral("盘 点 人："), Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 1, 1)};
    d.noteCaption = QStringLiteral("备    注：");
    d.noteRow = 2;
    d.gridHint = QStringLiteral("单击鼠标右键，弹出快捷菜单！");
    d.columns = StocktakeLineColumns();
    d.nothingToEdit = QStringLiteral("表格内没有要修改的盘点商品明细信息！");
    d.nothingToDelete = QStringLiteral("表格内没有要删除的盘点明细商品！");
    d.deleteOneQuestion = QStringLiteral("确实要删除当前盘点明细商品？");
    d.deleteAllQuestion = QStringLiteral("确实要删除所有的盘点明细商品？");
    d.confirmPrefix = QStringLiteral("库存盘点单：");
    d.headOrder = {QStringLiteral("Cmbpdck"), QStringLiteral("DTpdrq"), QStringLiteral("Cmbpdr"), QStringLiteral("Edtbz")};
    // Stocktaking has no serials, so no serials menu entry is declared.
    d.viewSerialsName = nullptr;
    d.sureCaption = QStringLiteral("执行盘点(&S)");
    d.closeOnExit = {DM->AQRTemp};
    declare(d);

    Lblpddh = NumberLabel;
    DTpdrq = DateEdit;
    Edtbz = NoteEdit;
    Cmbpdck = box(QStringLiteral("Cmbpdck"));
    Cmbpdr = box(QStringLiteral("Cmbpdr"));
    DBGridEh1->setMinimumWidth(930);   // the counts and differences side by side, without scrolling
}

StocktakeDocument Tfrmkcpdd::document() const
{
    StocktakeDocument d;
    d.number = number();
    d.date = DTpdrq->date();
    d.warehouse = Cmbpdck->currentText();
    d.counter = Cmbpdr->currentText();
    d.note = Edtbz->text();
    d.operatorName = CurrentOperator;
    return d;
}

void Tfrmkcpdd::OpenSelection()
{
    const QString warehouse = TrimBlanks(Cmbpdck->currentText());
    // Trimming makes a name made only of blanks count as no warehouse at all.
    if (warehouse.isEmpty()) {
        MessageBox(QStringLiteral("请选择要进行盘点的仓库！"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbpdck->setFocus();
        return;
    }
    // An empty optional means the stock query gave no answer. The window then stays as it is, with
    // no message from this method.
    const std::optional<bool> stock = GuardedValue([&] { return WarehouseGoods::HasStock(warehouse); });
    if (!stock)
        return;
    if (!*stock) {
        MessageBox(QStringLiteral("没有找到该仓库的商品！请重新选择仓库。"), kTip, Mb::Ok | Mb::IconInformation);
        Cmbpdck->setFocus();
        return;
    }
    // Both stay handed over through the whole run of the selection, because Tfrmkcpd and its count
    // dialog read them.
    const HandOff handedWarehouse(StocktakeWarehouse, warehouse);
    const HandOff handedNumber(StocktakeNumber, number());
    frmkcpd = new Tfrmkcpd;
    frmkcpd->exec();
    delete frmkcpd;
    frmkcpd = nullptr;
}

void Tfrmkcpdd::EditLine(const GoodsLine& line)
{
    const HandOff handedNumber(StocktakeNumber, number());
    // Both globals are set as OpenSelection sets them, from the window's number and the trimmed
    // warehouse.
    const HandOff handedWarehouse(StocktakeWarehouse, TrimBlanks(Cmbpdck->currentText()));
    // false makes OK recount this line by its ID instead of adding a new count.
    frmkcpd_pd = new Tfrmkcpd_pd(false);
    // If reading the line fails, exec is skipped, but the dialog is still deleted below.
    Guarded([&] {
        frmkcpd_pd->LoadLine(StocktakeCount::Line(number(), line.id));
        frmkcpd_pd->exec();
    });
    delete frmkcpd_pd;
    frmkcpd_pd = nullptr;
}

TDocumentWindow::SaveOutcome Tfrmkcpdd::SaveDocument()
{
    StocktakeResult r;
    const bool saved = StocktakeSave::SaveWithMessages(document(), &r);
    // r.nextNumber goes into the outcome whatever saved is, with the third part left empty.
    return {saved, r.nextNumber, {}};
}

// The print check and the printout both work on a draft built from the current head.
bool Tfrmkcpdd::PrintChecks() { return Passes(StocktakeSave::Print().Check(StocktakeSave::Draft(document()))); }

void Tfrmkcpdd::FillReport(Report& report, Money total)
{
    // Each memo named by the stocktaking's print template gets its text, worked out together with
    // the grid total.
    for (const auto& [memo, text] : StocktakeSave::Print().Memos(StocktakeSave::Draft(document()), total))
        report.SetReportMemo(memo, text);
}
