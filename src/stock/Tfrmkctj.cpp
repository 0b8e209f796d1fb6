/*
 * Stock statistics dialog: six filter boxes above a grid on the shared query DM->AQRTemp.
 * StockStatistics::Open fills that query: unfiltered on the first show and on refresh, and under
 * filter() when 统计 is pressed. The cost-price correction, the serial menu, printing and export all
 * act on that same query or its grid. The correction opens Tfrmkctj_cbj on the current row, and
 * that dialog calls FormShow back on this window. Closing closes AQRTemp, AQRTemp2 and AQRTemp4.
 */
#include "Tfrmkctj.h"
#include "EntryOrder.h"
#include "GridActions.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "MessageService.h"
#include "Rights.h"
#include "Sql.h"
#include "StockStatistics.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmkctj_cbj.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

Tfrmkctj* frmkctj = nullptr;

namespace {
const QString kTip = QStringLiteral("提示");

// autoDefault is off, so a focused button does not become the default. Enter then stays with 统计,
// the one default button set in the constructor.
QPushButton* button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
}

Tfrmkctj::Tfrmkctj(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmkctj"));
    setWindowTitle(QStringLiteral("商品库存统计"));
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(980, 600);

    auto* panel = new QGroupBox(this);
    auto* filters = new QGridLayout(panel);
    // Each labelled box takes two grid cells, the label at column*2 and the editor at column*2+1.
    // So the third column uses grid columns 4 and 5, and the button row below spans all six.
    auto edit = [&](const char* name, const QString& caption, int row, int column) {
        auto* e = new QLineEdit(panel);
        e->setObjectName(QLatin1String(name));
        filters->addWidget(new QLabel(caption, panel), row, column * 2);
        filters->addWidget(e, row, column * 2 + 1);
        return e;
    };
    // The combos are editable with NoInsert, so a typed value works as filter text without being
    // added to the list.
    auto combo = [&](const char* name, const QString& caption, int row, int column) {
        auto* c = new QComboBox(panel);
        c->setObjectName(QLatin1String(name));
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(140);
        filters->addWidget(new QLabel(caption, panel), row, column * 2);
        filters->addWidget(c, row, column * 2 + 1);
        return c;
    };
    Edtspmc = edit("Edtspmc", QStringLiteral("按商品名称："), 0, 0);
    Edtxhgg = edit("Edtxhgg", QStringLiteral("按型号规格："), 0, 1);
    Cmbys = combo("Cmbys", QStringLiteral("按颜色："), 0, 2);
    Edtcd = edit("Edtcd", QStringLiteral("按产地："), 1, 0);
    Cmbck = combo("Cmbck", QStringLiteral("按入库仓库："), 1, 1);
    Cmbghs = combo("Cmbghs", QStringLiteral("按供货商："), 1, 2);

    Btntongji = button(panel, "Btntongji", QStringLiteral("统计(&T)"));
    BtnEditCbj = button(panel, "BtnEditCbj", QStringLiteral("修改成本价"));
    BtnRefresh = button(panel, "BtnRefresh", QStringLiteral("刷新(&R)"));
    BtnRefresh->setToolTip(QStringLiteral("显示所有商品库存统计"));
    BtnPrint = button(panel, "BtnPrint", QStringLiteral("打印(&P)"));
    BtnExport = button(panel, "BtnExport", QStringLiteral("导出EXCEL"));
    BtnClose = button(panel, "BtnClose", QStringLiteral("关闭(&X)"));
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {Btntongji, BtnEditCbj, BtnRefresh, BtnPrint, BtnExport, BtnClose})
        buttons->addWidget(b);
    buttons->addStretch();
    filters->addLayout(buttons, 2, 0, 1, 6);
    Btntongji->setDefault(true);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh1->setToolTip(QStringLiteral("双击修改该商品成本价，单击鼠标右键查看串号！"));
    // The grid shows DM->AQRTemp, the query that FormShow, 统计, the correction and the serial menu
    // all read.
    DBGridEh1->setDataSet(DM->AQRTemp);
    DBGridEh1->addColumn(QStringLiteral("spmc"), QStringLiteral("商品名称"), 230).footerText(QStringLiteral("商品记录共："));
    DBGridEh1->addColumn(QStringLiteral("xhgg"), QStringLiteral("型号规格"), 120).footerCount();
    DBGridEh1->addColumn(QStringLiteral("ys"), QStringLiteral("颜色"), 60);
    DBGridEh1->addColumn(QStringLiteral("dw"), QStringLiteral("单位"), 40);
    DBGridEh1->addColumn(QStringLiteral("cd"), QStringLiteral("产地"), 60);
    DBGridEh1->addColumn(QStringLiteral("cbj"), QStringLiteral("成本价"), 80).money();
    DBGridEh1->addColumn(QStringLiteral("ck"), QStringLiteral("入库仓库"), 110);
    DBGridEh1->addColumn(QStringLiteral("ghs"), QStringLiteral("供货商"), 210);
    DBGridEh1->addColumn(QStringLiteral("rksl"), QStringLiteral("库存数量"), 80).number().footerSum();
    DBGridEh1->addColumn(QStringLiteral("kccb"), QStringLiteral("库存成本"), 130).money().footerSum();
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    C1 = PopupMenu1->addAction(QStringLiteral("查看串号(&C)"));
    C1->setObjectName(QStringLiteral("C1"));
    DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu pops up at the click point, mapped from the grid's viewport to the screen. C1 then
    // reads the query's current record.
    connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(panel);
    layout->addWidget(DBGridEh1, 1);

    connect(Btntongji, &QPushButton::clicked, this, &Tfrmkctj::BtntongjiClick);
    connect(BtnEditCbj, &QPushButton::clicked, this, &Tfrmkctj::BtnEditCbjClick);
    connect(BtnRefresh, &QPushButton::clicked, this, &Tfrmkctj::BtnRefreshClick);
    connect(BtnPrint, &QPushButton::clicked, this, &Tfrmkctj::BtnPrintClick);
    connect(BtnExport, &QPushButton::clicked, this, &Tfrmkctj::BtnExportClick);
    connect(BtnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(C1, &QAction::triggered, this, &Tfrmkctj::C1Click);
    // A double click runs the same handler as the 修改成本价 button, including its rights check.
    connect(DBGridEh1, &TDBGrid::DblClick, this, &Tfrmkctj::BtnEditCbjClick);
}

void Tfrmkctj::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // shown_ makes FormShow run on the first show only. Showing the dialog again later keeps its
    // list and filters.
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

StockFilter Tfrmkctj::filter() const
{
    // The six values follow StockFilter's member order: name, model, colour, origin, warehouse,
    // supplier. A combo gives its edit text, which may have been typed rather than picked.
    return {Edtspmc->text(), Edtxhgg->text(), Cmbys->currentText(), Edtcd->text(), Cmbck->currentText(),
            Cmbghs->currentText()};
}

void Tfrmkctj::FormShow()
{
    Guarded([&] {
        WaitCursor wait;
        // Refilling a list keeps what the box shows: the filters keep their text.
        const QPair<QComboBox*, QString> lists[] = {
            {Cmbys, Sql::InEntryOrder(QStringLiteral("select ys from ys"))},
            {Cmbck, Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx"))},
            {Cmbghs, Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx"))},
        };
        for (const auto& [box, sql] : lists) {
            // The text is taken before clear and set again after the refill, with the index at -1.
            // So a filter stays even when it is not in the new list.
            const QString text = box->currentText();
            box->clear();
            FillCombo(box, sql);
            box->setCurrentIndex(-1);
            box->setEditText(text);
        }
        // This opens the whole list whatever the boxes hold, and only 统计 applies the filters.
        StockStatistics::Open(DM->AQRTemp);
    });
}

void Tfrmkctj::BtntongjiClick()
{
    Guarded([&] {
        WaitCursor wait;
        StockStatistics::Open(DM->AQRTemp, filter());
    });
}

void Tfrmkctj::BtnRefreshClick()
{
    // FormShow runs first and restores the combo texts. Only then are all six boxes emptied, so
    // they end up matching the unfiltered list it opened.
    FormShow();
    Edtspmc->clear();
    Edtxhgg->clear();
    Edtcd->clear();
    for (QComboBox* box : {Cmbys, Cmbck, Cmbghs}) {
        box->setCurrentIndex(-1);
        box->setEditText(QString());
    }
}

void Tfrmkctj::BtnEditCbjClick()
{
    // Without the right, nothing else runs: no fetch, no message.
    if (!CheckOperatorRight(QStringLiteral("ckgl_kctj_cbj")))
        return;
    TADOQuery* q = DM->AQRTemp;
    try {
        // The correction writes: the list is read to its end first.
        WaitCursor wait;
        q->FetchAll();
    } catch (const DbError& e) {
        // If reading fails the query is closed, which leaves the grid empty, and the error is
        // shown instead of opening the dialog.
        q->Close();
        ShowError(e.message());
        return;
    }
    // This refuses a closed query, an empty result and a query with no current record (RecNo below
    // zero).
    if (!q->Active() || q->RecordCount() == 0 || q->RecNo() < 0) {
        MessageBox(QStringLiteral("表格内没有要修改成本价的数据！"), kTip, Mb::Ok | Mb::IconInformation);
        return;
    }
    // The dialog's parent is this window, which lets it refresh the list after saving. The global
    // frmkctj_cbj is only non-null while exec runs.
    frmkctj_cbj = new Tfrmkctj_cbj(this);
    frmkctj_cbj->LoadRow(q);
    frmkctj_cbj->exec();
    delete frmkctj_cbj;
    frmkctj_cbj = nullptr;
}

void Tfrmkctj::C1Click()
{
    TADOQuery* q = DM->AQRTemp;
    // With no current row, the serial list gets a null query and an empty warehouse. With one, it
    // gets the query and the row's ck value.
    const bool row = q->Active() && q->RecordCount() > 0 && q->RecNo() >= 0;
    ShowSerialListInWarehouse(row ? q : nullptr, row ? q->FieldByName(QStringLiteral("ck")).toString() : QString());
}

void Tfrmkctj::BtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, QStringLiteral("商品库存统计资料"), QStringLiteral("表格内没有要打印的数据！"), this);
}

void Tfrmkctj::BtnExportClick()
{
    // Export passes both its empty-grid text and its confirmation question, while print passes
    // only the empty-grid text.
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, QStringLiteral("表格内没有要导出的数据！"),
                      QStringLiteral("确实要导出商品库存统计数据到EXCEL文件吗？"));
}

void Tfrmkctj::FormClose()
{
    // Besides its own AQRTemp, this closes AQRTemp2 and AQRTemp4, and AQRTemp4 is also the grid
    // query of the serial history window.
    for (TADOQuery* q : {DM->AQRTemp, DM->AQRTemp2, DM->AQRTemp4})
        q->Close();
}

void Tfrmkctj::done(int r)
{
    // FormClose runs before the base done hides the dialog, on accept and reject alike.
    FormClose();
    QDialog::done(r);
}
