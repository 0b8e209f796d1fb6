#include "OwnFolder.h"
#include <QDir>
#include <QFile>
#include <cerrno>
#include <unistd.h>

namespace OwnFolder {
QString Temporary()
{
    const QString temp = QDir::tempPath();
    if (!temp.isEmpty())
        return temp;
    const QString set = qEnvironmentVariable("TMPDIR");
    return QDir::cleanPath(QDir(set.isEmpty() ? QStringLiteral("/tmp") : set).absolutePath());
}

bool IsPrivate(const struct stat& st)
{
    return S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

int Make(const QString& own)
{
    const QByteArray name = QFile::encodeName(own);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return errno;
    // Not a link: the folder itself is looked at. Its name in a shared folder
    // is the user's to keep once it is the user's folder.
    struct stat st = {};
    if (::lstat(name.constData(), &st) != 0)
        return errno;
    if (!S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return -1;
    if (!IsPrivate(st) && ::chmod(name.constData(), 0700) != 0)
        return errno;
    return 0;
}

QString InTemporary(const QString& name, int* err)
{
    const QString own = Temporary() + QStringLiteral("/%1-%2").arg(name).arg(::geteuid());
    const int made = Make(own);
    if (err)
        *err = made;
    return made == 0 ? own : QString();
}
}
