/*
 * A goods item's history dialog: two buttons, an editable partner box and a grid over the shared
 * query DM->AQRTemp4, which the opener has already loaded with every row of the item. Typing or
 * picking a partner rereads that query through the history's statement for Goods and the box's
 * text. 刷新 empties the box and rereads once. A double click or 查看串号 hands the same query to
 * ShowSerialList. Ending the dialog closes AQRTemp4 and AQRTemp5.
 */
#include "TGoodsHistoryDialog.h"
#include "Guarded.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmkcdb_chinfo.h"
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

TGoodsHistoryDialog::TGoodsHistoryDialog(const Declaration& d, QWidget* parent) : QDialog(parent), history_(d.history)
{
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    CloseButton = new QPushButton(QStringLiteral("关闭(&X)"), this);
    CloseButton->setObjectName(QLatin1String(d.closeName));
    RefreshButton = new QPushButton(QStringLiteral("刷新(&R)"), this);
    RefreshButton->setObjectName(QLatin1String(d.refreshName));
    // Neither button becomes the dialog's default, so Enter in the partner box presses no button.
    for (QPushButton* b : {CloseButton, RefreshButton})
        b->setAutoDefault(false);
    Edit1 = new QComboBox(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setEditable(true);
    // Typed text only narrows the rows; it is never added to the list.
    Edit1->setInsertPolicy(QComboBox::NoInsert);
    Edit1->setMinimumWidth(180);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击查看串号，单击鼠标右键，弹出快捷菜单！"));
    DBGridEh1->addColumn(QStringLiteral("kdrq"), QStringLiteral("开单日期"), 85);
    DBGridEh1->addColumn(QStringLiteral("djh"), QStringLiteral("单据编号"), 120);
    DBGridEh1->addColumn(d.partnerColumn, d.partnerTitle, d.partnerWidth);
    DBGridEh1->addColumn(QStringLiteral("dj"), QStringLiteral("单价"), 85).money();
    DBGridEh1->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 60).number().footerSum();
    DBGridEh1->addColumn(QStringLiteral("zje"), QStringLiteral("总金额"), 95).money().footerSum();
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("仓库名称"), 100);
    DBGridEh1->addColumn(QStringLiteral("jsr"), QStringLiteral("经手人"), 76);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("操作员"), 76);
    DBGridEh1->setDataSet(DM->AQRTemp4);
    DBGridEh1->setMinimumSize(780, 300);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("查看串号"));
    N1->setObjectName(QStringLiteral("N1"));
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });
    connect(N1, &QAction::triggered, this, &TGoodsHistoryDialog::N1Click);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &TGoodsHistoryDialog::N1Click);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(RefreshButton, &QPushButton::clicked, this, &TGoodsHistoryDialog::RefreshClick);

    auto* top = new QHBoxLayout;
    top->addWidget(CloseButton);
    top->addWidget(RefreshButton);
    top->addSpacing(20);
    top->addWidget(new QLabel(d.partnerCaption, this));
    top->addWidget(Edit1);
    top->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGridEh1);
    // The partner names are read once, at construction, from the first column of each row, in the
    // statement's order.
    Guarded([&] {
        for (const QVariantList& r : Sql::rows(d.partnerListSql))
            Edit1->addItem(r[0].toString());
    });
    // The box is emptied before editTextChanged is connected, so the opener's rows are not reread
    // while Goods is still unset.
    FormShow();
    connect(Edit1, &QComboBox::editTextChanged, this, &TGoodsHistoryDialog::Edit1Change);
}

void TGoodsHistoryDialog::FormShow()
{
    Edit1->setCurrentIndex(-1);
    Edit1->setEditText(QString());
}

void TGoodsHistoryDialog::Edit1Change()
{
    Guarded([&] {
        WaitCursor wait;
        const BoundSql rows =
            history_->Of(Goods, Edit1->currentText());
        DM->AQRTemp4->setSQL(rows.sql, rows.params);
        DM->AQRTemp4->Open();
    });
}

void TGoodsHistoryDialog::RefreshClick()
{
    // Blocking the signal stops setEditText from rereading the rows, so the explicit call below
    // rereads them once, with the empty text.
    const QSignalBlocker block(Edit1);
    Edit1->setEditText(QString());
    Edit1Change();
}

void TGoodsHistoryDialog::N1Click() { ShowSerialList(DM->AQRTemp4); }

void TGoodsHistoryDialog::done(int r)
{
    // Runs for 关闭, Escape and the window's close alike, so the shared queries never stay open
    // after the dialog.
    DM->AQRTemp5->Close();
    DM->AQRTemp4->Close();
    QDialog::done(r);
}
