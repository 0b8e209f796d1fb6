#include "ChildProcess.h"
#include "DataFolder.h"
#include "DatabaseErrorText.h"
#include "DatabaseSetup.h"
#include "DocumentDelete.h"
#include "DurableFile.h"
#include "FileSizeLimit.h"
#include "PasswordCipher.h"
#include "ShopBuilder.h"
#include "Sql.h"
#include "SqliteConnection.h"
#include "StopPoint.h"
#include "TestSupport.h"
#include "TextUtil.h"
#include "WorkProgress.h"
#include "yldata.h"
#include <QtTest>
#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <csignal>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Everything a database holds, as text: its layout and its rows.
QByteArray dump(const QString& connection)
{
    QByteArray out;
    QSqlQuery t(QSqlDatabase::database(connection));
    t.exec("select name, sql from sqlite_master order by name");
    QStringList tables;
    while (t.next()) {
        out += t.value(1).toString().toUtf8() + '\n';
        if (t.value(1).toString().startsWith("CREATE TABLE") && t.value(0).toString() != "sqlite_sequence")
            tables << t.value(0).toString();
    }
    for (const QString& name : tables) {
        QSqlQuery r(QSqlDatabase::database(connection));
        r.exec("select * from " + name);
        while (r.next())
            for (int i = 0; i < r.record().count(); ++i)
                out += r.value(i).toString().toUtf8() + '|';
    }
    return QCryptographicHash::hash(out, QCryptographicHash::Sha1);
}

// Opens the data module on folder, as a start of the program does; returns the
// message the start ends with, empty when it opened.
QString startIn(const QString& folder)
{
    delete DM;
    UseDataFolder(folder);
    try {
        CreateDataModule();
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

// serial_key() as it was before invisible characters were dropped from a
// serial and its accents composed.
void olderSerialKey(sqlite3_context* context, int, sqlite3_value** values)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(values[0])),
                                           sqlite3_value_bytes(values[0]));
    const QByteArray key = NarrowText(TrimBlanks(text)).toCaseFolded().toUtf8();
    sqlite3_result_text(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

// The open books' main connection writes its serials' keys by that older rule
// from now on, as a program of the older rule did.
bool writeByOlderRule()
{
    return sqlite3_create_function_v2(Sql::connectionHandle(Sql::Main), "serial_key", 1,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, olderSerialKey,
                                      nullptr, nullptr, nullptr) == SQLITE_OK;
}


// A whole database of the shop: every table, the settings row and the administrator.
bool isWholeShop(const QString& file)
{
    return TestWorld::scalarIn(file, "pragma integrity_check").toString() == "ok" &&
           TestWorld::scalarIn(file, "select count(*) from sqlite_master where type='table' and name<>'sqlite_sequence'").toInt() == 55 &&
           TestWorld::scalarIn(file, "select ver from baseset").toString() == "3.0" &&
           TestWorld::scalarIn(file, "select count(*) from operator").toInt() == 1;
}

QFile::Permissions modeOf(const QString& path)
{
    return QFile::permissions(path) & (QFile::ReadUser | QFile::WriteUser | QFile::ExeUser | QFile::ReadGroup |
                                        QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::WriteOther | QFile::ExeOther);
}
constexpr QFile::Permissions kOwnerFile = QFile::ReadUser | QFile::WriteUser;
constexpr QFile::Permissions kOwnerFolder = QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;

// Every file and folder under folder with its mode and, for a file, its bytes.
QMap<QString, QString> snapshot(const QString& folder)
{
    QMap<QString, QString> out;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    out.insert(".", QString::number(int(modeOf(folder)), 8));
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        QString v = QString::number(int(modeOf(f.filePath())), 8);
        if (f.isFile()) {
            QFile file(f.filePath());
            file.open(QIODevice::ReadOnly);
            v += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        out.insert(QDir(folder).relativeFilePath(f.filePath()), v);
    }
    return out;
}

QByteArray contentOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha1) : QByteArray();
}

// What a message says without its detail line (SQLite's own words).
QString withoutDetail(const QString& message) { return message.section("\n详细信息：", 0, 0); }

// Books of a shop whose serial indexes a program of an older serial rule
// built: a stock-in of `phones` phones, among them one pasted with a zero-width
// space and one typed with its accent after the letter. Returns its number.
QString stockedByOlderRule(int phones)
{
    const GoodsKey phone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};
    ShopBuilder::Goods(phone);
    ShopBuilder::Suppliers({QStringLiteral("华为代理")});
    ShopBuilder::Warehouses({QStringLiteral("总店")});
    ShopBuilder::Staff({QStringLiteral("李四")});
    if (!writeByOlderRule())
        return {};
    QStringList serials{QStringLiteral("AB\u200B1"), QStringLiteral("E\u03012")};
    for (int i = serials.size(); i < phones; ++i)
        serials << QStringLiteral("SN%1").arg(i, 6, 10, QLatin1Char('0'));
    const QString number = ShopBuilder::StockIn({ShopBuilder::Line(phone, "3000", serials.size(), serials.join("\r\n"))},
                                                {.partner = QStringLiteral("华为代理")})
                               .number;
    Sql::exec(QStringLiteral("pragma user_version = %1").arg(SerialKeyVersion() - 1));
    return number;
}

// How those two phones are found by their serials (typed as AB1 and É2) as the
// program looks them up (through the serial indexes, when there are) and by
// reading every row, and what the books' check says.
QString lookUps()
{
    qint64 found = 0, scanned = 0;
    for (const QString& typed : {QStringLiteral("AB1"), QStringLiteral("É2")}) {
        found += Sql::count("select count(*) from spch where serial_key(ch) = ?", {SerialKey(typed)});
        scanned += Sql::count("select count(*) from spch not indexed where serial_key(ch) = ?", {SerialKey(typed)});
    }
    return QStringLiteral("look-up %1 with %2 serial indexes, scan %3, check %4")
        .arg(found)
        .arg(Sql::count("select count(*) from sqlite_master where type = 'index' and instr(sql, 'serial_key(') > 0"))
        .arg(scanned)
        .arg(Sql::scalar("pragma integrity_check").toString());
}

// Work this program does as a child process (see main()).
int childWork(const QString& work)
{
    if (work == "where are the books") {
        // A start as the program makes it, from where this program lies.
        QTextStream out(stdout);
        try {
            CreateDataModule();
            out << "opened " << DataFolder::path();
        } catch (const DbError& e) {
            out << e.message();
        }
        delete DM;
        return 0;
    }
    if (work == "start-short-of-room") {
        // Such books (YL_BOOKS "lacking indexes": books of this rule made
        // before their serial indexes; "before the record": books made before
        // they recorded a rule, without those indexes) started where the room
        // runs out while the start builds the indexes, then with room:
        // YL_SHORT_OF is "disk" for a nearly full disk with YL_ROOM bytes left,
        // otherwise files are limited to YL_ROOM bytes.
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        const bool disk = qEnvironmentVariable("YL_SHORT_OF") == "disk";
        const qint64 room = qEnvironmentVariable("YL_ROOM").toLongLong();
        QTextStream out(stdout);
        TestWorld w;
        w.login();
        const QString number = stockedByOlderRule(qEnvironmentVariableIntValue("YL_PHONES"));
        if (qEnvironmentVariable("YL_BOOKS") != "older rule") {
            // Books made before their serial indexes came: of this rule, or
            // from before the books recorded any.
            Sql::exec("drop index ix_spch_serial_key");
            Sql::exec("drop index ix_xsspinfo_serial_key");
            const bool recorded = qEnvironmentVariable("YL_BOOKS") == "lacking indexes";
            Sql::exec(QStringLiteral("pragma user_version = %1").arg(recorded ? SerialKeyVersion() : 0));
        }
        delete DM;
        for (const char* f : {"ylmobile.db", "temp.db", "ylmobile.ini"})
            if (!QFile::copy(w.folder() + "/" + f, folder + "/" + f))
                return 2;
        const QString db = folder + "/ylmobile.db";
        const QByteArray books = contentOf(db);
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        if (disk) {
            ChildProcess::fillSmallDisk(folder, room);
        } else {
            LetWritesPastTheFileSizeLimitFail();   // as the program does
            limit.rlim_cur = rlim_t(room);
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        auto started = [&] {
            const QString refused = startIn(folder);
            out << "start: " << (refused.isEmpty() ? QStringLiteral("opened") : withoutDetail(refused)) << "\n";
        };
        auto deleted = [&] {
            try {
                DocumentDelete(StockInSave::Frame()).Delete(number);
                out << "deleted\n";
            } catch (const DbError& e) {
                out << "delete: " << withoutDetail(e.message()) << "\n";
            }
        };
        started();
        if (DM) {
            out << lookUps() << "\n";
            deleted();
            delete DM;
        }
        if (disk) {
            QFile::remove(folder + "/filler");
        } else {
            limit.rlim_cur = unlimited;
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        out << "books: " << (contentOf(db) == books && !QFile::exists(db + "-wal") ? "as they were" : "changed")
            << ", " << (TestWorld::scalarIn(db, "pragma user_version").toInt() == SerialKeyVersion() ? "this rule" : "an older rule")
            << "\n";
        started();
        out << lookUps() << "\n";
        deleted();
        const QStringList broken = CheckBooks();
        out << (broken.isEmpty() ? QStringLiteral("books sound") : broken.join("; ")) << "\n";
        return 0;
    }
    if (work == "first-start") {
        // Killed where the parent asked: the n-th time the named point is reached.
        const QByteArray stopAt = qgetenv("YL_STOP_AT");
        int left = qEnvironmentVariableIntValue("YL_STOP_COUNT");
        StopPoint::setHandler([&](const char* name) {
            if (stopAt == name && --left == 0)
                ::kill(::getpid(), SIGKILL);
        });
        CreateDataModule();
        return 0;
    }
    if (work == "read-only-start") {
        // A folder that held the books and is now read-only, as after a disk
        // was mounted read-only; with YL_HOME, the data folder is that one and
        // its books a link to those on the read-only disk.
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        if (!startIn(folder).isEmpty())
            return 2;
        delete DM;
        QString home = folder;
        if (qEnvironmentVariableIsSet("YL_HOME")) {
            home = qEnvironmentVariable("YL_HOME");
            if (!QFile::link(folder + "/ylmobile.db", home + "/ylmobile.db"))
                return 4;
        }
        if (!ChildProcess::makeSmallDiskReadOnly(folder))
            return 3;
        QTextStream(stdout) << startIn(home);
        return 0;
    }
    if (work == "a file too big") {
        // As the program sets itself up, files limited to YL_LIMIT bytes ("none":
        // not limited), then each failure of YL_FAILURES on the file named told
        // as the message for a file of the kind YL_KIND: "past the limit", the
        // file written by the program's copy of a file ("file") or by SQLite
        // ("database") until a write goes past the limit; "at the disk's cap",
        // EFBIG as a disk gives it at its own cap on a file's size, without a
        // signal, noted as the writers note it, at 4096 bytes; "told again", the
        // failure before told once more.
        LetWritesPastTheFileSizeLimitFail();
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        const QString file = folder + "/Mo_20260120.db";
        const QString set = qEnvironmentVariable("YL_LIMIT");
        const bool database = qEnvironmentVariable("YL_KIND") == "database";
        const QStringList failures = qEnvironmentVariable("YL_FAILURES").split(u',');
        // What a copy reads from: more than the limit.
        QFile source(folder + "/source");
        if (!source.open(QIODevice::ReadWrite) ||
            (failures.contains("past the limit") && !source.resize(2 * set.toLongLong())))
            return 4;
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = set == "none" ? limit.rlim_max : rlim_t(set.toLongLong());
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0 || (set == "none" && limit.rlim_cur != RLIM_INFINITY))
            return 3;
        QTextStream out(stdout);
        int err = 0;
        QSqlError error = SqliteError(SQLITE_IOERR_WRITE, "disk I/O error");
        for (const QString& failure : failures) {
            if (failure == "past the limit" && database) {
                // Written as the books are, through the log; the errno as a
                // copy reads it, as the failed statement left it.
                QFile::remove(file);
                sqlite3* db = nullptr;
                sqlite3_open(QFile::encodeName(file).constData(), &db);
                const QByteArray sql = "pragma journal_mode=wal; create table t (b); "
                                       "insert into t values (randomblob(" + QByteArray::number(2 * set.toLongLong()) + "))";
                errno = 0;
                const int rc = sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
                err = errno;
                error = SqliteError(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
                sqlite3_close(db);
                if (rc == SQLITE_OK)
                    return 5;
            } else if (failure == "past the limit") {
                if (!source.seek(0))
                    return 6;
                err = DurableFile::copyPrivate(source.handle(), file);
            } else if (failure == "at the disk's cap") {
                NoteTooBigAt(4096);
                err = EFBIG;
            }
            out << (database ? DatabaseErrorText(error, file, err) : FileErrorText(err, file)) << "\n";
        }
        return 0;
    }
    if (work == "full-disk") {
        // A first start, a save and a later start, each on a disk with no room
        // left; with YL_FILE_LIMIT, the program's files limited to that many
        // bytes (ulimit -f) all along.
        const QString disk = qEnvironmentVariable("YL_FOLDER");
        if (qEnvironmentVariableIsSet("YL_FILE_LIMIT")) {
            LetWritesPastTheFileSizeLimitFail();
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = rlim_t(qEnvironmentVariable("YL_FILE_LIMIT").toLongLong());
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
                return 3;
        }
        ScriptedMessages messages;
        QTextStream out(stdout);
        QDir(disk).mkdir("first");
        QDir(disk).mkdir("shop");
        ChildProcess::fillSmallDisk(disk);
        out << withoutDetail(startIn(disk + "/first")) << "\n";
        QFile::remove(disk + "/filler");
        if (!startIn(disk + "/shop").isEmpty())
            return 2;
        ChildProcess::fillSmallDisk(disk);
        DM->RunTransaction([] {
            for (int i = 0; i < 50; ++i)
                Sql::exec("insert into ys (ys) values (?)", {QStringLiteral("颜色%1").arg(i)});
        });
        out << withoutDetail(messages.lastText()) << "\n";
        delete DM;
        ChildProcess::fillSmallDisk(disk);
        out << withoutDetail(startIn(disk + "/shop")) << "\n";
        return 0;
    }
    return 1;
}
}

class TestDatabase : public QObject {
    Q_OBJECT
private slots:
    // The books live where Linux programs keep a user's data, never beside
    // the program (in a build folder, or where its user may not write); books
    // that an earlier version kept beside the program stay there.
    void whereTheBooksLive_data()
    {
        QTest::addColumn<QStringList>("besideTheProgram");   // files there before the start
        QTest::addColumn<bool>("home");                      // YLMOBILE_HOME set
        QTest::addColumn<QString>("folder");                 // where they live: program, user, home
        QTest::newRow("a new installation") << QStringList() << false << "user";
        QTest::newRow("books kept beside the program") << QStringList{"ylmobile.db", "temp.db", "ylmobile.ini"} << false
                                                       << "program";
        QTest::newRow("only the settings beside the program") << QStringList{"ylmobile.ini"} << false << "program";
        QTest::newRow("a folder named by YLMOBILE_HOME") << QStringList{"ylmobile.db", "temp.db", "ylmobile.ini"} << true
                                                         << "home";
    }
    void whereTheBooksLive()
    {
        QFETCH(QStringList, besideTheProgram);
        QFETCH(bool, home);
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString program = dir.filePath("program"), userData = dir.filePath("data"),
                      named = dir.filePath("home");
        QVERIFY(QDir().mkpath(program));
        const QString copy = program + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        QMap<QByteArray, QByteArray> before;
        if (!besideTheProgram.isEmpty()) {
            TestWorld w;
            TestWorld::exec("update baseset set gs_name = '旧店'");
            delete DM;
            for (const QString& f : besideTheProgram) {
                QVERIFY(QFile::copy(w.folder() + "/" + f, program + "/" + f));
                before[f.toUtf8()] = contentOf(program + "/" + f);
            }
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("YL_CHILD", "where are the books");
        env.insert("XDG_DATA_HOME", userData);
        env.remove("YLMOBILE_HOME");
        if (home)
            env.insert("YLMOBILE_HOME", named);
        child.setProcessEnvironment(env);
        ChildProcess::endsWithTheTest(child);
        child.start(copy, {});
        QVERIFY(child.waitForFinished(60000));
        const QString said = QString::fromUtf8(child.readAllStandardOutput());

        const QString expected = folder == "program" ? program : folder == "home" ? named : userData + "/ylmobile";
        if (besideTheProgram == QStringList{"ylmobile.ini"}) {
            // Books that were there and are gone are told, never made again elsewhere.
            QVERIFY2(said.contains("【" + program + "/ylmobile.db】"), qPrintable(said));
        } else {
            QCOMPARE(said, "opened " + expected);
            QVERIFY(QFile::exists(expected + "/ylmobile.db"));
            // Private, but for the program's own folder, which others need to start the program.
            if (folder != "program")
                QCOMPARE(QFile::permissions(expected) & 0x0FFF, QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
            if (folder == "program")
                QCOMPARE(TestWorld::scalarIn(program + "/ylmobile.db", "select gs_name from baseset").toString(), "旧店");
        }
        // Nothing made anywhere else, nothing beside the program changed.
        QCOMPARE(QFileInfo::exists(userData), folder == "user");
        QCOMPARE(QFileInfo::exists(named), folder == "home");
        if (folder != "program")
            QCOMPARE(QDir(program).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                     besideTheProgram.size() + 1);
        for (auto it = before.begin(); it != before.end(); ++it)
            if (folder != "program")
                QCOMPARE(contentOf(program + "/" + it.key()), it.value());
    }

    void newDataFolder()
    {
        qputenv("YLMOBILE_ADMIN_PASSWORD", "shop-2026");
        TestWorld w;
        qunsetenv("YLMOBILE_ADMIN_PASSWORD");
        QVERIFY(QFile::exists(w.folder() + "/ylmobile.db"));
        QVERIFY(QFile::exists(w.folder() + "/temp.db"));
        QCOMPARE(QFile::permissions(w.folder() + "/ylmobile.db") & (QFile::ReadOther | QFile::ReadGroup),
                 QFile::Permissions());

        QCOMPARE(TestWorld::count("sqlite_master", "type='table' and name<>'sqlite_sequence'"), 55);
        QCOMPARE(TestWorld::count("sqlite_master", "type='table' and name<>'sqlite_sequence'", {}, true), 3);
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name like 'ux_%'"), 7);
        QCOMPARE(TestWorld::count("sqlite_master", "type='index' and name like 'ix_%'"), 48 + 52);
        QCOMPARE(TestWorld::scalar("pragma journal_mode").toString(), QStringLiteral("wal"));
        QVERIFY(DatabaseVersionIsCurrent());

        // The settings row and its first values.
        QCOMPARE(TestWorld::count("baseset"), 1);
        QCOMPARE(TestWorld::scalar("select ver from baseset").toString(), QStringLiteral("3.0"));
        QCOMPARE(TestWorld::scalar("select BackPath from baseset").toString(), QStringLiteral("123"));
        QCOMPARE(TestWorld::scalar("select btl from baseset").toInt(), 9600);
        QCOMPARE(TestWorld::scalar("select StartDate from baseset").toString(), QString());

        // The administrator with every right and the installation's first password, hashed.
        QCOMPARE(TestWorld::count("operator"), 1);
        QCOMPARE(RightColumns().size(), 93);
        QStringList sum;
        for (const QString& r : RightColumns()) sum << r;
        QCOMPARE(TestWorld::scalar("select " + sum.join('+') + " from operator where czy='系统管理员'").toInt(), 93);
        const QString pass = TestWorld::scalar("select pass from operator").toString();
        QVERIFY(IsPasswordHash(pass));
        QVERIFY(VerifyPassword(pass, "shop-2026", "53197426"));
        QVERIFY(!VerifyPassword(pass, "admin", "53197426"));

        QCOMPARE(TestWorld::count("splb"), 2);
        QCOMPARE(TestWorld::scalar("select lb_name from splb where id=2 and pid=1").toString(), QStringLiteral("配件类"));
        QCOMPARE(TestWorld::scalar("select pid from splb where id=1").toInt(), -1);
    }

    void defaultAdminPassword()
    {
        qunsetenv("YLMOBILE_ADMIN_PASSWORD");
        TestWorld w;
        QVERIFY(VerifyPassword(TestWorld::scalar("select pass from operator").toString(), "admin", "53197426"));
    }

    void textRules()
    {
        TestWorld w;
        // An append that leaves a text out stores '' (found by like '%%'), and case is ignored.
        TestWorld::exec("insert into kcxx (pp) values ('iPhone 15')");
        QCOMPARE(TestWorld::count("kcxx", "xh like '%%'"), 1);
        QCOMPARE(TestWorld::count("kcxx", "pp='IPHONE 15'"), 1);
        QCOMPARE(TestWorld::scalar("select bxsj from kcxx").toInt(), 12);
        // A serial is in stock only once, whatever its case.
        TestWorld::exec("insert into spch (ch) values ('abc123')");
        QVERIFY_THROWS_EXCEPTION(DbError, TestWorld::exec("insert into spch (ch) values ('ABC123')"));
        // Counters hold twelve digits.
        TestWorld::exec("update baseset set RK_Max=202601209999");
        QCOMPARE(TestWorld::scalar("select RK_Max from baseset").toLongLong(), 202601209999LL);
    }

    void secondStartChangesNothing()
    {
        TestWorld w;
        const QByteArray main1 = dump(Sql::Main), scratch1 = dump(Sql::Scratch);
        delete DM;
        CreateDataModule();
        QCOMPARE(dump(Sql::Main), main1);
        QCOMPARE(dump(Sql::Scratch), scratch1);
    }

    // A database made before the rename and delete-check indexes and the serials'
    // keys gets them at the next start, and the goods ranking's narrower index of
    // earlier versions is replaced by the one that holds the commissions too; a
    // database of another version is left as it is.
    void missingIndexesAddedAtStart_data()
    {
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("added");
        QTest::newRow("current version") << "3.0" << true;
        QTest::newRow("another version") << "2.0" << false;
    }
    void missingIndexesAddedAtStart()
    {
        QFETCH(QString, version);
        QFETCH(bool, added);
        TestWorld w;
        TestWorld::exec("drop index ix_spzhd_jsr");
        TestWorld::exec("drop index ix_xsspinfo_goods");
        TestWorld::exec("drop index ix_spzhd_kdrq_djh");
        TestWorld::exec("drop index ix_spch_serial_key");
        TestWorld::exec("drop index ix_ygz_tc_info_goods_totals");
        TestWorld::exec("create index ix_ygz_tc_info_goods_sums on ygz_tc_info (spmc, xhgg, ys, sl, zje, lr)");
        TestWorld::exec("update baseset set ver = ?", {version});
        delete DM;
        // The indexes are built beside the start's event loop, under a window
        // saying that the start is working.
        const QString notice = "正在为新版本整理数据库文件（建立索引），请稍候……";
        const auto shownNotices = [&] {
            QStringList out;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TWorkProgress*>(top); p && p->isVisible())
                    out << p->Label->text();
            return out;
        };
        QStringList shownMeanwhile;
        HeldMidWork work("indexes: one built", [&] { shownMeanwhile = shownNotices(); });
        // Another version is refused at the start, unopened.
        QCOMPARE(startIn(w.folder()), added ? QString() : QStringLiteral("您使用的不是当前3.0版的数据库。。。"));
        QCOMPARE(work.offThisThread() && work.turnedMeanwhile(), added);
        QCOMPARE(shownMeanwhile, added ? QStringList{notice} : QStringList{});
        QCOMPARE(shownNotices(), QStringList{});
        // A start of books that have every index shows none and builds none.
        HeldMidWork again("indexes: one built");
        startIn(w.folder());
        QVERIFY(!again.reached());
        const QString db = w.folder() + "/ylmobile.db";
        QCOMPARE(TestWorld::scalarIn(db, "select count(*) from sqlite_master where type='index' and "
                          "name in ('ix_spzhd_jsr', 'ix_xsspinfo_goods', 'ix_spzhd_kdrq_djh', 'ix_spch_serial_key')")
                     .toInt(),
                 added ? 4 : 0);
        QCOMPARE(TestWorld::scalarIn(db, "select group_concat(name) from sqlite_master where type='index' and "
                          "name like 'ix_ygz_tc_info_goods_%'").toString(),
                 added ? QStringLiteral("ix_ygz_tc_info_goods_totals") : QStringLiteral("ix_ygz_tc_info_goods_sums"));
        QCOMPARE(TestWorld::scalarIn(db, "select count(*) from sqlite_master where type='index' and name like 'ix_%'").toInt(),
                 added ? 100 : 96);
    }

    // Books made before the counter kept its checkouts of held sales in them get
    // the table at the next start, made as a new file makes it, and are not
    // refused by a restore in the meantime.
    void olderBooksGetTheHeldSalesCheckouts()
    {
        TestWorld w;
        const QString made = TestWorld::scalar("select sql from sqlite_master where name = 'gdjz'").toString();
        TestWorld::exec("drop table gdjz");
        QVERIFY(MissingLayout(DM->ADOC1.Name()).isEmpty());
        QCOMPARE(startIn(w.folder()), QString());
        QCOMPARE(TestWorld::scalar("select sql from sqlite_master where name = 'gdjz'").toString(), made);
        QVERIFY(isWholeShop(w.folder() + "/ylmobile.db"));
    }

    // The indexes on the serials' keys hold the keys of the rule they were built
    // by, which the books record. Books that record another (made before the
    // record, or by a program whose rule or Unicode tables differed) get them
    // built again at the start, on the start's work thread, and then record this
    // program's; books that record this program's are left as they are.
    void serialKeyIndexesRebuiltForAnotherRule_data()
    {
        QTest::addColumn<int>("recorded");
        QTest::addColumn<bool>("rebuilt");
        QTest::addColumn<QString>("index");   // the name the stock's serial index has in the books
        const QString ours = "ix_spch_serial_key";
        QTest::newRow("made before the record") << 0 << true << ours;
        QTest::newRow("an older rule") << SerialKeyVersion() - 1000 << true << ours;
        QTest::newRow("older Unicode tables") << SerialKeyVersion() - 1 << true << ours;
        QTest::newRow("this program's") << SerialKeyVersion() << false << ours;
        QTest::newRow("an older rule, an index named by another tool")
            << SerialKeyVersion() - 1 << true << "serial \"key\"; of stock";
    }
    void serialKeyIndexesRebuiltForAnotherRule()
    {
        QFETCH(int, recorded);
        QFETCH(bool, rebuilt);
        QFETCH(QString, index);
        TestWorld w;
        const QString db = w.folder() + "/ylmobile.db";
        QCOMPARE(TestWorld::scalar("pragma user_version").toInt(), SerialKeyVersion());
        if (index != "ix_spch_serial_key") {
            TestWorld::exec("drop index ix_spch_serial_key");
            TestWorld::exec("create index \"" + QString(index).replace("\"", "\"\"") + "\" on spch (serial_key(ch))");
        }
        // A phone stocked and one sold while serial_key() kept the invisible
        // characters of a serial.
        QVERIFY(writeByOlderRule());
        TestWorld::exec("insert into spch (spmc, ch, ck) values ('Mate60', ?, '总店')", {QStringLiteral("AB\u200B1")});
        TestWorld::exec("insert into xsspinfo (xsid, spmc, ch) values ('XS1', 'Mate60', ?)", {QStringLiteral("CD\u200B2")});
        TestWorld::exec(QStringLiteral("pragma user_version = %1").arg(recorded));

        HeldMidWork work("indexes: one built");
        QCOMPARE(startIn(w.folder()), QString());
        QCOMPARE(work.reached() && work.offThisThread(), rebuilt);
        QCOMPARE(TestWorld::scalarIn(db, "pragma user_version").toInt(), rebuilt ? SerialKeyVersion() : recorded);
        // Through the indexes, as the stock and the sold serials are looked up.
        QCOMPARE(Sql::count("select count(*) from spch where serial_key(ch) = ?", {"ab1"}), rebuilt ? 1 : 0);
        QCOMPARE(Sql::count("select count(*) from xsspinfo where serial_key(ch) = ?", {"cd2"}), rebuilt ? 1 : 0);
        QCOMPARE(TestWorld::scalar("pragma integrity_check").toString() == "ok", rebuilt);
        // The next start finds the record its own and builds nothing.
        HeldMidWork again("indexes: one built");
        startIn(w.folder());
        QVERIFY(!again.reached());
    }

    // Where the room runs out while a start builds indexes (files limited in
    // size, or a disk with room for the rest of a start only), books whose
    // serial indexes another rule built are never used with them: the start is
    // refused, saying what it was doing and why, and the books are left as they
    // were. Books that only lack indexes are used without them. Either way the
    // rest of the start finds the room it had, and the next start with room
    // builds them.
    void indexesBuiltAtStartShortOfRoom_data()
    {
        QTest::addColumn<QString>("books");
        QTest::addColumn<QString>("shortOf");
        QTest::addColumn<int>("phones");
        QTest::addColumn<qint64>("room");
        QTest::addColumn<QString>("shortOfRoom");   // what the start short of room says; %1 the books' file
        const QString refused = "start: 为新版本重新建立数据库文件【%1】的串号索引时出错，数据库未作任何改动，程序不能启动。\n";
        QTest::newRow("older rule, file-size limit")
            << "older rule" << "file size" << 3000 << qint64(40000)
            << refused + "数据库文件【%1】超出了系统允许的文件大小，无法写入！\n请放宽系统对文件大小的限制后再试。\n"
                         "books: as they were, an older rule\n";
        QTest::newRow("older rule, nearly full disk")
            << "older rule" << "disk" << 10000 << qint64(96 * 1024)
            << refused + "磁盘空间已满，数据库文件【%1】无法写入！\n请清理磁盘空间后再试。\n"
                         "books: as they were, an older rule\n";
        QTest::newRow("lacking indexes, nearly full disk")
            << "lacking indexes" << "disk" << 10000 << qint64(96 * 1024)
            << "start: opened\n"
               "look-up 2 with 0 serial indexes, scan 2, check ok\n"
               "delete: 磁盘空间已满，数据库文件【%1】无法写入！\n请清理磁盘空间后再试。\n"
               "books: as they were, this rule\n";
        QTest::newRow("before the record and the indexes, nearly full disk")
            << "before the record" << "disk" << 10000 << qint64(96 * 1024)
            << "start: opened\n"
               "look-up 2 with 0 serial indexes, scan 2, check ok\n"
               "delete: 磁盘空间已满，数据库文件【%1】无法写入！\n请清理磁盘空间后再试。\n"
               "books: as they were, an older rule\n";
    }
    void indexesBuiltAtStartShortOfRoom()
    {
        QFETCH(QString, books);
        QFETCH(QString, shortOf);
        QFETCH(int, phones);
        QFETCH(qint64, room);
        QFETCH(QString, shortOfRoom);
        QTemporaryDir dir;
        const QMap<QString, QString> env{{"YL_FOLDER", dir.path()}, {"YL_BOOKS", books}, {"YL_SHORT_OF", shortOf},
                                         {"YL_PHONES", QString::number(phones)}, {"YL_ROOM", QString::number(room)}};
        ChildOutcome child;
        if (shortOf == "disk") {
            if (!ChildProcess::ownMountsAvailable())
                QSKIP("this system gives a test process no mount namespace of its own");
            child = ChildProcess::runChildOnSmallDisk("start-short-of-room", dir.path(), 8192, env);
        } else {
            child = ChildProcess::runChild("start-short-of-room", env);
        }
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        QCOMPARE(child.output, shortOfRoom.arg(QDir::toNativeSeparators(dir.path() + "/ylmobile.db")) +
                                   "start: opened\n"
                                   "look-up 2 with 2 serial indexes, scan 2, check ok\n"
                                   "deleted\n"
                                   "books sound\n");
    }

    void otherVersionIsRefused_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("version 2.0") << "update baseset set ver='2.0'";
        QTest::newRow("no settings row") << "delete from baseset";
        QTest::newRow("no settings table") << "drop table baseset";
    }
    void otherVersionIsRefused()
    {
        QFETCH(QString, statement);
        TestWorld w;
        TestWorld::exec(statement);
        QVERIFY(!DatabaseVersionIsCurrent());
    }

    void foreignFileIsNotReplaced()
    {
        QTemporaryDir dir;
        QFile f(dir.path() + "/ylmobile.db");
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is not a database, but the shop's file all the same");
        f.close();
        UseDataFolder(dir.path());
        bool opened = true;
        try {
            CreateDataModule();
        } catch (const DbError&) {
            opened = false;
        }
        if (opened) {
            QVERIFY(!DatabaseVersionIsCurrent());
            delete DM;
        }
        QFile g(dir.path() + "/ylmobile.db");
        QVERIFY(g.open(QIODevice::ReadOnly));
        QCOMPARE(g.readAll(), QByteArray("this is not a database, but the shop's file all the same"));
    }

    // A database of another program, or of another version of ours, is refused
    // before anything is written: the folder and every file in it stay byte for
    // byte and mode for mode as they were found.
    void otherDatabaseIsLeftAsFound_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("an older version of ours") << "older";
        QTest::newRow("ours, a table lacking a column") << "lacking";
        QTest::newRow("another program's database") << "other";
        QTest::newRow("another program's database, its log not written back") << "other, log";
        QTest::newRow("another program's scratch database") << "other scratch";
    }
    void otherDatabaseIsLeftAsFound()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString db = dir.filePath(kind == "other scratch" ? "temp.db" : "ylmobile.db");
        if (kind == "older" || kind == "lacking" || kind == "other scratch") {
            QCOMPARE(startIn(dir.path()), QString());
            if (kind == "older") {
                Sql::exec("update baseset set ver = '2.0'");
                Sql::exec("alter table dbinfo drop column dcck"); // a column later versions add
            }
            if (kind == "lacking")
                Sql::exec("alter table xsd drop column bz"); // the settings row still says 3.0
            delete DM;
        }
        if (kind.startsWith("other")) {
            // Made by another program, as it left it: open in a second connection
            // when the log is not written back.
            const QString made = dir.filePath("made.db");
            {
                QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "other");
                d.setDatabaseName(made);
                QVERIFY(d.open());
                QSqlQuery q(d);
                QVERIFY(q.exec(kind.endsWith("log") ? "pragma journal_mode=wal" : "pragma journal_mode=delete"));
                QVERIFY(q.exec("pragma wal_autocheckpoint=0"));
                QVERIFY(q.exec("create table baseset (ver text)"));
                QVERIFY(q.exec("insert into baseset values ('3.0')")); // a settings row, but not ours
                QVERIFY(q.exec("create table templssp (a)"));
                for (const char* suffix : {"", "-wal", "-shm"}) {
                    QFile::remove(db + suffix);
                    if (QFile::exists(made + suffix))
                        QVERIFY(QFile::copy(made + suffix, db + suffix));
                }
                d.close();
            }
            QSqlDatabase::removeDatabase("other");
            for (const char* suffix : {"", "-wal", "-shm", "-journal"})
                QFile::remove(made + suffix);
            QCOMPARE(QFile::exists(db + "-wal"), kind.endsWith("log"));
        }
        // Open to everyone, as files of another installation may be.
        for (const QString& f : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::setPermissions(dir.filePath(f), kOwnerFile | QFile::ReadGroup | QFile::ReadOther);
        QFile::setPermissions(dir.path(), kOwnerFolder | QFile::ReadOther | QFile::ExeOther);
        const QMap<QString, QString> before = snapshot(dir.path());

        QCOMPARE(startIn(dir.path()), QStringLiteral("您使用的不是当前3.0版的数据库。。。"));
        QVERIFY(!DM);
        QCOMPARE(snapshot(dir.path()), before);
        // And so at every start.
        QCOMPARE(startIn(dir.path()), QStringLiteral("您使用的不是当前3.0版的数据库。。。"));
        QCOMPARE(snapshot(dir.path()), before);
    }

    // On a disk with no room left, a first start, a save and a later start each
    // say the disk is full and name the shop's database; also where the
    // system limits the size of the program's files far above theirs.
    void fullDiskIsToldAsSuch_data()
    {
        QTest::addColumn<QString>("fileLimit");   // bytes, empty for none
        QTest::newRow("no limit on a file's size") << QString();
        QTest::newRow("files limited far above their size") << QString::number(1LL << 30);
    }
    void fullDiskIsToldAsSuch()
    {
        QFETCH(QString, fileLimit);
        if (!ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
        QTemporaryDir disk;
        QMap<QString, QString> env{{"YL_FOLDER", disk.path()}};
        if (!fileLimit.isEmpty())
            env.insert("YL_FILE_LIMIT", fileLimit);
        const ChildOutcome child = ChildProcess::runChildOnSmallDisk("full-disk", disk.path(), 4096, env);
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QString f = QDir::toNativeSeparators(disk.path());
        auto full = [&](const QString& folder) {
            return "磁盘空间已满，数据库文件【" + f + "/" + folder + "/ylmobile.db】无法写入！\n请清理磁盘空间后再试。\n";
        };
        QCOMPARE(child.output, full("first") + full("shop") + full("shop"));
    }

    // A write that fails with EFBIG is told as the system's limit on the size
    // of a file only where that limit is set and the write was to end past it;
    // otherwise (no limit, or a write below it) the disk that holds the file
    // caps the size of a file, as a FAT32 stick does at 4 GB: told as such,
    // naming its folder. Each failure is told by its own write, the same
    // however often it is told.
    void aFileTooBigIsToldByItsCause_data()
    {
        QTest::addColumn<QString>("limit");      // bytes, or "none"
        QTest::addColumn<QString>("kind");       // of the file written: "file" or "database"
        QTest::addColumn<QStringList>("failures");
        QTest::addColumn<QStringList>("told");   // "limit" or "disk"
        QTest::newRow("no limit, a file at the disk's cap") << "none" << "file" << QStringList{"at the disk's cap"}
                                                            << QStringList{"disk"};
        QTest::newRow("no limit, a database at the disk's cap")
            << "none" << "database" << QStringList{"at the disk's cap"} << QStringList{"disk"};
        QTest::newRow("a limit far above, a file at the disk's cap")
            << QString::number(1LL << 30) << "file" << QStringList{"at the disk's cap"} << QStringList{"disk"};
        QTest::newRow("a file past the limit, told twice")
            << "8192" << "file" << QStringList{"past the limit", "told again"} << QStringList{"limit", "limit"};
        QTest::newRow("a database past the limit, told twice")
            << "8192" << "database" << QStringList{"past the limit", "told again"} << QStringList{"limit", "limit"};
        QTest::newRow("past the limit, then at the disk's cap, then past the limit")
            << QString::number(1 << 20) << "file" << QStringList{"past the limit", "at the disk's cap", "past the limit"}
            << QStringList{"limit", "disk", "limit"};
        QTest::newRow("a database past the limit, then at the disk's cap, told twice")
            << QString::number(1 << 20) << "database" << QStringList{"past the limit", "at the disk's cap", "told again"}
            << QStringList{"limit", "disk", "disk"};
    }
    void aFileTooBigIsToldByItsCause()
    {
        QFETCH(QString, limit);
        QFETCH(QString, kind);
        QFETCH(QStringList, failures);
        QFETCH(QStringList, told);
        QTemporaryDir dir;
        const ChildOutcome child = ChildProcess::runChild(
            "a file too big",
            {{"YL_FOLDER", dir.path()}, {"YL_LIMIT", limit}, {"YL_KIND", kind}, {"YL_FAILURES", failures.join(u',')}});
        if (child.exitCode == 3)
            QSKIP("this system does not let a test lift the limit on a file's size");
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QString file = "【" + QDir::toNativeSeparators(dir.path() + "/Mo_20260120.db") + "】";
        const QString named = kind == "database" ? "数据库文件" + file : "文件" + file;
        const QString detail = kind == "database" ? "详细信息：disk I/O error Unable to copy the database"
                                                  : "详细信息：File too large";
        QString expected;
        for (const QString& cause : told)
            expected += named +
                        (cause == "limit"
                             ? "超出了系统允许的文件大小，无法写入！\n请放宽系统对文件大小的限制后再试。\n"
                             : "超出了文件夹【" + QDir::toNativeSeparators(dir.path()) +
                                   "】所在磁盘允许的单个文件大小，无法写入！\n请改用允许存放更大文件的磁盘（例如 exFAT 或 "
                                   "NTFS 格式的U盘；FAT32 格式的磁盘上单个文件不能超过 4GB）后再试。\n") +
                        detail + "\n";
        QCOMPARE(child.output, expected);
    }

    void transactionFrame()
    {
        TestWorld w;
        // A failing statement rolls back what ran before it and shows the error.
        const bool ok = DM->RunTransaction([] {
            Sql::exec("insert into ys (ys) values ('红')");
            Sql::exec("insert into ys (ys) values ('红')");
        });
        QVERIFY(!ok);
        QCOMPARE(TestWorld::count("ys"), 0);
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.shown.last().flags & 0xF0, 16);
        QVERIFY(DM->RunTransaction([] { Sql::exec("insert into ys (ys) values ('蓝')"); }));
        QCOMPARE(TestWorld::count("ys"), 1);
    }

    // A first start stopped at any moment (a kill, a power cut) never leaves a
    // half-made database under the shop's name, nor a folder the next start refuses.
    void firstStartCutShortAtAnyMoment_data()
    {
        QTest::addColumn<QString>("point");
        QTest::addColumn<int>("occurrence");
        QTemporaryDir dir;
        QList<QPair<QString, int>> points;
        StopPoint::setHandler([&](const char* name) {
            int n = 1;
            for (const auto& p : points)
                n += p.first == name;
            points.append({QString::fromLatin1(name), n});
        });
        const QString refused = startIn(dir.path());
        StopPoint::setHandler(nullptr);
        delete DM;
        QVERIFY(refused.isEmpty());
        QVERIFY(points.size() >= 10); // both databases pass every point
        for (const auto& [point, n] : points)
            QTest::addRow("%s #%d", qPrintable(point), n) << point << n;
    }
    void firstStartCutShortAtAnyMoment()
    {
        QFETCH(QString, point);
        QFETCH(int, occurrence);
        QTemporaryDir dir;
        const ChildOutcome child = ChildProcess::runChild(
            "first-start", {{"YLMOBILE_HOME", dir.path()}, {"YL_STOP_AT", point}, {"YL_STOP_COUNT", QString::number(occurrence)}});
        QVERIFY2(child.killed, qPrintable(child.errors));

        const QString db = dir.filePath("ylmobile.db");
        if (QFile::exists(db))
            QVERIFY(isWholeShop(db));
        if (QFile::exists(dir.filePath("ylmobile.ini")))
            QVERIFY(QFile::exists(db)); // the folder counts as used only with its books in place

        // The next start goes on from there.
        QCOMPARE(startIn(dir.path()), QString());
        QVERIFY(DatabaseVersionIsCurrent());
        delete DM;
        QVERIFY(isWholeShop(db));
        QCOMPARE(QDir(dir.path()).entryList({"*.new*"}, QDir::Files), QStringList());
        QVERIFY(QFile::exists(dir.filePath("ylmobile.ini")));
    }

    // Only a folder that never held the books gets new ones; a file without any
    // table counts as never made.
    void missingOrEmptyBooks_data()
    {
        QTest::addColumn<QString>("file");   // what stands as ylmobile.db: missing, empty, no tables
        QTest::addColumn<bool>("used");      // the folder held complete books before
        QTest::addColumn<QString>("firstLine");
        QTest::newRow("missing, folder used") << "missing" << true << "找不到数据库文件【%1】！";
        QTest::newRow("empty file, folder used") << "empty" << true << "数据库文件【%1】中没有任何数据表！";
        QTest::newRow("no tables, folder used") << "no tables" << true << "数据库文件【%1】中没有任何数据表！";
        QTest::newRow("empty file, new folder") << "empty" << false << "";
        QTest::newRow("no tables, new folder") << "no tables" << false << "";
    }
    void missingOrEmptyBooks()
    {
        QFETCH(QString, file);
        QFETCH(bool, used);
        QFETCH(QString, firstLine);
        TestWorld w;
        QTemporaryDir dir;
        const QString db = dir.filePath("ylmobile.db");
        if (used) {
            QCOMPARE(startIn(dir.path()), QString());
            delete DM;
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(db + suffix);
        }
        if (file == "empty") {
            QFile f(db);
            QVERIFY(f.open(QIODevice::WriteOnly));
        } else if (file == "no tables") {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "make");
            d.setDatabaseName(db);
            QVERIFY(d.open());
            QVERIFY(QSqlQuery(d).exec("create table t (a)"));
            QVERIFY(QSqlQuery(d).exec("drop table t"));
            d.close();
        }
        QSqlDatabase::removeDatabase("make");
        const qint64 size = QFileInfo(db).size();

        const QString message = startIn(dir.path());
        if (firstLine.isEmpty()) {
            QCOMPARE(message, QString());
            QVERIFY(DatabaseVersionIsCurrent());
            delete DM;
            QVERIFY(isWholeShop(db));
            return;
        }
        const QString folder = QDir::toNativeSeparators(dir.path());
        QCOMPARE(message, firstLine.arg(QDir::toNativeSeparators(db)) + "\n数据文件夹【" + folder +
                              "】以前已经存放过本系统的数据，程序不会在这里新建空白的数据库。\n"
                              "请把原来的数据库文件放回该文件夹（也可以把 backup 文件夹中的备份 Mo_日期.db 复制为 "
                              "ylmobile.db），然后重新启动程序。");
        QVERIFY(!DM);
        // Refused and left as found.
        QCOMPARE(QFile::exists(db), file != "missing");
        QCOMPARE(QFileInfo(db).size(), size);
    }

    // Books kept as a link that names nothing (its file gone, the disk it is
    // on not there, links that go round in a loop) are refused, naming the
    // link: no new books take its place, not even at a first start.
    void booksLinkNamingNothingIsRefused_data()
    {
        QTest::addColumn<QString>("link");   // dangling or looping
        QTest::addColumn<bool>("used");      // the folder held complete books before
        QTest::newRow("dangling, new folder") << "dangling" << false;
        QTest::newRow("looping, new folder") << "looping" << false;
        QTest::newRow("dangling, folder used") << "dangling" << true;
    }
    void booksLinkNamingNothingIsRefused()
    {
        QFETCH(QString, link);
        QFETCH(bool, used);
        TestWorld w;
        QTemporaryDir dir;
        const QString db = dir.filePath("ylmobile.db");
        if (used) {
            QCOMPARE(startIn(dir.path()), QString());
            delete DM;
            for (const char* suffix : {"", "-wal", "-shm"})
                QFile::remove(db + suffix);
        }
        const QString target = link == "dangling" ? dir.filePath("other disk/books.db") : dir.filePath("loop.db");
        QVERIFY(QFile::link(target, db));
        if (link == "looping")
            QVERIFY(QFile::link(db, target));
        const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);

        QCOMPARE(startIn(dir.path()),
                 "数据库文件【" + QDir::toNativeSeparators(db) + "】是一个链接，找不到它所指向的文件【" +
                     QDir::toNativeSeparators(target) +
                     "】！\n程序不会用新建的空白数据库替换这个链接。请检查它所指向的文件（以及该文件所在的磁盘）"
                     "是否还在，然后重新启动程序。");
        QVERIFY(!DM);
        QCOMPARE(QFileInfo(db).symLinkTarget(), target);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System), before);
    }

    // Books kept as a link to a file in another folder have their log beside
    // that file, where SQLite keeps it: a start after a crash reads the books
    // with it, and makes it private with them.
    void booksLinkedElsewhereAreReadWithTheirLog()
    {
        TestWorld w;
        const QString home = w.folder() + "/shop", books = w.folder() + "/other disk/books.db";
        QCOMPARE(startIn(home), QString());
        delete DM;
        QVERIFY(QDir().mkpath(QFileInfo(books).path()));
        QVERIFY(QFile::rename(home + "/ylmobile.db", books));
        QVERIFY(QFile::link(books, home + "/ylmobile.db"));
        // The file itself holds another version's settings row, the log of a
        // program killed after it wrote this version's.
        {
            QSqlDatabase d = QSqlDatabase::addDatabase("QSQLITE", "killed");
            d.setDatabaseName(books);
            QVERIFY(d.open());
            QSqlQuery q(d);
            QVERIFY(q.exec("update baseset set ver = '2.0'"));
            QVERIFY(q.exec("pragma wal_checkpoint(truncate)"));
            QVERIFY(q.exec("pragma wal_autocheckpoint = 0"));
            QVERIFY(q.exec("update baseset set ver = '3.0'"));
            for (const char* suffix : {"", "-wal", "-shm"})
                QVERIFY(QFile::copy(books + suffix, books + suffix + ".left"));
            q.finish();
            d.close();
        }
        QSqlDatabase::removeDatabase("killed");
        for (const char* suffix : {"", "-wal", "-shm"}) {
            QFile::remove(books + suffix);
            QVERIFY(QFile::rename(books + suffix + ".left", books + suffix));
            QFile::setPermissions(books + suffix, kOwnerFile | QFile::ReadGroup | QFile::ReadOther);
        }
        QVERIFY(QFileInfo(books + "-wal").size() > 0);

        QCOMPARE(startIn(home), QString());
        QVERIFY(DatabaseVersionIsCurrent());
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY2(modeOf(books + suffix) == kOwnerFile, suffix);
    }

    void filesAreOwnerOnlyAtEveryStart()
    {
        TestWorld w;
        QTemporaryDir dir;
        const QString home = dir.filePath("shop");   // made by the program
        QCOMPARE(startIn(home), QString());
        QDir(home).mkdir("backup");
        const QStringList files{"ylmobile.db", "ylmobile.db-wal", "ylmobile.db-shm", "temp.db", "ylmobile.ini"};
        auto check = [&] {
            QCOMPARE(modeOf(home), kOwnerFolder);
            QCOMPARE(modeOf(home + "/backup"), kOwnerFolder);
            for (const QString& f : files + QStringList{"backup/Mo_20260119.db"})
                if (QFile::exists(home + "/" + f))
                    QVERIFY2(modeOf(home + "/" + f) == kOwnerFile, qPrintable(f));
        };
        QCOMPARE(modeOf(home), kOwnerFolder);
        for (const QString& f : files)
            QVERIFY2(!QFile::exists(home + "/" + f) || modeOf(home + "/" + f) == kOwnerFile, qPrintable(f));

        // Files of an earlier installation, readable by everyone, while the books are open.
        const QFile::Permissions open = kOwnerFile | QFile::ReadGroup | QFile::ReadOther;
        for (const QString& f : files)
            QFile::setPermissions(home + "/" + f, open);
        QFile backup(home + "/backup/Mo_20260119.db");
        QVERIFY(backup.open(QIODevice::WriteOnly));
        backup.close();
        QFile::setPermissions(backup.fileName(), open);
        const QFile::Permissions openFolder = kOwnerFolder | QFile::ReadOther | QFile::ExeOther;
        QFile::setPermissions(home, openFolder);
        QFile::setPermissions(home + "/backup", openFolder);
        QCOMPARE(startIn(home), QString());
        check();
    }

    // A database that cannot be used is told in the shop's words, with the file
    // and the driver's text as a detail line.
    void unusableFilesAreNamed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("damaged scratch database") << "damaged";
        QTest::newRow("disk full") << "full";
        QTest::newRow("data folder cannot be made") << "no folder";
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("books linked into a read-only folder") << "read-only, linked";
        QTest::newRow("a folder where the books are built") << "in the way";
    }
    void unusableFilesAreNamed()
    {
        QFETCH(QString, kind);
        TestWorld w;
        const QString folder = QDir::toNativeSeparators(w.folder());
        if (kind == "damaged") {
            delete DM;
            QFile f(w.folder() + "/temp.db");
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray("scratch lines, but damaged\n").repeated(300));
            f.close();
            QCOMPARE(startIn(w.folder()), "数据库文件【" + folder + "/temp.db】已损坏，或者不是本系统的数据库文件！\n"
                                          "详细信息：file is not a database " +
                                          QCoreApplication::translate("QSQLiteResult", "Unable to execute statement"));
        } else if (kind == "full") {
            const int pages = TestWorld::scalar("pragma page_count").toInt();
            TestWorld::exec(QStringLiteral("pragma max_page_count=%1").arg(pages + 2));
            const QString expected = "磁盘空间已满，数据库文件【" + folder + "/ylmobile.db】无法写入！\n"
                                     "请清理磁盘空间后再试。\n详细信息：database or disk is full " +
                                     QCoreApplication::translate("QSQLiteResult", "Unable to fetch row");
            const QString bulky(20000, u'x');
            try {
                TestWorld::exec("insert into ys (ys) values (?)", {bulky});
                QFAIL("the insert should not fit");
            } catch (const DbError& e) {
                QCOMPARE(e.message(), expected);
            }
            // A save: the same words, and nothing kept.
            QVERIFY(!DM->RunTransaction([&] { Sql::exec("insert into ys (ys) values (?)", {bulky}); }));
            QCOMPARE(w.messages.lastText(), expected);
            QCOMPARE(TestWorld::count("ys"), 0);
        } else if (kind == "in the way") {
            const QString home = w.folder() + "/new shop";
            QVERIFY(QDir().mkpath(home + "/ylmobile.db.new"));
            QCOMPARE(startIn(home), "无法写入文件【" + folder + "/new shop/ylmobile.db.new】，因为那里已有一个同名的文件夹！\n"
                                    "请将它移走或改名后再试。");
            QVERIFY(QFileInfo(home + "/ylmobile.db.new").isDir());
            QVERIFY(!QFile::exists(home + "/ylmobile.db"));
        } else if (kind == "no folder") {
            QFile blocker(w.folder() + "/plain file");
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
            QCOMPARE(startIn(w.folder() + "/plain file/shop"),
                     "无法创建数据文件夹【" + folder + "/plain file/shop】！\n请检查它的上级文件夹是否存在、是否允许写入。");
        } else {
            // Root writes through permissions, so the folder is a read-only mount in a child of its own.
            if (!ChildProcess::ownMountsAvailable())
                QSKIP("this system gives a test process no mount namespace of its own");
            // Linked, the folder that is read-only is the one of the file the link names.
            QTemporaryDir dir;
            QMap<QString, QString> env{{"YL_FOLDER", dir.path()}};
            if (kind.endsWith("linked"))
                env.insert("YL_HOME", w.folder() + "/shop");
            QVERIFY(QDir().mkpath(env.value("YL_HOME", dir.path())));
            const ChildOutcome child = ChildProcess::runChildOnSmallDisk("read-only-start", dir.path(), 4096, env);
            QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
            const QString f = QDir::toNativeSeparators(dir.path());
            QCOMPARE(child.output, "无法打开数据库文件【" + QDir::toNativeSeparators(env.value("YL_HOME", dir.path())) +
                                       "/ylmobile.db】！\n请检查文件夹【" + f +
                                       "】是否存在，以及是否允许写入（只读的文件夹不能存放数据库）。\n"
                                       "详细信息：unable to open database file Unable to execute statement");
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestDatabase tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_database.moc"
