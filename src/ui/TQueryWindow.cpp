/*
 * Builds the frame of a query dialog, places one page or a tab widget of pages in it, and hands
 * one shared exporter to each page. showEvent runs FormShow on the first show only and then
 * focuses the grid that is shown. Ending the dialog, by a close event or by done, closes the
 * declared queries through FormClose.
 */
#include "TQueryWindow.h"
#include "Guarded.h"
#include "MessageService.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QCloseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TQueryWindow::TQueryWindow(QWidget* parent, const Declaration& d) : QDialog(parent), decl_(d)
{
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    resize(d.size);
    DBGridToExcel1 = new TDBGridToExcel(this);
    DBGridToExcel1->setObjectName(QStringLiteral("DBGridToExcel1"));
    // Zero margins and spacing let the page or the tabs fill the window. setPage and setTabs add
    // their widget to this layout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

TQueryPage* TQueryWindow::setPage(const TQueryPage::Declaration& d)
{
    auto* page = new TQueryPage(this, d);
    page->setExporter(DBGridToExcel1);
    layout()->addWidget(page);
    // The page's Search and Refresh are null when it declares none, and the window fields copy
    // that null.
    ToolBar1 = page->ToolBar;
    TBtnSearch = page->Search;
    TBtnRefresh = page->Refresh;
    TBtnExport = page->Export;
    TBtnPrint = page->Print;
    TBtnClose = page->Close;
    return page;
}

QTabWidget* TQueryWindow::setTabs(const char* objectName)
{
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QLatin1String(objectName));
    layout()->addWidget(tabs_);
    return tabs_;
}

void TQueryWindow::addPage(TQueryPage* page, const QString& title)
{
    page->setExporter(DBGridToExcel1);
    // setTabs must run first, because tabs_ is used here without a check.
    tabs_->addTab(page, title);
}

bool TQueryWindow::Load(TADOQuery* q, const BoundSql& s)
{
    // Guarded makes Load return false when the statement fails. The wait cursor ends with the
    // lambda.
    return Guarded([&] {
        WaitCursor wait;
        q->setSQL(s.sql, s.params);
        q->OpenForGrid();
    });
}

void TQueryWindow::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // shown_ stops later shows, for example after a hide, from reading the data again.
    if (!shown_) {
        shown_ = true;
        // FormShow runs before the focus is set, so the focused grid already holds what FormShow
        // read.
        if (decl_.readOnShow)
            FormShow();
        // The keyboard starts in the list the window shows, so Down walks its rows.
        TQueryPage* page = tabs_ ? qobject_cast<TQueryPage*>(tabs_->currentWidget()) : findChild<TQueryPage*>();
        if (TDBGrid* grid = page ? page->shownGrid() : nullptr)
            grid->setFocus();
    }
}

void TQueryWindow::FormClose()
{
    for (TADOQuery* q : decl_.queries)
        q->Close();
}

void TQueryWindow::closeEvent(QCloseEvent* e)
{
    FormClose();
    QDialog::closeEvent(e);
}

void TQueryWindow::done(int r)
{
    // A dialog ended by accept or reject reaches done without a close event, so both paths close
    // the queries.
    FormClose();
    QDialog::done(r);
}
