#include "SingleInstance.h"
#include "BooksLock.h"
#include "DataFolder.h"
#include "DurableFile.h"
#include "MessageService.h"
#include "OwnFolder.h"
#include "RaiseChannel.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString kProgram = QStringLiteral("ylmobile");

// What tells one shop from another, as a name of the program's own.
QString shopKey(const QString& shop)
{
    return QString::fromLatin1(QCryptographicHash::hash(shop.toUtf8(), QCryptographicHash::Sha1).toHex().left(12));
}
QString keyed(uid_t user, const QString& shop) { return kProgram + QStringLiteral("-%1-%2").arg(user).arg(shopKey(shop)); }

// The shop by the books' name, links resolved; by the books' file itself.
QString byName() { return DurableFile::canonicalName(DataFolder::file(QStringLiteral("ylmobile.db"))); }
QString byFile()
{
    const std::optional<DurableFile::FileId> books = DurableFile::fileId(DataFolder::file(QStringLiteral("ylmobile.db")));
    return books ? QStringLiteral("file %1 %2").arg(books->device).arg(books->inode) : QString();
}

using LockPlace = SingleInstance::LockPlace;

// Where the lock files are kept: a folder no other user of the computer can
// write in, so that none can take their names first and keep the program
// from starting. The user's runtime folder (XDG_RUNTIME_DIR, a whole path)
// where it is the user's own and private; else a private folder of the user's
// in the temporary folder, made where it is missing. Where another user took
// that folder's name (a folder or a file of theirs, a link), there are no lock
// files: the lock of the books' file keeps a second copy out all the same.
LockPlace lockPlace()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat st = {};
    if (runtime.startsWith('/') && ::stat(runtime.constData(), &st) == 0 && OwnFolder::IsPrivate(st)) {
        const QString folder = QDir::cleanPath(QFile::decodeName(runtime));
        return {folder, folder, 0, false};
    }
    int err = 0;
    const QString own = OwnFolder::InTemporary(kProgram, &err);
    return {own, OwnFolder::Temporary(), std::max(err, 0), true};
}

// The lock file could not be made in the temporary folder (err: why, 0 when unknown).
QString lockFolderText(int err, const QString& folder)
{
    const QString cannot = QStringLiteral("无法在其中建立程序的锁文件，程序不能启动！");
    QString text;
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        text = QStringLiteral("磁盘空间已满，无法在临时文件夹") + ShownPath(folder) +
               QStringLiteral("中建立程序的锁文件，程序不能启动！\n请清理磁盘空间后再试。");
        break;
    case ENOENT:
    case ENOTDIR:
        text = QStringLiteral("临时文件夹") + ShownPath(folder) + QStringLiteral("不存在，") + cannot +
               QStringLiteral("\n请检查临时文件夹的设置（环境变量 TMPDIR）。");
        break;
    case EROFS:
    case EACCES:
    case EPERM:
        text = QStringLiteral("临时文件夹") + ShownPath(folder) + QStringLiteral("是只读的或不允许写入，") + cannot;
        break;
    case EIO:
        text = QStringLiteral("临时文件夹") + ShownPath(folder) + QStringLiteral("所在的磁盘发生错误，") + cannot;
        break;
    default:
        text = QStringLiteral("无法在临时文件夹") + ShownPath(folder) + QStringLiteral("中建立程序的锁文件，程序不能启动！");
    }
    return err == 0 ? text : text + SystemDetail(err);
}

// What is under the lock file's name cannot be used as one (err: the errno of
// opening or locking it, 0 when it is there but no plain file).
QString lockFileText(int err, const QString& file)
{
    const QString text = QStringLiteral("无法使用程序的锁文件") + ShownPath(file) +
                         QStringLiteral("，程序不能启动！\n请删除该文件（或与它同名的文件夹）后再试。");
    return text + (err == 0 ? QStringLiteral("\n详细信息：不是普通文件") : SystemDetail(err));
}

QString lockFileLinkedText(const QString& file)
{
    return QStringLiteral("无法使用程序的锁文件") + ShownPath(file) +
           QStringLiteral("，程序不能启动！\n它是另一个文件的硬链接（同一个文件的另一个名称），程序不会改写它。"
                          "请删除这个名称（另一个文件不受影响）后再试。");
}

// The temporary folder's file system keeps no locks.
QString lockFolderNotLockableText(int err, const QString& folder)
{
    return QStringLiteral("临时文件夹") + ShownPath(folder) +
           QStringLiteral("所在的文件系统不支持文件锁，程序无法确认是否已有一个程序在使用同一份数据，程序不能启动！\n"
                          "请把环境变量 TMPDIR 设为本机磁盘上的文件夹后再试。") +
           SystemDetail(err);
}

// The books' file system keeps no locks: SQLite needs them as much.
QString booksNotLockableText(int err, const QString& books)
{
    return QStringLiteral("数据库文件") + ShownPath(books) +
           QStringLiteral("所在的文件系统不支持文件锁，程序无法确认是否已有一个程序在使用这份数据，程序不能启动！\n"
                          "数据库只能放在支持文件锁的磁盘上，请把数据文件夹（环境变量 YLMOBILE_HOME）设在本机磁盘上后再试。") +
           SystemDetail(err);
}

QString booksLockText(int err, const QString& books)
{
    return QStringLiteral("无法锁定数据库文件") + ShownPath(books) +
           QStringLiteral("，程序不能启动！\n程序靠这个锁保证同一份数据只有一个程序在使用。") + SystemDetail(err);
}

QString booksInUseText(const QString& books, const QString& user)
{
    return QStringLiteral("数据库文件") + ShownPath(books) + QStringLiteral("正被另一个运行中的本程序") +
           (user.isEmpty() ? QString() : QStringLiteral("（用户 %1）").arg(user)) +
           QStringLiteral("使用，不能再打开一个程序同时使用它！\n请在那个程序中继续工作，或者等它退出后再启动。");
}

QString userName(uid_t user)
{
    const passwd* entry = ::getpwuid(user);
    return entry && entry->pw_name && *entry->pw_name ? QString::fromLocal8Bit(entry->pw_name) : QString::number(user);
}

// Whose copy holds these books: the user of the process that listens under
// a name of these books, by either of the books' names. Each name carries the
// number of the user whose copy takes it, and the system vouches for who
// listens: a name taken by a process of another user than it says is passed
// over. Empty where none is found.
QString holdingUser()
{
    QStringList keys{shopKey(byName())};
    if (const QString file = byFile(); !file.isEmpty())
        keys << shopKey(file);
    const QRegularExpression named(QStringLiteral("^@(%1-(\\d+)-(?:%2))$").arg(kProgram, keys.join(u'|')));
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return {};
    // "0000000000000000: 00000002 00000000 00010000 0001 01 123456 @name": the name last.
    for (const QByteArray& line : sockets.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 8)
            continue;
        const QRegularExpressionMatch match = named.match(QString::fromUtf8(fields.last()));
        bool ok = false;
        const uint user = match.hasMatch() ? match.captured(2).toUInt(&ok) : 0;
        if (ok && ListeningUser(match.captured(1)) == qint64(user))
            return userName(uid_t(user));
    }
    return {};
}
}

// A lock file of the program's: a file in the temporary folder that the copy
// holds an flock() on for as long as it runs. The file shows a running copy
// only while one holds it: a file that no process holds is the program's to
// take, whatever it says (left by a copy that crashed, or left empty or half
// written by a power cut in the first moments of a start). A cleaner of old
// temporary files may remove it under a running copy: the lock of the books'
// file keeps a second copy out all the same.
class SingleInstance::LockFile {
public:
    enum class Outcome {
        Taken,
        HeldByAnother,   // a running copy holds it
        FolderFailed,    // no file could be made or written in the folder (why: error())
        FileFailed,      // something under the file's name cannot be used (why: error(), 0 when no errno says)
        Linked,          // the file's name is one of several names of a file
        NotLockable      // the folder's file system keeps no locks
    };

    LockFile(const LockPlace& place, const QString& name)
        : place_(place), path_(place.folder + u'/' + name + QStringLiteral(".lock"))
    {
    }
    ~LockFile() { release(); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    Outcome take();
    // What the start is told where take() failed.
    QString failure(Outcome outcome) const
    {
        switch (outcome) {
        case Outcome::Linked:
            return lockFileLinkedText(path_);
        case Outcome::FileFailed:
            return lockFileText(error_, path_);
        case Outcome::NotLockable:
            return lockFolderNotLockableText(error_, place_.told);
        default:
            return lockFolderText(error_, place_.told);
        }
    }

private:
    QByteArray name() const { return QFile::encodeName(path_); }
    Outcome failed(Outcome outcome, int err)
    {
        error_ = err;
        return outcome;
    }
    // Removes the file this start made, while it is still the file under the name.
    void removeMade(int fd) const;
    void release();

    LockPlace place_;
    QString path_;
    int fd_ = -1;
    int error_ = 0;
};

void SingleInstance::LockFile::removeMade(int fd) const
{
    struct stat made = {}, named = {};
    if (::fstat(fd, &made) == 0 && ::stat(name().constData(), &named) == 0 && made.st_dev == named.st_dev &&
        made.st_ino == named.st_ino)
        ::unlink(name().constData());
}

SingleInstance::LockFile::Outcome SingleInstance::LockFile::take()
{
    const QByteArray file = name();
    for (int remade = 0;;) {
        // A file already there is taken as it is once no process holds it; a
        // file this start makes goes again where it cannot be held. Links are
        // not followed, and nothing but a plain file is opened for good.
        bool made = true;
        int fd = ::open(file.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            made = false;
            fd = ::open(file.constData(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                continue;   // removed meanwhile by the copy that held it
        }
        // The private folder in the temporary folder goes as the last copy
        // that used it ends: made again for this one.
        if (fd < 0 && errno == ENOENT && made && place_.inTemporary && remade++ < 3 &&
            OwnFolder::Make(place_.folder) == 0)
            continue;
        if (fd < 0) {
            const int err = errno;
            struct stat there = {};
            return failed(::lstat(file.constData(), &there) == 0 ? Outcome::FileFailed : Outcome::FolderFailed, err);
        }
        struct stat opened = {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            const int err = S_ISREG(opened.st_mode) ? errno : 0;
            ::close(fd);
            return failed(Outcome::FileFailed, err);
        }
        int locked;
        while ((locked = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
        }
        if (locked != 0) {
            const int err = errno;
            if (made)
                removeMade(fd);
            ::close(fd);
            if (err == EWOULDBLOCK)
                return Outcome::HeldByAnother;
            return failed(BooksLock::keepsNoLocks(err) ? Outcome::NotLockable : Outcome::FileFailed, err);
        }
        // The copy that held the file last removes it as it ends: the file
        // taken must be the one under the name now, else this starts again.
        struct stat named = {};
        const int err = ::stat(file.constData(), &named) == 0 ? 0 : errno;
        if (err != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            ::close(fd);
            if (err == 0 || err == ENOENT)
                continue;
            return failed(Outcome::FileFailed, err);
        }
        // A name that is a hard link of another file (the user's, made under
        // the lock's name) is not the program's to write: it is told and left.
        if (named.st_nlink > 1) {
            ::close(fd);
            return failed(Outcome::Linked, 0);
        }
        // Who holds it, as Qt's lock files say it (an older copy of the
        // program reads it so). Where that cannot be written the disk is full.
        const QByteArray holder = QByteArray::number(qint64(::getpid())) + '\n' +
                                  QCoreApplication::applicationName().toUtf8() + '\n' +
                                  QSysInfo::machineHostName().toUtf8() + '\n';
        const ssize_t written = ::ftruncate(fd, 0) == 0 ? ::pwrite(fd, holder.constData(), size_t(holder.size()), 0) : -1;
        if (written != holder.size()) {
            const int writeErr = written < 0 ? errno : ENOSPC;
            ::unlink(file.constData());
            ::close(fd);
            return failed(Outcome::FolderFailed, writeErr);
        }
        fd_ = fd;
        return Outcome::Taken;
    }
}

void SingleInstance::LockFile::release()
{
    if (fd_ < 0)
        return;
    // Removed while still held, and only while it is the file under the name.
    removeMade(fd_);
    ::close(fd_);
    fd_ = -1;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}
SingleInstance::~SingleInstance() { ReleaseInstanceMutex(); }

QString SingleInstance::lockName()
{
    // One shop per books' name, links resolved: two names of one data folder
    // (a link) are one folder, and a folder whose books are a link to another
    // folder's books is one shop with that folder. Two installations with
    // their own folders do not block each other. The lock files are the
    // user's own: another user's copy on these books is found by the lock of
    // the books' file.
    return keyed(::getuid(), byName());
}

QString SingleInstance::fileLockName()
{
    // Two folders whose books are one file by two names (a hard link) are one
    // shop too: the file is known by its disk and number. A compaction or a
    // restore gives the books a new file, and this name with it; the name
    // above stays, so a copy started after either still finds this one.
    const QString file = byFile();
    return file.isEmpty() ? QString() : keyed(::getuid(), file);
}

QString SingleInstance::BooksNamesText()
{
    const QString books = DurableFile::realFile(DataFolder::file(QStringLiteral("ylmobile.db")));
    struct stat st = {};
    if (::stat(QFile::encodeName(books).constData(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink <= 1)
        return {};
    return QStringLiteral("数据库文件") + ShownPath(books) +
           QStringLiteral("在磁盘上还有另外%1个名称（硬链接）。数据库按文件名记录未写回的数据（-wal 日志），"
                          "用不同的名称打开同一份数据，可能丢失已经保存的数据，甚至损坏数据库！\n"
                          "请只保留这一个名称，其他地方需要时改用符号链接（ln -s）指向它。")
               .arg(qulonglong(st.st_nlink - 1));
}

QString SingleInstance::lockFolder() { return lockPlace().folder; }

void SingleInstance::listen(const QString& name)
{
    if (!listener_) {
        listener_ = new RaiseListener(this);
        connect(listener_, &RaiseListener::raiseRequested, this, &SingleInstance::raiseRequested);
    }
    // A name another process took first leaves this copy without it: a
    // second start then says that the books are in use.
    if (!name.isEmpty())
        listener_->listen(name);
}

void SingleInstance::followBooks()
{
    const QString file = fileLockName();
    if (file == fileName_)
        return;
    // The lock file of the books' new file, where it can be had: the lock of
    // the books' file keeps a second copy out all the same. The old file's
    // lock file and name go: a file given its number later is not these books.
    std::unique_ptr<LockFile> lock;
    if (!file.isEmpty() && !place_.folder.isEmpty()) {
        lock = std::make_unique<LockFile>(place_, file);
        if (lock->take() != LockFile::Outcome::Taken)
            lock.reset();
    }
    fileLock_ = std::move(lock);
    if (listener_) {
        if (!fileName_.isEmpty() && fileName_ != lockName())
            listener_->stopListening(fileName_);
        listen(file);
    }
    fileName_ = file;
}

bool SingleInstance::raiseOrRefuse(const QStringList& names, bool thisUsersCopy)
{
    ReleaseInstanceMutex();
    const QDeadlineTimer deadline(3000);
    for (const QString& name : names)
        if (!name.isEmpty() && AskToComeToTheFront(name, deadline))
            return false;
    const QString user = thisUsersCopy ? userName(::geteuid()) : holdingUser();
    throw BooksInUse(booksInUseText(DataFolder::file(QStringLiteral("ylmobile.db")), user));
}

bool SingleInstance::CheckSingleInstance()
{
    const QString name = lockName(), file = fileLockName();
    QStringList names{name};
    if (!file.isEmpty())
        names << file;
    place_ = lockPlace();
    // A folder that cannot be made (a full disk, a missing temporary folder)
    // is told; one whose name another user took leaves this copy without lock
    // files.
    if (place_.folder.isEmpty() && place_.error != 0) {
        const QString told = lockFolderText(place_.error, place_.told);
        ReleaseInstanceMutex();
        throw DbError(told);
    }
    for (const QString& named : std::as_const(names)) {
        if (place_.folder.isEmpty())
            break;
        auto lock = std::make_unique<LockFile>(place_, named);
        const LockFile::Outcome outcome = lock->take();
        if (outcome == LockFile::Outcome::HeldByAnother) {
            // Held in the user's own folder: by a copy of the user's.
            QStringList asked{named};
            asked += names;
            asked.removeDuplicates();
            return raiseOrRefuse(asked, true);
        }
        // Only a lock that a running copy holds means another copy: a lock
        // that cannot be made (a full disk, a file system without locks), or
        // something else under its name, is told.
        if (outcome != LockFile::Outcome::Taken) {
            const QString told = lock->failure(outcome);
            lock.reset();
            ReleaseInstanceMutex();
            throw DbError(told);
        }
        (named == name ? nameLock_ : fileLock_) = std::move(lock);
    }
    fileName_ = file;
    if (!HoldBooks())
        return false;
    listen(name);
    listen(fileName_);
    return true;
}

bool SingleInstance::HoldBooks()
{
    if (!books_) {
        books_ = std::make_unique<BooksLock>();
        // A restore or a compaction gives the books a new file, which this
        // copy holds from then on: its lock file and its name follow.
        books_->setMovedHandler(
            [this] { QMetaObject::invokeMethod(this, [this] { followBooks(); }, Qt::QueuedConnection); });
    }
    const QString books = DataFolder::file(QStringLiteral("ylmobile.db"));
    const BooksLock::Result held = books_->take(books);
    switch (held.outcome) {
    case BooksLock::Outcome::Taken:
        // The books the first start made.
        if (listener_)
            followBooks();
        return true;
    case BooksLock::Outcome::NoFile:
    case BooksLock::Outcome::NotAFile:
    case BooksLock::Outcome::NotWritable:
        // No books to hold: the start makes them, or says what is wrong with them.
        return true;
    case BooksLock::Outcome::HeldByAnother:
        return raiseOrRefuse({fileLockName(), lockName()}, false);
    case BooksLock::Outcome::NotLockable:
        ReleaseInstanceMutex();
        throw DbError(booksNotLockableText(held.error, DurableFile::realFile(books)));
    case BooksLock::Outcome::Failed:
        break;
    }
    ReleaseInstanceMutex();
    throw DbError(booksLockText(held.error, DurableFile::realFile(books)));
}

namespace {
// What stopped the start, told: the code it ends with.
int toldAtStart(const DbError& e)
{
    if (dynamic_cast<const BooksInUse*>(&e)) {
        MessageBox(e.message(), QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning);
        return 2;
    }
    ShowError(e.message());
    return 1;
}
}

int SingleInstance::StartCheck()
{
    try {
        return CheckSingleInstance() ? kGoOn : 0;
    } catch (const DbError& e) {
        return toldAtStart(e);
    }
}

int SingleInstance::StartHoldBooks()
{
    try {
        return HoldBooks() ? kGoOn : 0;
    } catch (const DbError& e) {
        return toldAtStart(e);
    }
}

void SingleInstance::ReleaseInstanceMutex()
{
    delete listener_;
    listener_ = nullptr;
    // Each lets go of its file as it goes.
    nameLock_.reset();
    fileLock_.reset();
    fileName_.clear();
    // The private folder made in the temporary folder goes with the last
    // lock file in it; a copy that still runs keeps it.
    if (place_.inTemporary && !place_.folder.isEmpty())
        ::rmdir(QFile::encodeName(place_.folder).constData());
    place_ = {};
    if (books_)
        books_->release();
}

void RaiseTopWindow()
{
    QWidget* w = QApplication::activeModalWidget();
    if (!w) {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->isWindow() && !t->parentWidget()) { w = t; break; }
    }
    if (!w)
        return;
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}
