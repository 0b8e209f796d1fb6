#pragma once
// The list window every master-data list is built on: a toolbar with new,
// modify, delete, search, refresh, then export and print where the list offers
// them, then close; a read-only grid on a query of the data module whose title
// click sorts and whose double click on a row modifies it. A concrete window
// declares its query, statement, columns, texts and dialogs; the rest is here.
//
//   class Tfrmckxx : public TListWindow {
//       Tfrmckxx(QWidget* p) : TListWindow(p) {
//           Declaration d; d.caption = "仓库信息设置"; d.listQuery = DM->AQR1; ...
//           declare(d);
//           DBGridEh1->addColumn("ckmc", "仓库名称", 120).footerText("合计：");
//       }
//       void OpenEntryDialog(bool add) override;   // sets its add flag, shows the dialog
//       void OpenSearchDialog() override;
//       QString DeleteRefusal(const QString& key) override;  // the usage guard
//       void DeleteRecord(const QString& key) override;      // through its headless class
//   };
#include <QDialog>
#include <QList>
#include <QStringList>

class QToolBar;
class QToolButton;
class TADOQuery;
class TDBGrid;
class TDBGridToExcel;

class TListWindow : public QDialog {
    Q_OBJECT
public:
    QToolBar* ToolBar1;
    QToolButton* TBtnAdd;
    QToolButton* TBtnModify;
    QToolButton* TBtnDelete;
    QToolButton* TBtnSearch;
    QToolButton* TBtnRefresh;
    QToolButton* TBtnExport = nullptr;   // only on lists that export
    QToolButton* TBtnPrint = nullptr;    // only on lists that print
    QToolButton* TBtnClose = nullptr;
    TDBGrid* DBGridEh1;
    TDBGridToExcel* DBGridToExcel1 = nullptr;

    virtual void FormShow();             // the unfiltered list: its first screen, the rest while idle
    virtual void FormClose();            // closes the queries the window used
    virtual void TBtnAddClick();
    virtual void TBtnModifyClick();
    virtual void TBtnDeleteClick();
    virtual void TBtnSearchClick();
    virtual void TBtnRefreshClick();
    virtual void TBtnExportClick();
    virtual void TBtnPrintClick();
    void TBtnCloseClick();
    void DBGridEh1DblClick();
    void DBGridEh1TitleBtnClick(int column);

    TADOQuery* ListQuery() const { return decl_.listQuery; }
    QString CurrentKey() const;          // the key field of the list's current row

protected:
    struct Declaration {
        QString caption;
        TADOQuery* listQuery = nullptr;
        QString listSql;                     // e.g. "select * from ys"
        QString keyField;                    // names the row in the delete question
        QStringList rowKey;                  // tells the rows apart where keyField alone does not
        QList<TADOQuery*> alsoClose;         // other data-module queries closed on exit
        bool waitCursorOnLoad = false;
        QString gridHint;                    // "双击……进行修改，单击列表头进行排序！"
        bool exportButton = false;
        QString exportCaption;               // "导出EXCEL(&E)" and the like
        QString exportEmpty;                 // "表格内没有要导出的……数据！"
        QString exportQuestion;              // asked first when not empty
        bool printButton = false;
        QString printTitle;                  // page header, "仓库信息一览"
        QString printEmpty;
        QString nothingToModify;
        QString nothingToDelete;
        QString deleteQuestion;              // "确实要删除仓库信息": "〖" + key + "〗吗？" follows
    };

    explicit TListWindow(QWidget* parent = nullptr);
    void declare(const Declaration& d);

    virtual void OpenEntryDialog(bool add) = 0;
    virtual void OpenSearchDialog() = 0;
    // The usage guard of a delete: the refusal text (shown as "删除错误", 16), or empty.
    virtual QString DeleteRefusal(const QString& key) { Q_UNUSED(key); return QString(); }
    virtual void DeleteRecord(const QString& key) = 0;

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;

    Declaration decl_;

    // Reads the rest of the list (the window reads it on while idle); false
    // after a message.
    bool readAll();

private:
    bool shown_ = false;
};
