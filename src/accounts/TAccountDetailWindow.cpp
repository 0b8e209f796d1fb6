#include "TAccountDetailWindow.h"
#include "GridActions.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QToolButton* toolButton(QToolBar* bar, const char* name, const QString& caption)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}
}

TAccountDetailWindow::TAccountDetailWindow(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

void TAccountDetailWindow::declare(const Declaration& d)
{
    decl_ = d;
    setObjectName(QLatin1String(d.objectName));
    if (!d.caption.isEmpty())
        setWindowTitle(d.caption);
    resize(d.size);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    TBtnExport = toolButton(ToolBar1, "TBtnExport", QStringLiteral("导出Excel(&E)"));
    TBtnPrint = toolButton(ToolBar1, "TBtnPrint", QStringLiteral("打印(&P)"));
    if (d.serials)
        TBtnViewch = toolButton(ToolBar1, "TBtnViewch", QStringLiteral("查看串号(&C)"));
    ToolBar1->addSeparator();
    TBtnClose = toolButton(ToolBar1, "TBtnClose", QStringLiteral("关闭(&X)"));
    connect(TBtnExport, &QToolButton::clicked, this, &TAccountDetailWindow::TBtnExportClick);
    connect(TBtnPrint, &QToolButton::clicked, this, &TAccountDetailWindow::TBtnPrintClick);
    connect(TBtnClose, &QToolButton::clicked, this, &QWidget::close);

    DBGridEh1 = new TDBGrid(this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQRTemp4);
    if (d.serials) {
        DBGridEh1->setToolTip(QStringLiteral("单击鼠标右键查看商品串号！"));
        connect(TBtnViewch, &QToolButton::clicked, this, &TAccountDetailWindow::TBtnViewchClick);
        connect(DBGridEh1, &TDBGrid::DblClick, this, &TAccountDetailWindow::TBtnViewchClick);
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        SubMenu_ViewCh = PopupMenu1->addAction(QStringLiteral("查看串号(&C)"));
        SubMenu_ViewCh->setObjectName(QStringLiteral("SubMenu_ViewCh"));
        connect(SubMenu_ViewCh, &QAction::triggered, this, &TAccountDetailWindow::TBtnViewchClick);
        DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });
    }
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(DBGridEh1);
}

void TAccountDetailWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!shown_) {
        shown_ = true;
        FormShow();
    }
}

void TAccountDetailWindow::FormShow()
{
    const Source s = CurrentSource();
    const QString number = DM->AQRTemp->FieldByName(decl_.listKey).toString();
    try {
        WaitCursor wait;
        DM->AQRTemp4->setSQL(QStringLiteral("select %1 from %2 where %3 = ? and %4 <> '' order by ID")
                                 .arg(s.fields, s.table, s.key, s.stamp),
                             {number});
        DM->AQRTemp4->Open();
    } catch (const DbError& e) {
        ShowError(e.message());
    }
}

void TAccountDetailWindow::TBtnExportClick()
{
    ExportGridToExcel(DBGridEh1, DBGridToExcel1, decl_.nothingToExport, CurrentSource().exportQuestion);
}

void TAccountDetailWindow::TBtnPrintClick()
{
    PrintGridWithPreview(DBGridEh1, CurrentSource().printTitle, decl_.nothingToPrint, this);
}

void TAccountDetailWindow::TBtnViewchClick() { ShowSerialList(DM->AQRTemp4); }

void TAccountDetailWindow::FormClose() { DM->AQRTemp4->Close(); }

void TAccountDetailWindow::done(int r)
{
    FormClose();
    QDialog::done(r);
}
