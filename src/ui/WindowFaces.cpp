#include "WindowFaces.h"
#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

QString WindowChineseFamily()
{
    for (const char* f : {"Noto Sans CJK SC", "Source Han Sans SC", "WenQuanYi Zen Hei", "WenQuanYi Micro Hei"})
        if (QFontDatabase::hasFamily(QString::fromLatin1(f)))
            return QString::fromLatin1(f);
    return {};
}

namespace {
// The family a font resolves to, without the foundry Qt names beside it
// ("Nimbus Roman [urw]"), which a fallback family cannot carry.
QString resolvedFamily(const QFont& f)
{
    const QString family = QFontInfo(f).family();
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    return foundry < 0 ? family : family.left(foundry);
}
} // namespace

void KeepWindowFaces()
{
    static bool done = false;
    if (done || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    done = true;
    const QString chinese = WindowChineseFamily();
    if (chinese.isEmpty())
        return;
    // A font's further families are tried, in order, for the characters its
    // first one lacks, before the system's own list: each face keeps the face
    // its letters resolve to now and takes the CJK face next.
    QFont app = QApplication::font();
    app.setFamilies({resolvedFamily(app), chinese});
    QApplication::setFont(app);
    // A window that names a face it does not find falls back through that
    // name's substitutes.
    for (const char* named : {"宋体", "楷体_GB2312", "Arial Black", "Times New Roman"}) {
        const QString name = QString::fromUtf8(named);
        QFont::insertSubstitutions(name, {resolvedFamily(QFont(name)), chinese});
    }
}
