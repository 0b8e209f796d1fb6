#include "SalesReturnSelection.h"
#include "ComputerName.h"
#include "DocumentMoney.h"
#include "MessageService.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "StockTables.h"
#include "TextUtil.h"
#include "UnsavedLines.h"
#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace {
QString trimmed(const QString& s) { return Sql::text(TrimBlanks(s)); }
QString computer(const QString& name) { return name.isEmpty() ? ReadComputerName() : name; }

// A part of a record's line given back: a return line of the record (saved, or
// an unsaved line of a document) or a candidate taken from it.
struct Part {
    Money price;
    qint64 quantity = 0;
    Money amount;
    bool saved = false;
};

// The returns of a record as parts of its line, one row each.
const QString kParts = QStringLiteral("select dj, sl, zje, tsrq <> '' from xsthinfo where xsjlid = ? and ");
Part partOf(const QVariantList& row)
{
    return {Money::fromVariant(row[0]), row[1].toLongLong(), Money::fromVariant(row[2]), row[3].toBool()};
}
QList<Part> parts(const QList<QVariantList>& rows)
{
    QList<Part> out;
    for (const QVariantList& r : rows)
        out << partOf(r);
    return out;
}
QList<Part> savedReturns(qint64 record)
{
    return parts(Sql::rows(kParts + QStringLiteral("tsrq <> ''"), {record}));
}

// What the sale charged for the line of a record and for how many pieces: the
// record as it stands and what the saved returns among parts took off it
// (their quantity and their own amount, at whatever price they paid back)
// counted back in.
struct Charge {
    qint64 sold = 0;
    Money charged;
};
Charge chargeOf(const SalesReturnSelection::SalesRecord& r, const QList<Part>& parts)
{
    Charge c{r.sl, r.zje};
    for (const Part& p : parts)
        if (p.saved) {
            c.sold += p.quantity;
            c.charged += p.amount;
        }
    return c;
}

Money chargedPrice(const SalesReturnSelection::SalesRecord& r, const Charge& c)
{
    if (c.sold <= 0 || (r.dj * c.sold).fen() == c.charged.fen())
        return r.dj;
    return c.charged / c.sold;
}

const QString kColumns = QStringLiteral("select ID, xsid, xsrq, spmc, xhgg, ys, dw, cd, dj, sl, zje, jsr, czy, ch, chck, "
                                        "kh, ghs from xsjl where ");

DocumentProblem refusal(const QString& text, const QString& title = QStringLiteral("提示"),
                        int icon = Mb::IconInformation)
{
    return DocumentProblem{text, title, Mb::Ok | icon, QStringLiteral("Cmbkhmc"), false};
}

// The serials of the unsaved lines (but one) of number that came from the record.
QStringList documentSerials(qint64 record, const QString& number, qint64 leaveOutLine, const QString& computerName)
{
    QStringList out;
    for (const QVariantList& r : Sql::rows(QStringLiteral("select ch from xsthinfo where xsjlid = ? and tsid_bak = ? "
                                                          "and ID <> ?"),
                                           {record, UnsavedLines::Key(number, computer(computerName)), leaveOutLine}))
        out << StockTables::SplitSerials(r[0].toString());
    return out;
}
}

namespace SalesReturnSelection {

std::optional<DocumentProblem> CheckCustomer(const QString& customer)
{
    const QString c = trimmed(customer);
    if (c.isEmpty())
        return refusal(QStringLiteral("请选择要退货的客户名称！也可以输入客户的拼音简码来快速定位。"));
    if (!Sql::exists(QStringLiteral("select 1 from khxx where khmc = ?"), {c}))
        return refusal(QStringLiteral("填写的客户名称不存在，请在下拉框中选取！"), QStringLiteral("错误"), Mb::IconError);
    if (!Sql::exists(QStringLiteral("select 1 from xsjl where kh = ?"), {c}))
        return refusal(QStringLiteral("客户“") + c + QStringLiteral("”中没有购买有商品！请重新选择客户。"));
    return std::nullopt;
}

BoundSql Records(const QString& customer)
{
    return {kColumns + QStringLiteral("kh = ? order by ID"), {trimmed(customer)}};
}

std::optional<BoundSql> RecordSearch(const QString& name, const QString& model, const QString& colour,
                                     const QString& origin, const QString& customer)
{
    // Column names come from this fixed list; only the typed values are bound.
    SearchFilter f;
    const std::pair<const char*, QString> criteria[] = {{"spmc", name}, {"xhgg", model}, {"ys", colour}, {"cd", origin}};
    for (const auto& [column, value] : criteria)
        if (!TrimBlanks(value).isEmpty())
            f.contains(QLatin1String(column), TrimBlanks(value));
    if (f.isEmpty())
        return std::nullopt;
    return BoundSql{kColumns + f.where() + QStringLiteral(" and kh = ? order by ID"),
                    f.params() + QVariantList{trimmed(customer)}};
}

std::optional<SalesRecord> Record(qint64 id)
{
    const QVariantList r = Sql::row(kColumns + QStringLiteral("ID = ?"), {id});
    if (r.isEmpty())
        return std::nullopt;
    SalesRecord s;
    s.id = r[0].toLongLong();
    s.xsid = r[1].toString();
    s.xsrq = r[2].toString();
    s.goods = {r[3].toString(), r[4].toString(), r[5].toString()};
    s.dw = r[6].toString();
    s.cd = r[7].toString();
    s.dj = Money::fromVariant(r[8]);
    s.sl = r[9].toLongLong();
    s.zje = Money::fromVariant(r[10]);
    s.jsr = r[11].toString();
    s.czy = r[12].toString();
    s.serials = StockTables::SplitSerials(r[13].toString());
    s.chck = r[14].toString();
    s.kh = r[15].toString();
    s.ghs = r[16].toString();
    return s;
}

Money ChargedPrice(const SalesRecord& r) { return chargedPrice(r, chargeOf(r, savedReturns(r.id))); }

namespace {
// ReturnAmount with the other parts given: the record's saved returns, and
// the unsaved lines and candidates that count.
Money returnAmount(const SalesRecord& r, Money price, qint64 quantity, const QList<Part>& parts)
{
    const Charge c = chargeOf(r, parts);
    if (c.sold <= 0 || price != chargedPrice(r, c))
        return LineAmount(price, quantity);
    // The first j pieces' share of the charge, in whole fen.
    auto share = [&](qint64 j) { return Money::fenOfQuotient(__int128(c.charged.units()) * j, c.sold); };
    // What the others gave back at this price counts in fen, as each was
    // shown and paid: a return of older books that kept a fraction of a fen
    // (1.235) gave back 1.24.
    qint64 taken = 0, takenAtPrice = 0;
    Money amountAtPrice;
    for (const Part& p : parts) {
        taken += p.quantity;
        if (p.price == price) {
            takenAtPrice += p.quantity;
            amountAtPrice += p.amount.fen();
        }
    }
    // The share of the pieces this part takes after the others, less what the
    // others given back at this price took beyond their share; never below 0.
    // The exact share of the pieces up to this part's last less what the
    // others gave back at this price is rounded to the fen once. So the part
    // that takes the last pieces gives back what remains of the charge after
    // what the others gave back in fen, and the record keeps less than a fen.
    const Money upToThis = Money::fenOfQuotient(
        __int128(c.charged.units()) * (taken + quantity) - __int128(amountAtPrice.units()) * c.sold, c.sold);
    const Money amount = upToThis - (share(taken) - share(takenAtPrice));
    return std::max(amount, Money());
}
}

Money ReturnAmount(const SalesRecord& r, Money price, qint64 quantity, const QString& number, qint64 leaveOutLine,
                   qint64 leaveOutCandidate, const QString& computerName)
{
    // The other parts: saved returns of the record, the document's unsaved
    // lines from it and its candidates, each as price, quantity and amount.
    const QString pc = computer(computerName);
    QList<Part> others =
        parts(Sql::rows(kParts + QStringLiteral("(tsrq <> '' or (tsid_bak = ? and tsrq = '' and ID <> ?))"),
                        {r.id, UnsavedLines::Key(number, pc), leaveOutLine}));
    for (const GoodsLine& l : ScratchCandidates(ScratchCandidates::SalesReturn, pc).lines())
        if (l.xsjlid == r.id && l.id != leaveOutCandidate)
            others << Part{l.price, l.sl, l.zje};
    return returnAmount(r, price, quantity, others);
}

QHash<qint64, Money> LeftToGiveBack(const QString& customer)
{
    // The customer's records and the saved returns of each, read at once.
    QHash<qint64, QList<Part>> saved;
    for (const QVariantList& row : Sql::rows(QStringLiteral("select t.xsjlid, t.dj, t.sl, t.zje, 1 from xsthinfo t "
                                                            "join xsjl x on x.ID = t.xsjlid where x.kh = ? and "
                                                            "t.tsrq <> ''"),
                                             {trimmed(customer)}))
        saved[row[0].toLongLong()] << partOf(row.mid(1));
    QHash<qint64, Money> left;
    for (const QVariantList& row : Sql::rows(QStringLiteral("select ID, dj, sl, zje from xsjl where kh = ?"),
                                             {trimmed(customer)})) {
        SalesRecord r;
        r.id = row[0].toLongLong();
        r.dj = Money::fromVariant(row[1]);
        r.sl = row[2].toLongLong();
        r.zje = Money::fromVariant(row[3]);
        const QList<Part> returns = saved.value(r.id);
        left.insert(r.id, r.sl > 0 ? returnAmount(r, chargedPrice(r, chargeOf(r, returns)), r.sl, returns) : Money());
    }
    return left;
}

qint64 CandidateQuantity(qint64 record, qint64 leaveOutCandidate)
{
    qint64 n = 0;
    for (const GoodsLine& l : Scratch().lines())
        if (l.xsjlid == record && l.id != leaveOutCandidate)
            n += l.sl;
    return n;
}

qint64 DocumentQuantity(qint64 record, const QString& number, qint64 leaveOutLine, const QString& computerName)
{
    return Sql::scalar(QStringLiteral("select coalesce(sum(sl), 0) from xsthinfo where xsjlid = ? and tsid_bak = ? "
                                      "and ID <> ?"),
                       {record, UnsavedLines::Key(number, computer(computerName)), leaveOutLine})
        .toLongLong();
}

qint64 Returnable(const SalesRecord& r, const QString& number, const QString& computerName)
{
    return r.sl - CandidateQuantity(r.id) - DocumentQuantity(r.id, number, 0, computerName);
}

QStringList SerialsOnOffer(const SalesRecord& r, const QString& number, qint64 leaveOutLine, qint64 leaveOutCandidate,
                           const QString& computerName)
{
    QSet<QString> taken;
    for (const QString& s : documentSerials(r.id, number, leaveOutLine, computerName))
        taken.insert(SerialKey(s));
    for (const GoodsLine& l : Scratch().lines())
        if (l.xsjlid == r.id && l.id != leaveOutCandidate)
            for (const QString& s : StockTables::SplitSerials(l.ch))
                taken.insert(SerialKey(s));
    QStringList out;
    for (const QString& s : r.serials)
        if (!taken.contains(SerialKey(s)))
            out << s;
    return out;
}

const StockLineChecks& LineChecks()
{
    static const StockLineChecks checks{QStringLiteral("Edttssl"),
                                        QStringLiteral("退售数量不能为空！"),
                                        QStringLiteral("退售数量不能为0！"),
                                        QStringLiteral("退售数量不能大于销售数量！"),
                                        QStringLiteral("本次退售数量与已退售数量之和不能大于销售数量！"),
                                        QStringLiteral("请选择要退售的手机串号！"),
                                        QStringLiteral("请将右侧待选手机串号栏中的手机串号移至左侧已选栏！"),
                                        QStringLiteral("选取的退售手机串号数与退售数量不相等！"),
                                        QStringLiteral("已选手机串号数量与退售数量不相等！"),
                                        QStringLiteral("选取的退售手机串号数大于退售数量！"),
                                        QStringLiteral("选取的退售手机串号数小于退售数量！"),
                                        QStringLiteral("已选手机串号数量大于退售数量！"),
                                        QStringLiteral("请将右侧表格内的待选串号添加到左边！"),
                                        QStringLiteral("已选手机串号数量小于退售数量！")};
    return checks;
}

ScratchCandidates Scratch() { return ScratchCandidates(ScratchCandidates::SalesReturn); }

qint64 AddCandidate(const SalesRecord& r, const DocumentLine& l, const QString& number, const QString& computerName)
{
    GoodsLine g{0, l.goods, l.dw, l.cd, l.jhj, l.sl, ReturnAmount(r, l.jhj, l.sl, number, 0, 0, computerName), l.ch,
                r.chck, r.jsr, r.xsid};
    g.xsjlid = r.id;
    return ScratchCandidates(ScratchCandidates::SalesReturn, computerName).add(g);
}

void UpdateCandidate(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serials,
                     const QString& computerName)
{
    const ScratchCandidates scratch(ScratchCandidates::SalesReturn, computerName);
    std::optional<Money> made;
    for (const GoodsLine& l : scratch.lines())
        if (l.id == id)
            if (const auto r = Record(l.xsjlid))
                made = ReturnAmount(*r, price, quantity, number, 0, id, computerName);
    scratch.update(id, price, quantity, serials, made);
}

void UpdateDocumentLine(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serials,
                        const QString& computerName)
{
    const qint64 record = Sql::scalar(QStringLiteral("select xsjlid from xsthinfo where ID = ? and tsid_bak = ? and "
                                                     "tsrq = ''"),
                                      {id, UnsavedLines::Key(number, computer(computerName))})
                              .toLongLong();
    std::optional<Money> made;
    if (const auto r = Record(record))
        made = ReturnAmount(*r, price, quantity, number, id, 0, computerName);
    DocumentLines().update(number, id, price, quantity, serials, computerName, made);
}

int CopySelectedLines(const QString& number, const QString& customer, const QString& computerName)
{
    const QString pc = computer(computerName);
    return ScratchCandidates(ScratchCandidates::SalesReturn, pc).CopySelectedLines([&](const GoodsLine& g) {
        // The supplier is the record's as it stands now: the goods go back to the stock they were sold from.
        const QString supplier = Sql::scalar(QStringLiteral("select ghs from xsjl where ID = ?"), {g.xsjlid}).toString();
        const qint64 id = SalesReturnSave::AddUnsavedLine(
            number, {0, g.goods, g.dw, g.cd, g.price, g.sl, g.zje, g.ch, supplier}, pc);
        SalesReturnSave::KeepOrigin(id, g.xsjlid, g.djh, g.jsr, g.ck, customer);
    });
}

const DocumentLineEdits& DocumentLines()
{
    static const DocumentLineEdits edits(SalesReturnSave::Frame().kind());
    return edits;
}

Money OtherLinesTotal(const QString& number, qint64 leaveOutLine, qint64 leaveOutCandidate)
{
    return DocumentLines().total(number, leaveOutLine) + Scratch().total(leaveOutCandidate);
}
}
