/*
 * Shows the counter's search results, held in DM->AQRTemp, in a grid, and turns the chosen row
 * into a new line of the sale in the counter window. Enter, a double click or the hint button all
 * run Pick, which copies the current row, closes the dialog with accept() and then calls
 * frmxsck_pos->AddPosLine. However the dialog ends, done clears the counter's code entry and gives
 * it focus, so that window is reached through the frmxsck_pos global both on a pick and on Esc.
 */
#include "Tfrmxsck_pos_select.h"
#include "FixedDialog.h"
#include "Guarded.h"
#include "KeyPreview.h"
#include "MessageService.h"
#include "PosLines.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "Tfrmxsck_pos.h"
#include "yldata.h"
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The destructor resets this pointer only while it still refers to the instance being destroyed.
Tfrmxsck_pos_select* frmxsck_pos_select = nullptr;

Tfrmxsck_pos_select::Tfrmxsck_pos_select(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmxsck_pos_select"));
    setWindowTitle(QStringLiteral("选择商品"));
    auto* root = new QVBoxLayout(this);
    auto* band = new QLabel(QStringLiteral("选 择 商 品"), this);
    QFont f = band->font();
    f.setPointSize(f.pointSize() + 6);
    f.setBold(true);
    band->setFont(f);
    band->setAlignment(Qt::AlignCenter);
    root->addWidget(band);
    DBGrid1 = new TDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 270);
    DBGrid1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 140);
    DBGrid1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGrid1->addColumn(QStringLiteral("sl"), QStringLiteral("数量"), 50).number();
    DBGrid1->addColumn(QStringLiteral("sj"), QStringLiteral("售价"), 90).money();
    DBGrid1->addColumn(QStringLiteral("ch"), QStringLiteral("串号"), 160);
    DBGrid1->setDataSet(DM->AQRTemp);
    DBGrid1->setMinimumSize(900, 320);
    root->addWidget(DBGrid1, 1);
    SpeedButton1 = new QPushButton(QStringLiteral("按“↑、↓”选择商品；按Enter(回车)确定"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setFlat(true);
    SpeedButton1->setAutoDefault(false);
    root->addWidget(SpeedButton1);
    connect(SpeedButton1, &QPushButton::clicked, this, &Tfrmxsck_pos_select::Pick);
    connect(DBGrid1, &TDBGrid::DblClick, this, &Tfrmxsck_pos_select::Pick);
    new KeyPreview(this, [this](QKeyEvent* e) { return previewKey(e); });
    DBGrid1->setFocus();
    FixedDialog(this);
}

Tfrmxsck_pos_select::~Tfrmxsck_pos_select()
{
    if (frmxsck_pos_select == this)
        frmxsck_pos_select = nullptr;
}

void Tfrmxsck_pos_select::Pick()
{
    // Nothing is picked from an empty result or when no row is current, and the dialog then stays
    // open.
    if (DM->AQRTemp->IsEmpty() || DM->AQRTemp->RecNo() < 0)
        return;
    // The row is copied before accept(), which runs done() and so clears the counter's code entry
    // before the line is added below.
    const PosStockRow row = PosStockRow::FromDataSet(*DM->AQRTemp);
    accept();
    if (frmxsck_pos)
        frmxsck_pos->AddPosLine(row, false);
}

bool Tfrmxsck_pos_select::previewKey(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed even when Pick picks nothing, so it never reaches the grid or a
        // default button.
        Guarded([&] { Pick(); });
        return true;
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrow keys first bring focus back to the grid and are then passed on (false), so the
        // grid moves its current row.
        if (!DBGrid1->hasFocus())
            DBGrid1->setFocus();
        return false;
    default:
        return false;
    }
}

void Tfrmxsck_pos_select::done(int r)
{
    QDialog::done(r);
    // The code entry is ready for the next phone, whatever was picked.
    if (frmxsck_pos) {
        frmxsck_pos->Edtch->clear();
        frmxsck_pos->Edtch->setFocus();
    }
}
