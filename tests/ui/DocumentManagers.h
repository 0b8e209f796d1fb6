#pragma once
// The document managers and account lists by what they list, opened as the
// menu opens them, and their search dialogs: what the tests of what every
// manager does alike open (tst_documentmanager, tst_managersearch).
#include "TAccountList.h"
#include "TDocumentManager.h"
#include "TManagerSearchDialog.h"
#include "Tfrmcgrk_manage.h"
#include "Tfrmcgth_manage.h"
#include "Tfrmghsjb_fl_manage.h"
#include "Tfrmghsyfk.h"
#include "Tfrmghsysk.h"
#include "Tfrmkcdb_manage.h"
#include "Tfrmkcpdmanage.h"
#include "Tfrmkhjb_fl_manage.h"
#include "Tfrmkhysk.h"
#include "Tfrmkhytk.h"
#include "Tfrmxsck_manage.h"
#include "Tfrmxsth_manage.h"
#include "Tfrmcgrk_manage_search.h"
#include "Tfrmcgth_manage_search.h"
#include "Tfrmghsjb_fl_manage_search.h"
#include "Tfrmghsyfk_search.h"
#include "Tfrmghsysk_search.h"
#include "Tfrmkcdb_manage_search.h"
#include "Tfrmkcpdmanage_search.h"
#include "Tfrmkhjb_fl_manage_search.h"
#include "Tfrmkhysk_search.h"
#include "Tfrmkhytk_search.h"
#include "Tfrmxsck_manage_search.h"
#include "Tfrmxsth_manage_search.h"
#include <QHash>
#include <QString>
#include <memory>

namespace DocumentManagers {
// The windows by what they list.
inline std::unique_ptr<TDocumentManager> manager(const QString& name)
{
    std::unique_ptr<TDocumentManager> m;
    if (name == "stock-ins")
        m = std::make_unique<Tfrmcgrk_manage>();
    else if (name == "purchase returns")
        m = std::make_unique<Tfrmcgth_manage>();
    else if (name == "sales")
        m = std::make_unique<Tfrmxsck_manage>();
    else if (name == "sales returns")
        m = std::make_unique<Tfrmxsth_manage>();
    else if (name == "transfers")
        m = std::make_unique<Tfrmkcdb_manage>();
    else if (name == "stocktakings")
        m = std::make_unique<Tfrmkcpdmanage>();
    else if (name == "supplier rebates")
        m = std::make_unique<Tfrmghsjb_fl_manage>();
    else if (name == "customer rebates")
        m = std::make_unique<Tfrmkhjb_fl_manage>();
    else if (name == "supplier payables")
        m = std::make_unique<Tfrmghsyfk>();
    else if (name == "supplier refunds due")
        m = std::make_unique<Tfrmghsysk>();
    else if (name == "customer receivables")
        m = std::make_unique<Tfrmkhysk>();
    else if (name == "customer payables")
        m = std::make_unique<Tfrmkhytk>();
    if (!m)
        qFatal("no manager %s", qPrintable(name));
    m->FormShow();
    return m;
}

inline std::unique_ptr<TManagerSearchDialog> openSearch(const QString& name, TDocumentManager* m)
{
    auto* list = dynamic_cast<TAccountList*>(m);
    if (name == "stock-ins")
        return std::make_unique<Tfrmcgrk_manage_search>(m);
    if (name == "purchase returns")
        return std::make_unique<Tfrmcgth_manage_search>(m);
    if (name == "sales")
        return std::make_unique<Tfrmxsck_manage_search>(m);
    if (name == "sales returns")
        return std::make_unique<Tfrmxsth_manage_search>(m);
    if (name == "transfers")
        return std::make_unique<Tfrmkcdb_manage_search>(m);
    if (name == "stocktakings")
        return std::make_unique<Tfrmkcpdmanage_search>(m);
    if (name == "supplier rebates")
        return std::make_unique<Tfrmghsjb_fl_manage_search>(m);
    if (name == "customer rebates")
        return std::make_unique<Tfrmkhjb_fl_manage_search>(m);
    if (name == "supplier payables")
        return std::make_unique<Tfrmghsyfk_search>(list);
    if (name == "supplier refunds due")
        return std::make_unique<Tfrmghsysk_search>(list);
    if (name == "customer receivables")
        return std::make_unique<Tfrmkhysk_search>(list);
    return std::make_unique<Tfrmkhytk_search>(list);
}

// The shop's documents by what they are ("1", "2", "3": the search's three).
using Labels = QHash<QString, QString>;

}
