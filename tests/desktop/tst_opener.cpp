// What the clerk learns when the desktop is asked to show an exported workbook
// or the help: where no program is set for such files, the desktop's opener
// starts all the same and then ends with "no method available", and the clerk
// is told where the file lies. The opener here is one of the test's own, put
// first on the path in place of the desktop's (xdg-open), on a real X display
// with a window manager.
#include "Desktop.h"
#include "OperatorAdmin.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "yldata.h"
#include <QApplication>
#include <QtTest>

namespace {
// YL_OPENER says how it ends: "none" as where no program takes the file,
// "opens" as where it started one, "keeps" as where it runs the program in
// its own place (a window that comes up in front and stays until the clerk
// closes it). It notes what it was handed, and "ended" when it ends.
const char* kOpener = R"(#!/bin/sh
printf '%s\n' "$1" >> "$YL_OPENED"
case "$YL_OPENER" in
  opens) status=0 ;;
  keeps) xmessage -timeout 6 "$1"; status=0 ;;
  *) echo "xdg-open: no method available for opening '$1'" >&2; status=3 ;;
esac
echo ended >> "$YL_OPENED"
exit $status
)";
}

class TestOpener : public QObject {
    Q_OBJECT
    QProcess wm_;
    QTemporaryDir bin_;
    QString log_;

    QStringList handed()
    {
        QFile f(log_);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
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
        qputenv("YL_OPENED", log_.toLocal8Bit());
    }
    void cleanupTestCase() { Desktop::StopWindowManager(wm_); }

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
        qputenv("YL_OPENER", opener.toLocal8Bit());
        QFile::remove(log_);
        TestWorld w;
        // The clerk works in the program's window when asking.
        auto activate = [](QWidget* window) {
            window->show();
            window->activateWindow();
            return QTest::qWaitForWindowActive(window);
        };
        QString file;
        if (what == "export") {
            TestWorld::exec("insert into ckxx (ckmc, fzr, lxdh) values ('总仓', '王五', '0755001')");
            TADOQuery q(&DM->ADOC1, "q");
            q.setSQL("select * from ckxx");
            q.Open();
            QWidget owner;
            owner.resize(600, 400);
            TDBGrid g(&owner);
            g.setDataSet(&q);
            g.addColumn("ckmc", "仓库名称");
            TDBGridToExcel x(&owner);
            QVERIFY(activate(&owner));
            QCOMPARE(x.ExportGrid(&g), 1);
            file = x.LastFile();
            QVERIFY(QFile::exists(file));
        } else {
            OperatorAdmin::Add(QStringLiteral("张三"), QStringLiteral("pw"));
            w.login(QStringLiteral("张三"));
            TfrmMain main;
            QVERIFY(activate(&main));
            file = TfrmMain::HelpFile();
            main.Menu_help_shumingClick();
        }
        const bool openerEnded = handed().contains("ended");
        const QString shown = QDir::toNativeSeparators(file);
        if (opener == "none") {
            QCOMPARE(w.messages.texts(),
                     QStringList{what == "export" ? TDBGridToExcel::NotOpenedText(file)
                                                  : "没有可以打开使用说明的程序，请用浏览器打开：\n" + shown});
            QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        } else {
            QVERIFY2(w.messages.shown.isEmpty(), qPrintable(w.messages.texts().join('\n')));
        }
        // An opener whose program has come up is not waited for to its end.
        QCOMPARE(openerEnded, opener != "keeps");
        QTRY_VERIFY_WITH_TIMEOUT(handed().contains("ended"), 15000);
        QCOMPARE(QUrl::fromUserInput(handed().value(0)).toLocalFile(), file);
        if (what == "export")
            QFile::remove(file);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestOpener tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_opener.moc"
