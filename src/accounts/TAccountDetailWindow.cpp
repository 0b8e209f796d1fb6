/*
 * Shows the detail rows of the account document selected in DM->AQRTemp, in DM->AQRTemp4,
 * optionally with serial viewing. declare must come first: it fills decl_, builds the page and
 * grid, and wires the serial tool, double click and context menu. FormShow and texts both read
 * decl_. The grid's export and print texts come from the declaration and from CurrentSource(), and
 * are rebuilt whenever the title changes.
 */
#include "TAccountDetailWindow.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TextUtil.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QToolButton>

TAccountDetailWindow::TAccountDetailWindow(QWidget* parent)
    : TQueryWindow(parent, {nullptr, QString(), {696, 443}, {DM->AQRTemp4}})
{
}

void TAccountDetailWindow::declare(const Declaration& d)
{
    decl_ = d;
    setObjectName(QLatin1String(d.objectName));
    if (!d.caption.isEmpty())
        setWindowTitle(d.caption);
    resize(d.size);

    TQueryPage::Declaration pd;
    pd.search = false;
    pd.refresh = false;
    if (d.serials)
        pd.tools = {{"TBtnViewch", QStringLiteral("查看串号(&C)")}};
    pd.separatorBeforeClose = true;
    page_ = setPage(pd);
    TBtnViewch = page_->tool("TBtnViewch");

    DBGridEh1 = page_->addGrid("DBGridEh1", texts(), d.serials ? QStringLiteral("单击鼠标右键查看商品串号！") : QString());
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQRTemp4);
    if (d.serials) {
        connect(TBtnViewch, &QToolButton::clicked, this, &TAccountDetailWindow::TBtnViewchClick);
        connect(DBGridEh1, &TDBGrid::DblClick, this, &TAccountDetailWindow::TBtnViewchClick);
        PopupMenu1 = new QMenu(this);
        PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
        SubMenu_ViewCh = PopupMenu1->addAction(QStringLiteral("查看串号(&C)"));
        SubMenu_ViewCh->setObjectName(QStringLiteral("SubMenu_ViewCh"));
        connect(SubMenu_ViewCh, &QAction::triggered, this, &TAccountDetailWindow::TBtnViewchClick);
        DBGridEh1->setContextMenuPolicy(Qt::CustomContextMenu);
        // The popup is placed through the viewport, where the grid reports the click position.
        connect(DBGridEh1, &QWidget::customContextMenuRequested, this,
                [this](const QPoint& p) { PopupMenu1->popup(DBGridEh1->viewport()->mapToGlobal(p)); });
    }
}

TQueryPage::GridTexts TAccountDetailWindow::texts() const
{
    const Source s = CurrentSource();
    return {decl_.nothingToExport, s.exportQuestion, s.printTitle, decl_.nothingToPrint};
}

void TAccountDetailWindow::changeEvent(QEvent* e)
{
    TQueryWindow::changeEvent(e);
    // setWindowTitle inside declare fires this before setPage has run, hence the page_ check.
    if (e->type() == QEvent::WindowTitleChange && page_)
        page_->setTexts(DBGridEh1, texts());
}

void TAccountDetailWindow::FormShow()
{
    const Source s = CurrentSource();
    const QString number = DM->AQRTemp->FieldByName(decl_.listKey).toString();
    Guarded([&] {
        WaitCursor wait;
        // Example: for document number "DB0001" it selects the rows whose key column equals it and
        // whose stamp column is not empty, in ID order.
        DM->AQRTemp4->setSQL(QStringLiteral("select %1 from %2 where %3 = ? and %4 <> '' order by ID")
                                 .arg(s.fields, s.table, s.key, s.stamp),
                             {number});
        DM->AQRTemp4->Open();
    });
}

void TAccountDetailWindow::TBtnExportClick() { page_->ExportShown(); }

void TAccountDetailWindow::TBtnPrintClick() { page_->PrintShown(); }

void TAccountDetailWindow::TBtnViewchClick() { ShowSerialList(DM->AQRTemp4); }
