#include "TransferSave.h"
#include "DocumentLineEdits.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include <QHash>

namespace {
const QString kTip = QStringLiteral("提示");

DocumentKind transferKind()
{
    using F = DocumentField;
    DocumentKind k;
    k.prefix = QStringLiteral("DB");
    k.header = QStringLiteral("dbd");
    k.key = QStringLiteral("dbid");
    k.headerColumns = {{k.key, F::Number},
                       {QStringLiteral("dcck"), F::Warehouse},
                       {QStringLiteral("drck"), F::Target},
                       {QStringLiteral("dbrq"), F::Date},
                       {QStringLiteral("jsr"), F::Handler},
                       {QStringLiteral("bz"), F::Note},
                       {QStringLiteral("czy"), F::Operator}};
    k.lines = QStringLiteral("dbinfo");
    k.lineColumns = {{QStringLiteral("dw"), LineField::Unit},
                     {QStringLiteral("cd"), LineField::Origin},
                     {QStringLiteral("sl"), LineField::Quantity},
                     {QStringLiteral("ch"), LineField::Serials}};
    k.savedLineColumns = {{k.key, F::Number},
                          {QStringLiteral("dbid_bak"), F::SavedKey},
                          {QStringLiteral("dbrq"), F::Date},
                          {QStringLiteral("jsr"), F::Handler},
                          {QStringLiteral("czy"), F::Operator},
                          {QStringLiteral("dcck"), F::Warehouse}};
    k.linesKeepWarehouse = QStringLiteral("dcck");
    // Goods that carry serials go phone by phone, whatever the source's stock rows hold.
    k.serialsRequired = true;
    // Where the move stands among the journal's lines: a phone's history lists it
    // after the stock-ins and sales saved before it.
    k.savedLinePosition = QStringLiteral("bcxh");
    // No journal rows, and moving a line's goods reads no transfer line.
    k.linesStampedTogether = true;
    return k;
}

// What the 库存调拨 window says when a check refuses, and where it puts the focus.
DocumentTexts transferTexts()
{
    DocumentTexts t;
    t.noWarehouse = QStringLiteral("请选择要调出的仓库！");
    t.warehouseBox = QStringLiteral("Cmbdcck");
    t.noTarget = QStringLiteral("请选择要调入的仓库！");
    t.targetBox = QStringLiteral("Cmbdrck");
    t.sameWarehouses = QStringLiteral("调出仓库与调入仓库不能相同！");
    t.otherWarehouse = QStringLiteral("调拨明细商品是从仓库“%1”中选取的，不能从仓库“%2”调出！");
    t.noLines = QStringLiteral("还没有选择调拨明细商品！");
    t.noLinesToPrint = QStringLiteral("没有要打印的调拨明细数据！");
    t.quantity = QStringLiteral("调拨数量");
    t.serialCount = QStringLiteral("选取调拨的手机串号数量与调拨手机数量不相等！");
    t.duplicateSerial = QStringLiteral("选择的调拨商品中有重复串号：");
    t.saved = QStringLiteral("保存成功！如要查询请通过库存调拨单管理查询。");
    return t;
}

// The printed 库存调拨 document.
DocumentForm transferForm()
{
    using F = DocumentField;
    DocumentForm f;
    f.reportTemplate = QStringLiteral("kcdb");
    const QString m = QStringLiteral("Meo_");
    f.memos = {{m + QStringLiteral("Name"), F::Company}, {m + QStringLiteral("dcck"), F::Warehouse},
               {m + QStringLiteral("drck"), F::Target},  {m + QStringLiteral("dbdh"), F::Number},
               {m + QStringLiteral("Bz"), F::Note},      {m + QStringLiteral("jsr"), F::Handler},
               {m + QStringLiteral("czy"), F::Operator}, {m + QStringLiteral("dbrq"), F::Date}};
    return f;
}

DocumentProblem tip(const QString& text) { return DocumentProblem{text, kTip, Mb::Ok | Mb::IconInformation, {}, false}; }

// What the completion checks add, before the confirmation: every serial in stock
// in the source, and the source holding each goods item's quantity (several lines
// of it together). The save itself refuses the same with the same words when it
// moves the stock (StockTables::MoveSerial, StockTables::StockToDraw).
std::optional<DocumentProblem> movable(const DocumentDraft& d, const QList<DocumentLine>& lines)
{
    const QString source = TrimBlanks(d.warehouse);
    QHash<QString, qint64> wanted;
    QHash<QString, GoodsKey> goods;
    // Every serial of the transfer is looked up at once, twenty a statement.
    QList<QStringList> serialsOf;
    QStringList all;
    for (const DocumentLine& l : lines) {
        serialsOf << StockTables::SplitSerials(l.ch);
        all << serialsOf.last();
    }
    const QHash<QString, StockTables::SerialPlace> places = StockTables::SerialPlaces(all);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        const QStringList& serials = serialsOf[i];
        if (serials.isEmpty()) {
            const QString key = l.goods.spmc + u'\x1f' + l.goods.xhgg + u'\x1f' + l.goods.ys;
            wanted[key] += l.sl;
            goods.insert(key, l.goods);
            continue;
        }
        for (const QString& serial : serials)
            if (const auto it = places.constFind(SerialKey(serial)); it == places.cend() || !it->of(l.goods, source))
                return tip(QStringLiteral("串号：") + serial + QStringLiteral("不在仓库【") + source +
                           QStringLiteral("】的库存中！请检查。"));
    }
    for (auto it = wanted.cbegin(); it != wanted.cend(); ++it) {
        const GoodsKey& g = goods[it.key()];
        if (StockTables::WarehouseQuantity(g, source) < it.value())
            return tip(StockTables::TooLittleToDraw(g, it.value(), source));
    }
    return std::nullopt;
}

// Phones move with their serials, each from its own supplier's row, and the line
// stores them as stock spells them; other goods draw from the source's rows
// oldest first and keep their suppliers. The lines go one after the other, each
// refused where the one before left too little, but the source's rows are read
// once for all of them and the stock rows of both warehouses written once: a
// statement per line costs more than its rows.
void moveLines(const DocumentValues& s, const QList<DocumentLine>& lines)
{
    QList<GoodsKey> goods;
    for (const DocumentLine& l : lines)
        goods << l.goods;
    StockTables::StockDraws source(goods, s.warehouse);
    QList<StockTables::StockArrival> arriving;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const DocumentLine& l = lines[i];
        const QStringList serials = StockTables::SplitSerials(l.ch);
        QList<SupplierStock> parts;
        if (serials.isEmpty()) {
            parts = source.toDraw(i, l.sl);
        } else {
            QStringList stocked;
            parts = StockTables::MoveSerials(l.goods, serials, s.warehouse, s.target, &stocked);
            DocumentLine moved = l;
            TransferSave::Frame().KeepSerials(moved, stocked);
        }
        for (const SupplierStock& p : parts) {
            source.take(i, p.quantity, p.supplier);
            arriving << StockTables::StockArrival{l.goods, l.cd, l.dw, p.quantity, p.supplier};
        }
    }
    source.write();
    StockTables::AddStocks(arriving, s.target);
}
}

const DocumentSave& TransferSave::Frame()
{
    static const DocumentKind kind = transferKind();
    static const DocumentSave s(kind, transferTexts(), transferForm(),
                                DocumentRules{.completion = movable, .linesSaved = moveLines});
    return s;
}

const DocumentPrint& TransferSave::Print()
{
    static const DocumentPrint p(Frame());
    return p;
}

DocumentDraft TransferSave::Draft(const TransferDocument& d)
{
    DocumentDraft draft;
    draft.number = d.number;
    draft.date = d.date;
    draft.warehouse = d.source;
    draft.target = d.target;
    draft.handler = d.handler;
    draft.note = d.note;
    draft.computerName = d.computerName;
    draft.operatorName = d.operatorName;
    return draft;
}

qint64 TransferSave::AddLine(const QString& number, const TransferLine& line, const QString& source,
                             const QString& computerName)
{
    static const DocumentLineEdits edits(TransferSave::Frame().kind());
    const qint64 id = AddUnsavedLine(number, line, computerName);
    edits.keep(id, {{Frame().kind().linesKeepWarehouse, TrimBlanks(source)}});
    return id;
}
