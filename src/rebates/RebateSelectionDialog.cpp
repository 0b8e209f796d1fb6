/*
 * Builds the candidate selection of one kind on TSelectionDialog. The constructor declares the
 * texts, line table, price column, document number and lower-grid columns, then adds the search
 * fields and upper-grid columns, whose field names must match RebateLines::Candidates. list fills
 * DM->AQRTemp for the kind's current partner and date window. PickRow opens the line dialog with
 * LoadPick on the current candidate, and EditCandidateLine opens it with LoadLine on a chosen
 * line. Stock is reread from kcxx each time the line dialog opens.
 */
#include "RebateSelectionDialog.h"
#include "Clock.h"
#include "Guarded.h"
#include "MessageService.h"
#include "RebateGlobals.h"
#include "Sql.h"
#include "TextUtil.h"
#include "TDBGrid.h"
#include "yldata.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
using K = RebateDocumentKind;

// For SupplierProtection this gives "选择供货商价保手机        (双击第一个表格选取要价保的商品)". The customer and rebate
// captions swap in 客户 and 返利.
QString captionOf(RebateDocumentKind kind)
{
    const QString pick = RebateDocumentSave::IsProtection(kind) ? QStringLiteral("价保") : QStringLiteral("返利");
    const QString party = RebateDocumentSave::IsSupplierSide(kind) ? QStringLiteral("供货商") : QStringLiteral("客户");
    return QStringLiteral("选择") + party + pick + QStringLiteral("手机        (双击第一个表格选取要") + pick +
           QStringLiteral("的商品)");
}

TColumnEh column(const QString& field, const QString& title, int width)
{
    TColumnEh c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    return c;
}

// The lower grid: the document's lines as the selection shows them.
QList<TColumnEh> chosenColumns(RebateDocumentKind kind)
{
    QList<TColumnEh> c{column(QStringLiteral("spmc"), QStringLiteral("商品名称"), 220),
                       column(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 110),
                       column(QStringLiteral("ys"), QStringLiteral("颜色"), 60)};
    // Protection lines show the price before, the price after and their difference. Quantity and
    // amount carry footer sums in both branches.
    if (RebateDocumentSave::IsProtection(kind)) {
        const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
        c << column(QLatin1String(supplier ? "yjj" : "ysj"), supplier ? QStringLiteral("原单价") : QStringLiteral("原售价"), 85).money()
          << column(QLatin1String(supplier ? "xjj" : "xsj"), supplier ? QStringLiteral("现单价") : QStringLiteral("现售价"), 85).money()
          << column(QStringLiteral("djc"), supplier ? QStringLiteral("单价差") : QStringLiteral("售价差"), 85).money()
          << column(QStringLiteral("sl"), QStringLiteral("价保数量"), 65).number().footerSum()
          << column(QStringLiteral("zje"), QStringLiteral("总金额"), 95).money().footerSum();
    } else {
        c << column(QStringLiteral("dj"), QStringLiteral("返利单价"), 85).money()
          << column(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum()
          << column(QStringLiteral("zje"), QStringLiteral("返利总金额"), 100).money().footerSum();
    }
    // The unit column closes both layouts.
    c << column(QStringLiteral("dw"), QStringLiteral("单位"), 50);
    return c;
}

// Dates show as yyyy-MM-dd with a calendar popup.
QDateEdit* dateEdit(QWidget* parent, const char* name, const QDate& date)
{
    auto* e = new QDateEdit(date, parent);
    e->setObjectName(QLatin1String(name));
    e->setCalendarPopup(true);
    e->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    return e;
}
}

RebateSelectionDialog::RebateSelectionDialog(QWidget* parent, RebateDocumentKind kind, const char* objectName)
    : TSelectionDialog(parent), kind_(kind)
{
    const bool protection = RebateDocumentSave::IsProtection(kind);
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    const QString what = protection ? QStringLiteral("价保") : QStringLiteral("返利");
    const QString party = supplier ? QStringLiteral("供货商") : QStringLiteral("客户");
    Declaration d;
    d.objectName = objectName;
    d.caption = captionOf(kind);
    d.searchName = "Btnsearch";
    d.clearName = "Btnclear";
    d.okName = "Btnok";
    d.cancelName = "Btnclose";
    d.pickName = "SubMenu_Select";
    d.showAllName = "SubMenu_ShowAll";
    d.nothingToPick = QStringLiteral("表格内没有要选择的") + what + QStringLiteral("手机！");
    d.nothingToEdit = QStringLiteral("没有要修改的") + what + QStringLiteral("明细商品！");
    // Rebates name no side in their questions.
    const QString whose = protection ? party + what : what;
    d.deleteOneQuestion = QStringLiteral("确实要删除当前") + whose + QStringLiteral("手机？");
    d.deleteAllQuestion = QStringLiteral("确实要删除所有选好的") + whose + QStringLiteral("手机？");
    d.nothingChosen = QStringLiteral("还没有选择要") + what + QStringLiteral("的手机，请在第一个表格内双击选取！");
    d.closeQuestion = QStringLiteral("表格内所选要") + what + QStringLiteral("的手机是否保存？");
    d.closeOnExit = {DM->AQRTemp3};
    d.lineTable = RebateLines::LineTable(kind);
    d.priceColumn = RebateLines::PriceColumn(kind);
    // The number the chosen lines are kept under comes from RebateGlobals for this kind.
    d.number = RebateGlobals::Number(kind);
    d.chosenColumns = chosenColumns(kind);
    d.viewSerials = false;
    declare(d);
    Btnsearch = SearchButton;
    Btnclear = ClearButton;
    Btnok = OkButton;
    Btnclose = CancelButton;
    SubMenu_Select = PickAction;
    SubMenu_ShowAll = ShowAllAction;

    Edtspmc = searchEdit("Edtspmc");
    Edtxhgg = searchEdit("Edtxhgg");
    // The window opens on the last 30 days, ending today.
    const QDate today = Clock::today();
    DT1 = dateEdit(this, "DT1", today.addDays(-30));
    DT2 = dateEdit(this, "DT2", today);
    auto* dates = new QWidget(this);
    auto* row = new QHBoxLayout(dates);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(DT1);
    row->addWidget(new QLabel(QStringLiteral("至"), dates));
    row->addWidget(DT2);
    auto* note = new QLabel(QStringLiteral("←可选择时间段"), dates);
    note->setStyleSheet(QStringLiteral("color: red;"));
    row->addWidget(note);
    addSearchField(0, 0, QStringLiteral("商品名称："), Edtspmc);
    addSearchField(0, 1, QStringLiteral("型号规格："), Edtxhgg);
    addSearchField(1, 0, supplier ? QStringLiteral("进货日期：") : QStringLiteral("销售日期："), dates);

    const auto add = [this](const char* field, const QString& title, int width) -> TColumnEh& {
        return DBGridEh1->addColumn(QLatin1String(field), title, width);
    };
    // Protection rows are single purchase lines, so they carry a number and a date. Rebate rows
    // are sums per goods and have neither.
    if (protection) {
        add(supplier ? "rkid" : "xsid", supplier ? QStringLiteral("入库单号") : QStringLiteral("销售单号"), 130);
        add(supplier ? "rkrq" : "xsrq", supplier ? QStringLiteral("入库日期") : QStringLiteral("销售日期"), 85);
    }
    // Goods names run long ("华为 Pura 70 Pro 12GB+256GB 雪域白 碎屏险套装").
    add("spmc", QStringLiteral("商品名称"), protection ? 200 : 260);
    add("xhgg", QStringLiteral("型号规格"), 110);
    add("ys", QStringLiteral("颜色"), 60);
    if (protection) {
        add("dw", QStringLiteral("单位"), 45);
        add("cd", QStringLiteral("产地"), 60);
        add("sl", supplier ? QStringLiteral("入库数量") : QStringLiteral("销售数量"), 65).number();
        add(supplier ? "jhj" : "dj", supplier ? QStringLiteral("进货单价") : QStringLiteral("销售单价"), 85).money();
    } else {
        // These field names are the aliases Candidates gives its sums. kcsl is the summed stock of
        // the goods.
        add(supplier ? "rksl" : "xssl", supplier ? QStringLiteral("入库数量") : QStringLiteral("销售数量"), 70).number();
        add(supplier ? "rkzje" : "xszje", supplier ? QStringLiteral("入库总金额") : QStringLiteral("销售总金额"), 100)
            .money();
        add("kcsl", QStringLiteral("库存数量"), 70).number();
    }
    resize(960, 620);
    FormShow();
}

// The partner is read from RebateGlobals at each search, so a partner changed in the document
// window applies to the next list.
void RebateSelectionDialog::list(const QString& name, const QString& model)
{
    WaitCursor wait;
    const BoundSql b =
        RebateLines::Candidates(kind_, RebateGlobals::Partner(kind_), DT1->date(), DT2->date(), name, model);
    DM->AQRTemp->setSQL(b.sql, b.params);
    DM->AQRTemp->Open();
}

// Empty filters still leave the list bounded by the partner and the date window.
void RebateSelectionDialog::ShowAllGoods() { list({}, {}); }

void RebateSelectionDialog::SearchGoods()
{
    // The typed search runs inside Guarded, while ShowAllGoods calls list directly.
    Guarded([&] { list(Edtspmc->text(), Edtxhgg->text()); });
}

void RebateSelectionDialog::PickRow()
{
    const TADOQuery* q = DM->AQRTemp;
    const GoodsKey goods{q->FieldByName(QStringLiteral("spmc")).toString(),
                         q->FieldByName(QStringLiteral("xhgg")).toString(),
                         q->FieldByName(QStringLiteral("ys")).toString()};
    const bool protection = RebateDocumentSave::IsProtection(kind_);
    // Price protection takes the purchase (jhj) or sale (dj) price of the picked row as the price
    // before. Rebates pass a default Money.
    const QString before = RebateDocumentSave::IsSupplierSide(kind_) ? QStringLiteral("jhj") : QStringLiteral("dj");
    Guarded([&] {
        const qint64 stock = RebateLines::GoodsStock(goods);
        // A stock-in or sales line names its unit and origin; a rebate takes the goods' unit.
        const QString dw = protection ? q->FieldByName(QStringLiteral("dw")).toString() : RebateLines::GoodsUnit(goods);
        // Only stock-in and sales lines carry an origin, so a rebate pick leaves cd empty.
        const QString cd = protection ? q->FieldByName(QStringLiteral("cd")).toString() : QString();
        const Money price = protection ? Money::fromVariant(q->FieldByName(before)) : Money();
        ShowLineDialog([&](RebateLineDialog* d) { d->LoadPick(goods, dw, cd, stock, price); });
    });
}

void RebateSelectionDialog::EditCandidateLine(const GoodsLine& line)
{
    // The price before is read from the lower grid's current row, yjj or ysj, outside Guarded.
    // Rebates pass a default Money.
    const QString before = RebateDocumentSave::IsSupplierSide(kind_) ? QStringLiteral("yjj") : QStringLiteral("ysj");
    const Money price = RebateDocumentSave::IsProtection(kind_)
                            ? Money::fromVariant(chosenQuery()->FieldByName(before))
                            : Money();
    Guarded([&] {
        // The stock is read now, not taken from the line, so the supplier bound checks today's
        // kcxx total.
        const qint64 stock = RebateLines::GoodsStock(line.goods);
        ShowLineDialog([&](RebateLineDialog* d) {
            d->LoadLine(line.id, line.goods, line.dw, line.cd, stock, line.sl, line.price, line.zje, price);
        });
    });
}
