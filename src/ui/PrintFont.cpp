#include "PrintFont.h"
#include <QFontDatabase>
#include <QStringList>

QString PrintFamily()
{
    static const QString family = [] {
        const QStringList candidates = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Source Han Serif SC"),
                                        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
                                        QStringLiteral("WenQuanYi Zen Hei")};
        for (const QString& f : candidates)
            if (QFontDatabase::hasFamily(f))
                return f;
        // None installed (setup installs fonts-noto-cjk): the system's own
        // fallback draws the Chinese.
        return candidates.first();
    }();
    return family;
}

QFont PrintFont(const QFont& font)
{
    QFont f = font;
    f.setFamily(PrintFamily());
    // The CJK faces swap digits that follow a letter for variants of their
    // own (Mate60, ALN-AL00), which a PDF cannot turn back into text: copied
    // or searched, the document would lose its numbers. Characters print as
    // the font maps them, which Chinese and Latin text need no more than.
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}
