#include "DataFolder.h"
#include <QCoreApplication>
#include "DurableFile.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <sys/stat.h>

namespace DataFolder {
namespace {
// Whether a folder holds the books as earlier versions of the program kept
// them: the books (a link to them too, or one that names nothing any more), or
// the settings file that marks a folder that held them.
bool holdsBooks(const QString& folder)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(folder + QStringLiteral("/ylmobile.db")).constData(), &st) == 0 ||
           QFileInfo::exists(folder + QStringLiteral("/ylmobile.ini"));
}
}

QString path()
{
    const QString env = qEnvironmentVariable("YLMOBILE_HOME");
    if (!env.isEmpty())
        return QDir::cleanPath(QDir(env).absolutePath());
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (holdsBooks(program))
        return program;
    return userFolder();
}

QString userFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                           QStringLiteral("/ylmobile"));
}

QString file(const QString& name) { return path() + u'/' + name; }

QString canonicalPath() { return DurableFile::canonicalName(path()); }

bool isProgramFolder()
{
    return QFileInfo(path()).canonicalFilePath() ==
           QFileInfo(QCoreApplication::applicationDirPath()).canonicalFilePath();
}

bool makePrivateFolder(const QString& folder)
{
    constexpr QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    if (!QFileInfo(clean).isDir()) {
        // Parents as usual; the folder itself is private from its first moment.
        if (!QDir().mkpath(QFileInfo(clean).path()) || !QDir().mkdir(clean, ownerOnly))
            return QFileInfo(clean).isDir() && QFile::setPermissions(clean, ownerOnly);
        return true;
    }
    QFile::setPermissions(clean, ownerOnly);
    return true;
}
}

namespace AppSettings {
namespace {
QString iniPath() { return DataFolder::file(QStringLiteral("ylmobile.ini")); }

struct Default { const char* key; const char* value; };
// First values of a new installation; the shop may change them in the file.
constexpr Default kDefaults[] = {
    {"security/PasswordKey", "53197426"},
    {"security/DatabasePassword", "qorvendalimpukx"},
    {"links/WebSite", ""},
};
}

QString filePath() { return iniPath(); }

void ensureFile()
{
    const QString p = iniPath();
    const bool existed = QFile::exists(p);
    if (!existed)
        DurableFile::createPrivate(p); // private before the first value is in it
    QSettings s(p, QSettings::IniFormat);
    bool changed = false;
    for (const Default& d : kDefaults) {
        if (!s.contains(QLatin1String(d.key))) {
            s.setValue(QLatin1String(d.key), QString::fromUtf8(d.value));
            changed = true;
        }
    }
    s.sync();
    if (!existed || changed)
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
}

QVariant value(const QString& key, const QVariant& def)
{
    QSettings s(iniPath(), QSettings::IniFormat);
    if (s.contains(key))
        return s.value(key);
    for (const Default& d : kDefaults)
        if (key == QLatin1String(d.key))
            return QString::fromUtf8(d.value);
    return def;
}

QString passwordKey() { return value(QStringLiteral("security/PasswordKey")).toString(); }
QString databasePassword() { return value(QStringLiteral("security/DatabasePassword")).toString(); }
QString webSite() { return value(QStringLiteral("links/WebSite")).toString().trimmed(); }
}
