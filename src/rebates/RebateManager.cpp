/*
 * Runs the manager of one partner side, where the supplier flag chooses the combined list
 * (SummaryList Suppliers or Customers) and the money records. The upper list is DM->AQRTemp, and
 * CurrentKind turns its current row's djlx into one of the four kinds. LoadLines, DocumentTemplate
 * and FillDocumentReport all route through that kind's save frame. The lower grid is DM->AQRTemp2,
 * refilled from whichever row is current when LoadLines is called.
 */
#include "RebateManager.h"
#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "Sql.h"
#include "DocumentKind.h"
#include "MoneyRecords.h"
#include "Report.h"
#include "SummaryList.h"
#include "TextUtil.h"
#include "yldata.h"

namespace {
using K = RebateDocumentKind;

const SummaryList& listOf(bool supplier) { return supplier ? SummaryList::Suppliers() : SummaryList::Customers(); }
}

RebateManager::RebateManager(QWidget* parent, bool supplierSide) : TDocumentManager(parent), supplier_(supplierSide) {}

// The supplier side records its settlements as refunds, the customer side as payments. The list is
// keyed by djid and shown ID descending, so the newest row comes first.
TDocumentManager::Declaration RebateManager::Shared() const
{
    const SummaryList& list = listOf(supplier_);
    Declaration d;
    d.header = list.table();
    d.key = QStringLiteral("djid");
    d.order = QStringLiteral("ID desc");
    d.modeColumn = list.modeColumn();
    d.records = supplier_ ? &MoneyRecords::SupplierRefunds() : &MoneyRecords::CustomerPayments();
    d.lineSerials = false;
    d.nothingToDeleteTitle = QStringLiteral("提示");
    return d;
}

std::optional<RebateDocumentKind> RebateManager::CurrentKind() const
{
    const TADOQuery* q = DM->AQRTemp;
    // An inactive query, an empty list or no current row answers none. The type is trimmed before
    // comparing, and any type other than the two answers none as well.
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0)
        return std::nullopt;
    const QString type = TrimBlanks(q->FieldByName(QStringLiteral("djlx")).toString());
    if (type == QStringLiteral("价保"))
        return supplier_ ? K::SupplierProtection : K::CustomerProtection;
    if (type == QStringLiteral("返利"))
        return supplier_ ? K::SupplierRebate : K::CustomerRebate;
    return std::nullopt;
}

void RebateManager::LoadLines()
{
    const TADOQuery* list = DM->AQRTemp;
    // Closing the lower query on an empty list keeps the previous document's lines from staying on
    // screen.
    if (!list->Active() || list->RecordCount() == 0 || list->RecNo() < 0) {
        DM->AQRTemp2->Close();
        return;
    }
    const std::optional<RebateDocumentKind> kind = CurrentKind();
    if (!kind)
        return;   // a row of no known type leaves the lines as they are
    const DocumentKind& k = RebateDocumentSave::Frame(*kind).kind();
    // The grid's price column is dj for both kinds; a price protection also
    // brings the columns its printed document shows (prices before and after).
    QString fields = QStringLiteral("djid, spmc, xhgg, ys, dw, %1 as dj, sl, zje").arg(k.price);
    if (RebateDocumentSave::IsProtection(*kind))
        fields += supplier_ ? QStringLiteral(", djc, yjj, xjj") : QStringLiteral(", djc, ysj, xsj");
    // Only lines whose saved-stamp column is non-empty show, so unsaved lines entered under the
    // same number stay out of the lower grid.
    DM->AQRTemp2->setSQL(QStringLiteral("select %1 from %2 where %3 = ? and %4 <> '' order by ID")
                             .arg(fields, k.lines, k.lineKeyColumn(), k.savedStampColumn()),
                         {CurrentNumber()});
    DM->AQRTemp2->Open();
}

// The save frame's Delete takes the whole document back, keyed by number alone.
void RebateManager::Reverse(const QString& number) { RebateDocumentSave::Delete(number); }

QString RebateManager::DocumentTemplate() const
{
    const std::optional<RebateDocumentKind> kind = CurrentKind();
    // No kind means no template to pick, so this throws rather than printing with a wrong form.
    if (!kind)
        throw DbError(QStringLiteral("未知的单据类型！"));
    return RebateDocumentSave::Frame(*kind).form().reportTemplate;
}

void RebateManager::FillDocumentReport(Report& report, Money total)
{
    const std::optional<RebateDocumentKind> kind = CurrentKind();
    // Unlike DocumentTemplate, an unknown kind here quietly fills nothing.
    if (!kind)
        return;
    const SummaryList& list = listOf(supplier_);
    const TADOQuery* q = DM->AQRTemp;
    const auto text = [q](const QString& column) { return q->FieldByName(column).toString(); };
    // Money columns are read from the list row and printed with text2.
    const auto money = [q](const char* column) {
        return Money::fromVariant(q->FieldByName(QLatin1String(column))).text2();
    };
    // The memos of the kind's printed document, from the combined list's row: the
    // amounts as they stand now, settlements since the save included.
    for (const DocumentColumn& m : RebateDocumentSave::Frame(*kind).form().memos) {
        QString value;
        // Memos whose field has no case here are skipped and keep whatever the report already
        // holds.
        switch (m.field) {
        case DocumentField::Company: value = BaseSet::text(QStringLiteral("gs_name")); break;
        case DocumentField::TotalInCapitals: value = AmountToChineseCapitals(total); break;
        case DocumentField::Number: value = CurrentNumber(); break;
        case DocumentField::Partner: value = text(list.partnerColumn()); break;
        case DocumentField::Mode: value = text(list.modeColumn()); break;
        case DocumentField::Handler: value = text(QStringLiteral("jsr")); break;
        case DocumentField::Note: value = text(QStringLiteral("bz")); break;
        case DocumentField::Operator: value = text(QStringLiteral("czy")); break;
        // Due, settled and outstanding come from the list's own column names, so they show the
        // amounts as they stand at print time.
        case DocumentField::Due: value = money(list.triple().due); break;
        case DocumentField::Paid: value = money(list.triple().settled); break;
        case DocumentField::Outstanding: value = money(list.triple().outstanding); break;
        default: continue;
        }
        report.SetReportMemo(m.name, value);
    }
}
