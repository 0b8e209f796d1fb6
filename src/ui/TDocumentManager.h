#pragma once
// The window that manages the saved documents of one kind (采购入库单管理,
// 采购退货单管理, 销售出库单管理, 库存调拨单管理, 库存盘点单管理, 价保返利 …): the
// documents above (DM->AQRTemp, newest number first) with their footers, the
// current document's saved lines below (DM->AQRTemp2; never lines another
// computer left unsaved under the same number), and the toolbar: settle the
// current document through its settlement dialog, its money records, delete
// it with the reversal of its save, search, refresh, export the list, print
// the document or the whole list, close. A double click on a document settles
// it, on a line shows the line's serials (where lines carry serials). Every action that needs a right reads
// it from the operator's row when it is used.
//
// A concrete manager declares what differs:
//
//   class Tfrmcgrk_manage : public TDocumentManager {
//       Tfrmcgrk_manage(QWidget* p) : TDocumentManager(p) {
//           Declaration d = Declaration::Of(StockInSave::Frame());   // tables, lines, memos, reversal
//           d.caption = "采购入库单管理"; d.columns = {…}; d.lineColumns = {…};
//           d.settle = {"TBtnFukuan", "付款(&F)", "给供货商付款", "cgtl_cgrkmanage_fukuan"}; …
//           declare(d);
//       }
//       void OpenSearch() override;       // its search dialog
//       void OpenSettlement() override;   // its settlement dialog, on the current row
//       void OpenHistory() override;      // its money-record window on DM->AQRTemp4
//   };
//
// A manager whose documents are not one DocumentSave (price protection and
// rebates in one list, transfers, stocktaking) names its tables itself and
// overrides LoadLines, Reverse or FillDocumentReport where it differs. One whose
// rows are not settled documents with goods lines (repair orders with their
// charges, the pay months with their staff) declares its own buttons, popups and
// double clicks, and which grid the export and the print take.
#include "Money.h"
#include "TDBGrid.h"
#include <QDialog>
#include <QList>
#include <QString>
#include <functional>

class DocumentSave;
class MoneyRecords;
class QAction;
class QMenu;
class QSplitter;
class QToolBar;
class QToolButton;
class Report;
class SearchFilter;
class TADOQuery;
class TDBGridToExcel;
struct DocumentKind;

class TDocumentManager : public QDialog {
    Q_OBJECT
public:
    // A toolbar action of the manager; a manager without it leaves the name empty.
    struct Action {
        const char* name = nullptr;          // TBtnFukuan
        QString caption, hint;               // "付款(&F)", "给供货商付款"
        QString right;                       // read at each use; empty: none needed
    };
    // A button or popup item of the manager's own; its handler reads whatever
    // right it needs, so a call from anywhere else is checked the same.
    struct Tool {
        const char* name = nullptr;          // TBtnWxsl, PMWxsl
        QString caption{}, hint{};           // "维修受理(&W)"
        std::function<void()> run{};
        bool separatorAfter = false;
    };
    // A popup menu of the manager's own on one of its grids; unnamed: none.
    struct Popup {
        const char* name = nullptr;          // PopupMenu2
        QList<Tool> items{};
    };
    enum class Grid { Documents, Lines };
    struct Declaration {
        const char* objectName = nullptr;    // frmcgrk_manage
        QString caption;                     // "采购入库单管理"
        // The documents' save frame: with it the tables, the saved lines, the money
        // records, the print memos and the reversal of a delete come from its kind.
        const DocumentSave* frame = nullptr;
        // The documents: the header table and its number column; the list reads every column.
        QString header, key;                 // rkd, rkid
        QString order;                       // the list's order; empty: the number, newest first
        QList<TColumnEh> columns;
        QString hint;                        // "双击未付款的入库单所在行进行付款操作！"
        // The lines: their table, the column naming the document, the date the save
        // stamps on saved lines, and the columns read.
        QString lines, lineKey, savedStamp;  // rkinfo, rkid, rkrq
        QString lineFields = QStringLiteral("*");
        QString linesOrder = QStringLiteral("ID");    // empty: as the table holds them
        QList<TColumnEh> lineColumns;
        // Shown where a double click on a line does something.
        QString linesHint = QStringLiteral("双击商品或单击鼠标右键查看商品串号！");
        // Goods lines show their serials on a double click and from their popup;
        // a list whose lower grid holds money records has neither.
        bool lineSerials = true;
        QString linesTotal = QStringLiteral("zje");   // summed for the printed document's total; empty: none
        // Reading: a long list shows its first screen at once and reads on while
        // idle; false: every row is read before the list shows.
        bool readWhileIdle = true;
        // The list is read when the window first shows; false: when the manager
        // reads it itself as it is built.
        bool readOnFirstShow = true;
        // Shared datasets the manager's own windows borrow besides its four; closed with it.
        QList<TADOQuery*> borrowed;
        // The manager's own buttons, first on the toolbar; the grids' own popups;
        // what a double click on a document does where it does not settle it, and
        // on a line where it does not show its serials.
        QList<Tool> tools;
        Popup documentsPopup, linesPopup;
        std::function<void()> documentsDoubleClick;
        std::function<void()> linesDoubleClick;
        // Settling a document left on account.
        Action settle;
        QString modeColumn;                  // fkfs: the document must be "挂帐"
        QString nothingToSettle;             // "表格内没有要付款的入库单数据！"
        QString settledAlready;              // "该笔入库单已经付过款了！"
        // The money records of the current document.
        Action history;
        const MoneyRecords* records = nullptr;
        QString nothingForHistory;           // "没有采购入库单据！"
        QString noRecords;                   // the document has none: "该…单没有退款记录！"; empty: the window opens
        // Deleting with the reversal.
        Action remove;
        QString nothingToDelete;             // "没有要删除的入库单据！"
        QString nothingToDeleteTitle = QStringLiteral("提醒");
        QString deleteQuestion;              // "…确实要删除入库单【", the number, then deleteQuestionEnd
        QString deleteQuestionEnd = QStringLiteral("】吗？");
        QString deleted = QStringLiteral("单据删除成功！");
        // Export and print.
        QString exportCaption = QStringLiteral("导出Excel(&E)");
        Grid exportGrid = Grid::Documents;   // the grid written to the workbook
        QString exportQuestion;              // "确实要导出采购入库单数据到EXCEL文件吗？"
        QString nothingToExport = QStringLiteral("表格内没有要导出的数据！");
        QString reportTemplate;              // the document: "cgrk"
        // The printed document goes by its kind and number (the name its PDF is
        // offered under); false: by its kind alone.
        bool printNamedByNumber = true;
        // Set: 打印 prints printGrid as it is shown under this title, in place of a template.
        QString printTitle;
        Grid printGrid = Grid::Documents;
        QString listTemplate;                // the list: "cgrk_manage"
        QString listCountMemo = QStringLiteral("Meo_Count"); // "单据总数：" + the rows listed
        const char* printOneName = nullptr;  // cgrkmanage_print
        QString printOneCaption;             // "打印单个入库单"
        const char* printAllName = nullptr;  // cgrkmanage_printall; none: 打印 prints the document
        QString printAllCaption;
        QString nothingToPrint;              // "表格内没有要打印的入库单数据！"
        QString nothingToPrintAll;           // the list's own message; empty: nothingToPrint

        // The tables, lines, records, mode, reversal and printed form of a save frame's kind.
        static Declaration Of(const DocumentSave& frame);
    };

    QToolBar* ToolBar1 = nullptr;
    QToolButton* TBtnSettle = nullptr;       // named by the declaration (TBtnFukuan, TBtnTuikuan …)
    QToolButton* TBtnHistory = nullptr;      // (TBtnFukuan_history …)
    QToolButton* TBtnDelete = nullptr;
    QToolButton* TBtnSearch = nullptr;
    QToolButton* TBtnRefresh = nullptr;
    QToolButton* TBtnExport = nullptr;
    QToolButton* TBtnPrint = nullptr;
    QToolButton* TBtnClose = nullptr;
    QMenu* PrintMenu = nullptr;
    QAction* PrintOneAction = nullptr;
    QAction* PrintAllAction = nullptr;
    TDBGrid* DBGridEh1 = nullptr;            // the documents (DM->AQRTemp)
    TDBGrid* DBGridEh2 = nullptr;            // the current document's lines (DM->AQRTemp2)
    QSplitter* Splitter1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SubMenu_ViewCh = nullptr;
    TDBGridToExcel* DBGridToExcel1 = nullptr;
    QMenu* DocumentsPopup = nullptr;         // the declared popups (PopupMenu1 …); none when undeclared
    QMenu* LinesPopup = nullptr;

    // The handlers.
    void FormShow();                         // every document, newest first, and the first one's lines
    void TBtnRefreshClick() { FormShow(); }
    void TBtnSearchClick();
    void TBtnSettleClick();                  // also a double click on a document
    void TBtnHistoryClick();
    void TBtnDeleteClick();
    void TBtnExportClick();
    void PrintOneClick();
    void PrintAllClick();
    void SubMenu_ViewChClick();              // also a double click on a line
    void FormClose();

    // What the search dialog runs: the documents matching the filter (every one
    // without conditions), newest first, and the first one's lines. The list
    // keeps the filter until it is refreshed. False when the database refused it
    // (the message shown).
    bool Search(const SearchFilter& filter);
    // After a settlement: the current document read again by its number, in its
    // place, and its lines.
    void ReloadCurrent();
    // The current document's number; empty when the list is empty.
    QString CurrentNumber() const;
    const Declaration& declaration() const { return decl_; }

    void done(int r) override;

protected:
    explicit TDocumentManager(QWidget* parent = nullptr);
    // Builds the window from the declaration; the documents are read when it shows.
    void declare(const Declaration& d);

    virtual void OpenSearch() = 0;
    // The settlement dialog on the current document, after the right, an empty
    // list and the mode were checked; it calls ReloadCurrent after a settlement.
    virtual void OpenSettlement() {}
    // The money-record window on DM->AQRTemp4, which holds the current document's records.
    virtual void OpenHistory() {}
    // Deletes the document with the reversal of its save; throws DbError with the
    // message to show. By default the reversal of the frame's kind.
    virtual void Reverse(const QString& number);
    // The current document's saved lines into DM->AQRTemp2 (closed when the list is empty).
    virtual void LoadLines();
    // The template of the current document (one per kind where a list holds several).
    virtual QString DocumentTemplate() const { return decl_.reportTemplate; }
    // The memos of the printed document; total is the sum of its lines' amounts.
    // By default the print memos of the frame's kind, from the document's row.
    virtual void FillDocumentReport(Report& report, Money total);

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

    // The list is open and a document is current.
    bool hasDocuments() const;

    // While it lives the lines stay as they are whatever becomes of the current
    // document: a manager reading its list again puts the lines back itself.
    class LinesHeld {
    public:
        explicit LinesHeld(TDocumentManager& m) : m_(m) { ++m_.linesHeld_; }
        ~LinesHeld() { --m_.linesHeld_; }
        LinesHeld(const LinesHeld&) = delete;
        LinesHeld& operator=(const LinesHeld&) = delete;

    private:
        TDocumentManager& m_;
    };

private:
    bool readAll();
    void loadLinesWithCursor();
    QString listSelect() const;
    TDBGrid* grid(Grid g) const { return g == Grid::Lines ? DBGridEh2 : DBGridEh1; }
    QMenu* popup(const Popup& p, TDBGrid* grid);

    Declaration decl_;
    const DocumentKind* kind_ = nullptr;
    bool shown_ = false;
    int linesHeld_ = 0;
};
