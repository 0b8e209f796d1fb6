/*
 * Reads and stores the counter's receipt and cash-drawer settings in the single `baseset` row, and
 * checks a typed baud rate. Read keeps the struct's defaults when no row comes back. Write passes
 * every field to BaseSet::setValues, with the texts through StoredText and the drawer flag as 1 or
 * 0.
 */
#include "PosSettings.h"
#include "BaseSet.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"

PosSettings PosSettings::Read()
{
    const QVariantList r = Sql::row(
        QStringLiteral("select dk, btl, kzf, ismoneybox, printtitle, printend1, printend2 from baseset limit 1"));
    PosSettings s;
    // With no settings row the defaults stay: port -1, baud 9600, drawer not opened.
    if (r.isEmpty())
        return s;
    s.dk = r[0].toInt();
    s.btl = r[1].toInt();
    s.kzf = r[2].toString();
    s.ismoneybox = r[3].toBool();
    s.printtitle = r[4].toString();
    s.printend1 = r[5].toString();
    s.printend2 = r[6].toString();
    return s;
}

void PosSettings::Write() const
{
    BaseSet::setValues({{QStringLiteral("dk"), dk},
                        {QStringLiteral("btl"), btl},
                        {QStringLiteral("kzf"), StoredText(kzf)},
                        {QStringLiteral("ismoneybox"), ismoneybox ? 1 : 0},
                        {QStringLiteral("printtitle"), StoredText(printtitle)},
                        {QStringLiteral("printend1"), StoredText(printend1)},
                        {QStringLiteral("printend2"), StoredText(printend2)}});
}

std::optional<int> PosSettings::BaudRate(const QString& text)
{
    const QString t = TrimBlanks(text);
    if (!IsDigitsOnly(t))
        return std::nullopt;
    bool ok = false;
    const int v = t.toInt(&ok);
    // A digit string can still overflow int (ok false) or be "0" or "000"; each gives nullopt.
    if (!ok || v <= 0)
        return std::nullopt;
    return v;
}

DocumentProblem PosSettings::BadBaudRate()
{
    return DocumentProblem{QStringLiteral("波特率必须是大于0的整数！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning,
                           QStringLiteral("Cmbbtl"), false};
}
