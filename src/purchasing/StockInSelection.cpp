/*
 * Backs the stock-in goods selection and its line dialog. It checks and normalises serial memos,
 * builds the goods search, and reads purchase info and suppliers from the database. It keeps
 * candidate lines in the scratch table through a fresh ScratchCandidates of the StockIn kind on
 * each call. It also edits the document's unsaved lines through one shared DocumentLineEdits.
 * Candidates reach the document only through CopySelectedLines, which adds each one as an unsaved
 * line under the given number and computer.
 */
#include "StockInSelection.h"
#include "EntryOrder.h"
#include "GoodsHistory.h"
#include "CategoryStore.h"
#include "ComputerName.h"
#include "EntryProblem.h"
#include "MessageService.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include "yldata.h"
#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {
const QString kTip = QStringLiteral("提示");

// Every problem from this file is built here, so all share the "提示" title and an information icon
// with OK; focus carries the object name of the widget that should take focus, which the dialogs
// look up with findChild.
StockInProblem tip(const QString& text, const QString& focus = {})
{
    return StockInProblem{text, kTip, Mb::Ok | Mb::IconInformation, focus, false};
}

QString duplicateText(const QString& serial)
{
    return QStringLiteral("输入的有重复串号：") + serial + QStringLiteral("，请检查！");
}

// An empty name stands for this computer, so callers may leave computerName at its default.
QString computer(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }

}

namespace StockInSelection {

QStringList MemoLines(const QString& memoText)
{
    if (memoText.isEmpty())
        return {};
    // The CR LF alternative comes first so that a Windows break splits once, not into two lines
    // with an empty one between.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = memoText.split(breaks);
    // A memo ending in a break yields an empty last piece, which is dropped: "a\nb\n" gives
    // ["a","b"], while "\n" gives [""] and is then refused by CheckLine as a blank first line.
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int SerialCount(const QString& memoText)
{
    int n = 0;
    for (const QString& l : MemoLines(memoText))
        if (!TrimBlanks(l).isEmpty())
            ++n;
    return n;
}

// An empty memo or one of only blanks still implies quantity 1.
qint64 QuantityFromMemo(const QString& memoText) { return std::max(1, SerialCount(memoText)); }

std::optional<StockInProblem> CheckLine(const QString& memoText, qint64 quantity)
{
    const QStringList lines = MemoLines(memoText);
    for (int i = 0; i < lines.size(); ++i)
        if (TrimBlanks(lines[i]).isEmpty())
            return tip(QStringLiteral("手机串号栏内第“") + QString::number(i + 1) + QStringLiteral("”行夹带有空格！"),
                       QStringLiteral("MeoCh"));
    // An empty memo skips the count check, so a line without serials may carry any quantity.
    if (!lines.isEmpty() && lines.size() != quantity)
        return tip(QStringLiteral("手机串号数量与进货数量不相等！"), QStringLiteral("Edtjhsl"));
    const QString dup = FirstDuplicate(lines);
    if (!dup.isEmpty())
        return tip(duplicateText(dup), QStringLiteral("MeoCh"));
    // Runs one query per serial and stops at the first one already in stock, reporting it in its
    // entered form.
    for (const QString& l : lines) {
        const QString s = StockTables::EnteredSerial(l);
        if (StockTables::SerialInStock(s))
            return tip(QStringLiteral("串号：") + s + QStringLiteral("与数据库中已有串号重复！请检查。"),
                       QStringLiteral("MeoCh"));
    }
    return std::nullopt;
}

std::optional<StockInProblem> CheckSerialStock(const GoodsKey& goods, const QString& memoText)
{
    // The last argument tells whether the memo holds any serial; an empty reason from
    // MixedStockRefusal means the line may stand.
    const QString why = StockTables::MixedStockRefusal(goods, StockTables::SerialStockOf(goods),
                                                       SerialCount(memoText) > 0);
    if (why.isEmpty())
        return std::nullopt;
    return tip(why, QStringLiteral("MeoCh"));
}

QString SerialText(const QString& memoText)
{
    QStringList serials;
    // Each serial goes through EnteredSerial before joining, so the stored text matches what
    // CheckLine looked up in stock.
    for (const QString& s : StockTables::SplitSerials(memoText))
        serials << StockTables::EnteredSerial(s);
    return StockTables::JoinSerials(serials);
}

BoundSql GoodsSearch(const QString& name, const QString& code, const QString& category, const QString& model)
{
    QStringList conds;
    QVariantList params;
    // Each condition below adds one placeholder and one parameter in the same order, so conds and
    // params must stay paired; for name "abc" and model "x" the SQL is "select * from kcxx where
    // pp like ? escape '\' and xh like ? escape '\' order by ID".
    const QString like = QStringLiteral(" like ? escape '\\'");
    if (!TrimBlanks(name).isEmpty()) {
        conds << QStringLiteral("pp") + like;
        params << LikeContains(name);
    }
    if (!TrimBlanks(code).isEmpty()) {
        conds << QStringLiteral("pyjm") + like;
        params << LikeContains(code);
    }
    if (!TrimBlanks(category).isEmpty()) {
        // An unknown category gives id 0, which no goods item carries.
        const QVariant id = Sql::scalar(QStringLiteral("select id from splb where lb_name = ?"),
                                        {Sql::text(TrimBlanks(category))});
        conds << QStringLiteral("lbid = ?");
        // The category is matched by its id in lbid, not by name.
        params << (id.isValid() ? id.toLongLong() : 0);
    }
    if (!TrimBlanks(model).isEmpty()) {
        conds << QStringLiteral("xh") + like;
        params << LikeContains(model);
    }
    QString sql = QStringLiteral("select * from kcxx");
    if (!conds.isEmpty())
        sql += QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    return {sql + QStringLiteral(" order by ID"), params};
}

QStringList CategoryNames() { return CategoryStore::goodsCategoryNames(); }

QString RecogniseCategory(const QString& text)
{
    if (TrimBlanks(text).isEmpty())
        return {};
    const auto c = CategoryStore::recognise(text);
    return c ? c->lb_name : QString();
}

GoodsPurchaseInfo PurchaseInfo(const GoodsKey& goods)
{
    QSqlQuery q = Sql::exec(QStringLiteral("select zjjj, zjjhrq, kcsl from kcxx where pp = ? and xh = ? and ys = ?"),
                            {Sql::text(goods.spmc), Sql::text(goods.xhgg), Sql::text(goods.ys)});
    // With no matching goods row the defaults stand: stock 0, an empty date and a default Money;
    // only the first row is read.
    GoodsPurchaseInfo i;
    if (q.next()) {
        i.zjjj = Money::fromVariant(q.value(0));
        i.zjjhrq = q.value(1).toString();
        i.kcsl = q.value(2).toLongLong();
    }
    return i;
}

QString SupplierByCode(const QString& text)
{
    // Blank text returns empty without querying; otherwise the first supplier of the entry-ordered
    // list wins.
    if (TrimBlanks(text).isEmpty())
        return {};
    return Sql::scalar(Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx where pyjm like ? escape '\\'")),
                       {LikeContains(text)})
        .toString();
}

ScratchCandidates Scratch() { return ScratchCandidates(ScratchCandidates::StockIn); }

// These two conversions are positional, so the field order of StockInLine and GoodsLine must
// match; ToGoodsLine leaves GoodsLine's last three fields empty.
StockInLine FromGoodsLine(const GoodsLine& g) { return {g.id, g.goods, g.dw, g.cd, g.price, g.sl, g.zje, g.ch}; }
GoodsLine ToGoodsLine(const StockInLine& l) { return {l.id, l.goods, l.dw, l.cd, l.jhj, l.sl, l.zje, l.ch, {}, {}, {}}; }

QList<StockInLine> Candidates()
{
    QList<StockInLine> out;
    for (const GoodsLine& g : Scratch().lines())
        out << FromGoodsLine(g);
    return out;
}

qint64 CandidateCount() { return Scratch().count(); }
qint64 AddCandidate(const StockInLine& l) { return Scratch().add(ToGoodsLine(l)); }

void UpdateCandidate(qint64 id, Money price, qint64 quantity, const QString& serialText)
{
    Scratch().update(id, price, quantity, serialText);
}

void DeleteCandidate(qint64 id) { Scratch().remove(id); }
void ClearCandidates() { Scratch().clear(); }

std::optional<StockInProblem> CheckCandidates()
{
    const QString dup = Scratch().repeatedSerial();
    if (!dup.isEmpty())
        return tip(QStringLiteral("选择的入库商品中有重复串号：") + dup + QStringLiteral("，请检查！"));
    return std::nullopt;
}

int CopySelectedLines(const QString& number, const QString& computerName)
{
    const QString pc = computer(computerName);
    // The resolved computer name is used both for the scratch rows read and for the unsaved lines
    // written, so both sides refer to the same computer.
    return ScratchCandidates(ScratchCandidates::StockIn, pc).CopySelectedLines([&](const GoodsLine& g) {
        StockInSave::AddUnsavedLine(number, FromGoodsLine(g), pc);
    });
}

const DocumentLineEdits& DocumentLines()
{
    // Built once on first use from the stock-in frame's kind and shared by every later call.
    static const DocumentLineEdits edits(StockInSave::Frame().kind());
    return edits;
}

void UpdateDocumentLine(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serialText,
                        const QString& computerName)
{
    DocumentLines().update(number, id, price, quantity, serialText, computerName);
}

void DeleteDocumentLine(const QString& number, qint64 id, const QString& computerName)
{
    DocumentLines().remove(number, id, computerName);
}

Money OtherLinesTotal(const QString& number, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    // Sums the document's unsaved lines and the scratch candidates, each leaving out the one line
    // being edited.
    return DocumentLines().total(number, leaveOutLine) + Scratch().total(leaveOutCandidate);
}

BoundSql PurchaseHistory(const GoodsKey& goods, const QString& supplierPart)
{
    return GoodsHistory::Purchases().Of(goods, supplierPart);
}

bool HasPurchaseHistory(const GoodsKey& goods) { return GoodsHistory::Purchases().Exists(goods); }
}
