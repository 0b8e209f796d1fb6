// Program start: one copy per data folder, the data module, then the main window.
#include "DataFolder.h"
#include "DatabaseSetup.h"
#include "MessageService.h"
#include "SingleInstance.h"
#include "Sql.h"
#include "TfrmMain.h"
#include "yldata.h"
#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    SingleInstance instance;
    if (!instance.CheckSingleInstance()) {
        instance.ReleaseInstanceMutex();
        return 0;
    }
    QObject::connect(&instance, &SingleInstance::raiseRequested, &app, &RaiseTopWindow);

    QApplication::setApplicationDisplayName(TfrmMain::AppTitle());
    AppSettings::ensureFile();

    frmMain = new TfrmMain;
    try {
        CreateDataModule();
    } catch (const DbError& e) {
        ShowError(e.message());
        delete frmMain;
        return 1;
    }
    if (!DatabaseVersionIsCurrent()) {
        MessageBox(QStringLiteral("您使用的不是当前3.0版的数据库。。。"), QStringLiteral("提醒"),
                   Mb::Ok | Mb::IconWarning);
        delete frmMain;
        delete DM;
        return 1;
    }

    frmMain->showMaximized();
    const int rc = app.exec();
    delete frmMain;
    delete DM;
    return rc;
}
