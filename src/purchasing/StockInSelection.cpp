#include "StockInSelection.h"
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
QString nn(const QString& s) { return s.isNull() ? QStringLiteral("") : s; }
const QString kTip = QStringLiteral("提示");

StockInProblem tip(const QString& text, const QString& focus = {})
{
    return StockInProblem{text, kTip, Mb::Ok | Mb::IconInformation, focus, false};
}

QString duplicateText(const QString& serial)
{
    return QStringLiteral("输入的有重复串号：") + serial + QStringLiteral("，请检查！");
}

QString computer(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }

StockInLine lineFrom(const QSqlQuery& q)
{
    StockInLine l;
    l.id = q.value(QStringLiteral("ID")).toLongLong();
    l.goods = {q.value(QStringLiteral("spmc")).toString(), q.value(QStringLiteral("xhgg")).toString(),
               q.value(QStringLiteral("ys")).toString()};
    l.dw = q.value(QStringLiteral("dw")).toString();
    l.cd = q.value(QStringLiteral("cd")).toString();
    l.jhj = Money::fromVariant(q.value(QStringLiteral("jhj")));
    l.sl = q.value(QStringLiteral("sl")).toLongLong();
    l.zje = Money::fromVariant(q.value(QStringLiteral("zje")));
    l.ch = q.value(QStringLiteral("ch")).toString();
    return l;
}
}

namespace StockInSelection {

QStringList MemoLines(const QString& memoText)
{
    if (memoText.isEmpty())
        return {};
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    QStringList lines = memoText.split(breaks);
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

QString FirstDuplicate(const QStringList& serials)
{
    QHash<QString, bool> seen;
    for (const QString& raw : serials) {
        const QString s = TrimBlanks(raw);
        if (s.isEmpty())
            continue;
        const QString folded = s.toCaseFolded();
        if (seen.contains(folded))
            return s;
        seen.insert(folded, true);
    }
    return {};
}

qint64 QuantityFromMemo(const QString& memoText) { return std::max(1, SerialCount(memoText)); }

std::optional<StockInProblem> CheckLine(const QString& memoText, qint64 quantity)
{
    const QStringList lines = MemoLines(memoText);
    for (int i = 0; i < lines.size(); ++i)
        if (TrimBlanks(lines[i]).isEmpty())
            return tip(QStringLiteral("手机串号栏内第“") + QString::number(i + 1) + QStringLiteral("”行夹带有空格！"),
                       QStringLiteral("MeoCh"));
    if (!lines.isEmpty() && lines.size() != quantity)
        return tip(QStringLiteral("手机串号数量与进货数量不相等！"), QStringLiteral("Edtjhsl"));
    const QString dup = FirstDuplicate(lines);
    if (!dup.isEmpty())
        return tip(duplicateText(dup), QStringLiteral("MeoCh"));
    for (const QString& l : lines) {
        const QString s = TrimBlanks(l);
        if (StockTables::SerialInStock(s))
            return tip(QStringLiteral("串号：") + s + QStringLiteral("与数据库中已有串号重复！请检查。"),
                       QStringLiteral("MeoCh"));
    }
    return std::nullopt;
}

QString SerialText(const QString& memoText) { return StockTables::JoinSerials(StockTables::SplitSerials(memoText)); }

Money LineAmount(Money price, qint64 quantity) { return price * quantity; }

BoundSql GoodsSearch(const QString& name, const QString& code, const QString& category, const QString& model)
{
    QStringList conds;
    QVariantList params;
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
                                        {nn(TrimBlanks(category))});
        conds << QStringLiteral("lbid = ?");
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
                            {nn(goods.spmc), nn(goods.xhgg), nn(goods.ys)});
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
    if (TrimBlanks(text).isEmpty())
        return {};
    return Sql::scalar(QStringLiteral("select ghsmc from ghsxx where pyjm like ? escape '\\' order by rowid"),
                       {LikeContains(text)})
        .toString();
}

QString CandidatesSql() { return QStringLiteral("select * from templssp order by ID"); }

QList<StockInLine> Candidates()
{
    QSqlQuery q = Sql::exec(CandidatesSql(), {}, Sql::Scratch);
    QList<StockInLine> out;
    while (q.next())
        out << lineFrom(q);
    return out;
}

qint64 CandidateCount() { return Sql::count(QStringLiteral("select count(*) from templssp"), {}, Sql::Scratch); }

qint64 AddCandidate(const StockInLine& l)
{
    QSqlQuery q = Sql::exec(QStringLiteral("insert into templssp (spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) "
                                           "values (?,?,?,?,?,?,?,?,?)"),
                            {nn(TrimBlanks(l.goods.spmc)), nn(TrimBlanks(l.goods.xhgg)), nn(TrimBlanks(l.goods.ys)),
                             nn(TrimBlanks(l.dw)), nn(TrimBlanks(l.cd)), l.jhj.toVariant(), l.sl,
                             l.zje.toVariant(), nn(l.ch)},
                            Sql::Scratch);
    return q.lastInsertId().toLongLong();
}

void UpdateCandidate(qint64 id, Money price, qint64 quantity, const QString& serialText)
{
    Sql::exec(QStringLiteral("update templssp set jhj = ?, sl = ?, zje = ?, ch = ? where ID = ?"),
              {price.toVariant(), quantity, LineAmount(price, quantity).toVariant(), nn(serialText), id},
              Sql::Scratch);
}

void DeleteCandidate(qint64 id) { Sql::exec(QStringLiteral("delete from templssp where ID = ?"), {id}, Sql::Scratch); }

void ClearCandidates() { Sql::exec(QStringLiteral("delete from templssp"), {}, Sql::Scratch); }

std::optional<StockInProblem> CheckCandidates()
{
    QStringList all;
    for (const StockInLine& l : Candidates())
        all << StockTables::SplitSerials(l.ch);
    const QString dup = FirstDuplicate(all);
    if (!dup.isEmpty())
        return tip(QStringLiteral("选择的入库商品中有重复串号：") + dup + QStringLiteral("，请检查！"));
    return std::nullopt;
}

int CopyCandidates(const std::function<void(const StockInLine&)>& append)
{
    const QList<StockInLine> candidates = Candidates();
    // The lines go in together or not at all; the scratch rows are emptied only
    // once they are safely in the document.
    DM->Transaction([&] {
        for (const StockInLine& l : candidates)
            append(l);
    });
    ClearCandidates();
    return int(candidates.size());
}

int CopySelectedLines(const QString& number, const QString& computerName)
{
    const QString pc = computer(computerName);
    return CopyCandidates([&](const StockInLine& l) { StockInSave::AddUnsavedLine(number, l, pc); });
}

void UpdateDocumentLine(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serialText,
                        const QString& computerName)
{
    Sql::exec(QStringLiteral("update rkinfo set jhj = ?, sl = ?, zje = ?, ch = ? where ID = ? and rkid_bak = ?"),
              {price.toVariant(), quantity, LineAmount(price, quantity).toVariant(), nn(serialText), id,
               UnsavedLines::Key(number, computer(computerName))});
}

void DeleteDocumentLine(const QString& number, qint64 id, const QString& computerName)
{
    Sql::exec(QStringLiteral("delete from rkinfo where ID = ? and rkid_bak = ?"),
              {id, UnsavedLines::Key(number, computer(computerName))});
}

BoundSql PurchaseHistory(const GoodsKey& goods, const QString& supplierPart)
{
    QString sql = QStringLiteral("select * from spzhd where spmc = ? and xhgg = ? and ys = ? and "
                                 "(bj = 'rk' or bj = 'tk')");
    QVariantList params{nn(goods.spmc), nn(goods.xhgg), nn(goods.ys)};
    if (!TrimBlanks(supplierPart).isEmpty()) {
        sql += QStringLiteral(" and ghs like ? escape '\\'");
        params << LikeContains(supplierPart);
    }
    return {sql + QStringLiteral(" order by ID"), params};
}

bool HasPurchaseHistory(const GoodsKey& goods)
{
    const BoundSql b = PurchaseHistory(goods);
    return Sql::exists(b.sql, b.params);
}
}
