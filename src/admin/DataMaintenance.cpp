#include "DataMaintenance.h"
#include "BaseSet.h"
#include "Clock.h"
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "Sql.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <filesystem>
#include <system_error>

namespace DataMaintenance {
namespace {
const QString kNoFolderChosen = QStringLiteral("123");

// Replaces `to` with `from` in one step, so no moment passes without a file there.
void replaceFile(const QString& from, const QString& to)
{
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(from.toStdWString()), std::filesystem::path(to.toStdWString()), ec);
    if (ec)
        throw DbError(QStringLiteral("无法写入文件：") + QDir::toNativeSeparators(to) + u'\n' +
                      QString::fromLocal8Bit(ec.message().c_str()));
}

void removeWithJournal(const QString& file)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(file + QLatin1String(suffix));
}

// A consistent copy of the open main database (SQLite's own snapshot, safe
// while the file is in use and in WAL mode), written under a new name.
void copyMainDatabaseTo(const QString& file)
{
    removeWithJournal(file);
    Sql::exec(QStringLiteral("VACUUM INTO ?"), {file});
    RestrictToOwner(file);
}

// Checks the candidate copy and stamps the restore time in it. False when the
// file is not a database of this program.
bool checkAndStamp(const QString& file)
{
    const QString name = QStringLiteral("restore-check");
    bool ours = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            ours = q.exec(QStringLiteral("PRAGMA quick_check")) && q.next() &&
                   q.value(0).toString() == QLatin1String("ok");
            q.finish();
            ours = ours && q.exec(QStringLiteral("select ver from baseset")) && q.next() &&
                   q.value(0).toString() == QLatin1String("3.0") && !q.next();
            q.finish();
            if (ours) {
                QSqlQuery u(db);
                u.prepare(QStringLiteral("update baseset set LastRestoreDate=?"));
                u.addBindValue(StampText(Clock::now()));
                if (!u.exec()) {
                    const QString error = u.lastError().text();
                    u.finish();
                    db.close();
                    QSqlDatabase::removeDatabase(name);
                    throw DbError(error);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return ours;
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
    return folderText + QStringLiteral("Mo_") + day.toString(QStringLiteral("yyyyMMdd")) + QStringLiteral(".db");
}

QString Backup(const QString& folderText)
{
    const QString folder = FolderText(folderText);
    const QString target = BackupFileName(folder, Clock::today());
    const QString partial = target + QStringLiteral(".tmp");
    const QVariantMap before{{QStringLiteral("BackPath"), BaseSet::value(QStringLiteral("BackPath"))},
                             {QStringLiteral("LastBackDate"), BaseSet::value(QStringLiteral("LastBackDate"))}};
    BaseSet::setValues({{QStringLiteral("BackPath"), folder},
                        {QStringLiteral("LastBackDate"), StampText(Clock::now())}});
    try {
        // The earlier backup of the day is replaced only by a finished copy.
        copyMainDatabaseTo(partial);
        replaceFile(partial, target);
    } catch (...) {
        removeWithJournal(partial);
        try {
            BaseSet::setValues(before); // a backup that was not made leaves no date behind
        } catch (const DbError&) {
        }
        throw;
    }
    return target;
}

RestoreResult Restore(const QString& chosenFile, QString* keptCopy)
{
    const QString main = MainDatabaseFile();
    const QFileInfo chosen(chosenFile);
    if (chosen.canonicalFilePath() == QFileInfo(main).canonicalFilePath())
        return RestoreResult::SameAsMain;

    // Everything is checked on a private copy: the chosen file stays untouched and
    // the shop's database is replaced only by a file that opened as one of ours.
    const QString staged = main + QStringLiteral(".restore");
    removeWithJournal(staged);
    if (!QFile::copy(chosenFile, staged))
        throw DbError(QStringLiteral("无法读取文件：") + QDir::toNativeSeparators(chosenFile));
    QFile::setPermissions(staged, QFile::ReadOwner | QFile::WriteOwner);
    try {
        if (!checkAndStamp(staged)) {
            removeWithJournal(staged);
            return RestoreResult::NotOurDatabase;
        }

        // The replaced books are kept beside the backups, so a wrong choice can be undone.
        const QString kept = DefaultBackupFolder() + QStringLiteral("BeforeRestore_") +
                             Clock::now().toString(QStringLiteral("yyyyMMdd_HHmmss")) + QStringLiteral(".db");
        QDir().mkpath(DataFolder::file(QStringLiteral("backup")));
        copyMainDatabaseTo(kept);
        if (keptCopy)
            *keptCopy = kept;

        for (TADOQuery* q : DM->findChildren<TADOQuery*>())
            if (q->Connection() == &DM->ADOC1)
                q->Close();
        DM->ADOC1.Disconnect();
        // Journal files left beside the old database would be applied to the new one.
        for (const char* suffix : {"-wal", "-shm", "-journal"})
            QFile::remove(main + QLatin1String(suffix));
        replaceFile(staged, main);
        DM->ADOC1.Connect();
    } catch (...) {
        removeWithJournal(staged);
        if (!DM->ADOC1.Connected()) {
            try {
                DM->ADOC1.Connect();
            } catch (const DbError&) {
            }
        }
        throw;
    }
    return RestoreResult::Restored;
}

void Compact()
{
    Sql::exec(QStringLiteral("VACUUM"));
    // Give the space of the write-ahead log back as well.
    Sql::exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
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
