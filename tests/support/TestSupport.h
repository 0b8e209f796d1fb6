#pragma once
// A test's world: a fresh data folder with both databases, scripted messages,
// a fixed date and a fixed computer name.
#include "CheckBooks.h"
#include "MessageService.h"
#include <QDateTime>
#include <QObject>
#include <QScopeGuard>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>
#include <atomic>
#include <functional>
#include <memory>

class TestWorld {
public:
    // Creates a new data folder, points YLMOBILE_HOME at it and opens the data module.
    explicit TestWorld(const QDateTime& now = QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
    ~TestWorld();

    QString folder() const { return dir_.path(); }
    ScriptedMessages messages;
    // Logs the operator in for the rights checks and the operator columns.
    void login(const QString& name = QStringLiteral("系统管理员"));
    // Runs a statement on the main (or scratch) database.
    static void exec(const QString& sql, const QVariantList& params = {}, bool scratch = false);
    static QVariant scalar(const QString& sql, const QVariantList& params = {}, bool scratch = false);
    static qint64 count(const QString& table, const QString& where = {}, const QVariantList& params = {}, bool scratch = false);
    // One value read from a database file other than the program's own, through
    // a connection of its own (null where the file or the statement fails).
    static QVariant scalarIn(const QString& file, const QString& sql, const QVariantList& params = {});

private:
    QTemporaryDir dir_;
};

// Points YLMOBILE_HOME at folder and has the program decide its data folder
// again (it is decided once a run): what every test that names a data folder
// of its own does.
void UseDataFolder(const QString& folder);

// The environment variable name set to value (unset where value is null) until
// the scope ends.
inline auto settingFor(const char* name, const QByteArray& value)
{
    const bool wasSet = qEnvironmentVariableIsSet(name);
    const QByteArray before = qgetenv(name);
    if (value.isNull())
        qunsetenv(name);
    else
        qputenv(name, value);
    return qScopeGuard([=] {
        if (wasSet)
            qputenv(name, before);
        else
            qunsetenv(name);
    });
}

// Stands in for the desktop's spreadsheet program while it lives: keeps the
// workbooks an export hands it (`files`) and says it opened them (or, with
// `opens` false, that nothing could). When it goes it gives the export the
// desktop's opener back and removes those workbooks, whether the test passed
// or failed, so that no run leaves them in the temporary folder.
class WorkbookOpener {
public:
    WorkbookOpener();
    ~WorkbookOpener();
    WorkbookOpener(const WorkbookOpener&) = delete;
    WorkbookOpener& operator=(const WorkbookOpener&) = delete;
    QStringList files;
    bool opens = true;
};

// The text of a PDF file as pdftotext reads it, which is what the printout
// copies out as (UTF-8; with keepLayout the columns keep their places on the
// line). Empty when the file cannot be read.
QString pdfText(const QString& file, bool keepLayout = false);

// Long work (a backup, a compaction, a start's indexes) held at the first time
// it reaches the named stop point until this thread's event loop has turned
// (and run meanwhile, on this thread): shows that the work runs on a thread of
// its own while the windows go on. Work reached on this thread is not held, as
// no loop could turn for it.
class HeldMidWork {
public:
    explicit HeldMidWork(const char* point, std::function<void()> meanwhile = {});
    ~HeldMidWork();
    bool reached() const { return reached_; }
    bool offThisThread() const { return offThread_; }
    // The loop turned while the work was held, within the five seconds it waits.
    bool turnedMeanwhile() const { return turned_; }

private:
    QObject context_;   // what runs meanwhile goes with the scope
    std::function<void()> meanwhile_;
    std::atomic<bool> reached_{false}, offThread_{false}, turned_{false};
};
// The fonts a PDF file embeds, each once, as pdffonts names them without the
// subset's prefix ("UMingCN", "NotoSerifCJKsc-Regular"). Empty when the file
// cannot be read.
QStringList pdfFonts(const QString& file);
// Whether a font of pdfFonts() is of the family (its PostScript name, the
// family's without blanks or its last words: "AR PL UMing CN" is "UMingCN").
bool pdfFontOf(const QString& pdfFont, const QString& family);

// Makes Qt's offscreen platform, which is 800×600 unless told otherwise, a
// shop's screen of 1366×768 for the QApplication made after it; its settings
// are written into `dir`, which must outlive the application. False when they
// cannot be written.
bool UseShopScreen(const QTemporaryDir& dir);

class QAbstractItemView;
// The tooltip a list shows over one of its cells, as the mouse resting on it
// asks for; empty when none shows.
QString CellTooltip(QAbstractItemView* view, int row, int column);
