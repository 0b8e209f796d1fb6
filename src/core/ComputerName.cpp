/*
 * Reports the host name's first label, trimmed and uppercased, cut to 15 characters, or LOCALHOST
 * when empty; a non-empty test override replaces it.
 */
#include "ComputerName.h"
#include <QSysInfo>

namespace {
QString& overrideName()
{
    static QString n;
    return n;
}
}

QString ReadComputerName()
{
    if (!overrideName().isEmpty())
        return overrideName();
    QString n = QSysInfo::machineHostName().section(u'.', 0, 0).trimmed().toUpper();
    if (n.isEmpty())
        n = QStringLiteral("LOCALHOST");
    return n.left(15);
}

void SetComputerNameForTests(const QString& name) { overrideName() = name; }
