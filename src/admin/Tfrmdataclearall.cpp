/*
 * Shows the data initialisation dialog: a red warning, a progress bar and two buttons. The start
 * button asks once more, then calls DataMaintenance::ClearAll under a wait cursor. A DbError's
 * message is shown and the dialog stays open; a success is reported and the dialog closes with
 * accept. The cancel button rejects.
 */
#include "Tfrmdataclearall.h"
#include "DataMaintenance.h"
#include "FixedDialog.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmdataclearall* frmdataclearall = nullptr;

Tfrmdataclearall::Tfrmdataclearall(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmdataclearall"));
    setWindowTitle(QStringLiteral("数据初始化"));

    Label1 = new QLabel(QStringLiteral("警告：数据初始化将清除您所有的商品资料数据、采购入库数\n"
                                       "据、采购退货数据、销售出库数据、销售退货数据、销售换货\n"
                                       "数据、库存调拨数据、库存盘点数据、价保、返利数据......\n"
                                       "仅保留一些基础设置数据，一般只需在初次使用软件时操作一\n"
                                       "次，正式启用后不得进行此项操作，否则上述数据将会被全部\n"
                                       "清除！！"),
                        this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setStyleSheet(QStringLiteral("color: red;"));

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);

    BitBtn1 = new QPushButton(QStringLiteral("开始数据初始化(&S)"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Neither button is default, so pressing Enter cannot start the initialisation.
    BitBtn1->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("取消退出(&X)"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setAutoDefault(false);
    connect(BitBtn1, &QPushButton::clicked, this, &Tfrmdataclearall::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &Tfrmdataclearall::BitBtn2Click);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FixedDialog(this);
}

void Tfrmdataclearall::BitBtn1Click()
{
    if (MessageBox(QStringLiteral("数据库初始化后，将删除上述所有数据表资料！\n\n但保留基本设置信息！是否确认？"),
                   QStringLiteral("提示"), Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // A failure message left empty after the block is what marks the run as a success.
    QString failure;
    {
        // The block ends the wait cursor before any message box shows.
        WaitCursor wait;
        ProgressBar1->setRange(0, 100);
        // ClearAll takes no progress callback, so the bar is shown full from the start, only as a
        // sign that the work is under way.
        ProgressBar1->setValue(100);
        ProgressBar1->setVisible(true);
        try {
            // Runs in one transaction: after a failure every table is as it was, and the button
            // can be pressed again.
            DataMaintenance::ClearAll();
        } catch (const DbError& e) {
            failure = e.message();
        }
    }
    if (!failure.isEmpty()) {
        MessageBox(failure, QStringLiteral("提示"), Mb::Ok | Mb::IconError);
        return;
    }
    MessageBox(QStringLiteral("数据初始化成功！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
    // The dialog closes only after the success message.
    accept();
}

void Tfrmdataclearall::BitBtn2Click() { reject(); }
