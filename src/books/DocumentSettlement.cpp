/*
 * Builds the settlement kinds, each a once-built static whose dialog texts come from one verb, and
 * settles a document: Read fetches the row's partner and money by number, check measures the
 * amount and handler against its outstanding amount, and Settle re-reads and re-checks inside one
 * transaction before it writes. It then writes the money record, the partner's ledger, the
 * document row and its twin rows, and commits the record number last. The record number is
 * committed only after every write, so a failed settlement leaves the counter where it was.
 */
#include "DocumentSettlement.h"
#include "Clock.h"
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
// The texts of the three verbs a settlement has: 付 (what the shop pays), 退 (what
// comes back to it), 收 (what it receives).
void texts(SettlementKind& k, const QString& verb)
{
    // For the verb "付", what is "本次付款", and exceeds reads "本次付款金额不能超过未付金额！".
    const QString what = QStringLiteral("本次") + verb + QStringLiteral("款");
    k.missing = QStringLiteral("请填写") + what + QStringLiteral("金额！");
    k.notPositive = what + QStringLiteral("金额必须大于0！");
    k.exceeds = what + QStringLiteral("金额不能超过未") + verb + QStringLiteral("金额！");
    k.confirmPrefix = what + QStringLiteral("【");
    k.confirmSuffix = QStringLiteral("】元未") + verb + QStringLiteral("，是否确认？");
    k.success = what + QStringLiteral("操作成功！");
}

// The C strings are wrapped with QLatin1String, so the column names must stay plain ASCII.
SettledRow row(const char* table, const char* key, const char* partner, const LedgerTriple& triple, const char* mode)
{
    return {QLatin1String(table), QLatin1String(key), QLatin1String(partner), triple, QLatin1String(mode)};
}

using namespace LedgerTriples;
// Each row names its table, key column, partner column, triple and mode column; the two protection
// lists use a different partner column, and the refund rows use tkfs for their mode.
const SettledRow kStockIn = row("rkd", "rkid", "ghs", Payable, "fkfs");
const SettledRow kPurchaseReturn = row("thd", "thid", "ghs", RefundDue, "tkfs");
const SettledRow kRefundDue = row("ghsytk", "djid", "ghs", RefundDue, "tkfs");
const SettledRow kSupplierProtection = row("ghsjbfldtemp", "djid", "ghsmc", RefundDue, "tkfs");
const SettledRow kSale = row("xsd", "xsid", "kh", Receivable, "fkfs");
const SettledRow kSalesReturn = row("xsthd", "tsid", "kh", Payable, "fkfs");
const SettledRow kPayable = row("khyfk", "djid", "kh", Payable, "fkfs");
const SettledRow kCustomerProtection = row("khjbfldtemp", "djid", "khmc", Payable, "fkfs");

// Read indexes the result as partner, mode, due, settled, outstanding (v[0] to v[4]), so this
// order must not change.
QString columns(const SettledRow& r)
{
    return QStringLiteral("%1, %2, %3, %4, %5")
        .arg(r.partner, r.mode, QLatin1String(r.triple.due), QLatin1String(r.triple.settled),
             QLatin1String(r.triple.outstanding));
}
}

// The kind keeps a pointer to records rather than a copy, so records must outlive it.
SettlementKind SettlementKind::Make(const MoneyRecords& records, const LedgerTriple& ledger, const SettledRow& document,
                                   const QList<SettledRow>& twins, const QString& verb)
{
    SettlementKind k;
    k.records = &records;
    k.ledger = ledger;
    k.document = document;
    k.twins = twins;
    texts(k, verb);
    return k;
}

const SettlementKind& SettlementKind::SupplierPayment()
{
    // The kind is built once, on the first call, and the reference it returns stays valid
    // afterwards.
    static const SettlementKind k = Make(MoneyRecords::SupplierPayments(), Payable, kStockIn, {}, QStringLiteral("付"));
    return k;
}

const SettlementKind& SettlementKind::SupplierRefundOnReturn()
{
    // The return and refund-due kinds mirror each other: each settles its own row and keeps the
    // other in step as a twin.
    static const SettlementKind k =
        Make(MoneyRecords::SupplierRefunds(), RefundDue, kPurchaseReturn, {kRefundDue, kSupplierProtection},
             QStringLiteral("退"));
    return k;
}

const SettlementKind& SettlementKind::SupplierRefundOnRefundDue()
{
    static const SettlementKind k =
        Make(MoneyRecords::SupplierRefunds(), RefundDue, kRefundDue, {kPurchaseReturn, kSupplierProtection},
             QStringLiteral("退"));
    return k;
}

const SettlementKind& SettlementKind::CustomerReceipt()
{
    static const SettlementKind k = Make(MoneyRecords::CustomerReceipts(), Receivable, kSale, {}, QStringLiteral("收"));
    return k;
}

const SettlementKind& SettlementKind::CustomerPaymentOnReturn()
{
    static const SettlementKind k =
        Make(MoneyRecords::CustomerPayments(), Payable, kSalesReturn, {kPayable, kCustomerProtection},
             QStringLiteral("付"));
    return k;
}

const SettlementKind& SettlementKind::CustomerPaymentOnPayable()
{
    static const SettlementKind k =
        Make(MoneyRecords::CustomerPayments(), Payable, kPayable, {kSalesReturn, kCustomerProtection},
             QStringLiteral("付"));
    return k;
}

const SettlementKind& SettlementKind::SupplierRefundOnProtection()
{
    static const SettlementKind k = Make(MoneyRecords::SupplierRefunds(), RefundDue, kSupplierProtection,
                                         {kRefundDue}, QStringLiteral("退"));
    return k;
}

const SettlementKind& SettlementKind::CustomerPaymentOnProtection()
{
    static const SettlementKind k =
        Make(MoneyRecords::CustomerPayments(), Payable, kCustomerProtection, {kPayable}, QStringLiteral("付"));
    return k;
}

QString DocumentSettlement::ProposeNumber() const
{
    const MoneyRecords& r = *kind_.records;
    // The proposal is today's next number in the record table; Settle may still raise it until it
    // is free.
    return NextDocumentNumber(r.prefix(), r.table(), r.key(), Clock::today());
}

SettledDocument DocumentSettlement::Read(const QString& number) const
{
    const SettledRow& d = kind_.document;
    const QVariantList v = Sql::row(QStringLiteral("select %1 from %2 where %3 = ?").arg(columns(d), d.table, d.key),
                                    {Sql::text(number)});
    // A missing row becomes a DbError, which also aborts a settlement under way.
    if (v.isEmpty())
        throw DbError(QStringLiteral("单据【") + number + QStringLiteral("】不存在！"));
    // The money is taken in the order mode, due, settled, outstanding, as the select list gives
    // it.
    return {v[0].toString(),
            {v[1].toString(), Money::fromVariant(v[2]), Money::fromVariant(v[3]), Money::fromVariant(v[4])}};
}

std::optional<DocumentProblem> DocumentSettlement::check(const Settlement& s, const SettledDocument& d) const
{
    auto tip = [](const QString& text, const char* focus) {
        return DocumentProblem{text, QStringLiteral("提示"), Mb::Ok | Mb::IconInformation, QLatin1String(focus), false};
    };
    // Checked against the open amount as the dialog shows it; an amount of 0.00
    // passes only where it settles what is left under a fen.
    const OpenAmount open{d.money.outstanding};
    // A negative amount is refused outright; any other amount is refused when it would settle
    // nothing of what is open.
    if (s.amount < Money() || open.settles(s.amount) <= Money())
        return tip(kind_.notPositive, "amount");
    if (open.exceededBy(s.amount))
        return tip(kind_.exceeds, "amount");
    // The handler is checked only after the amount passes, so an amount problem is reported first,
    // with its focus on "amount".
    if (TrimBlanks(s.handler).isEmpty())
        return tip(QStringLiteral("请填写经手人！"), "handler");
    return std::nullopt;
}

std::optional<DocumentProblem> DocumentSettlement::Check(const Settlement& s) const
{
    // The row is read fresh, so the check uses stored amounts rather than what the dialog shows.
    return check(s, Read(s.document));
}

SettlementResult DocumentSettlement::Settle(const Settlement& s) const
{
    SettlementResult result;
    DM->Transaction([&] { result = settleInTransaction(s); });
    return result;
}

SettlementResult DocumentSettlement::settleInTransaction(const Settlement& s) const
{
    // The row is read and checked again inside the transaction because it may have changed since
    // Check ran; a refusal is thrown so that everything rolls back.
    const SettledDocument d = Read(s.document);
    if (const auto problem = check(s, d))
        throw DbError(problem->text);
    const MoneyRecords& records = *kind_.records;
    // A payment that leaves less than a fen settles the document in full: the
    // record, the ledger and the rows move by what was open, exactly as held.
    const OpenAmount open{d.money.outstanding};
    // a is what is actually booked and can differ from s.amount when a rest under a fen is
    // absorbed.
    const Money a = open.settles(s.amount);
    const Money rest = open.leftAfter(s.amount);

    // The proposed number is raised until it is free.
    const QString number = FreeDocumentNumber(records.prefix(), records.table(), records.key(), s.recordNumber);
    records.Add({number, DateText(Clock::today()), d.partner, a, TrimBlanks(s.handler), s.operatorName,
                 TrimBlanks(s.note), s.document});

    // With 100 outstanding and 0 paid, an amount of 40 gives paid 40 and outstanding 60 and keeps
    // the mode; paying the whole 100 leaves rest 0 and sets PayInFull.
    DocumentMoney after = d.money;
    after.paid = d.money.paid + a;
    after.outstanding = rest;
    if (rest.isZero())
        after.mode = PayInFull;
    records.partner().Settle(kind_.ledger, d.partner, a, after);

    const SettledRow& doc = kind_.document;
    // The document row gets the absolute values worked out above.
    Sql::run(QStringLiteral("update %1 set %2 = ?, %3 = ?, %4 = ? where %5 = ?")
                 .arg(doc.table, QLatin1String(doc.triple.settled), QLatin1String(doc.triple.outstanding), doc.mode,
                      doc.key),
             {after.paid.toVariant(), after.outstanding.toVariant(), after.mode, Sql::text(s.document)});

    // The other rows of the same document move by the same amount; the last
    // payment settles them in full as well.
    for (const SettledRow& t : kind_.twins) {
        // Twin rows are moved relative to their stored values (rounded to 4 places) because their
        // own amounts are never read; where a twin has no row for this number, the update matches
        // nothing.
        const QString settled = QLatin1String(t.triple.settled), outstanding = QLatin1String(t.triple.outstanding);
        QString sql = QStringLiteral("update %1 set %2 = round(%2 + ?, 4), %3 = round(%3 - ?, 4)")
                          .arg(t.table, settled, outstanding);
        QVariantList values{a.toVariant(), a.toVariant()};
        if (rest.isZero()) {
            sql += QStringLiteral(", %1 = ?").arg(t.mode);
            values << PayInFull;
        }
        // The number is appended last because it binds the where clause, after the optional mode
        // value.
        values << Sql::text(s.document);
        Sql::run(sql + QStringLiteral(" where %1 = ?").arg(t.key), values);
    }

    // The counter is committed only after every write has succeeded.
    CommitDocumentNumber(records.prefix(), number);
    return {number, after};
}
