#pragma once
// The window every read-only query is built on: one page (toolbar, one or two
// grids with the detail and summary modes, search, refresh, export, print) or
// several in tabs, the exporter the pages share, the reading of what the
// window shows when it is first shown (FormShow), and the data-module queries
// it used closed again when it closes. A concrete window declares its frame
// and pages and writes only what is its own: its statements, its search
// dialogs, what its own buttons do.
//
//   class Tfrmchsearch : public TQueryWindow {
//       Tfrmchsearch(QWidget* p) : TQueryWindow(p, {"frmchsearch", "手机串号分布", {960, 560}, {DM->AQRTemp}}) {
//           TQueryPage::Declaration d; d.separatorBeforeExport = true;
//           TQueryPage* page = setPage(d);
//           DBGridEh1 = page->addGrid("DBGridEh1", {"表格内没有要导出的数据！", …, "手机串号分布一览", …});
//           …
//       }
//       void FormShow() override;        // reads the list
//   };
#include "BoundSql.h"
#include "TQueryPage.h"
#include <QDialog>
#include <QList>
#include <QSize>

class QTabWidget;
class QToolBar;
class QToolButton;
class TADOQuery;
class TDBGridToExcel;

class TQueryWindow : public QDialog {
    Q_OBJECT
public:
    TDBGridToExcel* DBGridToExcel1;
    // The toolbar of a window of one page and its buttons (null where the page
    // has none); windows of several pages reach theirs through each page.
    QToolBar* ToolBar1 = nullptr;
    QToolButton* TBtnSearch = nullptr;
    QToolButton* TBtnRefresh = nullptr;
    QToolButton* TBtnExport = nullptr;
    QToolButton* TBtnPrint = nullptr;
    QToolButton* TBtnClose = nullptr;

    virtual void FormShow() {}           // what the window shows first; read on its first show
    virtual void FormClose();            // closes the queries the window used

protected:
    struct Declaration {
        const char* objectName;
        QString caption;
        QSize size;
        QList<TADOQuery*> queries;       // the data module's queries the window reads into
        bool readOnShow = true;          // false: the window reads when it is made
    };
    TQueryWindow(QWidget* parent, const Declaration& d);

    // The window's one page.
    TQueryPage* setPage(const TQueryPage::Declaration& d);
    // The window of several pages: the tabs first, then each page on them.
    QTabWidget* setTabs(const char* objectName);
    void addPage(TQueryPage* page, const QString& title);

    // Reads a statement into a query for a grid: its first screen at once, the
    // rest while idle. False after a message.
    static bool Load(TADOQuery* q, const BoundSql& s);

    bool wasShown() const { return shown_; }

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

private:
    Declaration decl_;
    QTabWidget* tabs_ = nullptr;
    bool shown_ = false;
};
