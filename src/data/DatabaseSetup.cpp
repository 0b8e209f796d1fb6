#include "DatabaseSetup.h"
#include "CopyNames.h"
#include "DataFolder.h"
#include "DatabaseErrorText.h"
#include "DurableFile.h"
#include "FileConnection.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include "StopPoint.h"
#include "TextUtil.h"
#include "WorkThread.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <exception>
#include <optional>

static void initSchemaResources() { Q_INIT_RESOURCE(schema); }

namespace {
const QString kMainSchema = QStringLiteral(":/schema/main.sql");
const QString kMainIndexes = QStringLiteral(":/schema/indexes.sql");

QStringList statementsOf(const QString& resource)
{
    initSchemaResources();
    QFile f(resource);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("无法读取数据库结构：") + resource);
    QStringList out;
    for (const QString& s : QString::fromUtf8(f.readAll()).split(u';'))
        if (!s.trimmed().isEmpty())
            out << s.trimmed();
    return out;
}

void run(QSqlDatabase& db, const QString& sql, const QString& file)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DbError(DatabaseErrorText(q.lastError(), file, SystemError(db)));
}

void open(QSqlDatabase& db, const QString& file)
{
    if (!db.open())
        throw DbError(DatabaseErrorText(db.lastError(), file, 0)); // the failed connection is closed
}

qint64 tableCount(QSqlDatabase& db, const QString& file)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select count(*) from sqlite_master where type='table'")) || !q.next())
        throw DbError(DatabaseErrorText(q.lastError(), file, SystemError(db)));
    return q.value(0).toLongLong();
}

bool isMainSchema(const QString& schemaResource) { return schemaResource == kMainSchema; }

// Whether the database open on db is one of this version of the program: in
// the main database the settings row of version "3.0" and every table and column
// of the books (a settings row alone may be another program's), in the scratch
// database its three tables. A statement that fails (no such table) says it is not.
bool isCurrentVersion(QSqlDatabase& db, bool isMain)
{
    QSqlQuery q(db);
    if (isMain) {
        const bool version = q.exec(QStringLiteral("select ver from baseset")) && q.next() &&
                             q.value(0).toString() == QLatin1String("3.0");
        q.finish();
        return version && MissingLayout(db.connectionName()).isEmpty();
    }
    return q.exec(QStringLiteral("select count(*) from sqlite_master where type='table' and "
                                 "name in ('templssp', 'temp_xsinfo', 'gdinfo')")) &&
           q.next() && q.value(0).toInt() == 3;
}

// What a database file holds, read without writing a byte to it or beside it.
struct Probe {
    qint64 tables = 0;
    bool current = false;
};

// Reads file through a read-only connection of its own that writes nothing.
// Without a write-ahead log beside it the file holds everything and is read as
// it stands (even a read-only connection would make a log otherwise). With a log,
// the log is read through its index opened read-only; only where that index
// cannot be used as it stands (missing beside the log, or stale after a power
// cut) is SQLite let make it again, read-only still for the database and its
// log: the index holds no data. Throws DbError when the file cannot be read as
// a database at all.
Probe probe(const QString& file, bool isMain)
{
    const QString name = QStringLiteral("probe ") + file;
    const QString uri = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toString(QUrl::FullyEncoded);
    // SQLite keeps the log beside the file a link names.
    const bool log = QFileInfo::exists(CopyNames::LogOf(DurableFile::realFile(file)));
    Probe out;
    std::exception_ptr failure;
    const QList<const char*> attempts = log ? QList<const char*>{"?mode=ro&readonly_shm=1", "?mode=ro"}
                                            : QList<const char*>{"?mode=ro&immutable=1"};
    for (const char* options : attempts) {
        failure = nullptr;
        try {
            FileConnection own(name, uri + QLatin1String(options), file,
                               QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
            out.tables = tableCount(own.db(), file);
            out.current = out.tables > 0 && isCurrentVersion(own.db(), isMain);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            break;
    }
    if (failure)
        std::rethrow_exception(failure);
    return out;
}

// The tables of file, once it is known to be of this version when it has any.
qint64 checkedTables(const QString& file, bool isMain)
{
    const Probe found = probe(file, isMain);
    if (found.tables > 0 && !found.current)
        throw OtherDatabaseVersion();
    return found.tables;
}

// A folder that held the shop's books gets no new, empty ones: the shop would
// go on in an empty shop with the first administrator password.
QString refusal(const QString& file, bool noTables)
{
    const QString first = noTables ? QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("中没有任何数据表！")
                                   : QStringLiteral("找不到数据库文件") + ShownPath(file) + QStringLiteral("！");
    return first + QStringLiteral("\n数据文件夹") + ShownPath(QFileInfo(file).absolutePath()) +
           QStringLiteral("以前已经存放过本系统的数据，程序不会在这里新建空白的数据库。\n"
                          "请把原来的数据库文件放回该文件夹（也可以把 backup 文件夹中的备份 Mo_日期.db 复制为 ") +
           QFileInfo(file).fileName() + QStringLiteral("），然后重新启动程序。");
}

// Whether the database open on db lacks an index of statements (or still holds
// one they drop).
bool wantsIndexes(QSqlDatabase& db, const QStringList& statements)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("select name from sqlite_master where type='index'")))
        return true;   // the statements themselves tell what is wrong
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    static const QRegularExpression created(QStringLiteral("^CREATE INDEX IF NOT EXISTS (\\w+)"),
                                            QRegularExpression::MultilineOption);
    static const QRegularExpression dropped(QStringLiteral("^DROP INDEX IF EXISTS (\\w+)"),
                                            QRegularExpression::MultilineOption);
    for (const QString& s : statements) {
        if (const QRegularExpressionMatch m = created.match(s); m.hasMatch() && !present.contains(m.captured(1).toLower()))
            return true;
        if (const QRegularExpressionMatch m = dropped.match(s); m.hasMatch() && present.contains(m.captured(1).toLower()))
            return true;
    }
    return false;
}

// The indexes on serial_key() hold the serials' keys as SerialKey gave them
// when they were built; the books record which rule that was (SerialKeyVersion,
// in the file's user_version). Books whose record differs (made before the
// record, or before a change of the rule or of Qt's Unicode tables) get those
// indexes built again: an index holding other keys would miss a serial, and a
// write to its row would fail as a damaged index.
const QString kRecordKeyVersion = QStringLiteral("PRAGMA user_version = %1");

QString recordKeyVersion() { return kRecordKeyVersion.arg(SerialKeyVersion()); }

// The statements that build the indexes on serial_key() again, each dropped and
// made afresh by its own statement; none when the books record the keys of this
// program.
std::optional<QStringList> rekeyedIndexes(QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next() || q.value(0).toInt() == SerialKeyVersion())
        return std::nullopt;
    q.finish();
    QStringList out;
    if (q.exec(QStringLiteral("select name, sql from sqlite_master where type = 'index' and instr(sql, 'serial_key(') > 0")))
        while (q.next())
            out << QStringLiteral("DROP INDEX ") + Sql::quotedName(q.value(0).toString()) << q.value(1).toString();
    return out;
}

// The indexes added since the first databases were made (schema/indexes.sql):
// a database of the current version gets those it lacks when it is opened, and
// its indexes on the serials' keys are built again when they were built by
// another rule (above), in the same transaction as the record of this rule. On
// years of books that takes seconds: the indexes are built on a connection and
// a thread of their own while a notice says that the start is working and the
// program's windows go on painting. A failure leaves the database as it was.
// Indexes it only lacked, the program goes on without (only slower; the next
// start tries again), books from before the record without serial indexes
// too; but books whose serial indexes hold another rule's keys are not used
// with them: the start is refused, saying so, and the next start tries again.
void addMissingIndexes(QSqlDatabase& db, const QString& indexResource)
{
    QSqlQuery version(db);
    if (!version.exec(QStringLiteral("select ver from baseset")) || !version.next() ||
        version.value(0).toString() != QLatin1String("3.0"))
        return;   // another version is refused before it is opened
    version.finish();
    const std::optional<QStringList> rekeyed = rekeyedIndexes(db);
    QStringList statements = statementsOf(indexResource);
    if (!rekeyed && !wantsIndexes(db, statements))
        return;
    if (rekeyed)
        statements = *rekeyed + statements + QStringList{recordKeyVersion()};
    const QString file = db.databaseName();
    const BusyNotice notice(QStringLiteral("正在为新版本整理数据库文件（建立索引），请稍候……"));
    try {
        WorkThread::run([&](const WorkThread::Report& report) {
            FileConnection own(QStringLiteral("index build"), file, file, QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
            run(own.db(), QStringLiteral("BEGIN"), file);
            for (int i = 0; i < statements.size(); ++i) {
                run(own.db(), statements[i], file);
                report(i + 1, statements.size());
                StopPoint::reach("indexes: one built");
            }
            run(own.db(), QStringLiteral("COMMIT"), file);
        });
    } catch (const DbError& e) {
        // The pages written for the indexes stay in the log, taking the room
        // they found, until the books are closed: given back at once, the rest
        // of the start (the scratch database above all) finds the room it had.
        QSqlQuery(db).exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        // Books from before the record that have no such indexes hold no key
        // of another rule: they only lack indexes.
        if (rekeyed && !rekeyed->isEmpty())
            throw DbError(QStringLiteral("为新版本重新建立数据库文件") + ShownPath(file) +
                          QStringLiteral("的串号索引时出错，数据库未作任何改动，程序不能启动。\n") + e.message());
        qWarning("indexes not added: %s", qPrintable(e.message()));
    }
}

// Columns added to a table after files of the older layout were made: such a
// file gets them at start, with their defaults, and is otherwise left as it was.
struct LaterColumn {
    const char* schema;
    const char* table;
    const char* column;
    const char* declaration;
};
const char* const kText = "TEXT NOT NULL DEFAULT '' COLLATE NOCASE";
const LaterColumn kLaterColumns[] = {
    {"temp.sql", "templssp", "xzlx", kText}, {"temp.sql", "templssp", "jsjm", kText},   // the selection dialog's kind and computer
    // A sales return's candidates and lines name the sales record they come from,
    // and the lines the supplier of the stock the goods go back to.
    {"temp.sql", "templssp", "xsjlid", "INTEGER NOT NULL DEFAULT 0"},
    {"main.sql", "xsthinfo", "xsjlid", "INTEGER NOT NULL DEFAULT 0"},
    {"main.sql", "xsthinfo", "ghs", kText},
    {"main.sql", "dbinfo", "dcck", kText},     // the source warehouse a transfer's lines were picked from
    {"main.sql", "pddinfo", "pdck", kText},    // the warehouse a stocktaking's lines were counted in
    {"main.sql", "pddinfo", "ghs", kText},     // the supplier's stock row a saved stocktaking line was posted to
    // Where a saved transfer line and a repair order stand among the journal's
    // lines (SaveOrder): the serial history lists a phone's documents in the
    // order they were saved.
    {"main.sql", "dbinfo", "bcxh", "INTEGER NOT NULL DEFAULT 0"},
    {"main.sql", "wxd", "bcxh", "INTEGER NOT NULL DEFAULT 0"},
};

// A backup made before such a column came is whole all the same: it gets the
// column when it is opened.
bool isLaterColumn(const QString& table, const QString& column)
{
    for (const LaterColumn& l : kLaterColumns)
        if (table.compare(QLatin1String(l.table), Qt::CaseInsensitive) == 0 &&
            column.compare(QLatin1String(l.column), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addLaterColumns(QSqlDatabase& db, const QString& schemaResource)
{
    for (const LaterColumn& l : kLaterColumns) {
        if (!schemaResource.endsWith(QLatin1String(l.schema)))
            continue;
        // A file without the table is no file of ours; the version check says so.
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("select (select count(*) from sqlite_master where type = 'table' and name = '%1'), "
                                   "(select count(*) from pragma_table_info('%1') where name = '%2')")
                        .arg(QLatin1String(l.table), QLatin1String(l.column))) ||
            !q.next() || q.value(0).toInt() == 0 || q.value(1).toInt() > 0)
            continue;
        q.finish();
        run(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                    .arg(QLatin1String(l.table), QLatin1String(l.column), QLatin1String(l.declaration)),
            db.databaseName());
    }
}

// Tables added after files of the older layout were made: such a file gets
// them at start, made by the very statement that makes them in a new file (so
// the next start finds every table as made), and is otherwise left as it was.
struct LaterTable {
    const char* schema;
    const char* table;
};
const LaterTable kLaterTables[] = {
    {"main.sql", "gdjz"},   // the held sales the counter's checkout stored (HeldSales)
};

// A backup made before such a table came is whole all the same: it gets the
// table when it is opened.
bool isLaterTable(const QString& table)
{
    for (const LaterTable& l : kLaterTables)
        if (table.compare(QLatin1String(l.table), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void addLaterTables(QSqlDatabase& db, const QString& schemaResource)
{
    for (const LaterTable& l : kLaterTables) {
        if (!schemaResource.endsWith(QLatin1String(l.schema)))
            continue;
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
        q.addBindValue(QString::fromLatin1(l.table));
        if (!q.exec() || !q.next() || q.value(0).toInt() > 0)
            continue;
        q.finish();
        const QString head = QStringLiteral("CREATE TABLE %1 (").arg(QLatin1String(l.table));
        for (const QString& s : statementsOf(schemaResource))
            if (s.startsWith(head))
                run(db, s, db.databaseName());
    }
}

void createMainRows(const QString& connection)
{
    Sql::exec(QStringLiteral("insert into baseset default values"), {}, connection);

    // The administrator holds every right; the first password comes from the
    // environment of the installation, "admin" when none is given.
    QString first = qEnvironmentVariable("YLMOBILE_ADMIN_PASSWORD");
    if (!qEnvironmentVariableIsSet("YLMOBILE_ADMIN_PASSWORD"))
        first = QStringLiteral("admin");
    QStringList cols{QStringLiteral("czy"), QStringLiteral("pass")};
    QStringList marks{QStringLiteral("?"), QStringLiteral("?")};
    for (const QString& r : RightColumns()) {
        cols << r;
        marks << QStringLiteral("1");
    }
    Sql::exec(QStringLiteral("insert into operator (%1) values (%2)").arg(cols.join(u','), marks.join(u',')),
              {QStringLiteral("系统管理员"), HashPassword(first)}, connection);

    Sql::exec(QStringLiteral("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values "
                             "(1, '所有类别', 'SYLB', -1, 0, 0, 0), (2, '配件类', 'PJL', 1, 0, 0, 0)"),
              {}, connection);
}

// The name a new database `file` is built under.
QString buildingName(const QString& file) { return file + QStringLiteral(".new"); }

// Builds a whole new database and only then gives it the name `file`: until the
// rename nothing stands under that name, so a start cut short leaves no
// half-made database for the next start to refuse. Failures name `file`, the
// database the user knows; the one being built is gone again by then.
void buildInPlace(const QString& file, const QString& schemaResource)
{
    const QString building = buildingName(file);
    CopyNames::RemoveWithItsFiles(building); // left by a start that was cut short
    CopyNames::Claim(building, file);
    StopPoint::reach("new database: file created");
    const QString connection = QStringLiteral("new database");
    try {
        {
            FileConnection own(connection, building, file);
            QSqlDatabase& db = own.db();
            run(db, QStringLiteral("PRAGMA synchronous=FULL"), file);
            // As statements, so that a failure keeps SQLite's code (a full disk).
            run(db, QStringLiteral("BEGIN"), file);
            const QStringList statements = statementsOf(schemaResource);
            for (int i = 0; i < statements.size(); ++i) {
                run(db, statements[i], file);
                if (i == statements.size() / 2)
                    StopPoint::reach("new database: half the tables");
            }
            if (schemaResource == kMainSchema) {
                for (const QString& s : statementsOf(kMainIndexes))
                    run(db, s, file);
                run(db, recordKeyVersion(), file);
                createMainRows(connection);
            }
            StopPoint::reach("new database: before commit");
            run(db, QStringLiteral("COMMIT"), file);
        }
        StopPoint::reach("new database: complete");
        if (const int err = DurableFile::flush(building))
            throw DbError(FileErrorText(err, file));
        // Journals beside a file without tables would be applied to the new database.
        for (const QString& f : CopyNames::FilesBeside(file))
            QFile::remove(f);
        if (const int err = DurableFile::replace(building, file))
            throw DbError(FileErrorText(err, file));
        StopPoint::reach("new database: in place");
    } catch (...) {
        CopyNames::RemoveWithItsFiles(building);
        throw;
    }
}

using Layout = QList<QPair<QString, QStringList>>;

// The tables and columns of the main database as its statements make them.
const Layout& mainLayout()
{
    static const Layout layout = [] {
        Layout out;
        {
            FileConnection own(QStringLiteral("layout reference"), QStringLiteral(":memory:"), kMainSchema);
            QSqlDatabase& db = own.db();
            for (const QString& s : statementsOf(kMainSchema))
                run(db, s, kMainSchema);
            QSqlQuery t(db);
            t.exec(QStringLiteral("select name from sqlite_master where type='table' and "
                                  "substr(name, 1, 7) <> 'sqlite_' order by name"));
            while (t.next()) {
                QSqlQuery c(db);
                c.prepare(QStringLiteral("select name from pragma_table_info(?)"));
                c.addBindValue(t.value(0));
                c.exec();
                QStringList columns;
                while (c.next())
                    columns << c.value(0).toString();
                out.append({t.value(0).toString(), columns});
            }
        }
        return out;
    }();
    return layout;
}

// Whether every table of the main database is in db as the very statement that
// makes it: a file made by this version holds them word for word, and its
// tables then have every column. A table changed since (a column added or
// dropped) holds another statement, and the file is compared column by column.
bool holdsTheMainTablesAsMade(QSqlDatabase& db)
{
    static const QStringList tables = [] {
        QStringList out;
        for (const QString& s : statementsOf(kMainSchema))
            if (s.startsWith(QLatin1String("CREATE TABLE ")))
                out << s;
        return out;
    }();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.exec(QStringLiteral("select sql from sqlite_master where type='table'")))
        return false;   // the comparison column by column tells it
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString());
    for (const QString& t : tables)
        if (!present.contains(t))
            return false;
    return true;
}
}

void RestrictToOwner(const QString& file)
{
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
}

void SecureDataFolder()
{
    // The program's own folder stays open to others, who need it to start the
    // program; the files of the shop in it are private all the same.
    if (!DataFolder::isProgramFolder())
        QFile::setPermissions(DataFolder::path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The files of a database kept as a link stand beside the file it names.
    for (const char* name : {"ylmobile.db", "temp.db"})
        for (const QString& f : CopyNames::FilesOf(DurableFile::realFile(DataFolder::file(QLatin1String(name)))))
            if (QFileInfo::exists(f))
                RestrictToOwner(f);
    if (QFileInfo::exists(AppSettings::filePath()))
        RestrictToOwner(AppSettings::filePath());
    const QString backup = DataFolder::file(QStringLiteral("backup"));
    if (QFileInfo(backup).isDir()) {
        DataFolder::makePrivateFolder(backup);
        for (const QFileInfo& f : QDir(backup).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
            RestrictToOwner(f.filePath());
    }
}

void CheckDatabaseFile(const QString& file, const QString& schemaResource)
{
    if (QFileInfo::exists(file))
        checkedTables(file, isMainSchema(schemaResource));
}

void OpenDatabaseFile(const QString& name, const QString& file, const QString& schemaResource)
{
    const bool isMain = isMainSchema(schemaResource);
    // Before the first write, even of the folder's modes: a file of another
    // program or version is refused as it was found, and so is a link that
    // names nothing, which new books would take the place of.
    const bool missing = !QFileInfo::exists(file);
    if (missing && QFileInfo(file).isSymLink())
        throw DbError(QStringLiteral("数据库文件") + ShownPath(file) + QStringLiteral("是一个链接，找不到它所指向的文件") +
                      ShownPath(QFileInfo(file).symLinkTarget()) +
                      QStringLiteral("！\n程序不会用新建的空白数据库替换这个链接。请检查它所指向的文件（以及该文件所在的磁盘）"
                                     "是否还在，然后重新启动程序。"));
    const bool noTables = !missing && checkedTables(file, isMain) == 0;

    const QString folder = QFileInfo(file).absolutePath();
    if (!QFileInfo(folder).isDir() && !DataFolder::makePrivateFolder(folder))
        throw DbError(QStringLiteral("无法创建数据文件夹") + ShownPath(folder) +
                      QStringLiteral("！\n请检查它的上级文件夹是否存在、是否允许写入。"));
    if (isMain)
        SecureDataFolder();

    QSqlDatabase db = QSqlDatabase::contains(name) ? QSqlDatabase::database(name, false)
                                                   : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    db.setDatabaseName(file);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));

    if (missing || noTables) {
        if (isMain && QFileInfo::exists(AppSettings::filePath()))
            throw DbError(refusal(file, noTables));
        buildInPlace(file, schemaResource);
    }
    if (isMain) {
        // From now on this folder counts as one that held the shop's books.
        AppSettings::ensureFile();
        StopPoint::reach("data folder marked");
    }

    if (!db.isOpen())
        open(db, file);
    try {
        // A saved document must survive a power cut.
        run(db, QStringLiteral("PRAGMA journal_mode=WAL"), file);
        // The scratch database holds only work in progress (candidate lines, the
        // counter's lines and held sales): a power cut may take its last changes
        // but never damages it, and a scan at the counter does not wait for the disk.
        run(db, isMain ? QStringLiteral("PRAGMA synchronous=FULL") : QStringLiteral("PRAGMA synchronous=NORMAL"), file);
        // A file or folder that cannot be written is told now, not at the first save.
        run(db, QStringLiteral("BEGIN IMMEDIATE"), file);
        run(db, QStringLiteral("ROLLBACK"), file);
        if (!missing && !noTables) {
            addLaterTables(db, schemaResource);
            addLaterColumns(db, schemaResource);
            if (isMain)
                addMissingIndexes(db, kMainIndexes);
        }
    } catch (...) {
        db.close();
        throw;
    }
    CopyNames::RemoveWithItsFiles(buildingName(file)); // left by a start that was cut short
}

bool DatabaseVersionIsCurrent()
{
    // A file that cannot be read at all is told as such, not as another version.
    Sql::count(QStringLiteral("select count(*) from sqlite_master"));
    Sql::count(QStringLiteral("select count(*) from sqlite_master"), {}, Sql::Scratch);
    try {
        if (Sql::scalar(QStringLiteral("select ver from baseset")).toString() != QLatin1String("3.0"))
            return false;
        for (const char* t : {"templssp", "temp_xsinfo", "gdinfo"})
            if (Sql::count(QStringLiteral("select count(*) from sqlite_master where type='table' and name=?"),
                           {QString::fromLatin1(t)}, Sql::Scratch) != 1)
                return false;
        return true;
    } catch (const DbError&) {
        return false;
    }
}

QStringList MissingLayout(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    // Building the reference layout is most of a start's check of the file.
    if (holdsTheMainTablesAsMade(db))
        return {};
    QStringList missing;
    for (const auto& [table, columns] : mainLayout()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("select name from pragma_table_info(?)"));
        q.addBindValue(table);
        if (!q.exec())
            throw DbError(DatabaseErrorText(q.lastError(), db.databaseName(), SystemError(db)));
        QSet<QString> present;
        while (q.next())
            present.insert(q.value(0).toString().toLower());
        if (present.isEmpty()) {
            // A file made before a later table came gets it at the next start.
            if (!isLaterTable(table))
                missing << table;
            continue;
        }
        // A file made before a later column came gets it at the next start.
        for (const QString& c : columns)
            if (!present.contains(c.toLower()) && !isLaterColumn(table, c))
                missing << table + u'.' + c;
    }
    return missing;
}
const QStringList& RightColumns()
{
    static const QStringList cols = {
        "xtgl_modi_pass", "xtgl_add_edit_user", "xtgl_setquanxian", "xtgl_gsxx", "xtgl_printinfo",
        "cgtl_cgrk", "cgtl_cgrk_addnew", "cgtl_cgrkmanage", "cgtl_cgrkmanage_fukuan", "cgtl_cgrkmanage_delete",
        "cgtl_cgth", "cgtl_cgthmanage", "cgtl_cgthmanage_tuikuan", "cgtl_cgthmanage_delete",
        "xsgl_xsck", "xsgl_xsckmanage", "xsgl_xsckmanage_shoukuan", "xsgl_xsckmanage_delete",
        "xsgl_xsth", "xsgl_xsthmanage", "xsgl_xsthmanage_fukuan", "xsgl_xsthmanage_delete",
        "xsgl_xsck_pos", "xsgl_xsck_pos_sz",
        "ckgl_spzl", "ckgl_spzl_addnew", "ckgl_spzl_edit", "ckgl_spzl_delete", "ckgl_spzl_tc",
        "ckgl_spzl_addlb", "ckgl_spzl_editlb", "ckgl_spzl_deletelb", "ckgl_kcdb", "ckgl_kcdbmanage",
        "ckgl_kcpd", "ckgl_kcpdmanage", "ckgl_kctj", "ckgl_kctj_cbj", "ckgl_kcalert", "ckgl_kcalert_edit",
        "ckgl_chsearch",
        "jbfl_ghsjb", "jbfl_ghsfl", "jbfl_ghsjbflman", "jbfl_ghsjbflman_tk", "jbfl_ghsjbflman_delete",
        "jbfl_khjb", "jbfl_khfl", "jbfl_khjbflman", "jbfl_khjbflman_fk", "jbfl_khjbflman_delete",
        "cwgl_yggzjc", "cwgl_yggzjc_gzb", "cwgl_yggzjc_addjc", "cwgl_yggzjc_jcsearch", "cwgl_yggzjc_delgzb",
        "cwgl_xsyjtc", "cwgl_ghsyfk", "cwgl_ghsyfk_fk", "cwgl_ghsytk", "cwgl_ghsytk_tk", "cwgl_khysk",
        "cwgl_khysk_sk", "cwgl_khyfk", "cwgl_khyfk_fk",
        "sjwx_gxlxsz", "sjwx_sljs", "sjwx_sljs_wxsl", "sjwx_sljs_wxsf", "sjwx_sljs_qjjs", "sjwx_sljs_delete",
        "sjwx_sfinfo",
        "jbsz_ghssz", "jbsz_khsz", "jbsz_ygsz", "jbsz_cksz", "jbsz_yssz", "jbsz_jldwsz",
        "tjcx_ghsbill", "tjcx_cgqk", "tjcx_ygcg", "tjcx_jxczhinfo", "tjcx_khbill", "tjcx_xsqk", "tjcx_ygxs",
        "tjcx_viewch", "tjcx_xsindex", "tjcx_khindex", "tjcx_ygindex",
        "sjwh_sjbf", "sjwh_sjhf", "sjwh_sjcsh", "sjwh_sjys",
    };
    return cols;
}
