/*
 * Sets up each test's world and a few probes into what the program produced. TestWorld sets the
 * program's global state (window services, data folder, clock, computer name) before creating the
 * data module and undoes it when destroyed. Its static SQL helpers use the program's connections,
 * while scalarIn opens its own. The remaining helpers either hook the program at one point for an
 * object's lifetime or read PDFs through pdftotext and pdffonts.
 */
#include "TestSupport.h"
#include "Clock.h"
#include "ComputerName.h"
#include "DataFolder.h"
#include "PasswordCipher.h"
#include "Sql.h"
#include "StopPoint.h"
#include "TDBGridToExcel.h"
#include "WindowServices.h"
#include "share.h"
#include "yldata.h"
#include <QAbstractItemView>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QToolTip>
#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <QtTest>

TestWorld::TestWorld(const QDateTime& now)
{
    // Every world's fresh books hash the administrator's password; at the
    // program's costs that was most of the suite's time.
    UseLeastHashCostForTests(true);
    // Everything the data module reads at creation is set before CreateDataModule: the folder, the
    // fixed clock and the computer name.
    InstallWindowServices();
    UseDataFolder(dir_.path());
    Clock::setFixed(now);
    SetComputerNameForTests(QStringLiteral("TESTPC"));
    CreateDataModule();
    // Cleared so no operator from an earlier world carries over.
    CurrentOperator.clear();
}

TestWorld::~TestWorld()
{
    // The data module goes before the clock and name are reset; dir_, a member, is destroyed after
    // this body, so the folder is removed only once the module is gone.
    delete DM;
    Clock::setFixed(QDateTime());
    SetComputerNameForTests(QString());
}

void UseDataFolder(const QString& folder)
{
    qputenv("YLMOBILE_HOME", folder.toUtf8());
    DataFolder::decideAgain();
}

void TestWorld::login(const QString& name) { CurrentOperator = name; }

void TestWorld::exec(const QString& sql, const QVariantList& params, bool scratch)
{
    Sql::exec(sql, params, scratch ? Sql::Scratch : Sql::Main);
}

QVariant TestWorld::scalar(const QString& sql, const QVariantList& params, bool scratch)
{
    return Sql::scalar(sql, params, scratch ? Sql::Scratch : Sql::Main);
}

QVariant TestWorld::scalarIn(const QString& file, const QString& sql, const QVariantList& params)
{
    QVariant v;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("peek"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery q(db);
            q.prepare(sql);
            for (const QVariant& p : params)
                q.addBindValue(p);
            if (q.exec() && q.next())
                v = q.value(0);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("peek"));
    return v;
}

qint64 TestWorld::count(const QString& table, const QString& where, const QVariantList& params, bool scratch)
{
    // Table and where clause are spliced into the text and params bind to the where's
    // placeholders: count("ygxx") runs "select count(*) from ygxx".
    return Sql::count(QStringLiteral("select count(*) from ") + table +
                          (where.isEmpty() ? QString() : QStringLiteral(" where ") + where),
                      params, scratch ? Sql::Scratch : Sql::Main);
}

WorkbookOpener::WorkbookOpener()
{
    // The lambda reads opens at each call, so a test may change it after construction; each file
    // handed over is recorded for removal.
    TDBGridToExcel::setOpener([this](const QString& file) {
        files << file;
        return opens;
    });
}

WorkbookOpener::~WorkbookOpener()
{
    TDBGridToExcel::setOpener({});
    for (const QString& file : std::as_const(files))
        QFile::remove(file);
}

QString pdfText(const QString& file, bool keepLayout)
{
    QStringList args{QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (keepLayout)
        args << QStringLiteral("-layout");
    args << file << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), args);
    // A missing tool, a minute without finishing, a crash or a nonzero exit all give an empty
    // string.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

HeldMidWork::HeldMidWork(const char* point, std::function<void()> meanwhile) : meanwhile_(std::move(meanwhile))
{
    const QByteArray name(point);
    StopPoint::setHandler([this, name](const char* reachedAt) {
        // The handler sees every stop point; only the named one counts, and exchange lets only its
        // first arrival through.
        if (name != reachedAt || reached_.exchange(true))
            return;
        offThread_ = QThread::currentThread() != QCoreApplication::instance()->thread();
        if (!offThread_)
            return;
        // Queued onto context_, which belongs to the thread that built this object, so meanwhile
        // runs there when that thread's loop turns.
        QMetaObject::invokeMethod(
            &context_,
            [this] {
                turned_ = true;
                if (meanwhile_)
                    meanwhile_();
            },
            Qt::QueuedConnection);
        // Polls every millisecond for up to five seconds; when time runs out the work simply goes
        // on and turnedMeanwhile stays false.
        QDeadlineTimer deadline(5000);
        while (!turned_ && !deadline.hasExpired())
            QThread::msleep(1);
    });
}

HeldMidWork::~HeldMidWork() { StopPoint::setHandler(nullptr); }

QStringList pdfFonts(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {file});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    QStringList fonts;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines.mid(2)) {      // under the heading and its rule
        QString name = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        // indexOf gives -1 when there is no subset prefix, so mid(0) keeps the whole name;
        // "ABCDEF+UMingCN" becomes "UMingCN".
        name = name.mid(name.indexOf(QLatin1Char('+')) + 1);
        if (!fonts.contains(name))
            fonts << name;
    }
    return fonts;
}

bool pdfFontOf(const QString& pdfFont, const QString& family)
{
    // Only the part before the first hyphen is compared: "NotoSerifCJKsc-Regular" gives
    // "notoserifcjksc", which "Noto Serif CJK SC" ends with once blanks go. An empty name is
    // refused, since every string ends with it.
    const QString name = pdfFont.section(QLatin1Char('-'), 0, 0).toLower();
    return !name.isEmpty() && QString(family).remove(QLatin1Char(' ')).toLower().endsWith(name);
}

bool UseShopScreen(const QTemporaryDir& dir)
{
    QFile config(dir.filePath(QStringLiteral("screen.json")));
    if (!config.open(QIODevice::WriteOnly))
        return false;
    config.write(R"({"screens": [{"name": "shop", "x": 0, "y": 0, "width": 1366, "height": 768,
                      "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}

QString CellTooltip(QAbstractItemView* view, int row, int column)
{
    // Hidden first so a tooltip left from elsewhere is not read as this cell's; the event is sent
    // synchronously at the cell's centre, and the tip is hidden again after reading.
    QToolTip::hideText();
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    QHelpEvent e(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &e);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}
