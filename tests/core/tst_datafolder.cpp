#include "ChildProcess.h"
#include "DataFolder.h"
#include <QtTest>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextStream>
#include <optional>

namespace {
// The variables the data folder is decided from, put back (and the folder
// decided again) as the test ends.
auto restoresTheEnvironment()
{
    QMap<QByteArray, std::optional<QByteArray>> before;
    for (const char* name : {"YLMOBILE_HOME", "XDG_DATA_HOME", "HOME"})
        before[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    return qScopeGuard([before] {
        for (auto it = before.begin(); it != before.end(); ++it) {
            if (it.value())
                qputenv(it.key(), *it.value());
            else
                qunsetenv(it.key());
        }
        DataFolder::decideAgain();
    });
}

// Sets name to value; an empty value unsets it.
void setOrUnset(const char* name, const QString& value)
{
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value.toUtf8());
}

// Work this program does as a child process from a folder of its own (see main()).
int childWork(const QString& work)
{
    QTextStream out(stdout);
    if (work == "books appear beside the program") {
        // The folder is decided at the first call; books that another copy
        // of the program puts beside it later leave it where it is.
        out << DataFolder::path() << '\n';
        QFile settings(QCoreApplication::applicationDirPath() + "/ylmobile.ini");
        if (!settings.open(QIODevice::WriteOnly))
            return 2;
        settings.close();
        out << DataFolder::path() << '\n';
        return 0;
    }
    return 3;
}
}

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    // The folder of a run, from YLMOBILE_HOME, XDG_DATA_HOME and HOME (the
    // program's own folder holds no books here): a path from the environment
    // is a whole one or it is refused; an empty variable is one not set. "@"
    // stands for a temporary folder.
    void decided_data()
    {
        QTest::addColumn<QString>("named");     // YLMOBILE_HOME
        QTest::addColumn<QString>("data");      // XDG_DATA_HOME
        QTest::addColumn<QString>("home");      // HOME
        QTest::addColumn<QString>("folder");    // the data folder, or
        QTest::addColumn<QString>("refusal");   // what the start is told

        const QString partOfAPath = "，这不是完整的路径，程序不能启动！\n"
                                    "不完整的路径要从启动程序时所在的文件夹算起，从不同的文件夹启动就会用到不同的数据。"
                                    "请把 YLMOBILE_HOME 设为以“/”开头的完整路径后再试。";
        const QString tilde = "，这不是完整的路径，程序不能启动！\n"
                              "这里的“~”不会换成用户的主文件夹，请把主文件夹完整写出，"
                              "把 YLMOBILE_HOME 设为以“/”开头的完整路径";
        const QString named = "数据文件夹（环境变量 YLMOBILE_HOME）设为";
        QTest::newRow("a whole path") << "@/shop" << "" << "@/home" << "@/shop" << "";
        QTest::newRow("a whole path with .. and a trailing /") << "@/a/../shop/" << "" << "@/home" << "@/shop" << "";
        QTest::newRow("a whole path, no HOME") << "@/shop" << "rel/data" << "" << "@/shop" << "";
        QTest::newRow("a part of a path") << "shopdata" << "@/data" << "@/home" << ""
                                          << named + "【shopdata】" + partOfAPath;
        QTest::newRow("from the current folder") << "./x" << "" << "@/home" << "" << named + "【./x】" + partOfAPath;
        QTest::newRow("a blank before the root") << " /shop" << "" << "@/home" << ""
                                                 << named + "【 /shop】" + partOfAPath;
        QTest::newRow("a Qt resource's name") << ":/shop" << "" << "@/home" << ""
                                              << named + "【:/shop】" + partOfAPath;
        QTest::newRow("~ not expanded") << "~/shop" << "" << "@/home" << ""
                                        << named + "【~/shop】" + tilde + "（例如 @/home/shop）后再试。";
        QTest::newRow("~ alone") << "~" << "" << "@/home/" << "" << named + "【~】" + tilde + "（例如 @/home）后再试。";
        QTest::newRow("another user's ~") << "~li/shop" << "" << "@/home" << ""
                                          << named + "【~li/shop】" + tilde + "后再试。";
        QTest::newRow("~ without a HOME to show") << "~/shop" << "" << "" << ""
                                                  << named + "【~/shop】" + tilde + "后再试。";
        QTest::newRow("not set: the user's data folder") << "" << "@/data" << "" << "@/data/ylmobile" << "";
        QTest::newRow("not set, nor XDG_DATA_HOME") << "" << "" << "@/home" << "@/home/.local/share/ylmobile" << "";
        QTest::newRow("XDG_DATA_HOME a part of a path") << "" << "rel/data" << "@/home"
                                                        << "@/home/.local/share/ylmobile" << "";
        QTest::newRow("XDG_DATA_HOME with ~") << "" << "~/data" << "@/home" << "@/home/.local/share/ylmobile" << "";
        const QString orNamed = "，或者把数据文件夹（环境变量 YLMOBILE_HOME）设为以“/”开头的完整路径后再试。";
        QTest::newRow("no HOME") << "" << "rel/data" << "" << ""
                                 << "没有设定用户的主文件夹（环境变量 HOME），找不到存放数据的文件夹，程序不能启动！\n"
                                    "请把 HOME 设为用户的主文件夹" + orNamed;
        QTest::newRow("HOME a part of a path") << "" << "" << "home" << ""
                                               << "用户的主文件夹（环境变量 HOME）设为【home】，这不是完整的路径，"
                                                  "找不到存放数据的文件夹，程序不能启动！\n"
                                                  "请把 HOME 设为以“/”开头的完整路径" + orNamed;
    }
    void decided()
    {
        QFETCH(QString, named);
        QFETCH(QString, data);
        QFETCH(QString, home);
        QFETCH(QString, folder);
        QFETCH(QString, refusal);
        QTemporaryDir dir;
        const auto in = [&dir](QString text) { return text.replace('@', dir.path()); };
        const auto restore = restoresTheEnvironment();
        setOrUnset("YLMOBILE_HOME", in(named));
        setOrUnset("XDG_DATA_HOME", in(data));
        setOrUnset("HOME", in(home));
        DataFolder::decideAgain();

        QCOMPARE(DataFolder::refusal(), in(refusal));
        if (refusal.isEmpty()) {
            QCOMPARE(DataFolder::path(), in(folder));
            QCOMPARE(DataFolder::file("ylmobile.db"), in(folder) + "/ylmobile.db");
        }
        // Deciding makes nothing.
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    // The first call decides the folder for the whole run: another folder
    // named later, or books put beside the program while it runs, leave it
    // where it is.
    void decidedOnceARun()
    {
        QTemporaryDir dir;
        const auto restore = restoresTheEnvironment();
        qputenv("YLMOBILE_HOME", dir.filePath("first").toUtf8());
        DataFolder::decideAgain();
        QCOMPARE(DataFolder::path(), dir.filePath("first"));
        qputenv("YLMOBILE_HOME", dir.filePath("second").toUtf8());
        QCOMPARE(DataFolder::path(), dir.filePath("first"));

        // A copy of this program in a folder of its own, without books.
        const QString program = dir.filePath("program");
        QVERIFY(QDir().mkpath(program));
        const QString copy = program + "/" + QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), copy));
        const ChildOutcome child = ChildProcess::run(copy, {}, "books appear beside the program",
                                                     {{"YLMOBILE_HOME", ""}, {"XDG_DATA_HOME", dir.filePath("data")}});
        QCOMPARE(child.exitCode, 0);
        const QString user = dir.filePath("data/ylmobile");
        QCOMPARE(child.output, user + "\n" + user + "\n");
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    TestDataFolder tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_datafolder.moc"
