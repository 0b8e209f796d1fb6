/*
 * Holds a process-wide map from lower-cased template name to the function that fills a reprint's
 * memos. MemosOf looks up the entry and calls it.
 */
#include "ReprintKinds.h"
#include <QHash>
#include <QtGlobal>

namespace ReprintKinds {
namespace {
QHash<QString, Reprint>& kinds()
{
    static QHash<QString, Reprint> registered;
    return registered;
}
}

// Lower-casing makes "CGRK" and "cgrk" one key, and insert replaces an earlier entry.
void Register(const QString& templateName, Reprint memos) { kinds().insert(templateName.toLower(), std::move(memos)); }

void RegisterHeader(const QString& templateName, std::function<DocumentKind()> kind)
{
    // The name is captured as given, not lower-cased, for DocumentReprint::Of.
    Register(templateName, [templateName, kind = std::move(kind)](const QString& number, Money total) {
        return DocumentReprint::Of(kind(), templateName).MemosOf(number, total);
    });
}

Memos MemosOf(const QString& templateName, const QString& number, Money total)
{
    const auto it = kinds().constFind(templateName.toLower());
    if (it == kinds().cend())
        qFatal("No subsystem registered the reprint of the template \"%s\"", qPrintable(templateName));
    return (*it)(number, total);
}
}
