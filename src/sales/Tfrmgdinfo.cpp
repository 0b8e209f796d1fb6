/*
 * Implements the dialog that lists held sales in a grid filled from HeldSales::ListSql. Recalling
 * a sale, by button, double-click, Enter or F5, looks the sale up by `xsid`, closes the dialog,
 * and hands the sale to `frmxsck_pos` when both exist. Deleting asks for confirmation, removes the
 * sale through HeldSales and reloads the list near the same row. Keys go through previewKey, and a
 * DbError raised by a key action is shown rather than propagated.
 */
#include "Tfrmgdinfo.h"
#include "FixedDialog.h"
#include "HeldSales.h"
#include "KeyPreview.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "Tfrmxsck_pos.h"
#include "yldata.h"
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The destructor clears this only when it still points at the dialog being destroyed.
Tfrmgdinfo* frmgdinfo = nullptr;

Tfrmgdinfo::Tfrmgdinfo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmgdinfo"));
    setWindowTitle(QStringLiteral("取单"));
    auto* root = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("取          单"), this);
    QFont f = band->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    band->setFont(f);
    band->setAlignment(Qt::AlignCenter);
    root->addWidget(band);
    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->addColumn(QStringLiteral("xsid"), QStringLiteral("销售单号"), 130);
    DBGridEh1->addColumn(QStringLiteral("xsrq"), QStringLiteral("建单日期"), 140);
    DBGridEh1->addColumn(QStringLiteral("khmc"), QStringLiteral("客户名称"), 110);
    DBGridEh1->addColumn(QStringLiteral("czy"), QStringLiteral("挂单人"), 80);
    DBGridEh1->addColumn(QStringLiteral("spmcinfo"), QStringLiteral("商品名称"), 260);
    DBGridEh1->setMinimumSize(760, 320);
    root->addWidget(DBGridEh1, 1);
    BtnOk = new QPushButton(QStringLiteral("取单(F5)"), this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnDelete = new QPushButton(QStringLiteral("删除(F4)"), this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    Btnback = new QPushButton(QStringLiteral("返回(Esc)"), this);
    Btnback->setObjectName(QStringLiteral("Btnback"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    // With auto-default off, Enter does not press whichever button has focus; previewKey turns
    // Enter into a recall.
    for (QPushButton* b : {BtnOk, BtnDelete, Btnback}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    root->addLayout(buttons);
    connect(BtnOk, &QPushButton::clicked, this, &Tfrmgdinfo::RecallHeldSale);
    connect(BtnDelete, &QPushButton::clicked, this, &Tfrmgdinfo::BtnDeleteClick);
    connect(Btnback, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmgdinfo::RecallHeldSale);
    // The callback returns true when it consumed the key.
    new KeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    {
        WaitCursor wait;
        // The grid is bound to the dataset before reopen fills it, under the wait cursor.
        DBGridEh1->setDataSet(DM->AQRlssp3);
        reopen();
    }
    DBGridEh1->setFocus();
    FixedDialog(this);
}

Tfrmgdinfo::~Tfrmgdinfo()
{
    if (frmgdinfo == this)
        frmgdinfo = nullptr;
}

void Tfrmgdinfo::reopen(int row)
{
    const BoundSql b = HeldSales::ListSql();
    DM->AQRlssp3->Close();
    DM->AQRlssp3->setSQL(b.sql, b.params);
    DM->AQRlssp3->Open();
    // The row is clamped to the last record: with 4 records left and row 4, it selects record 3.
    DM->AQRlssp3->setRecNo(std::min(row, DM->AQRlssp3->RecordCount() - 1));
}

void Tfrmgdinfo::RecallHeldSale()
{
    // With an empty list, the dialog stays open after the message.
    if (DM->AQRlssp3->IsEmpty()) {
        MessageBox(QStringLiteral("没有要取单的记录！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    // The sale is looked up before accept(), and the dialog closes even when no held sale is found
    // or the counter window is absent.
    const auto held = HeldSales::Of(DM->AQRlssp3->FieldByName(QStringLiteral("xsid")).toString());
    accept();
    if (held && frmxsck_pos)
        frmxsck_pos->ShowHeldSale(*held);
}

void Tfrmgdinfo::BtnDeleteClick()
{
    if (DM->AQRlssp3->IsEmpty()) {
        MessageBox(QStringLiteral("没有要删除的记录！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return;
    }
    const QString names = DM->AQRlssp3->FieldByName(QStringLiteral("spmcinfo")).toString();
    if (MessageBox(QStringLiteral("确实要删除当前的挂单“") + names + QStringLiteral("”吗？"), QStringLiteral("提示"),
                   Mb::YesNo | Mb::IconQuestion) != Mb::IdYes)
        return;
    // The row is remembered before deleting, so the reload lands on the next record or the new
    // last one.
    const int row = DM->AQRlssp3->RecNo();
    HeldSales::Delete(DM->AQRlssp3->FieldByName(QStringLiteral("xsid")).toString());
    reopen(row);
}

bool Tfrmgdinfo::previewKey(QKeyEvent* e)
{
    // A DbError from any action is shown and the key counts as handled.
    try {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F5:
            RecallHeldSale();
            return true;
        case Qt::Key_F4:
            BtnDeleteClick();
            return true;
        case Qt::Key_Escape:
            reject();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
            // Focus moves to the grid and the key is not consumed, so the grid still moves its
            // row.
            if (!DBGridEh1->hasFocus())
                DBGridEh1->setFocus();
            return false;
        default:
            return false;
        }
    } catch (const DbError& err) {
        ShowError(err.message());
        return true;
    }
}

void Tfrmgdinfo::done(int r)
{
    // Every way of closing, including accept, reject and Esc, passes through here.
    DM->AQRlssp4->Close();
    QDialog::done(r);
}
