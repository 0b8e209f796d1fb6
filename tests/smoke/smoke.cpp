// Starts the real program under a virtual display with a window manager
// (Openbox, as on a small Linux desktop) and a fresh data folder, logs the
// administrator in by typing at the login window (xdotool), checks that the
// main window comes up, that messages open over the window they belong to,
// then leaves through 系统管理 › 退出系统 and answers the exit question: the
// program must end with code 0.
#include "../support/ChildProcess.h"
#include <QtTest>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <sys/resource.h>

// How many programs the menu test's functions are shared among (the build
// says; tests/CMakeLists.txt).
#ifndef YL_SMOKE_MENU_GROUPS
#define YL_SMOKE_MENU_GROUPS 1
#endif

namespace {
// Runs xdotool and returns what it printed (window ids, one a line).
QString xdo(const QStringList& args)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("LC_ALL", "C.UTF-8"); // window names are matched as UTF-8
    p.setProcessEnvironment(env);
    p.start("xdotool", args);
    if (!p.waitForFinished(15000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The first visible window whose name matches, polling until the deadline.
QString waitForWindow(const QString& namePattern, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const QString out = xdo({"search", "--onlyvisible", "--name", namePattern});
        if (!out.isEmpty())
            return out.split('\n').first().trimmed();
        QTest::qWait(250);
    }
    return {};
}

void focus(const QString& window)
{
    xdo({"windowfocus", "--sync", window});
    QTest::qWait(300);
}

// Every visible window that has a name, as id -> name (menus have none).
QMap<QString, QString> namedWindows()
{
    QMap<QString, QString> out;
    const QString ids = xdo({"search", "--onlyvisible", "--name", "."});
    for (const QString& id : ids.split('\n', Qt::SkipEmptyParts)) {
        const QString name = xdo({"getwindowname", id.trimmed()});
        if (!name.isEmpty())
            out.insert(id.trimmed(), name);
    }
    return out;
}

// The first named window that is not among `known`, polling until the deadline.
QPair<QString, QString> waitForNewWindow(const QMap<QString, QString>& known, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        const auto now = namedWindows();
        for (auto it = now.cbegin(); it != now.cend(); ++it)
            if (!known.contains(it.key()))
                return {it.key(), it.value()};
        QTest::qWait(250);
    }
    return {};
}

// Where a window lies on the screen.
QRect geometryOf(const QString& window)
{
    QMap<QString, int> v;
    for (const QString& line : xdo({"getwindowgeometry", "--shell", window}).split('\n'))
        v.insert(line.section('=', 0, 0).trimmed(), line.section('=', 1).toInt());
    return QRect(v.value("X"), v.value("Y"), v.value("WIDTH"), v.value("HEIGHT"));
}

// A message is centred on its window (a few pixels either way for the
// desktop's frame), or on as much of it as the screen shows.
QString offCentre(const QString& what, const QRect& message, const QRect& owner)
{
    const QPoint d = message.center() - owner.center();
    if (std::abs(d.x()) <= 30 && std::abs(d.y()) <= 30 && !message.isEmpty())
        return {};
    return QStringLiteral("%1 opens at %2,%3 %4x%5, its window at %6,%7 %8x%9")
        .arg(what).arg(message.x()).arg(message.y()).arg(message.width()).arg(message.height())
        .arg(owner.x()).arg(owner.y()).arg(owner.width()).arg(owner.height());
}

bool waitUntilGone(const QString& window, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!deadline.hasExpired()) {
        if (!namedWindows().contains(window))
            return true;
        QTest::qWait(250);
    }
    return false;
}

// A runtime folder of the test's own for the copies it starts: their lock
// files, also those of a copy the test kills, go with the test.
QString runtimeFolder()
{
    static const QTemporaryDir folder;
    return folder.path();
}

// The program's environment on the data folder home: on the display, with the
// administrator's first password set.
QProcessEnvironment programEnvironment(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("YLMOBILE_HOME", home);
    env.insert("XDG_RUNTIME_DIR", runtimeFolder());
    env.insert("YLMOBILE_ADMIN_PASSWORD", "Smoke-9x");
    env.remove("QT_QPA_PLATFORM");
    return env;
}

// Has the process p starts end with the test, however the test ends, with a
// file-size limit of limit bytes where one is given.
void goesWithTheTest(QProcess& p, rlim_t limit = RLIM_INFINITY)
{
    ChildProcess::endsWithTheTest(p, [limit] {
        if (limit != RLIM_INFINITY) {
            const rlimit l{limit, limit};
            ::setrlimit(RLIMIT_FSIZE, &l);
        }
    });
}

// Starts the program in env; whether it started.
bool startProgram(QProcess& p, const QProcessEnvironment& env, rlim_t limit = RLIM_INFINITY)
{
    goesWithTheTest(p, limit);
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(qEnvironmentVariable("YLMOBILE_TEST_BIN"), {});
    return p.waitForStarted();
}

// Ends the program where a test leaves it running.
auto endsWithTheTest(QProcess& p)
{
    return qScopeGuard([&p] {
        if (p.state() != QProcess::NotRunning) {
            p.kill();
            p.waitForFinished(10000);
        }
    });
}

// Starts the program on a fresh data folder and logs the administrator in;
// returns the main window's id.
QString startAndLogIn(QProcess& p, const QString& home)
{
    if (!startProgram(p, programEnvironment(home)))
        return {};
    const QString login = waitForWindow("^操作员登陆", 60000);
    if (login.isEmpty())
        return {};
    focus(login);
    xdo({"type", "--delay", "40", "Smoke-9x"});
    xdo({"key", "Return"});
    return waitForWindow("^砚澜手机销售管理系统", 60000);
}

// One function of the menu: the keys that open it from the main window
// (menu accelerators), and what the window wants to be closed.
struct MenuFunction {
    const char* label;
    QStringList keys;
    enum Close { Escape, Password, Answer, Confirm } close = Escape;
};
}

class Smoke : public QObject {
    Q_OBJECT
    QProcess windowManager;

private slots:
    // The shop's computers run a desktop: a window manager places windows,
    // draws their frames and gives the focus.
    void initTestCase()
    {
        const QString openbox = QStandardPaths::findExecutable("openbox");
        QVERIFY2(!openbox.isEmpty(), "openbox is missing (scripts/setup.sh installs it)");
        windowManager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        windowManager.setStandardOutputFile(QProcess::nullDevice());
        goesWithTheTest(windowManager);
        windowManager.start(openbox, {"--sm-disable"});
        QVERIFY(windowManager.waitForStarted());
        QTest::qWait(1500);
        QCOMPARE(windowManager.state(), QProcess::Running);
    }
    void cleanupTestCase()
    {
        windowManager.terminate();
        if (!windowManager.waitForFinished(5000))
            windowManager.kill();
    }

    // A wrong password, a save refused in an entry dialog, the exit question:
    // each message opens centred on the window it answers.
    void messagesOpenOverTheirWindow()
    {
        QTemporaryDir dir;
        QProcess p;
        QVERIFY(startProgram(p, programEnvironment(dir.path())));
        auto cleanup = endsWithTheTest(p);
        QStringList faults;

        const QString login = waitForWindow("^操作员登陆", 60000);
        QVERIFY2(!login.isEmpty(), "the login window did not appear");
        focus(login);
        auto known = namedWindows();
        xdo({"type", "--delay", "40", "wrong"});
        xdo({"key", "Return"});
        const auto wrong = waitForNewWindow(known, 10000);
        QVERIFY2(!wrong.first.isEmpty(), "no message for a wrong password");
        faults << offCentre("the wrong password's message", geometryOf(wrong.first), geometryOf(login));
        focus(wrong.first);
        xdo({"key", "Return"});
        QVERIFY(waitUntilGone(wrong.first, 10000));

        focus(login);
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "40", "Smoke-9x"});
        xdo({"key", "Return"});
        const QString main = waitForWindow("^砚澜手机销售管理系统", 60000);
        QVERIFY2(!main.isEmpty(), "the main window did not appear after the login");

        // 基础设置 › 仓库设置, 新增, 保存 with no name.
        const auto atRest = namedWindows();
        QPair<QString, QString> list;
        for (int attempt = 0; attempt < 2 && list.first.isEmpty(); ++attempt) {
            focus(main);
            xdo({"key", "alt+b"});
            QTest::qWait(300);
            xdo({"key", "c"});
            list = waitForNewWindow(atRest, 8000);
        }
        QVERIFY2(!list.first.isEmpty(), "the warehouse list did not open");
        focus(list.first);
        known = namedWindows();
        xdo({"key", "alt+n"});
        const auto add = waitForNewWindow(known, 10000);
        QVERIFY2(!add.first.isEmpty(), "the warehouse entry dialog did not open");
        faults << offCentre("the warehouse entry dialog", geometryOf(add.first), geometryOf(list.first));
        focus(add.first);
        known = namedWindows();
        xdo({"key", "alt+s"});
        const auto refused = waitForNewWindow(known, 10000);
        QVERIFY2(!refused.first.isEmpty(), "no message for a warehouse without a name");
        faults << offCentre("the message of the warehouse entry dialog", geometryOf(refused.first), geometryOf(add.first));
        focus(refused.first);
        xdo({"key", "Return"});
        QVERIFY(waitUntilGone(refused.first, 10000));
        focus(add.first);
        xdo({"key", "Escape"});
        QVERIFY(waitUntilGone(add.first, 10000));
        focus(list.first);
        xdo({"key", "Escape"});
        QVERIFY(waitUntilGone(list.first, 10000));

        QString question;
        for (int attempt = 0; attempt < 3 && question.isEmpty(); ++attempt) {
            focus(main);
            xdo({"key", "alt+s"});
            QTest::qWait(500);
            xdo({"key", "x"});
            question = waitForWindow("^提示", 10000);
        }
        QVERIFY2(!question.isEmpty(), "the exit question did not appear");
        faults << offCentre("the exit question", geometryOf(question), geometryOf(main));
        focus(question);
        xdo({"key", "Return"});
        QVERIFY2(p.waitForFinished(60000), "the program did not end after the exit question");
        faults.removeAll(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every function of the menu, opened once through its menu item as the
    // administrator and closed again; the program keeps running throughout.
    // The functions are taken in YL_SMOKE_MENU_GROUPS groups in their order
    // ("menus-1", …), each on a program of its own, so that ctest runs them
    // side by side (tests/CMakeLists.txt says how many).
    void opensEveryFunction_data()
    {
        QTest::addColumn<int>("group");
        for (int g = 0; g < YL_SMOKE_MENU_GROUPS; ++g)
            QTest::newRow(qPrintable(QStringLiteral("menus-%1").arg(g + 1))) << g;
    }
    void opensEveryFunction()
    {
        QFETCH(int, group);
        using F = MenuFunction;
        const QList<MenuFunction> everyFunction = {
            {"暂时离开", {"alt+s", "l"}, F::Password},
            {"重新登陆", {"alt+s", "r"}, F::Password},
            {"修改口令", {"alt+s", "p"}},
            {"添加或删除操作员", {"alt+s", "m", "Return"}},
            {"设置操作员权限", {"alt+s", "m", "Down", "Return"}},
            {"公司信息修改", {"alt+s", "e"}},
            {"打印信息设置", {"alt+s", "f"}},
            {"采购入库", {"alt+i", "a"}},
            {"采购入库单管理", {"alt+i", "b"}},
            {"采购退货", {"alt+i", "t"}},
            {"采购退货单管理", {"alt+i", "r"}},
            {"销售出库", {"alt+l", "c"}},
            {"POS 销售", {"alt+l", "p"}, F::Confirm},
            {"销售出库单管理", {"alt+l", "s"}},
            {"销售退货", {"alt+l", "t"}},
            {"销售退货单管理", {"alt+l", "r"}},
            {"商品资料管理", {"alt+k", "z"}},
            {"库存调拨", {"alt+k", "d"}},
            {"库存调拨单管理", {"alt+k", "e"}},
            {"库存盘点", {"alt+k", "p"}},
            {"库存盘点单管理", {"alt+k", "q"}},
            {"商品库存统计", {"alt+k", "t"}},
            {"库存警戒商品", {"alt+k", "j"}},
            {"手机串号分布", {"alt+k", "c"}},
            {"供货商价保", {"alt+f", "b"}},
            {"供货商返利", {"alt+f", "l"}},
            {"供货商价保返利综合查询", {"alt+f", "z"}},
            {"客户价保", {"alt+f", "j"}},
            {"客户返利", {"alt+f", "f"}},
            {"客户价保返利综合查询", {"alt+f", "y"}},
            {"员工工资及奖惩信息", {"alt+c", "g"}},
            {"员工销售业绩及提成", {"alt+c", "y"}},
            {"供货商应付款", {"alt+c", "f"}},
            {"供货商应退款", {"alt+c", "t"}},
            {"客户应收款", {"alt+c", "s"}},
            {"客户应付款", {"alt+c", "k"}},
            {"故障类型设置", {"alt+w", "x"}},
            {"维修受理与结算", {"alt+w", "s"}},
            {"维修收费查询", {"alt+w", "c"}},
            {"供货商设置", {"alt+b", "h"}},
            {"客户设置", {"alt+b", "k"}},
            {"员工设置", {"alt+b", "m"}},
            {"仓库设置", {"alt+b", "c"}},
            {"颜色设置", {"alt+b", "y"}},
            {"计量单位设置", {"alt+b", "j"}},
            {"商品资料管理（基本设置）", {"alt+b", "s"}},
            {"维修故障类型", {"alt+b", "x"}},
            {"供货商供货情况及帐务查询", {"alt+t", "g"}},
            {"商品采购情况查询", {"alt+t", "q"}},
            {"员工经手采购情况查询", {"alt+t", "y"}},
            {"商品进销存综合查询", {"alt+t", "z"}},
            {"客户销售情况及帐务查询", {"alt+t", "k"}},
            {"商品销售情况查询", {"alt+t", "x"}},
            {"员工经手销售情况查询", {"alt+t", "s"}},
            {"手机串号综合查询", {"alt+t", "h"}},
            {"商品销售排行榜", {"alt+t", "a"}},
            {"客户销售排行榜", {"alt+t", "b"}},
            {"营业员销售排行榜", {"alt+t", "c"}},
            {"数据备份", {"alt+d", "b"}},
            {"数据恢复", {"alt+d", "r"}},
            {"数据压缩", {"alt+d", "y"}, F::Answer},
            {"数据初始化", {"alt+d", "c"}},
            {"使用说明", {"F1"}, F::Answer},
            // 系统导航 is a page inside the main window, open from the start.
            {"万年历", {"alt+h", "w"}},
            {"关于", {"alt+h", "a"}},
        };
        // The group's share of the functions, in their order.
        const qsizetype n = everyFunction.size();
        const QList<MenuFunction> functions =
            everyFunction.mid(n * group / YL_SMOKE_MENU_GROUPS,
                              n * (group + 1) / YL_SMOKE_MENU_GROUPS - n * group / YL_SMOKE_MENU_GROUPS);

        QTemporaryDir dir;
        QProcess p;
        auto cleanup = endsWithTheTest(p);
        const QString main = startAndLogIn(p, dir.path());
        QVERIFY2(!main.isEmpty(), "the main window did not appear after the login");
        const auto atRest = namedWindows();

        QStringList failed;
        for (const MenuFunction& f : functions) {
            // The menus open from the main window only.
            QString window;
            QString name;
            for (int attempt = 0; attempt < 2 && window.isEmpty(); ++attempt) {
                focus(main);
                for (const QString& key : f.keys) {
                    xdo({"key", key});
                    QTest::qWait(300);
                }
                const auto opened = waitForNewWindow(atRest, 8000);
                window = opened.first;
                name = opened.second;
            }
            if (window.isEmpty()) {
                failed << QString::fromUtf8(f.label) + "：没有打开窗口";
                continue;
            }
            qInfo().noquote() << f.label << "->" << name;
            focus(window);
            switch (f.close) {
            case MenuFunction::Password:
                xdo({"type", "--delay", "40", "Smoke-9x"});
                xdo({"key", "Return"});
                break;
            case MenuFunction::Answer:
            case MenuFunction::Escape:
                xdo({"key", "Escape"});
                break;
            case MenuFunction::Confirm: {
                // Esc asks "确实要退出吗？"; Enter answers with its default, Yes.
                xdo({"key", "Escape"});
                auto known = atRest;
                known.insert(window, name);
                const auto question = waitForNewWindow(known, 10000);
                if (!question.first.isEmpty()) {
                    focus(question.first);
                    xdo({"key", "Return"});
                }
                break;
            }
            }
            if (!waitUntilGone(window, 10000)) {
                failed << QString::fromUtf8(f.label) + "（" + name + "）：没有关闭";
                // Leave nothing open for the next function.
                for (int i = 0; i < 5 && namedWindows().size() > atRest.size(); ++i) {
                    const auto extra = waitForNewWindow(atRest, 500);
                    if (extra.first.isEmpty())
                        break;
                    focus(extra.first);
                    xdo({"key", "Escape"});
                    QTest::qWait(500);
                }
            }
            QVERIFY2(p.state() == QProcess::Running,
                     qPrintable(QString::fromUtf8(f.label) + " ended the program"));
            // Whatever the function left open (a question after closing) is a fault too.
            const auto left = waitForNewWindow(atRest, 300);
            if (!left.first.isEmpty())
                failed << QString::fromUtf8(f.label) + "：关闭后仍有窗口（" + left.second + "）";
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join('\n')));
    }

    // A database of an older version is refused with a reminder, the program
    // ends, and the data folder is left exactly as it was.
    void refusesAnOlderDatabase()
    {
        QTemporaryDir dir;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "older");
            db.setDatabaseName(dir.filePath("ylmobile.db"));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec("create table baseset (ver text)"));
            QVERIFY(q.exec("insert into baseset values ('2.0')"));
            db.close();
        }
        QSqlDatabase::removeDatabase("older");
        auto folder = [&] {
            QStringList out;
            for (const QFileInfo& f : QDir(dir.path()).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden |
                                                                      QDir::NoDotAndDotDot)) {
                QFile file(f.filePath());
                if (f.isFile())
                    file.open(QIODevice::ReadOnly);
                out << f.fileName() + ' ' + QString::number(int(f.permissions()), 16) + ' ' +
                           QCryptographicHash::hash(f.isFile() ? file.readAll() : QByteArray(),
                                                    QCryptographicHash::Sha1).toHex();
            }
            return out;
        };
        const QStringList before = folder();

        QProcess p;
        QVERIFY(startProgram(p, programEnvironment(dir.path())));
        auto cleanup = endsWithTheTest(p);
        const QString reminder = waitForWindow("^提醒$", 60000);
        QVERIFY2(!reminder.isEmpty(), "the version reminder did not appear");
        QVERIFY(waitForWindow("^操作员登陆", 200).isEmpty());
        focus(reminder);
        xdo({"key", "Return"});
        QVERIFY2(p.waitForFinished(60000), "the program did not end after the reminder");
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(folder(), before);
    }

    // A start that cannot go on (no folder for the program's lock, files
    // limited in size, a data folder named by a part of a path) tells why in
    // a message and ends with a code that says it failed: a write past the
    // limit does not end it without a word, a part of a path does not make
    // empty books in the folder the program is started from.
    void aStartThatCannotGoOnSaysWhy_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("the temporary folder missing") << "temporary folder";
        QTest::newRow("files limited in size") << "file size";
        QTest::newRow("a part of a path") << "shopdata";
        QTest::newRow("a ~ no shell expanded") << "~/shop";
    }
    void aStartThatCannotGoOnSaysWhy()
    {
        QFETCH(QString, cause);
        QTemporaryDir dir;
        QProcess p;
        QProcessEnvironment env = programEnvironment(dir.filePath("shop"));
        rlim_t limit = RLIM_INFINITY;
        if (cause == "temporary folder") {
            env.insert("TMPDIR", dir.filePath("missing"));
            // Qt makes its runtime folder in the temporary one, else at the
            // root. One that others may look into is not the program's for its
            // lock files, which go to the temporary folder then.
            QVERIFY(QDir().mkdir(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                              QFile::ReadOther | QFile::ExeOther));
            env.insert("XDG_RUNTIME_DIR", dir.filePath("runtime"));
        } else if (cause == "file size") {
            // Far less than the books of a first start take.
            limit = 64 * 1024;
        } else {
            env.insert("YLMOBILE_HOME", cause);
            env.insert("XDG_DATA_HOME", dir.filePath("data"));
            QVERIFY(QDir().mkdir(dir.filePath("start")));
            p.setWorkingDirectory(dir.filePath("start"));
        }
        QVERIFY(startProgram(p, env, limit));
        auto cleanup = endsWithTheTest(p);
        QString error;
        for (QDeadlineTimer deadline(60000); error.isEmpty() && !deadline.hasExpired();) {
            QVERIFY2(p.state() == QProcess::Running, "the program ended without a message");
            QVERIFY2(xdo({"search", "--onlyvisible", "--name", "^操作员登陆"}).isEmpty(),
                     "the program started as if nothing were wrong");
            error = waitForWindow("^错误$", 500);
        }
        QVERIFY2(!error.isEmpty(), "no message came up");
        focus(error);
        xdo({"key", "Return"});
        QVERIFY2(p.waitForFinished(60000), "the program did not end after the message");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 1);
        if (p.workingDirectory() == dir.filePath("start")) {
            // Nothing made where it was started, nor in the user's data folder.
            QCOMPARE(QDir(dir.filePath("start")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                     QStringList());
            QVERIFY(!QFileInfo::exists(dir.filePath("data")));
        }
    }

    void logsInAndLeaves()
    {
        QTemporaryDir dir;
        QProcess p;
        QVERIFY(startProgram(p, programEnvironment(dir.path())));
        auto cleanup = endsWithTheTest(p);

        // The login comes up once the databases exist.
        const QString login = waitForWindow("^操作员登陆", 60000);
        QVERIFY2(!login.isEmpty(), "the login window did not appear");
        QVERIFY(QFile::exists(dir.path() + "/ylmobile.db"));
        QVERIFY(!waitForWindow("^砚澜手机销售管理系统", 500).size());

        // The administrator is chosen already; the password edit has the focus.
        focus(login);
        xdo({"type", "--delay", "40", "Smoke-9x"});
        xdo({"key", "Return"});
        const QString main = waitForWindow("^砚澜手机销售管理系统", 60000);
        QVERIFY2(!main.isEmpty(), "the main window did not appear after the login");
        QCOMPARE(p.state(), QProcess::Running);

        // 系统管理(&S) › 退出系统(&X), then Yes (the default button) to the question.
        QString question;
        for (int attempt = 0; attempt < 3 && question.isEmpty(); ++attempt) {
            focus(main);
            xdo({"key", "alt+s"});
            QTest::qWait(500);
            xdo({"key", "x"});
            question = waitForWindow("^提示", 10000);
        }
        QVERIFY2(!question.isEmpty(), "the exit question did not appear");
        focus(question);
        xdo({"key", "Return"});

        QVERIFY2(p.waitForFinished(60000), "the program did not end after the exit question");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(Smoke)
#include "smoke.moc"
