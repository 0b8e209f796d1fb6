// What the clerk learns when the desktop is asked to show an exported workbook
// or the help: where no program is set for such files, the desktop's opener
// starts all the same and then ends with "no method available", and the clerk
// is told where the file lies, whenever that comes; meanwhile the clerk works
// on. The opener here is one of the test's own, put first on the path in place
// of the desktop's (xdg-open), on a real X display with a window manager.
#include "Desktop.h"
#include "ChildProcess.h"
#include "DesktopOpener.h"
#include "OperatorAdmin.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "yldata.h"
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>
#include <QtTest>
#include <csignal>

namespace {
// It notes what it was handed, and "ended" when it ends. YL_OPENER says how:
// "none" as where no program takes the file (code 3) and "opens" as where it
// started one (code 0), each once the test lets it go (the file YL_GO is
// there); "keeps" runs the program in its own place (a window that comes up
// in front) and ends as that program ends, with its code. Started through the
// program's opener, it outlives the program by design, but not the test
// (YL_TEST, its process id) however that ends.
const char* kOpener = R"(#!/bin/sh
printf '%s\n' "$1" >> "$YL_OPENED"
case "$YL_OPENER" in
  keeps) YL_CHILD=window "$YL_PROGRAM"; status=$? ;;
  *) while [ ! -e "$YL_GO" ] && kill -0 "$YL_TEST" 2>/dev/null; do sleep 0.05; done
     if [ "$YL_OPENER" = opens ]; then status=0
     else echo "xdg-open: no method available for opening '$1'" >&2; status=3; fi ;;
esac
echo ended >> "$YL_OPENED"
exit $status
)";

// A program of the desktop: this test program run again with a window of its
// own that comes up in front. It notes "forward" in the opener's log once it
// has the keyboard, and ends with code 1 (as a program may after the clerk
// worked in it) once the test lets it go, or is gone.
int windowProgram()
{
    QWidget window(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    window.setWindowTitle(QStringLiteral("电子表格"));
    window.resize(300, 100);
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, [](Qt::ApplicationState s) {
        QFile log(qEnvironmentVariable("YL_OPENED"));
        if (s == Qt::ApplicationActive && log.open(QIODevice::Append))
            log.write("forward\n");
    });
    QTimer letGo;
    QObject::connect(&letGo, &QTimer::timeout, [] {
        if (QFile::exists(qEnvironmentVariable("YL_GO")) || ::kill(pid_t(qEnvironmentVariableIntValue("YL_TEST")), 0) != 0)
            qApp->exit(1);
    });
    letGo.start(50);
    window.show();
    return qApp->exec();
}

// A program that hands a file to the opener and ends at once, saying whether
// it was told that nothing took the file.
int handsOverAndEnds()
{
    DesktopOpener::Open(QUrl::fromLocalFile(qEnvironmentVariable("YL_FILE")), [] { printf("told\n"); });
    return 0;
}

bool programActive() { return QGuiApplication::applicationState() == Qt::ApplicationActive; }

// The message window waiting with text, if one is up.
QMessageBox* messageUp(const QString& text)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible() && box->text() == text)
            return box;
    return nullptr;
}
}

class TestOpener : public QObject {
    Q_OBJECT
    QProcess wm_;
    QTemporaryDir bin_;
    QString log_, go_;

    QStringList handed()
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    void letGo()
    {
        QFile f(go_);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    void freshRun(const char* opener)
    {
        qputenv("YL_OPENER", opener);
        QFile::remove(log_);
        QFile::remove(go_);
    }
    // The opener's end as the program knows it, and what that brought.
    void waitForTheOpener()
    {
        QTRY_VERIFY_WITH_TIMEOUT(handed().contains("ended"), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(DesktopOpener::Watching().running, 0, 15000);
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase()
    {
        const QString problem = Desktop::StartWindowManager(wm_);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QFile opener(bin_.filePath("xdg-open"));
        QVERIFY(opener.open(QIODevice::WriteOnly));
        opener.write(kOpener);
        opener.close();
        opener.setPermissions(opener.permissions() | QFileDevice::ExeOwner);
        qputenv("PATH", (bin_.path() + ":" + qEnvironmentVariable("PATH")).toLocal8Bit());
        log_ = bin_.filePath("handed");
        go_ = bin_.filePath("go");
        qputenv("YL_OPENED", log_.toLocal8Bit());
        qputenv("YL_GO", go_.toLocal8Bit());
        qputenv("YL_PROGRAM", QCoreApplication::applicationFilePath().toLocal8Bit());
        qputenv("YL_TEST", QByteArray::number(QCoreApplication::applicationPid()));
    }
    void cleanupTestCase() { Desktop::StopWindowManager(wm_); }

    // The export or the help is handed over and done with while the opener
    // still runs; once it ends, the clerk is told where the file lies where
    // no program took it. A program run in the opener's place that came
    // forward took it, whatever code it ends with.
    void clerkLearnsWhereTheFileLies_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("opener");
        for (const char* what : {"export", "help"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no program").arg(what))) << what << "none";
            QTest::newRow(qPrintable(QStringLiteral("%1, a program").arg(what))) << what << "opens";
            QTest::newRow(qPrintable(QStringLiteral("%1, the program in the opener's place").arg(what)))
                << what << "keeps";
        }
    }
    void clerkLearnsWhereTheFileLies()
    {
        QFETCH(QString, what);
        QFETCH(QString, opener);
        freshRun(qPrintable(opener));
        TestWorld w;
        // The clerk works in the program's window when asking.
        auto activate = [](QWidget* window) {
            window->show();
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        };
        QString file;
        // The workbook goes with the test, however it ends.
        const auto removed = qScopeGuard([&] {
            if (what == "export" && !file.isEmpty())
                QFile::remove(file);
        });
        std::unique_ptr<QWidget> owner;
        std::unique_ptr<TfrmMain> mainWindow;
        if (what == "export") {
            TestWorld::exec("insert into ckxx (ckmc, fzr, lxdh) values ('总仓', '王五', '0755001')");
            TADOQuery q(&DM->ADOC1, "q");
            q.setSQL("select * from ckxx");
            q.Open();
            owner = std::make_unique<QWidget>();
            owner->resize(600, 400);
            TDBGrid g(owner.get());
            g.setDataSet(&q);
            g.addColumn("ckmc", "仓库名称");
            TDBGridToExcel x(owner.get());
            QVERIFY(activate(owner.get()));
            QCOMPARE(x.ExportGrid(&g), 1);
            file = x.LastFile();
            QVERIFY(QFile::exists(file));
        } else {
            OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
            w.login(QStringLiteral("张三"));
            mainWindow = std::make_unique<TfrmMain>();
            QVERIFY(activate(mainWindow.get()));
            file = TfrmMain::HelpFile();
            mainWindow->Menu_help_shumingClick();
        }
        QVERIFY(!handed().contains("ended"));
        QVERIFY(w.messages.shown.isEmpty());
        if (opener == "keeps") {
            QTRY_VERIFY_WITH_TIMEOUT(handed().contains("forward"), 15000);
            QTRY_COMPARE_WITH_TIMEOUT(DesktopOpener::Watching().cameForward, 1, 15000);
        }
        letGo();
        waitForTheOpener();
        const QString shown = QDir::toNativeSeparators(file);
        if (opener == "none") {
            QTRY_COMPARE(w.messages.texts(),
                         QStringList{what == "export" ? TDBGridToExcel::NotOpenedText(file)
                                                      : "没有可以打开使用说明的程序，请用浏览器打开：\n" + shown});
            QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        } else {
            QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.texts().join('\n')));
        }
        QCOMPARE(QUrl::fromUserInput(handed().value(0)).toLocalFile(), file);
    }

    // While the opener runs, the keys the clerk types reach the window, and
    // the clerk may go to another program: a failure that comes then is told
    // in the message that waits for the clerk, which leaves the keyboard to
    // the other program.
    void theClerkWorksOnWhileTheOpenerRuns()
    {
        freshRun("none");
        TestWorld w;
        MessageService::install(nullptr);
        TestWorld::exec("insert into ckxx (ckmc, fzr, lxdh) values ('总仓', '王五', '0755001')");
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select * from ckxx");
        q.Open();
        QWidget owner;
        owner.setObjectName("owner");
        owner.resize(600, 400);
        auto* layout = new QVBoxLayout(&owner);
        auto* edit = new QLineEdit(&owner);
        auto* g = new TDBGrid(&owner);
        layout->addWidget(edit);
        layout->addWidget(g);
        g->setDataSet(&q);
        g->addColumn("ckmc", "仓库名称");
        TDBGridToExcel x(&owner);
        const auto removed = qScopeGuard([&] {
            if (!x.LastFile().isEmpty())
                QFile::remove(x.LastFile());
        });
        owner.show();
        owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        edit->setFocus();

        QProcess other;
        bool returned = false;
        const QStringList faults = Desktop::Play([&](Scene& s) {
            s.post([&] {
                x.ExportGrid(g);
                returned = true;
            });
            // Asked after the export on the windows' thread: done by then.
            if (!s.gui([&] { return returned; }))
                s.fault("the export waits for the opener");
            s.type("abc");
            if (!s.waitUntil([&] { return edit->text() == "abc"; }))
                s.fault("the keys typed reached 「" + s.gui([&] { return edit->text(); }) + "」");
            if (s.gui([&] { return handed().contains("ended"); }))
                s.fault("the opener ended before the keys came");

            // The clerk goes to another program; the opener fails meanwhile.
            s.gui([&] {
                ChildProcess::prepare(other, "window", {{"QT_QPA_PLATFORM", "xcb"}, {"YL_GO", go_ + ".other"}});
                other.start(QCoreApplication::applicationFilePath(), {});
            });
            if (!s.waitUntil([&] { return handed().contains("forward") && !programActive(); }))
                s.fault("the other program did not come forward, " + s.where());
            s.gui([&] { letGo(); });
            const QString text = TDBGridToExcel::NotOpenedText(x.LastFile());
            if (!s.waitUntil([&] { return messageUp(text) != nullptr; }))
                s.fault("no message told that nothing opened the workbook, " + s.where());
            else if (s.gui([] { return programActive(); }))
                s.fault("the message took the keyboard from the other program, " + s.where());
        });
        other.kill();
        other.waitForFinished();
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
        waitForTheOpener();
    }

    // A program that ends while its opener runs ends at once and leaves the
    // opener to go on to its end.
    void anOpenerGoesOnWhenTheProgramEnds()
    {
        freshRun("none");
        const QString file = bin_.filePath("workbook.xlsx");
        const ChildOutcome out = ChildProcess::runChild("hands over", {{"YL_FILE", file}});
        QVERIFY(out.started);
        QVERIFY2(!out.killed && out.exitCode == 0, qPrintable(out.errors));
        QCOMPARE(out.output, QString());
        QTRY_COMPARE_WITH_TIMEOUT(handed(), QStringList{file}, 15000);
        letGo();
        QTRY_VERIFY_WITH_TIMEOUT(handed().contains("ended"), 15000);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QString child = qEnvironmentVariable("YL_CHILD");
    if (child == QLatin1String("window"))
        return windowProgram();
    if (child == QLatin1String("hands over"))
        return handsOverAndEnds();
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestOpener tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_opener.moc"
