/*
 * Describes the stocktake document to the shared save frame: its tables, column roles, refusal
 * texts and print memos. It also plugs in three hooks. lineCounted checks each line, postLine
 * moves a saved line's difference into stock, and unpostLine takes that movement back out when the
 * document is deleted. Frame builds all of this once, as function statics, and Print builds on it.
 * Draft maps the window's values onto the frame's draft.
 */
#include "StocktakeSave.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "StocktakeCount.h"
#include "TextUtil.h"

namespace {
DocumentKind stocktakeKind()
{
    using F = DocumentField;
    DocumentKind k;
    k.prefix = QStringLiteral("PD");
    k.header = QStringLiteral("pdd");
    k.key = QStringLiteral("pddh");
    k.headerColumns = {{k.key, F::Number},
                       {QStringLiteral("pdrq"), F::Date},
                       {QStringLiteral("pdck"), F::Warehouse},
                       {QStringLiteral("pdr"), F::Handler},
                       {QStringLiteral("bz"), F::Note},
                       {QStringLiteral("czy"), F::Operator}};
    k.lines = QStringLiteral("pddinfo");
    k.lineColumns = {{QStringLiteral("dw"), LineField::Unit},          {QStringLiteral("cbj"), LineField::Price},
                     {QStringLiteral("kcsl"), LineField::Booked},      {QStringLiteral("pdsl"), LineField::Quantity},
                     {QStringLiteral("yksl"), LineField::Difference},  {QStringLiteral("ykje"), LineField::Amount},
                     {QStringLiteral("ghs"), LineField::Supplier}};
    k.savedLineColumns = {{k.key, F::Number},
                          {QStringLiteral("pddh_bak"), F::SavedKey},
                          {QStringLiteral("pdrq"), F::Date},
                          {QStringLiteral("pdr"), F::Handler},
                          {QStringLiteral("czy"), F::Operator},
                          {QStringLiteral("pdck"), F::Warehouse}};
    // This is the same column that StocktakeCount::Count writes when it adds a line, which ties
    // each line to the warehouse it was counted in.
    k.linesKeepWarehouse = QStringLiteral("pdck");
    k.postsDifference = true;
    return k;
}

// What the 库存盘点 window says when a check refuses, and where it puts the focus.
DocumentTexts stocktakeTexts()
{
    DocumentTexts t;
    t.noWarehouse = QStringLiteral("请选择要盘点的仓库！");
    t.warehouseBox = QStringLiteral("Cmbpdck");
    t.noHandler = QStringLiteral("请选择盘点人！");
    t.handlerBox = QStringLiteral("Cmbpdr");
    // %1 is the warehouse the lines were counted in; %2 is the document's warehouse.
    t.otherWarehouse = QStringLiteral("盘点明细商品是在仓库“%1”中盘点的，不能作为仓库“%2”的盘点单执行！");
    t.noLines = QStringLiteral("还没有选择要盘点的明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的盘点明细数据！");
    t.saved = QStringLiteral("保存成功！如要查询请通过库存盘点单管理查询。");
    return t;
}

// The printed 库存盘点 document.
DocumentForm stocktakeForm()
{
    using F = DocumentField;
    DocumentForm f;
    f.reportTemplate = QStringLiteral("kcpd");
    const QString m = QStringLiteral("Meo_");
    f.memos = {{m + QStringLiteral("Name"), F::Company}, {m + QStringLiteral("pdck"), F::Warehouse},
               {m + QStringLiteral("pddh"), F::Number},  {m + QStringLiteral("Bz"), F::Note},
               {m + QStringLiteral("pdr"), F::Handler},  {m + QStringLiteral("czy"), F::Operator},
               {m + QStringLiteral("pdrq"), F::Date}};
    return f;
}

std::optional<DocumentProblem> lineCounted(const DocumentDraft&, const DocumentLine& l)
{
    // Uses the same rule as the counting window, with the line's count and book quantity; the
    // focus is left empty.
    if (auto p = StocktakeCount::Check(l.goods, l.sl, l.booked))
        return DocumentProblem{p->text, p->title, p->flags, {}, false};
    return std::nullopt;
}

// Rewrites one saved line in place: book quantity, count, difference, amount and the supplier its
// difference went to.
const QString kLine = QStringLiteral("update pddinfo set kcsl = ?, pdsl = ?, yksl = ?, ykje = ?, ghs = ? where ID = ?");

// The difference goes into the goods' total and into the warehouse's supplier
// rows; each saved line records the row it went to and what that row took.
void postLine(const DocumentValues& s, const DocumentLine& l)
{
    const qint64 difference = l.difference();
    // The cost is rounded the same way as in StocktakeCount::Compute, so saved amounts match what
    // was shown.
    const Money cost = l.jhj.fen();
    // The goods total takes the signed difference once, before the supplier rows, for surpluses
    // and losses alike.
    StockTables::AddGoodsQuantity(l.goods, difference);
    const QList<SupplierStock> rows = StockTables::WarehouseRows(l.goods, s.warehouse);
    if (difference >= 0) {
        // A surplus needs an existing warehouse row to name a supplier; the throw makes the save
        // fail. A difference of 0 may pass with no rows.
        if (rows.isEmpty() && difference > 0)
            throw DbError(QStringLiteral("商品：") + l.goods.spmc + QStringLiteral("在仓库【") + s.warehouse +
                          QStringLiteral("】没有库存记录，无法盘盈！请检查。"));
        // With difference 0, supplier may be empty; the line is still rewritten, with difference 0
        // and amount 0.
        const QString supplier = rows.isEmpty() ? QString() : rows.first().supplier;
        if (difference > 0)
            StockTables::AddStock(l.goods, QString(), l.dw, difference, s.warehouse, supplier);
        Sql::run(kLine, {l.booked, l.sl, difference, (cost * difference).toVariant(), supplier, l.id});
        return;
    }
    // Example: book 10 and count 4 give difference −6, drawn as parts of 2 and 4. The first part
    // gets a new line with book 2, count 0 and difference −2. The original line keeps book 8,
    // count 4 and difference −4. The lines still total book 10, count 4 and difference −6.
    const QList<SupplierStock> parts = StockTables::StockToDraw(l.goods, -difference, s.warehouse);
    qint64 bookedLeft = l.booked;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const SupplierStock& p = parts[i];
        StockTables::TakeWarehouseStock(l.goods, p.quantity, s.warehouse, p.supplier, false);
        // Every part except the last gets a copied line, so the original line ID ends up holding
        // the final part.
        if (i + 1 < parts.size()) {
            // A row emptied by the loss: its own saved line, all of it booked, none counted.
            Sql::run(QStringLiteral("insert into pddinfo (pddh, pddh_bak, spmc, xhgg, ys, dw, cbj, kcsl, pdsl, yksl, "
                                    "ykje, pdrq, pdr, czy, pdck, ghs) select pddh, pddh_bak, spmc, xhgg, ys, dw, cbj, "
                                    "?, 0, ?, ?, pdrq, pdr, czy, pdck, ? from pddinfo where ID = ?"),
                     {p.quantity, -p.quantity, (cost * -p.quantity).toVariant(), p.supplier, l.id});
            bookedLeft -= p.quantity;
        } else {
            // bookedLeft is the line's book quantity less what the earlier parts took as book.
            Sql::run(kLine, {bookedLeft, l.sl, -p.quantity, (cost * -p.quantity).toVariant(), p.supplier, l.id});
        }
    }
}

// What a saved line's row took comes back out of it (a loss goes back in).
void unpostLine(const DocumentValues& s, const DocumentLine& l)
{
    const qint64 difference = l.difference();
    if (difference > 0) {
        // A surplus is taken back from the supplier row recorded on the line first, then from the
        // goods total.
        StockTables::TakeWarehouseStock(l.goods, difference, s.warehouse, l.supplier, false);
        StockTables::TakeGoodsTotal(l.goods, difference);
    } else if (difference < 0) {
        // The origin is read back from kcxx to rebuild the stock row; if the goods row is gone,
        // toString gives an empty string.
        const QString cd = Sql::scalar(QStringLiteral("select cd from kcxx where pp = ? and xh = ? and ys = ?"),
                                       {l.goods.spmc, l.goods.xhgg, l.goods.ys})
                               .toString();
        StockTables::AddStock(l.goods, cd, l.dw, -difference, s.warehouse, l.supplier);
        StockTables::AddGoodsQuantity(l.goods, -difference);
    }
}
}

const DocumentSave& StocktakeSave::Frame()
{
    // kind is kept in its own static, built before s, so it lives for as long as the frame does.
    static const DocumentKind kind = stocktakeKind();
    static const DocumentSave s(kind, stocktakeTexts(), stocktakeForm(),
                                DocumentRules{.line = lineCounted,
                                              .lineSaved = postLine,
                                              .lineDeleted = unpostLine});
    return s;
}

const DocumentPrint& StocktakeSave::Print()
{
    // The print object is built from the frame on first use and shared after that.
    static const DocumentPrint p(Frame());
    return p;
}

DocumentDraft StocktakeSave::Draft(const StocktakeDocument& d)
{
    DocumentDraft draft;
    draft.number = d.number;
    draft.date = d.date;
    draft.warehouse = d.warehouse;
    // The window's counter becomes the frame's handler, stored in pdr.
    draft.handler = d.counter;
    draft.note = d.note;
    draft.computerName = d.computerName;
    draft.operatorName = d.operatorName;
    return draft;
}
