// Program start on the five-year shop: from starting the process to the login
// window on the screen, against a bare Qt dialog of the same kind.
//
// Every start is a fresh process (this program started again with --side), so
// nothing is warm but the operating system's file cache, which both sides share.
//   program: what the program does before the login shows, as its main does
//            it: the application, the window services, the single-instance
//            lock, the data module opened on the shop, the login built and run
//            modally until its first paint has been flushed (the main window
//            is built once the operator is in).
//   bare:    the application, a plain connection to the same database reading
//            the settings row and the operators' names, and a dialog with the
//            same controls (a banner picture, two labels, the operator list,
//            the password box, two buttons) run modally until its first paint.
// Timed in the parent from starting the process to the child's word that the
// window is painted; which side starts first alternates. The program exits
// with 1 when the ratio of the medians is above 1.3.
//     ./build/bench/bench_startup [rounds] [scale] [--callgrind]
// With --callgrind one start of each side also runs under valgrind's callgrind
// and their instructions are printed for comparison (the program's include the
// check that the shop's file is a database of this version, which the bare
// side has no part of).
// Under xvfb-run the windows go to the X server, as the user's do; otherwise
// they are drawn offscreen.
#include "FiveYearShop.h"
#include "MessageService.h"
#include "ProgramEnd.h"
#include "SingleInstance.h"
#include "Sql.h"
#include "TfrmMain.h"
#include "Tfrmlogin.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>

namespace {

// Tells the parent once the dialog's first paint is done: the word is sent from
// the event loop after the paint events, when the painted window has been flushed.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QDialog* dialog) : dialog_(dialog) { qApp->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (!done_ && e->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == dialog_) {
            done_ = true;
            QTimer::singleShot(0, dialog_, [this] {
                std::printf("shown\n");
                std::fflush(stdout);
                dialog_->reject();
            });
        }
        return false;
    }

private:
    QDialog* dialog_;
    bool done_ = false;
};

// The program's start, as its main runs it, up to the login's first paint.
int programSide(int argc, char** argv)
{
    QApplication app(argc, argv);
    InstallWindowServices();
    SingleInstance instance;
    if (!instance.CheckSingleInstance())
        return 3;
    SetProgramTitle(TfrmMain::AppTitle());
    app.setQuitOnLastWindowClosed(false);
    try {
        CreateDataModule();
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
    frmlogin = new Tfrmlogin;
    {
        FirstPaint painted(frmlogin);
        frmlogin->exec();
    }
    delete frmlogin;
    frmlogin = nullptr;
    instance.ReleaseInstanceMutex();
    delete DM;
    return 0;
}

// A plain dialog of the same kind over a plain connection.
int bareSide(int argc, char** argv)
{
    QApplication app(argc, argv);
    QStringList operators;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
        db.setDatabaseName(qEnvironmentVariable("YLMOBILE_HOME") + QStringLiteral("/ylmobile.db"));
        if (!db.open()) {
            std::fprintf(stderr, "error: %s\n", qPrintable(db.lastError().text()));
            return 2;
        }
        QSqlQuery q(db);
        q.exec(QStringLiteral("select * from baseset"));
        q.next();
        q.exec(QStringLiteral("select czy from operator order by czy"));
        while (q.next())
            operators << q.value(0).toString();
    }
    QDialog d;
    d.setWindowTitle(QStringLiteral("操作员登陆"));
    auto* banner = new QLabel(&d);
    QPixmap pm(416, 65);
    pm.fill(QColor(0x15, 0x65, 0xc0));
    banner->setPixmap(pm);
    banner->setFixedSize(416, 65);
    auto* users = new QComboBox(&d);
    users->addItems(operators);
    auto* password = new QLineEdit(&d);
    password->setEchoMode(QLineEdit::Password);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(48, 16, 48, 8);
    grid->addWidget(new QLabel(QStringLiteral("操 作 员："), &d), 0, 0);
    grid->addWidget(users, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("密    码："), &d), 1, 0);
    grid->addWidget(password, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(48, 0, 48, 12);
    buttons->addStretch();
    buttons->addWidget(new QPushButton(QStringLiteral("确定(&O)"), &d));
    buttons->addWidget(new QPushButton(QStringLiteral("取消(&C)"), &d));
    auto* layout = new QVBoxLayout(&d);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(banner);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    {
        FirstPaint painted(&d);
        d.exec();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bare"));
    return 0;
}

// One start of a side in a fresh process: milliseconds from the start to its word.
double start(const QString& side)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer t;
    t.start();
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--side"), side});
    if (!p.waitForStarted())
        throw DbError(QStringLiteral("cannot start the %1 side").arg(side));
    QByteArray out;
    while (!out.contains("shown\n")) {
        if (!p.waitForReadyRead(60000))
            throw DbError(QStringLiteral("the %1 side did not show its window").arg(side));
        out += p.readAllStandardOutput();
    }
    const double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(60000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw DbError(QStringLiteral("the %1 side ended with %2").arg(side).arg(p.exitCode()));
    return ms;
}

// The instructions of one start of a side under callgrind.
double instructions(const QString& side)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("valgrind"), {QStringLiteral("--tool=callgrind"), QStringLiteral("--callgrind-out-file=/dev/null"),
                                         QCoreApplication::applicationFilePath(), QStringLiteral("--side"), side});
    if (!p.waitForFinished(600000))
        throw DbError(QStringLiteral("callgrind did not finish the %1 side").arg(side));
    const QString out = QString::fromLocal8Bit(p.readAll());
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Collected : ([0-9]+)")).match(out);
    if (!m.hasMatch())
        throw DbError(QStringLiteral("no instruction count for the %1 side: %2").arg(side, out.right(400)));
    return m.captured(1).toDouble();
}

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}
void print(const char* what, const QList<double>& v)
{
    std::printf("%-44s median %7.1f ms   min %7.1f   max %7.1f\n", what, median(v), *std::min_element(v.begin(), v.end()),
                *std::max_element(v.begin(), v.end()));
}
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && qstrcmp(argv[1], "--side") == 0)
        return qstrcmp(argv[2], "program") == 0 ? programSide(argc, argv) : bareSide(argc, argv);

    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    const bool callgrind = !args.isEmpty() && args.last() == QStringLiteral("--callgrind");
    if (callgrind)
        args.removeLast();
    const int rounds = !args.isEmpty() ? std::max(1, args[0].toInt()) : 15;
    const double scale = args.size() > 1 ? args[1].toDouble() : 1.0;
    QTemporaryDir dir;
    try {
        const FiveYearShopFigures f = FiveYearShop::Open(dir.path(), scale, [](const QString& s) {
            std::printf("%s\n", qPrintable(s));
            std::fflush(stdout);
        });
        std::printf("five-year shop (scale %g):\n%s\n", scale, qPrintable(f.text()));
        delete DM;
        DM = nullptr;
        // Both sides once before timing: the program's files and the shop's
        // pages in the operating system's cache for both alike.
        start(QStringLiteral("program"));
        start(QStringLiteral("bare"));
        QList<double> program, bare;
        for (int r = 0; r < rounds; ++r) {
            if (r % 2 == 0) {
                program << start(QStringLiteral("program"));
                bare << start(QStringLiteral("bare"));
            } else {
                bare << start(QStringLiteral("bare"));
                program << start(QStringLiteral("program"));
            }
        }
        std::printf("%d starts per side (platform: %s)\n", rounds,
                    qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? "xcb" : qgetenv("QT_QPA_PLATFORM").constData());
        print("start to the login painted:", program);
        print("start to a bare dialog painted:", bare);
        const double ratio = median(program) / median(bare);
        std::printf("ratio program / bare: %.2f (target: within 1.3)\n", ratio);
        if (callgrind) {
            const double p = instructions(QStringLiteral("program")), b = instructions(QStringLiteral("bare"));
            std::printf("instructions (callgrind): program %.0f M, bare %.0f M, ratio %.2f\n", p / 1e6, b / 1e6, p / b);
        }
        return ratio <= 1.3 ? 0 : 1;
    } catch (const DbError& e) {
        std::fprintf(stderr, "error: %s\n", qPrintable(e.message()));
        return 2;
    }
}
