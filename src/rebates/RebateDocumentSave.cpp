/*
 * Saves, checks, prints and deletes price protection (价保) and rebate (返利) documents for suppliers
 * and customers through the generic DocumentSave framework. sideOf and describe turn each of the
 * four kinds into a DocumentKind of tables, columns, ledgers and texts. frameOf builds one
 * DocumentSave per kind on first use and keeps it. The public functions map a RebateDocument onto
 * a DocumentDraft and hand it to the frame of its kind. Supplier price protection is the one kind
 * with its own rules: a cost check on each line, and lowering or raising the stock cost price as
 * its lines are saved or deleted.
 */
#include "RebateDocumentSave.h"
#include "DocumentDelete.h"
#include "DocumentPrint.h"
#include "ComputerName.h"
#include "MessageService.h"
#include "Sql.h"
#include "UnsavedLines.h"
#include "yldata.h"

namespace {
using K = RebateDocumentKind;

// What differs between the supplier and the customer side.
struct Side {
    const char* partner;          // name column of header, lines and combined list
    const char* mode;             // mode column of header and combined list
    // Object names of the partner and mode boxes, copied into the texts as partnerBox and modeBox.
    const char* partnerBox;
    const char* modeBox;
    const char* partnerMemo;      // Meo_Ghs
    // Messages for a missing partner, a partial amount above the total, and the confirmation after
    // saving.
    QString noPartner, partialAboveTotal, saved;
    // The ledger, money records, due documents and summary list of this side; the pointers are
    // taken from what the accessors return.
    const PartnerLedger* ledger;
    const MoneyRecords* records;
    const DueDocuments* due;
    const SummaryList* summary;
    // Names the due, settled and outstanding figures; describe also uses its three names to build
    // the print memo names.
    LedgerTriple triple;
};

// The supplier side refunds (tkfs, 退款, RefundDue) while the customer side pays (fkfs, 付款,
// Payable); everything else in Side follows the same split.
Side sideOf(bool supplier)
{
    if (supplier)
        return {"ghsmc", "tkfs", "Cmbghs", "Cmbtkfs", "Ghs", QStringLiteral("请选择供货商！"),
                QStringLiteral("部分退款金额不能大于总应退金额！"),
                QStringLiteral("保存成功！如要查询请通过供货商价保返利综合记录查询。"), &PartnerLedger::Suppliers(),
                &MoneyRecords::SupplierRefunds(), &DueDocuments::SupplierRefundsDue(), &SummaryList::Suppliers(),
                LedgerTriples::RefundDue};
    return {"khmc", "fkfs", "Cmbkhmc", "Cmbfkfs", "Khmc", QStringLiteral("请选择客户！"),
            QStringLiteral("部分付款金额不能大于总应付金额！"),
            QStringLiteral("保存成功！如要查询请通过客户价保返利综合记录查询。"), &PartnerLedger::Customers(),
            &MoneyRecords::CustomerPayments(), &DueDocuments::CustomerPayables(), &SummaryList::Customers(),
            LedgerTriples::Payable};
}

// Builds one kind's full description from its side and from whether it is price protection. The
// prefixes are GJB, GFL, KJB and KFL for supplier protection, supplier rebate, customer protection
// and customer rebate. Tables, key and date column follow the same split: a customer rebate, for
// example, uses header khfld, key flid, date flrq and lines khflinfo.
DocumentKind describe(RebateDocumentKind kind)
{
    using F = DocumentField;
    const bool supplier = RebateDocumentSave::IsSupplierSide(kind);
    const bool protection = RebateDocumentSave::IsProtection(kind);
    const Side s = sideOf(supplier);
    const QString partner = QLatin1String(s.partner), mode = QLatin1String(s.mode);

    DocumentKind k;
    k.prefix = QLatin1String(supplier ? (protection ? "GJB" : "GFL") : (protection ? "KJB" : "KFL"));
    k.header = QLatin1String(supplier ? (protection ? "ghsjbd" : "ghsfld") : (protection ? "khjbd" : "khfld"));
    k.key = QLatin1String(protection ? "jbid" : "flid");
    const QString date = QLatin1String(protection ? "jbrq" : "flrq");
    // The header keeps no amounts: they live in the combined list and the due row.
    k.headerColumns = {{k.key, F::Number},
                       {date, F::Date},
                       {partner, F::Partner},
                       {mode, F::Mode},
                       {QStringLiteral("jsr"), F::Handler},
                       {QStringLiteral("bz"), F::Note},
                       {QStringLiteral("czy"), F::Operator}};
    k.lines = QLatin1String(supplier ? (protection ? "ghsjbinfo" : "ghsflinfo") : (protection ? "khjbinfo" : "khflinfo"));
    // Protection lines keep their amount in djc and rebate lines keep theirs in dj.
    k.price = QLatin1String(protection ? "djc" : "dj");
    // No kind keeps serial numbers. Only rebates clear the origin, so protection keeps whatever
    // origin DocumentKind starts with.
    k.serials.clear();
    if (!protection)
        k.origin.clear();
    // djid_bak is the column that CheckCost matches against UnsavedLines::Key when it looks for a
    // document's unsaved lines.
    k.savedLineColumns = {{QStringLiteral("djid"), F::Number},
                          {QStringLiteral("djid_bak"), F::SavedKey},
                          {QStringLiteral("kdrq"), F::Date},
                          {partner, F::Partner},
                          {QStringLiteral("jsr"), F::Handler},
                          {QStringLiteral("czy"), F::Operator}};
    k.partner = s.ledger;
    k.records = s.records;
    k.dueDocuments = s.due;
    k.dueType = protection ? QStringLiteral("价保单") : QStringLiteral("返利单");
    k.ledger = s.triple;
    k.summary = s.summary;
    k.summaryType = protection ? QStringLiteral("价保") : QStringLiteral("返利");

    DocumentTexts& t = k.texts;
    t.noPartner = s.noPartner;
    t.partnerBox = QLatin1String(s.partnerBox);
    // Print texts differ for each of the four kinds, while the save texts only differ by side or
    // by protection.
    t.noPartnerToPrint = supplier ? (protection ? QStringLiteral("请选择价保供货商！") : QStringLiteral("请选择要返利的供货商！"))
                                  : (protection ? QStringLiteral("请选择要价保的客户！") : QStringLiteral("请选择要返利的客户名称！"));
    // Suppliers are always asked for a refund mode; customers are asked for 支付方式 on protection and
    // 付款方式 on rebates.
    t.noMode = supplier ? QStringLiteral("请选择退款方式！")
                        : (protection ? QStringLiteral("请选择支付方式！") : QStringLiteral("请选择付款方式！"));
    t.modeBox = QLatin1String(s.modeBox);
    t.noLines = protection ? QStringLiteral("还没有选择要价保的明细商品！") : QStringLiteral("还没有选择要返利的明细商品！");
    t.noLinesToPrint = protection ? QStringLiteral("没有要打印的价保明细数据！") : QStringLiteral("没有要打印的返利明细数据！");
    t.quantity = protection ? QStringLiteral("价保数量") : QStringLiteral("返利数量");
    t.partialAboveTotal = s.partialAboveTotal;
    t.saved = s.saved;

    const QString m = QStringLiteral("Meo_");
    // Memo names are Meo_ plus a name. A supplier rebate, for example, gets Meo_Ghs, Meo_Fldh and
    // Meo_tkfs, and its three ledger figures are named from the side's triple.
    k.printMemos = {{m + QStringLiteral("Name"), F::Company},
                    {m + QLatin1String(s.partnerMemo), F::Partner},
                    {m + QLatin1String(protection ? "Jbdh" : "Fldh"), F::Number},
                    {m + QStringLiteral("Hj"), F::TotalInCapitals},
                    {m + QStringLiteral("Bz"), F::Note},
                    {m + mode, F::Mode},
                    {m + QStringLiteral("jsr"), F::Handler},
                    {m + QStringLiteral("czy"), F::Operator},
                    {m + QLatin1String(s.triple.due), F::Due},
                    {m + QLatin1String(s.triple.settled), F::Paid},
                    {m + QLatin1String(s.triple.outstanding), F::Outstanding}};
    return k;
}

// The cost price of a protected line's goods falls by the line's amount per unit,
// once per line; deleting the document raises it again by as much.
void changeCost(const DocumentLine& l, bool down)
{
    // The sign is put into the SQL text and the amount is bound as a parameter. The result is
    // rounded to four decimals: cbj 12.5 lowered by a jhj of 0.3 gives 12.2. Every kcxx row that
    // matches pp, xh and ys is changed.
    Sql::run(QStringLiteral("update kcxx set cbj = round(cbj %1 ?, 4) where pp = ? and xh = ? and ys = ?")
                 .arg(down ? QLatin1Char('-') : QLatin1Char('+')),
             {l.jhj.toVariant(), Sql::text(l.goods.spmc), Sql::text(l.goods.xhgg), Sql::text(l.goods.ys)});
}

// Both arrays are function statics, so describe runs once per kind on the first call and the
// frames are then reused. frames follows the order SupplierProtection, CustomerProtection,
// SupplierRebate, CustomerRebate and is indexed by int(kind), so the enum has to keep that order.
const DocumentSave& frameOf(RebateDocumentKind kind)
{
    static const DocumentKind kinds[] = {describe(K::SupplierProtection), describe(K::CustomerProtection),
                                         describe(K::SupplierRebate), describe(K::CustomerRebate)};
    static const DocumentSave frames[] = {
        DocumentSave(kinds[0], DocumentRules{.line = [](const DocumentDraft& d, const DocumentLine& l) {
                                                 // Money() adds no amount and leaveOut 0 excludes no
                                                 // row with a nonzero ID, so the check sums the
                                                 // stored djc of every unsaved line of these goods
                                                 // under the draft's key.
                                                 return RebateDocumentSave::CheckCost(d.number, l.goods, Money(), 0,
                                                                                      QStringLiteral("DBGridEh1"),
                                                                                      d.computerName);
                                             },
                                             .lineSaved = [](const DocumentValues&,
                                                             const DocumentLine& l) { changeCost(l, true); },
                                             .lineDeleted = [](const DocumentValues&,
                                                               const DocumentLine& l) { changeCost(l, false); }}),
        DocumentSave(kinds[1]), DocumentSave(kinds[2]), DocumentSave(kinds[3])};
    return frames[int(kind)];
}
}

namespace RebateDocumentSave {

// Each kind is one side and one of protection or rebate; together these two answers drive
// everything in describe.
bool IsSupplierSide(RebateDocumentKind kind) { return kind == K::SupplierProtection || kind == K::SupplierRebate; }
bool IsProtection(RebateDocumentKind kind) { return kind == K::SupplierProtection || kind == K::CustomerProtection; }

const DocumentSave& Frame(RebateDocumentKind kind) { return frameOf(kind); }

DocumentDraft Draft(const RebateDocument& d)
{
    // Filled by position; the fields written as {} stay default-constructed, and the operator is
    // set afterwards.
    DocumentDraft draft{d.number, d.settlementNumber, d.date, d.partner, {}, d.handler, d.mode, d.partial, d.note, {},
                        d.computerName, {}};
    draft.operatorName = d.operatorName;
    return draft;
}

// The lines are read by document number together with the computer name.
QList<DocumentLine> Lines(const RebateDocument& d) { return Frame(d.kind).Lines(d.number, d.computerName); }

// Check, Save and SaveWithMessages each build a fresh draft and leave the work to the kind's
// frame.
std::optional<DocumentProblem> Check(const RebateDocument& d) { return Frame(d.kind).Check(Draft(d)); }

DocumentSaveResult Save(const RebateDocument& d) { return Frame(d.kind).Save(Draft(d)); }

bool SaveWithMessages(const RebateDocument& d, DocumentSaveResult* result)
{
    return Frame(d.kind).SaveWithMessages(Draft(d), result);
}

std::optional<DocumentProblem> CheckCost(const QString& number, const GoodsKey& g, Money more, qint64 leaveOut,
                                         const QString& focus, const QString& computerName)
{
    // cbj is read from the stock row of these goods with the lowest ID.
    const QVariantList cost = Sql::row(QStringLiteral("select cbj from kcxx where pp = ? and xh = ? and ys = ? order by ID"),
                                       {Sql::text(g.spmc), Sql::text(g.xhgg), Sql::text(g.ys)});
    if (cost.isEmpty())
        return std::nullopt;   // goods no longer in the catalogue: no cost to lower
    // Summed in ten-thousandths beyond the books' range: amounts typed up to the
    // largest the books hold still compare exactly.
    __int128 taken = more.units();
    // more counts as a line of its own only when it is not zero; this count picks the wording of
    // the message.
    int lines = more.isZero() ? 0 : 1;
    // An empty computer name means this computer, read with ReadComputerName.
    const QString key = UnsavedLines::Key(number, computerName.isEmpty() ? ReadComputerName() : computerName);
    for (const QVariantList& r : Sql::rows(QStringLiteral("select djc from ghsjbinfo where djid_bak = ? and spmc = ? "
                                                          "and xhgg = ? and ys = ? and ID <> ?"),
                                           {key, Sql::text(g.spmc), Sql::text(g.xhgg), Sql::text(g.ys), leaveOut})) {
        taken += Money::fromVariant(r[0]).units();
        ++lines;
    }
    const Money cbj = Money::fromVariant(cost[0]);
    // A sum equal to cbj passes, since it leaves a cost of exactly 0.
    if (__int128(cbj.units()) - taken >= 0)
        return std::nullopt;
    // A sum too large for Money is shown as Money::max.
    const QString amount = Money::fits(taken) ? Money::fromUnits(int64_t(taken)).text2() : Money::max().text2();
    // trimmed removes the outer space left by an empty name or colour; an empty model in the
    // middle still leaves two spaces.
    const QString goods = QStringList{g.spmc, g.xhgg, g.ys}.join(QLatin1Char(' ')).trimmed();
    // The problem is a warning with an OK button and sends focus to the box named by focus.
    return DocumentProblem{QStringLiteral("商品“") + goods + QStringLiteral("”的成本价为") + cbj.text2() +
                               (lines > 1 ? QStringLiteral("元，本单价保单价合计") : QStringLiteral("元，价保单价")) +
                               amount + QStringLiteral("元，价保后成本价将小于0！"),
                           QStringLiteral("提示"), Mb::Ok | Mb::IconWarning, focus, false};
}

std::optional<DocumentProblem> PrintCheck(const RebateDocument& d) { return DocumentPrint(Frame(d.kind)).Check(Draft(d)); }

QList<QPair<QString, QString>> Memos(const RebateDocument& d, Money total)
{
    return DocumentPrint(Frame(d.kind)).Memos(Draft(d), total);
}

// Report template names by kind; a value outside the four kinds gives an empty name.
QString ReportTemplate(RebateDocumentKind kind)
{
    switch (kind) {
    case K::SupplierProtection: return QStringLiteral("ghsjb");
    case K::CustomerProtection: return QStringLiteral("khjb");
    case K::SupplierRebate: return QStringLiteral("ghsfl");
    case K::CustomerRebate: return QStringLiteral("khfl");
    }
    return {};
}

// The prefix match ignores case, so kfl0001 is a customer rebate. The four prefixes have the same
// length and all differ, so at most one can match.
std::optional<RebateDocumentKind> KindOfNumber(const QString& number)
{
    for (K k : {K::SupplierProtection, K::CustomerProtection, K::SupplierRebate, K::CustomerRebate})
        if (number.startsWith(Frame(k).kind().prefix, Qt::CaseInsensitive))
            return k;
    return std::nullopt;
}

// A number with no known prefix throws DbError before anything is touched; otherwise the deletion
// runs on the frame of that kind.
void Delete(const QString& number)
{
    const std::optional<RebateDocumentKind> kind = KindOfNumber(number);
    if (!kind)
        throw DbError(QStringLiteral("单据【") + number + QStringLiteral("】不存在！"));
    DocumentDelete(Frame(*kind)).Delete(number);
}
}
