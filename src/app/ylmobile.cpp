// Program start: one copy per data folder, the main window (hidden), the data
// module, the login; only a successful login runs the main window.
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "FileSizeLimit.h"
#include "MessageService.h"
#include "ProgramEnd.h"
#include "SingleInstance.h"
#include "Sql.h"
#include "TfrmMain.h"
#include "Tfrmlogin.h"
#include "WindowServices.h"
#include "yldata.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    // A write past the system's limit on the size of a file (ulimit -f) fails,
    // and is told as any write that finds no room, instead of ending the
    // program at once.
    LetWritesPastTheFileSizeLimitFail();
    QApplication app(argc, argv);
    InstallWindowServices();

    // The data folder is decided here, for the whole run; one that the
    // environment names by a part of a path is refused before anything is made.
    if (const QString refused = DataFolder::refusal(); !refused.isEmpty()) {
        ShowError(refused);
        return 1;
    }

    SingleInstance instance;
    if (const int rc = instance.StartCheck(); rc != SingleInstance::kGoOn)
        return rc;
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, &RaiseTopWindow);
    // A login that ends the program (wrong version, date set back, too many
    // wrong passwords) leaves the lock for the next start.
    AtProgramEnd([&instance] { instance.ReleaseInstanceMutex(); });

    // The program title heads messages without a title of their own; window titles stay as each window sets them.
    SetProgramTitle(TfrmMain::AppTitle());
    // The login and its messages come and go before the main window shows;
    // their closing must not end the program.
    app.setQuitOnLastWindowClosed(false);

    // SQLite keeps a log for each name of the books: a second name is told.
    if (const QString names = SingleInstance::BooksNamesText(); !names.isEmpty())
        MessageBox(names, QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning);

    try {
        CreateDataModule();
    } catch (const OtherDatabaseVersion& e) {
        MessageBox(e.message(), QStringLiteral("提醒"), Mb::Ok | Mb::IconWarning);
        return 1;
    } catch (const DbError& e) {
        ShowError(e.message());
        return 1;
    }
    // The books the first start has just made are held from now on.
    if (const int rc = instance.StartHoldBooks(); rc != SingleInstance::kGoOn) {
        delete DM;
        return rc;
    }

    frmlogin = new Tfrmlogin;
    frmlogin->exec();
    const bool loggedIn = frmlogin->LoginSucceeded;
    delete frmlogin;
    frmlogin = nullptr;

    int rc = 0;
    if (loggedIn) {
        // Built once the operator is in: the login window shows first.
        frmMain = new TfrmMain;
        app.setQuitOnLastWindowClosed(true);
        frmMain->showMaximized();
        rc = app.exec();
    }
    delete frmMain;
    delete DM;
    return rc;
}
