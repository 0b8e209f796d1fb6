#include "DataMaintenance.h"
#include "BaseSet.h"
#include "BooksLock.h"
#include "Clock.h"
#include "CopyNames.h"
#include "DataFolder.h"
#include "DatabaseCopy.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "DurableFile.h"
#include "FileConnection.h"
#include "IntegrityCheck.h"
#include "StopPoint.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cerrno>
#include <functional>

namespace DataMaintenance {
namespace {
const QString kNoFolderChosen = QStringLiteral("123");

// How many times as long as copying a file of the books its check takes (on
// the five-year shop of 2,339 MB, on 8 cores, 22 to 26 s against 2.7 s).
constexpr qint64 kCheckPerCopy = 9;

void check(int err, const QString& file)
{
    if (err != 0)
        throw DbError(FileErrorText(err, file));
}

// Runs work on a connection of its own to file, a copy being prepared.
void onCopy(const QString& file, const std::function<void(QSqlDatabase&)>& work)
{
    FileConnection copy(QStringLiteral("maintenance copy"), file);
    work(copy.db());
}

// A failure names shownAs, or the file of db.
void exec(QSqlDatabase& db, const QString& sql, const QVariantList& values, const QString& shownAs = {})
{
    QSqlQuery q(db);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (!q.exec())
        throw DbError(DatabaseErrorText(q.lastError(), shownAs.isEmpty() ? db.databaseName() : shownAs, SystemError(db)));
}

// Whether the database open on db is one of this system: its schema names
// every table and column of the books, and its settings row is the one of
// layout "3.0". In a damaged one (sound false) the settings row counts only
// where it can be read: its page may be the one damaged. A schema that cannot
// be read says nothing of whose the file is.
bool isOurs(QSqlDatabase& db, bool sound)
{
    try {
        if (!MissingLayout(db.connectionName()).isEmpty())
            return false;
    } catch (const DbError&) {
        return false;
    }
    QSqlQuery q(db);
    QStringList versions;
    bool read = q.exec(QStringLiteral("select ver from baseset"));
    while (read && q.next())
        versions << q.value(0).toString();
    read = read && !q.lastError().isValid();
    return read ? versions == QStringList{QStringLiteral("3.0")} : !sound;
}

// Whether a copy cut short is a database of this system. SQLite reads such a
// file only with its schema writable, which has it go by the file's own size
// where the header names more; read-only, nothing is written into it.
bool cutShortIsOurs(const QString& file)
{
    try {
        FileConnection copy(QStringLiteral("maintenance copy"), file, {}, QStringLiteral("QSQLITE_OPEN_READONLY"));
        return QSqlQuery(copy.db()).exec(QStringLiteral("PRAGMA writable_schema=ON")) && isOurs(copy.db(), false);
    } catch (const DbError&) {
        return false;
    }
}

// What the check of a restore's candidate copy found.
enum class Candidate { Ours, NotOurs, Damaged, CutShort };

// Checks that the candidate copy is a sound database (report hears how far
// that has come) of this program with every table and column the books use,
// and stamps the restore time in it. A damaged database of this program is
// told apart from another program's file, with what the check found first
// (fault); a file cut short, with its sizes, is one or the other by its
// schema, or an incomplete database of which nothing more is known.
Candidate checkAndStamp(const QString& file, const WorkThread::Report& report, QString& fault)
{
    fault = IntegrityCheck::FirstFault(file, report);
    // Looked at once the check's connections have gone: the last one wrote a
    // log copied with the file back into it (or rolled a journal's change back).
    if (const auto cut = IntegrityCheck::CutShortOf(file)) {
        fault = CutShortFinding(cut->size, cut->named);
        return cutShortIsOurs(file) ? Candidate::Damaged : Candidate::CutShort;
    }
    Candidate candidate = Candidate::NotOurs;
    onCopy(file, [&](QSqlDatabase& db) {
        if (!isOurs(db, fault.isEmpty()))
            return;
        candidate = fault.isEmpty() ? Candidate::Ours : Candidate::Damaged;
        if (candidate == Candidate::Ours)
            exec(db, QStringLiteral("update baseset set LastRestoreDate=?"), {StampText(Clock::now())});
    });
    return candidate;
}

// Keeps a copy of the books a restore replaces in the backup folder, so a
// wrong choice can be undone. It is written under a partial name and gets its
// own, one no earlier restore used (two restores may come within one second)
// and with nothing beside it it would be read with, once it is whole. Returns
// that name.
QString keepReplacedBooks(const DatabaseCopy::SoleUse& books, const WorkThread::Report& report)
{
    const QString backupFolder = DataFolder::file(QStringLiteral("backup"));
    if (!DataFolder::makePrivateFolder(backupFolder))
        throw DbError(QStringLiteral("无法创建文件夹：") + QDir::toNativeSeparators(backupFolder));
    const QDateTime at = Clock::now();
    const QString shownAs = CopyNames::KeptCopyName(DefaultBackupFolder(), at);
    const QString partial = CopyNames::Partial(shownAs);
    CopyNames::Claim(partial, shownAs);
    try {
        books.backupInto(partial, shownAs, report);
        check(DurableFile::flush(partial), shownAs);
        StopPoint::reach("restore: kept copy complete");
        for (int n = 1;; ++n) {
            const QString name = CopyNames::KeptCopyName(DefaultBackupFolder(), at, n);
            if (CopyNames::NameTaken(name))
                continue;
            const int err = DurableFile::placeNew(partial, name);
            if (err == 0)
                return name;
            if (err != EEXIST)
                throw DbError(FileErrorText(err, name));
        }
    } catch (...) {
        CopyNames::RemoveWithItsFiles(partial);
        throw;
    }
}

// The database files the program's connections have open: the books and the
// scratch database (in this order), each the file a link names, where SQLite
// keeps its files.
QStringList openDatabases()
{
    return {DurableFile::realFile(MainDatabaseFile()), DurableFile::realFile(DM->ADOC2.FileName())};
}

// Every file of those: none is ever opened by the restore, whose closing it
// would drop the locks of the program's own connections on it.
QStringList heldFiles()
{
    QStringList held;
    for (const QString& database : openDatabases())
        held += CopyNames::FilesOf(database);
    return held;
}

// Puts the whole database file `whole` in the place of the books held alone.
// This copy's lock of the books follows the file that takes their name: held
// before the rename and after it, no second copy of the program finds them free.
void replaceBooks(const DatabaseCopy::SoleUse& held, const QString& books, const QString& whole)
{
    BooksLock::Move follow(books, whole);
    try {
        held.replaceBy(whole);
    } catch (...) {
        // Renamed, only the flush of the folder after it failed: the books are whole.
        if (!QFileInfo::exists(whole))
            follow.done();
        throw;
    }
    follow.done();
}

// After a failure: the books are open again, as they were, where they can be.
void reopenBooks()
{
    if (!DM->ADOC1.Connected()) {
        try {
            DM->ADOC1.Connect();
        } catch (const DbError&) {
        }
    }
}
}

QString MainDatabaseFile() { return DataFolder::file(QStringLiteral("ylmobile.db")); }

QString DefaultBackupFolder() { return FolderText(DataFolder::file(QStringLiteral("backup"))); }

QString FolderText(const QString& chosenFolder)
{
    QString f = QDir::toNativeSeparators(chosenFolder.trimmed());
    if (!f.isEmpty() && !f.endsWith(QDir::separator()))
        f += QDir::separator(); // a drive root or "/" already ends in one
    return f;
}

QString ProposedBackupFolder()
{
    const QString saved = BaseSet::text(QStringLiteral("BackPath"));
    return saved == kNoFolderChosen ? DefaultBackupFolder() : saved;
}

QString BackupFileName(const QString& folderText, const QDate& day)
{
    return CopyNames::BackupName(folderText, day);
}

QString Backup(const QString& folderText, const WorkThread::Shown& shown)
{
    const QString folder = FolderText(folderText);
    const QString target = BackupFileName(folder, Clock::today());
    const QString partial = CopyNames::Partial(target);
    const QString stamp = StampText(Clock::now());
    const QString books = MainDatabaseFile();
    WorkThread::run(
        [&](const WorkThread::Report& report) {
            CopyNames::RemoveUnfinishedCopies(folder, books);
            // A failure names the day's backup file, which is what the user asked for:
            // the partial copy is gone again by the time he reads the message.
            CopyNames::Claim(partial, target);
            try {
                StopPoint::reach("backup: partial created");
                DatabaseCopy::Backup(books, partial, target, report);
                StopPoint::reach("backup: copied");
                // The copy carries the stamps of its own backup, as the books do after it.
                onCopy(partial, [&](QSqlDatabase& db) {
                    exec(db, QStringLiteral("update baseset set BackPath=?, LastBackDate=?"), {folder, stamp}, target);
                });
                check(DurableFile::flush(partial), target);
                StopPoint::reach("backup: copy complete");
                // The earlier backup of the day is replaced only by a finished copy.
                DatabaseCopy::PutInPlace(partial, target);
                StopPoint::reach("backup: in place");
            } catch (...) {
                CopyNames::RemoveWithItsFiles(partial);
                throw;
            }
        },
        shown);
    // The books say "backed up" only once the backup is whole and in place.
    BaseSet::setValues({{QStringLiteral("BackPath"), folder}, {QStringLiteral("LastBackDate"), stamp}});
    return target;
}

QString ProgramsOwnFileText(const QString& chosenFile)
{
    const QString chosen = DurableFile::realFile(chosenFile);
    const QStringList databases = openDatabases();
    const auto named = [](const QString& file) { return u'【' + QDir::toNativeSeparators(file) + u'】'; };
    const QString refused = QStringLiteral("，不能恢复！");
    if (DurableFile::sameFile(chosen, databases[1]))
        return QStringLiteral("所选文件就是正在使用的临时数据库文件") + named(databases[1]) + refused;
    // In the order of FilesBeside.
    const QStringList kinds = {QStringLiteral("日志文件"), QStringLiteral("日志索引文件"), QStringLiteral("回滚日志文件")};
    for (const QString& database : databases) {
        const QString what = database == databases[0] ? QStringLiteral("数据库文件") : QStringLiteral("临时数据库文件");
        const QStringList beside = CopyNames::FilesBeside(database);
        for (qsizetype i = 0; i < beside.size(); ++i)
            if (DurableFile::sameFile(chosen, beside[i]))
                return QStringLiteral("所选文件就是正在使用的") + what + named(database) + QStringLiteral("的") +
                       kinds[i] + named(beside[i]) + refused;
    }
    return {};
}

QString DamagedDatabaseText(const QString& chosenFile, const QString& finding)
{
    return QStringLiteral("所选文件【") + QDir::toNativeSeparators(chosenFile) +
           QStringLiteral("】是本系统的数据库文件，但是已经损坏，不能恢复！\n请选择另一个备份文件。\n检查发现的第一处损坏：") +
           finding;
}

QString CutShortFinding(qint64 size, qint64 named)
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    return QStringLiteral("文件不完整：只有") + chinese.toString(size) + QStringLiteral("字节，而文件头记载的大小是") +
           chinese.toString(named) + QStringLiteral("字节（可能是复制时被中断）");
}

QString CutShortText(const QString& chosenFile, const QString& finding)
{
    return QStringLiteral("所选文件【") + QDir::toNativeSeparators(chosenFile) +
           QStringLiteral("】不是完整的数据库文件，不能恢复！\n请选择另一个备份文件。\n") + finding;
}

RestoreResult Restore(const QString& chosenFile, QString* keptCopy, const WorkThread::Shown& shown, QString* finding)
{
    // Books kept as a link are restored in the file the link names, in its own
    // folder; the link stays. A chosen link is read as the file it names, whose
    // log SQLite keeps beside that file.
    const QString books = DurableFile::realFile(MainDatabaseFile());
    const QString chosen = DurableFile::realFile(chosenFile);
    // By any name: a hard link of the books is the books.
    if (DurableFile::sameFile(chosen, books))
        return RestoreResult::SameAsMain;
    if (!ProgramsOwnFileText(chosen).isEmpty())
        return RestoreResult::ProgramsOwnFile;
    const QStringList held = heldFiles();

    // Everything is checked on a private copy: the chosen file stays untouched and
    // the shop's database is replaced only by a file that opened as one of ours.
    const QString staged = CopyNames::RestoreStaging(books, chosen);
    // Copying the chosen file, checking the copy and copying the books are the
    // work, each by the time it takes: the check, which looks every row up in
    // each index of its table, takes the longest.
    qint64 size = 0;
    for (const QString& f : CopyNames::FilesWithRows(chosen))
        size += QFileInfo(f).size();
    const qint64 copying = size, checking = kCheckPerCopy * size;
    const qint64 total = copying + checking + QFileInfo(books).size();
    Candidate candidate = Candidate::NotOurs;
    QString fault;
    WorkThread::run(
        [&](const WorkThread::Report& report) {
            // Whatever its name, nothing of the chosen file goes: its log holds
            // the rows its program did not write back.
            CopyNames::RemoveUnfinished(books, DataFolder::file(QStringLiteral("backup")), chosen);
            CopyNames::ClearTheWay(staged);
            try {
                // With its log: a file whose program stopped before writing the log
                // back holds its last rows there.
                DatabaseCopy::CopyWithLog(chosen, staged, books, held, [&](qint64 copied) {
                    report(copied, total);
                    StopPoint::reach("restore: a part of the chosen file copied");
                });
                StopPoint::reach("restore: chosen file copied");
                candidate = checkAndStamp(
                    staged,
                    [&](qint64 done, qint64 all) {
                        report(copying + qint64(double(checking) * done / qMax<qint64>(1, all)), total);
                    },
                    fault);
                if (candidate != Candidate::Ours) {
                    CopyNames::RemoveWithItsFiles(staged);
                    return;
                }
                check(DurableFile::flush(staged), books);
                report(copying + checking, total);
                StopPoint::reach("restore: chosen file checked");
            } catch (...) {
                CopyNames::RemoveWithItsFiles(staged);
                throw;
            }
        },
        shown);
    if (candidate == Candidate::Damaged || candidate == Candidate::CutShort) {
        if (finding)
            *finding = fault;
        return candidate == Candidate::Damaged ? RestoreResult::Damaged : RestoreResult::CutShort;
    }
    if (candidate == Candidate::NotOurs)
        return RestoreResult::NotOurDatabase;

    QString kept;
    // Once the chosen file has the books' name, the books are the restored
    // ones whatever fails after: said so, with where the old ones are kept.
    const auto restoredBut = [&](const QString& what, const QString& cause) {
        return RestoredButNotOpened(
            QStringLiteral("数据已恢复，数据库文件【") + QDir::toNativeSeparators(MainDatabaseFile()) +
            QStringLiteral("】现在就是所选文件的数据，原来的数据已另存为【") + QDir::toNativeSeparators(kept) +
            QStringLiteral("】。\n") + what + QStringLiteral("\n") + cause +
            QStringLiteral("\n程序将退出，请排除上述问题后重新启动程序。"));
    };
    DM->ADOC1.Disconnect();
    try {
        // The books replaced are the books as they stand, with every row
        // committed to them: no other program may have them open meanwhile.
        WorkThread::run(
            [&](const WorkThread::Report& report) {
                const DatabaseCopy::SoleUse held(books);
                kept = keepReplacedBooks(held, [&](qint64 done, qint64 pages) {
                    report(copying + checking + (total - copying - checking) * done / qMax<qint64>(1, pages), total);
                });
                StopPoint::reach("restore: replaced books kept");
                replaceBooks(held, books, staged);
                StopPoint::reach("restore: in place");
            },
            shown);
    } catch (const DbError& e) {
        // The rename done, only the flush of the folder after it failed.
        if (!QFileInfo::exists(staged))
            throw restoredBut(QStringLiteral("但是完成恢复时出错："), e.message());
        CopyNames::RemoveWithItsFiles(staged);
        reopenBooks();
        throw;
    } catch (...) {
        CopyNames::RemoveWithItsFiles(staged);
        reopenBooks();
        throw;
    }
    try {
        DM->ADOC1.Connect();
    } catch (const DbError& e) {
        throw restoredBut(QStringLiteral("但是恢复后的数据库无法打开："), e.message());
    }
    if (keptCopy)
        *keptCopy = kept;
    return RestoreResult::Restored;
}

void Compact(const WorkThread::Shown& shown)
{
    // Books kept as a link are compacted in the file the link names: the copy is
    // written beside it, on its disk, and renamed over it; the link stays.
    const QString books = DurableFile::realFile(MainDatabaseFile());
    const QString compacted = CopyNames::CompactionCopy(books);
    // The books' connection stays closed until the compacted file is in its
    // place, and no other program may have them open: nothing can write to
    // them meanwhile, so the copy holds every row.
    DM->ADOC1.Disconnect();
    try {
        WorkThread::run(
            [&](const WorkThread::Report& report) {
                CopyNames::RemoveUnfinished(books, DataFolder::file(QStringLiteral("backup")));
                CopyNames::Claim(compacted, books);
                try {
                    const DatabaseCopy::SoleUse held(books);
                    held.compactInto(compacted, books, report);
                    check(DurableFile::flush(compacted), books);
                    StopPoint::reach("compaction: copied");
                    replaceBooks(held, books, compacted);
                    StopPoint::reach("compaction: in place");
                } catch (...) {
                    CopyNames::RemoveWithItsFiles(compacted);
                    throw;
                }
            },
            shown);
        DM->ADOC1.Connect();
    } catch (...) {
        reopenBooks();
        throw;
    }
}

const QList<ClearedTable>& ClearedTables()
{
    static const QList<ClearedTable> tables = {
        {"dbd", "库存调拨单数据表初始化失败！"},
        {"dbinfo", "库存调拨详单数据表初始化失败！"},
        {"ghsfld", "供货商返利单数据表初始化失败！"},
        {"ghsflinfo", "供货商返利详单数据表初始化失败！"},
        {"ghsjbd", "供货商价保单数据表初始化失败！"},
        {"ghsjbfldtemp", "供货商价保返利综合单数据表初始化失败！"},
        {"ghsjbinfo", "供货商价保详单数据表初始化失败！"},
        {"ghsyfkinfo", "供货商应付款详单数据表初始化失败！"},
        {"ghsyfyt", "供货商应付应退款单数据表初始化失败！"},
        {"ghsytk", "供货商应退款单数据表初始化失败！"},
        {"ghsytkinfo", "供货商应退款详单数据表初始化失败！"},
        {"kcxx", "商品资料数据表初始化失败！"},
        {"khfld", "客户返利单数据表初始化失败！"},
        {"khflinfo", "客户返利详单数据表初始化失败！"},
        {"khjbd", "客户价保单数据表初始化失败！"},
        {"khjbfldtemp", "客户价保返利综合单数据表初始化失败！"},
        {"khjbinfo", "客户价保详单数据表初始化失败！"},
        {"khyfk", "客户应付款单数据表初始化失败！"},
        {"khyfkinfo", "客户应付款详单数据表初始化失败！"},
        {"khyskinfo", "客户应收款详单数据表初始化失败！"},
        {"khysyf", "客户应收应付款单数据表初始化失败！"},
        {"pdd", "库存盘点单表初始化失败！"},
        {"pddinfo", "库存盘点详单表初始化失败！"},
        {"rkd", "采购入库单数据表初始化失败！"},
        {"rkinfo", "采购入库详单数据表初始化失败！"},
        {"spch", "商品串号数据表初始化失败！"},
        {"sprkinfo", "商品入库数据表初始化失败！"},
        {"spzhd", "商品入库、退库、销售、退售综合表初始化失败！"},
        {"tempygb", "员工经手销售临时表初始化失败！"},
        {"thd", "采购退货单数据表初始化失败！"},
        {"thinfo", "采购退货详单数据表初始化失败！"},
        {"wxd", "维修受理单初始化失败！"},
        {"wxdinfo", "维修收费记录表初始化失败！"},
        {"xsd", "销售出库单数据表初始化失败！"},
        {"xsinfo", "销售出库详单数据表初始化失败！"},
        {"xsjl", "销售记录表初始化失败！"},
        {"xsspinfo", "销售数据表初始化失败！"},
        {"xsthd", "销售退货单数据表初始化失败！"},
        {"xsthinfo", "销售退货详单数据表初始化失败！"},
        {"ygz", "月工资数据表初始化失败！"},
        {"ygz_info", "月工资详细数据表初始化失败！"},
        {"ygz_jc_info", "员工奖惩明细表初始化失败！"},
        {"ygz_tc_info", "员工提成信息表初始化失败！"},
    };
    return tables;
}

void ClearAll()
{
    const ClearedTable* current = nullptr;
    try {
        // All or nothing: a failing table must not leave documents without their lines.
        DM->Transaction([&] {
            for (const ClearedTable& t : ClearedTables()) {
                current = &t;
                // The table names are the fixed list above.
                Sql::exec(QStringLiteral("delete from ") + QLatin1String(t.table));
            }
            current = nullptr;
        });
    } catch (const DbError& e) {
        throw DbError(current ? QString::fromUtf8(current->failureMessage) : e.message());
    }
}
}
