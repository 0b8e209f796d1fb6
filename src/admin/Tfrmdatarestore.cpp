/*
 * Runs the restore dialog on the frame from BuildMaintenanceDialog. It shows LastRestoreDate and
 * lets the user pick a .db file, starting in the default backup folder. The run button calls
 * DataMaintenance::Restore under a MaintenanceRun, and the outcome takes one of three paths.
 * RestoredButNotOpened shows its message and ends the program with code 1. Any other DbError, or a
 * refused file, hides the bar and leaves the dialog open for another choice. A completed restore
 * tells the user to log in again and ends the program with code 0.
 */
#include "Tfrmdatarestore.h"
#include "BaseSet.h"
#include "DataMaintenance.h"
#include "FileChooser.h"
#include "Guarded.h"
#include "MaintenanceDialog.h"
#include "MessageService.h"
#include "ProgramEnd.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <optional>

Tfrmdatarestore* frmdatarestore = nullptr;

Tfrmdatarestore::Tfrmdatarestore(QWidget* parent) : QDialog(parent)
{
    const MaintenanceDialogParts p =
        BuildMaintenanceDialog(this, "frmdatarestore", QStringLiteral("数据恢复"), "RestorePathEdt", "Lbllastrestore",
                               QStringLiteral("恢复(&R)"));
    RestorePathEdt = p.path;
    PathSearchBtn = p.search;
    Lbllastrestore = p.last;
    ProgressBar1 = p.progress;
    BackBtn = p.run;
    CancelBtn = p.cancel;
    // The prompt spans both columns; the path edit and the chooser button share the row below it.
    p.grid->addWidget(new QLabel(QStringLiteral("请选择一个要恢复的数据库文件："), p.group), 0, 0, 1, 2);
    p.grid->addWidget(RestorePathEdt, 1, 0);
    p.grid->addWidget(PathSearchBtn, 1, 1);
    auto* lastRow = new QHBoxLayout;
    lastRow->addWidget(new QLabel(QStringLiteral("上次恢复数据时间："), p.group));
    // Stretch factor 1 lets the date label take the row's spare width.
    lastRow->addWidget(Lbllastrestore, 1);
    p.grid->addLayout(lastRow, 2, 0, 1, 2);

    connect(PathSearchBtn, &QToolButton::clicked, this, &Tfrmdatarestore::PathSearchBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &Tfrmdatarestore::BackBtnClick);

    FormShow();
}

void Tfrmdatarestore::FormShow()
{
    Guarded([&] {
        const QString last = BaseSet::text(QStringLiteral("LastRestoreDate"));
        Lbllastrestore->setText(last.isEmpty() ? QStringLiteral("暂时还未恢复过数据") : last);
    });
}

void Tfrmdatarestore::PathSearchBtnClick()
{
    // The chooser always starts in the default backup folder, not in the folder of the last
    // choice.
    const QString file = FileChooser::openFile(this, windowTitle(), DataMaintenance::DefaultBackupFolder(),
                                               QStringLiteral("数据库文件(*.db)"));
    if (!file.isEmpty())
        RestorePathEdt->setText(QDir::toNativeSeparators(file));
}

void Tfrmdatarestore::BackBtnClick()
{
    const QString file = RestorePathEdt->text().trimmed();
    if (file.isEmpty()) {
        MessageBox(QStringLiteral("选择要恢复的备份数据文件！"), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    }
    if (MessageBox(QStringLiteral("恢复数据将导致现在的数据文件被覆盖，确认吗？"), QStringLiteral("提示"),
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;

    // Left empty when Restore throws, since it then returns no result.
    std::optional<DataMaintenance::RestoreResult> result;
    QString error, finding;
    bool restoredButNotOpened = false;
    {
        MaintenanceRun run(this, ProgressBar1, {BackBtn, CancelBtn, PathSearchBtn});
        try {
            // No kept-copy name is asked for; finding is filled for Damaged and CutShort.
            result = DataMaintenance::Restore(file, nullptr, run.shown(), &finding);
        } catch (const DataMaintenance::RestoredButNotOpened& e) {
            error = e.message();
            restoredButNotOpened = true;
        } catch (const DbError& e) {
            error = e.message();
        }
    }
    // This is checked before every other outcome because the books can no longer be opened.
    if (restoredButNotOpened) {
        // The books are the chosen file, and cannot be opened: the program cannot go on.
        ShowError(error);
        EndProgram(1);
        return;
    }
    // After a completed restore the bar is left as it is, since the program ends next.
    if (!result || *result != DataMaintenance::RestoreResult::Restored)
        HideMaintenanceRunning(ProgressBar1);
    // No result means Restore threw before the swap.
    if (!result) {
        ShowError(error); // the shop's database is as it was, and the program goes on
        return;
    }
    switch (*result) {
    case DataMaintenance::RestoreResult::NotOurDatabase:
        MessageBox(QStringLiteral("所选文件不是本系统的数据库文件，不能恢复！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    case DataMaintenance::RestoreResult::Damaged:
        MessageBox(DataMaintenance::DamagedDatabaseText(file, finding), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    case DataMaintenance::RestoreResult::CutShort:
        MessageBox(DataMaintenance::CutShortText(file, finding), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    case DataMaintenance::RestoreResult::SameAsMain:
        MessageBox(QStringLiteral("所选文件就是正在使用的数据库文件，不能恢复！"), QStringLiteral("提示"),
                   Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    case DataMaintenance::RestoreResult::ProgramsOwnFile:
        MessageBox(DataMaintenance::ProgramsOwnFileText(file), QStringLiteral("提示"), Mb::Ok | Mb::IconWarning);
        RestorePathEdt->setFocus();
        return;
    // Only Restored leaves the switch; each refusal returns with focus on the path so another file
    // can be chosen.
    case DataMaintenance::RestoreResult::Restored:
        break;
    }
    MessageBox(QStringLiteral("数据恢复成功！请重新登陆软件。"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // The operator who logged in may not exist in the restored books: the program ends here.
    EndProgram(0);
}
