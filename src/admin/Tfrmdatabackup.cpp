/*
 * Runs the backup dialog on the frame from BuildMaintenanceDialog. When it is built, it proposes a
 * folder through ProposedBackupFolder and shows LastBackDate. The chooser can change the folder.
 * The run button checks the folder, asks for confirmation and calls DataMaintenance::Backup under
 * a MaintenanceRun. A success reports the file written and closes the dialog with accept; a
 * failure hides the bar and shows DbError's message, and the dialog stays open for another try.
 */
#include "Tfrmdatabackup.h"
#include "BaseSet.h"
#include "DataMaintenance.h"
#include "FileChooser.h"
#include "Guarded.h"
#include "MaintenanceDialog.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>

Tfrmdatabackup* frmdatabackup = nullptr;

Tfrmdatabackup::Tfrmdatabackup(QWidget* parent) : QDialog(parent)
{
    const MaintenanceDialogParts p =
        BuildMaintenanceDialog(this, "frmdatabackup", QStringLiteral("数据备份"), "BackPathEdt", "Lbllastback",
                               QStringLiteral("备份(&S)"));
    BackPathEdt = p.path;
    PathSearchBtn = p.search;
    Lbllastback = p.last;
    ProgressBar1 = p.progress;
    BackBtn = p.run;
    CancelBtn = p.cancel;
    PathSearchBtn->setToolTip(QStringLiteral("选择备份数据存放位置"));
    p.grid->addWidget(new QLabel(QStringLiteral("备份路径："), p.group), 0, 0);
    p.grid->addWidget(BackPathEdt, 0, 1);
    p.grid->addWidget(PathSearchBtn, 0, 2);
    p.grid->addWidget(new QLabel(QStringLiteral("上次备份数据时间："), p.group), 1, 0);
    p.grid->addWidget(Lbllastback, 1, 1, 1, 2);

    connect(PathSearchBtn, &QToolButton::clicked, this, &Tfrmdatabackup::PathSearchBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &Tfrmdatabackup::BackBtnClick);

    FormShow();
}

void Tfrmdatabackup::FormShow()
{
    // The folder and the date are read once, when the dialog is built; a later backup made
    // elsewhere is not shown until the dialog is built again.
    Guarded([&] {
        BackPathEdt->setText(DataMaintenance::ProposedBackupFolder());
        const QString last = BaseSet::text(QStringLiteral("LastBackDate"));
        Lbllastback->setText(last.isEmpty() ? QStringLiteral("暂时还未备份过数据") : last);
    });
}

void Tfrmdatabackup::PathSearchBtnClick()
{
    const QString folder =
        FileChooser::existingDirectory(this, QStringLiteral("选择备份路径"), BackPathEdt->text());
    // A cancelled chooser returns an empty text, and the old folder stays; a chosen one gets the
    // single trailing separator that BackupFileName appends the file name to directly.
    if (!folder.isEmpty())
        BackPathEdt->setText(DataMaintenance::FolderText(folder));
}

void Tfrmdatabackup::BackBtnClick()
{
    // Trimmed, so a text of only spaces counts as empty.
    const QString folder = BackPathEdt->text().trimmed();
    if (folder.isEmpty()) {
        MessageBox(QStringLiteral("请选择数据备份路径！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        BackPathEdt->setFocus();
        return;
    }
    // Backup is called only for a folder that exists now; a folder that cannot be written still
    // comes back as DbError.
    if (!QDir(folder).exists()) {
        MessageBox(QStringLiteral("存放备份文件的目标文件夹不存在！"), QStringLiteral("请检查"),
                   Mb::Ok | Mb::IconInformation);
        BackPathEdt->setFocus();
        return;
    }
    if (MessageBox(QStringLiteral("确实要备份数据吗？"), QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;

    QString target;
    QString error;
    {
        MaintenanceRun run(this, ProgressBar1, {BackBtn, CancelBtn, PathSearchBtn});
        try {
            target = DataMaintenance::Backup(folder, run.shown());
        } catch (const DbError& e) {
            error = e.message();
        }
    }
    // Backup returns the file written when it succeeds, so an empty target means it threw.
    if (target.isEmpty()) {
        HideMaintenanceRunning(ProgressBar1);
        // Why, and which file: a full or read-only backup disk is the user's to mend.
        MessageBox(QStringLiteral("备份失败！\n") + error, QStringLiteral("提示"), Mb::Ok | Mb::IconError);
        return;
    }
    MessageBox(QStringLiteral("数据已成功备份为〖") + QDir::toNativeSeparators(target) + QStringLiteral("〗文件！"),
               QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // The dialog closes only after the user has seen where the backup went.
    accept();
}
