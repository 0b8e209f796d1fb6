#include "PrintFont.h"
#include <QFontDatabase>
#include <QStringList>

namespace {

QString firstInstalled(const QStringList& candidates)
{
    for (const QString& f : candidates)
        if (QFontDatabase::hasFamily(f))
            return f;
    // None installed (setup installs fonts-arphic-uming and fonts-arphic-ukai):
    // the system's own fallback draws the Chinese.
    return candidates.first();
}

// After the AR PL face of each kind: WenQuanYi Zen Hei, which reads back
// whole too, then the CJK faces, which draw a few hundred hanzi with a
// radical's glyph but still keep a line in one face.
QString mingFamily()
{
    static const QString family = firstInstalled(
        {QStringLiteral("AR PL UMing CN"), QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Serif CJK SC"),
         QStringLiteral("Source Han Serif SC"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC")});
    return family;
}

QString kaiFamily()
{
    static const QString family = QFontDatabase::hasFamily(QStringLiteral("AR PL UKai CN"))
        ? QStringLiteral("AR PL UKai CN")
        : mingFamily();
    return family;
}

} // namespace

QString PrintFamily(const QString& named)
{
    const bool kai = named.contains(QStringLiteral("楷")) || named.contains(QLatin1String("kai"), Qt::CaseInsensitive);
    return kai ? kaiFamily() : mingFamily();
}

QFont PrintFont(const QFont& font)
{
    QFont f = font;
    f.setFamily(PrintFamily(font.family()));
    // A CJK face may swap digits that follow a letter for variants of its own
    // (Mate60, ALN-AL00), which a PDF cannot turn back into text: copied or
    // searched, the document would lose its numbers. Characters print as the
    // face maps them, which Chinese and Latin text need no more than.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}
