#include "RepairPrint.h"
#include "BaseSet.h"
#include "Money.h"
#include "Report.h"
#include "yldata.h"

namespace RepairPrint {
void FillReport(Report& rep, const TADOQuery* orders)
{
    auto field = [orders](const char* name) { return orders->FieldByName(QLatin1String(name)).toString(); };
    auto money = [orders](const char* name) {
        return Money::fromVariant(orders->FieldByName(QLatin1String(name))).text2();
    };
    rep.SetReportMemo(QStringLiteral("Meo_Name"), BaseSet::text(QStringLiteral("gs_name")));
    const struct { const char* memo; const char* field; } texts[] = {
        {"Meo_wxdh", "wxdh"},   {"Meo_khmc", "kh"},     {"Meo_lxdh", "lxdh"},   {"Meo_spmc", "spmc"},
        {"Meo_xhgg", "xhgg"},   {"Meo_ys", "ys"},       {"Meo_ch", "ch"},       {"Meo_sxjsr", "sxjsr"},
        {"Meo_gmrq", "gmrq"},   {"Meo_sfgb", "sfgb"},   {"Meo_bz", "bz"},       {"Meo_wxzt", "wxzt"},
        {"Meo_sxqk", "sxqk"},   {"Meo_qjrq", "qjrq"},   {"Meo_qjjsr", "qjjsr"}, {"Meo_sxrq", "sxrq"},
        {"Meo_gzxx", "gzxx"},
    };
    for (const auto& t : texts)
        rep.SetReportMemo(QLatin1String(t.memo), field(t.field));
    rep.SetReportMemo(QStringLiteral("Meo_ysfy"), money("yswxfy"));
    rep.SetReportMemo(QStringLiteral("Meo_wxzfy"), money("wxzfy"));
    if (BaseSet::value(QStringLiteral("IsPrintRepair")).toInt() != 0)
        rep.SetReportMemo(QStringLiteral("Meo_wxxy"), BaseSet::text(QStringLiteral("Repairxyinfo")));
}
}
