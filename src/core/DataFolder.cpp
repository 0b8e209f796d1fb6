#include "DataFolder.h"
#include <QCoreApplication>
#include "DurableFile.h"
#include "TextUtil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>
#include <optional>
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

// The folder of this run, or why it has none.
struct Decision {
    QString folder;
    QString refusal;
};

// A whole path begins at the root. (QDir::isAbsolutePath() would take a
// name beginning with ":" for one of the program's built-in resources.)
bool whole(const QString& path) { return path.startsWith(u'/'); }

const QString kWholePath = QStringLiteral("以“/”开头的完整路径");
QString homeNotWholeText(const QString& value)
{
    const QString text = QStringLiteral("数据文件夹（环境变量 YLMOBILE_HOME）设为") + ShownPath(value) +
                         QStringLiteral("，这不是完整的路径，程序不能启动！\n");
    if (!value.startsWith(u'~'))
        return text +
               QStringLiteral("不完整的路径要从启动程序时所在的文件夹算起，从不同的文件夹启动就会用到不同的数据。"
                              "请把 YLMOBILE_HOME 设为") +
               kWholePath + QStringLiteral("后再试。");
    // A shell puts the user's home folder in place of a leading "~"; a
    // desktop launcher or a service passes it on as it stands.
    QString example;
    const QString home = qEnvironmentVariable("HOME");
    if ((value == QStringLiteral("~") || value.startsWith(QStringLiteral("~/"))) && whole(home))
        example = QStringLiteral("（例如 ") + QDir::cleanPath(home + value.mid(1)) + QStringLiteral("）");
    return text + QStringLiteral("这里的“~”不会换成用户的主文件夹，请把主文件夹完整写出，把 YLMOBILE_HOME 设为") +
           kWholePath + example + QStringLiteral("后再试。");
}

QString userHomeText(const QString& home)
{
    const QString orNamed = QStringLiteral("，或者把数据文件夹（环境变量 YLMOBILE_HOME）设为") + kWholePath +
                            QStringLiteral("后再试。");
    if (home.isEmpty())
        return QStringLiteral("没有设定用户的主文件夹（环境变量 HOME），找不到存放数据的文件夹，程序不能启动！\n"
                              "请把 HOME 设为用户的主文件夹") +
               orNamed;
    return QStringLiteral("用户的主文件夹（环境变量 HOME）设为") + ShownPath(home) +
           QStringLiteral("，这不是完整的路径，找不到存放数据的文件夹，程序不能启动！\n请把 HOME 设为") + kWholePath +
           orNamed;
}

// "ylmobile" in the user's data folder: XDG_DATA_HOME where it is a whole
// path, else ~/.local/share. (Qt's own answer takes either as it stands, a
// part of a path too.)
Decision userFolder()
{
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (whole(data))
        return {QDir::cleanPath(data + QStringLiteral("/ylmobile")), {}};
    const QString home = qEnvironmentVariable("HOME");
    if (whole(home))
        return {QDir::cleanPath(home + QStringLiteral("/.local/share/ylmobile")), {}};
    return {{}, userHomeText(home)};
}

Decision decide()
{
    const QString named = qEnvironmentVariable("YLMOBILE_HOME");
    if (!named.isEmpty())
        return whole(named) ? Decision{QDir::cleanPath(named), {}} : Decision{{}, homeNotWholeText(named)};
    const QString program = QDir::cleanPath(QCoreApplication::applicationDirPath());
    if (!program.isEmpty() && holdsBooks(program))
        return {program, {}};
    return userFolder();
}

QBasicMutex decisionLock;
std::optional<Decision> decided;

Decision decision()
{
    QMutexLocker locker(&decisionLock);
    if (!decided)
        decided = decide();
    return *decided;
}
}

QString refusal() { return decision().refusal; }

QString path()
{
    const Decision d = decision();
    // The start tells the refusal and ends: no file is ever made relative to
    // the folder the program was started in.
    if (!d.refusal.isEmpty())
        qFatal("The data folder was asked for although the start was refused: %s", qUtf8Printable(d.refusal));
    return d.folder;
}

void decideAgain()
{
    QMutexLocker locker(&decisionLock);
    decided.reset();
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
