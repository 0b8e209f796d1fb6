#include "Tfrmdatabackup.h"
#include "BaseSet.h"
#include "DataMaintenance.h"
#include "FileChooser.h"
#include "MessageService.h"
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
#include <QVBoxLayout>
#include <QtDebug>

Tfrmdatabackup* frmdatabackup = nullptr;

Tfrmdatabackup::Tfrmdatabackup(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdatabackup"));
    setWindowTitle(QStringLiteral("数据备份"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);

    auto* group = new QGroupBox(QStringLiteral("数据备份"), this);
    auto* grid = new QGridLayout(group);
    BackPathEdt = new QLineEdit(group);
    BackPathEdt->setObjectName(QStringLiteral("BackPathEdt"));
    BackPathEdt->setReadOnly(true);
    BackPathEdt->setMinimumWidth(320);
    PathSearchBtn = new QToolButton(group);
    PathSearchBtn->setObjectName(QStringLiteral("PathSearchBtn"));
    PathSearchBtn->setText(QStringLiteral("..."));
    PathSearchBtn->setToolTip(QStringLiteral("选择备份数据存放位置"));
    Lbllastback = new QLabel(group);
    Lbllastback->setObjectName(QStringLiteral("Lbllastback"));
    grid->addWidget(new QLabel(QStringLiteral("备份路径："), group), 0, 0);
    grid->addWidget(BackPathEdt, 0, 1);
    grid->addWidget(PathSearchBtn, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("上次备份数据时间："), group), 1, 0);
    grid->addWidget(Lbllastback, 1, 1, 1, 2);

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    BackBtn = new QPushButton(QStringLiteral("备份(&S)"), this);
    BackBtn->setObjectName(QStringLiteral("BackBtn"));
    BackBtn->setAutoDefault(false);
    CancelBtn = new QPushButton(QStringLiteral("取消(&C)"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->setAutoDefault(false);
    connect(PathSearchBtn, &QToolButton::clicked, this, &Tfrmdatabackup::PathSearchBtnClick);
    connect(BackBtn, &QPushButton::clicked, this, &Tfrmdatabackup::BackBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BackBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    FormShow();
}

void Tfrmdatabackup::FormShow()
{
    try {
        BackPathEdt->setText(DataMaintenance::ProposedBackupFolder());
        const QString last = BaseSet::text(QStringLiteral("LastBackDate"));
        Lbllastback->setText(last.isEmpty() ? QStringLiteral("暂时还未备份过数据") : last);
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void Tfrmdatabackup::PathSearchBtnClick()
{
    const QString folder =
        FileChooser::existingDirectory(this, QStringLiteral("选择备份路径"), BackPathEdt->text());
    if (!folder.isEmpty())
        BackPathEdt->setText(DataMaintenance::FolderText(folder));
}

void Tfrmdatabackup::BackBtnClick()
{
    const QString folder = BackPathEdt->text().trimmed();
    if (folder.isEmpty()) {
        MessageBox(QStringLiteral("请选择数据备份路径！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        BackPathEdt->setFocus();
        return;
    }
    if (!QDir(folder).exists()) {
        MessageBox(QStringLiteral("存放备份文件的目标文件夹不存在！"), QStringLiteral("请检查"),
                   Mb::Ok | Mb::IconInformation);
        BackPathEdt->setFocus();
        return;
    }
    if (MessageBox(QStringLiteral("确实要备份数据吗？"), QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;

    QString target;
    {
        WaitCursor wait;
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(100);
        ProgressBar1->setVisible(true);
        try {
            target = DataMaintenance::Backup(folder);
        } catch (const DbError& e) {
            qWarning().noquote() << "backup failed:" << e.message();
        }
    }
    if (target.isEmpty()) {
        MessageBox(QStringLiteral("备份失败！"), QStringLiteral("提示"), Mb::Ok | Mb::IconError);
        return;
    }
    MessageBox(QStringLiteral("数据已成功备份为〖") + QDir::toNativeSeparators(target) + QStringLiteral("〗文件！"),
               QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    accept();
}
