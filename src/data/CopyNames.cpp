#include "CopyNames.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace CopyNames {
namespace {
// What SQLite adds to a database's name for the files it keeps beside it.
constexpr char kLog[] = "-wal";
constexpr char kLogIndex[] = "-shm";
constexpr char kJournal[] = "-journal";

// The whole copies of the books in a backup folder: a name's fixed start and
// the moment it is made, in Qt's date format; a database's extension after it.
struct WholeCopy {
    const char* start;
    const char* moment;
};
constexpr WholeCopy kBackup{"Mo_", "yyyyMMdd"};
constexpr WholeCopy kKeptCopy{"BeforeRestore_", "yyyyMMdd_HHmmss"};
constexpr char kDatabase[] = ".db";
// What a copy's name has added while it is unfinished (Partial).
constexpr char kUnfinished[] = ".tmp";

QString nameOf(const WholeCopy& copy, const QString& folderText, const QDateTime& at)
{
    return folderText + QLatin1String(copy.start) + at.toString(QLatin1String(copy.moment)) + QLatin1String(kDatabase);
}

// The names of a whole copy, as a pattern: the moment's fields as digits.
QString patternOf(const WholeCopy& copy)
{
    static const QRegularExpression field(QStringLiteral("[yMdHms]"));
    return QRegularExpression::escape(QLatin1String(copy.start)) +
           QRegularExpression::escape(QLatin1String(copy.moment)).replace(field, QStringLiteral("\\d")) +
           QRegularExpression::escape(QLatin1String(kDatabase));
}

// A file the program may have written: a plain one, not a folder, a link or a device.
bool isPlainFile(const QFileInfo& f) { return f.isFile() && !f.isSymLink(); }

// Something under file's name stands where the program would write.
QString inTheWay(const QString& file, mode_t mode)
{
    return QStringLiteral("无法写入文件") + ShownPath(file) + QStringLiteral("，因为那里已有一个同名的") + KindOf(mode) +
           QStringLiteral("！\n请将它移走或改名后再试。");
}

// The file a restore puts in beside the books: the first name, or the second
// where the file chosen has the first.
QString restoreStaging(const QString& books, bool second)
{
    return books + (second ? QStringLiteral(".restore2") : QStringLiteral(".restore"));
}

// The copies beside the books, by their names while unfinished.
QStringList copiesBeside(const QString& books)
{
    return {restoreStaging(books, false), restoreStaging(books, true), CompactionCopy(books)};
}

// A copy of the program's own in a backup folder while it is unfinished (see
// Partial), or a file of SQLite's beside it: a backup of a day, or the books a
// restore replaced. The name is matched to its very end.
bool isUnfinishedCopy(const QString& fileName)
{
    static const QRegularExpression copy(QRegularExpression::anchoredPattern(
        QStringLiteral("(?:%1|%2)").arg(patternOf(kBackup), patternOf(kKeptCopy)) +
        QRegularExpression::escape(QLatin1String(kUnfinished))));
    // The files of a database named "" are the suffixes of its files.
    for (const QString& suffix : FilesOf(QString()))
        if (fileName.endsWith(suffix) && copy.match(fileName.chopped(suffix.size())).hasMatch())
            return true;
    return false;
}

// The files of `spared`, as the cleaning compares names: with every link resolved.
QStringList sparedFiles(const QString& spared)
{
    const QString file = QFileInfo(spared).canonicalFilePath();
    return file.isEmpty() ? QStringList() : FilesOf(file);
}

// Removes file when it is a plain file and none of spared.
void removeUnlessSpared(const QFileInfo& file, const QStringList& spared)
{
    if (isPlainFile(file) && !spared.contains(file.canonicalFilePath()))
        QFile::remove(file.filePath());
}

// Removes what unfinished copies left in folder, but none of spared.
void removeUnfinishedCopies(const QString& folder, const QStringList& spared)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (isUnfinishedCopy(file.fileName()))
            removeUnlessSpared(file, spared);
}
}

QString LogOf(const QString& file) { return file + QLatin1String(kLog); }

QString JournalOf(const QString& file) { return file + QLatin1String(kJournal); }

QStringList FilesBeside(const QString& file) { return {LogOf(file), file + QLatin1String(kLogIndex), JournalOf(file)}; }

QStringList FilesOf(const QString& file) { return QStringList{file} + FilesBeside(file); }

QStringList FilesWithRows(const QString& file) { return {file, LogOf(file), JournalOf(file)}; }

bool Present(const QString& file)
{
    struct stat st;
    return ::lstat(QFile::encodeName(file).constData(), &st) == 0;
}

void RequirePlainBeside(const QString& file)
{
    for (const QString& f : FilesBeside(file)) {
        struct stat st;
        if (::lstat(QFile::encodeName(f).constData(), &st) == 0 && !S_ISREG(st.st_mode))
            throw DbError(inTheWay(f, st.st_mode));
    }
}

QString KindOf(unsigned mode)
{
    return S_ISLNK(mode)   ? QStringLiteral("链接")
           : S_ISDIR(mode) ? QStringLiteral("文件夹")
           : S_ISREG(mode) ? QStringLiteral("文件")
                           : QStringLiteral("特殊文件");
}

void RemoveWithItsFiles(const QString& file)
{
    for (const QString& f : FilesOf(file))
        if (isPlainFile(QFileInfo(f)))
            QFile::remove(f);
}

QString RestoreStaging(const QString& books, const QString& chosen)
{
    const QString chosenPath = QFileInfo(chosen).canonicalFilePath();
    return restoreStaging(books, !chosenPath.isEmpty() &&
                                     QFileInfo(restoreStaging(books, false)).canonicalFilePath() == chosenPath);
}

QString CompactionCopy(const QString& books) { return books + QStringLiteral(".compact"); }

QString Partial(const QString& copy) { return copy + QLatin1String(kUnfinished); }

QString BackupName(const QString& folderText, const QDate& day)
{
    return nameOf(kBackup, folderText, QDateTime(day, QTime(0, 0)));
}

QString KeptCopyName(const QString& folderText, const QDateTime& at, int n)
{
    const QString first = nameOf(kKeptCopy, folderText, at);
    if (n == 1)
        return first;
    return first.chopped(int(qstrlen(kDatabase))) + QStringLiteral("_%1").arg(n) + QLatin1String(kDatabase);
}

bool NameTaken(const QString& file)
{
    for (const QString& f : FilesOf(file))
        if (Present(f))
            return true;
    return false;
}

void RemoveUnfinished(const QString& books, const QString& backupFolder, const QString& spared)
{
    // Nor are the books ever what a copy left, whatever the name of the file
    // they are a link to.
    const QStringList keep = sparedFiles(spared) + sparedFiles(books);
    for (const QString& copy : copiesBeside(DurableFile::realFile(books)))
        for (const QString& file : FilesOf(copy))
            removeUnlessSpared(QFileInfo(file), keep);
    removeUnfinishedCopies(backupFolder, keep);
}

void RemoveUnfinishedCopies(const QString& folder, const QString& spared)
{
    removeUnfinishedCopies(folder, sparedFiles(spared));
}

void ClearTheWay(const QString& copy)
{
    for (const QString& file : FilesOf(copy)) {
        struct stat st;
        if (::lstat(QFile::encodeName(file).constData(), &st) == 0)
            throw DbError(inTheWay(file, st.st_mode));
    }
}

void Claim(const QString& copy, const QString& shownAs)
{
    ClearTheWay(copy);
    if (const int err = DurableFile::createPrivate(copy))
        throw DbError(FileErrorText(err, shownAs));
}
}
