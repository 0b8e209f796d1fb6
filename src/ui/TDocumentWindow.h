#pragma once
// The window every document is entered in (采购入库, 采购退货, 销售出库, 调拨, 盘点,
// 价保, 返利 …): a heading with the proposed number and the date, the partner,
// warehouse and staff boxes (with quick-add and lookup by mnemonic code), the
// payment mode with its partial-amount button, the note, and the grid of the
// document's unsaved lines with its buttons and popup menu (add, edit, delete
// one, delete all, print, view serials), the completion and the closing
// question. The lines are unsaved lines of the proposed number on this computer
// (UnsavedLines), so lines left behind by an interrupted run show again, with
// the boxes they were entered for.
//
// A concrete window declares what differs and adds its own steps:
//
//   class Tfrmcgrk : public TDocumentWindow {
//       Tfrmcgrk(QWidget* p) : TDocumentWindow(p) {
//           Declaration d = Declaration::Of(StockInSave::Frame());   // numbers, lines, price
//           d.caption = "采购入库"; d.heading = "采购入库单";
//           d.number.name = "Lblrkdh"; d.number.caption = "入库单号："; ...
//           d.boxes = {Box::Names("Cmbshck", "收货仓库：", Sql::InEntryOrder("select ckmc from ckxx"), 3)
//                          .withQuickAdd("Btnck_add", "新增收货仓库资料", QuickAddWarehouse), …};
//           d.modeName = "Cmbfkfs"; …   (none for a transfer or a stocktaking)
//           d.moneyNumber.name = "Lblfkdh"; d.columns = GoodsColumns(d.priceColumn);
//           declare(d);
//       }
//       void OpenSelection() override;            // its selection dialog
//       void EditLine(const GoodsLine&) override; // its line dialog
//       bool CompletionChecks() override { return Passes(StockInSave::Check(document())); }
//       SaveOutcome SaveDocument() override;      // its save
//       bool PrintChecks() override;  void FillReport(Report&, Money) override;
//       std::optional<Money> AskPartialAmount(Money total, Money current) override;
//   };
//
// A box may be kept with the lines (Box::keptWithLines, a purchase return's
// supplier and warehouse): lines left behind show it again and lock it to it.
#include "DocumentLineEdits.h"
#include "GoodsLine.h"
#include "Money.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "UnsavedLines.h"
#include <QDialog>
#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class DocumentSave;
class QAction;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class Report;
class TADOQuery;

class TDocumentWindow : public QDialog {
    Q_OBJECT
public:
    // A box of the heading: a partner, a warehouse, the staff member, a fixed choice.
    struct Box {
        const char* name = nullptr;          // Cmbgys, Cmbshck, Cmbjsr …
        QString caption;                     // "供 货 商："
        int row = 0;                         // row of the heading (the number and date are row 0)
        int side = 0;                        // 0 left, 1 right
        bool editable = false;               // a name may be typed
        QString hint;
        QString hintAbove;                   // a line above the box ("↓输入供货商名称的首拼定位")
        QString listSql;                     // its names, in table order; refilled after a save
        QStringList items;                   // or fixed items, the first one chosen
        // "新增" beside the box: the quick-add dialog, which fills the box.
        const char* quickAddName = nullptr;
        QString quickAddHint;
        std::function<void(QComboBox*)> quickAdd;
        // Leaving the box: the name found for the typed text (mnemonic code); empty keeps the text.
        std::function<QString(const QString&)> lookup;
        // The line column that keeps the box's value with the unsaved lines: lines
        // left behind show it again and lock the box to it.
        QString lineColumn;
        bool lockedWhileLines = false;       // locked once lines are copied in, free again with none
        // After a save the box is emptied for the next document; its list is read
        // again unless it is kept (a long customer list that a save cannot change).
        bool listKeptAfterSave = false;

        // A box of names from a statement (warehouses, staff) at row and side.
        static Box Names(const char* name, const QString& caption, const QString& listSql, int row, int side = 0);
        Box& withHint(const QString& text);
        Box& withQuickAdd(const char* buttonName, const QString& buttonHint, std::function<void(QComboBox*)> run);
        // Kept with the lines and locked to them while lines exist.
        Box& keptWithLines(const QString& column);
    };
    // A number the window proposes, shown in the heading or kept hidden.
    struct Number {
        const char* name = nullptr;          // Lblrkdh
        QString caption;                     // "入库单号："
        QString prefix;                      // "RK"
        QString table, key;                  // where numbers in use are counted (rkd.rkid)
    };
    // An action after 打印单据 (button and menu entry), e.g. 新商品(&N).
    struct Extra {
        const char* buttonName = nullptr;
        const char* menuName = nullptr;
        QString caption;
        std::function<void()> run;
    };
    struct Declaration {
        const char* objectName = nullptr;    // frmcgrk
        QString caption;                     // "采购入库"
        QString heading;                     // "采购入库单"
        Number number;
        const char* dateName = nullptr;      // DTrkrq
        QString dateCaption;                 // "入库日期："
        QList<Box> boxes;
        // Money: the mode box with 现付/挂帐, the partial-amount button and the
        // hidden labels. A document without money leaves modeName empty.
        const char* modeName = nullptr;      // Cmbfkfs
        QString modeCaption;                 // "付款方式："
        int modeRow = 0, modeSide = 1;
        const char* partialName = nullptr;   // Btnzhifubufen
        QString partialCaption, partialHint;
        const char* partialLabelName = nullptr; // Lblyifu
        Number moneyNumber;                  // Lblfkdh: FK in ghsyfkinfo.fkid
        QString noLinesForPartial;           // "还没有选择好要入库的商品！"
        const char* noteName = "Edtbz";
        QString noteCaption = QStringLiteral("备　　注：");
        int noteRow = 0;
        // The lines.
        QString lineTable;                   // rkinfo
        QString priceColumn;                 // jhj; empty for lines without money
        QString gridHint;
        QList<TColumnEh> columns;            // GoodsColumns(…) for most documents
        QList<Extra> extras;
        QString nothingToEdit = QStringLiteral("没有要修改的商品明细信息！");
        QString nothingToDelete = QStringLiteral("表格内没有要删除的明细商品！");
        QString nothingToDeleteAll;          // 删除所有明细 on an empty grid; empty: nothingToDelete
        QString deleteOneQuestion = QStringLiteral("确实要删除当前明细商品？");
        QString deleteAllQuestion = QStringLiteral("确实要删除所有明细商品？");
        QString deleteAllCaption = QStringLiteral("删除所有明细");
        QString confirmPrefix;               // "入库单：" + number + "，保存后将不能再修改，是否确认？"
        QString reportTemplate;              // "cgrk"
        // Tab order of the heading before the bottom buttons; Enter walks it to 添加明细.
        QStringList headOrder;
        // Tab order after the bottom buttons; empty: the date.
        QStringList tailOrder;
        bool editInMenu = true;              // 修改明细(&E) in the grid's menu
        const char* viewSerialsName = "SubMenu_ViewCh"; // none: lines without serials
        QString sureCaption = QStringLiteral("完成(&S)");  // "执行盘点(&S)"
        QList<TADOQuery*> closeOnExit;       // closed with the window (besides DM->AQR1)

        // The numbering, money record, line table and price column of a save
        // frame's kind, and its printed form; the window adds the labels' names
        // and captions.
        static Declaration Of(const DocumentSave& frame);
    };
    QLabel* Label1 = nullptr;                // the heading
    QLabel* NumberLabel = nullptr;           // the proposed document number
    QDateEdit* DateEdit = nullptr;
    QComboBox* ModeBox = nullptr;            // payment mode; none on documents without money
    QPushButton* PartialButton = nullptr;
    QLabel* MoneyNumberLabel = nullptr;      // hidden: the proposed payment (refund, receipt) number
    QLabel* PartialLabel = nullptr;          // hidden: the partial amount, "0" when none
    QLineEdit* NoteEdit = nullptr;
    TDBGrid* DBGridEh1 = nullptr;            // the unsaved lines (DM->AQR1)
    QPushButton* BtnAddSP = nullptr;
    QPushButton* BtnEdtSP = nullptr;
    QPushButton* BtnDeleteSP = nullptr;
    QPushButton* BtnPrintSP = nullptr;
    QPushButton* BtnSure = nullptr;
    QPushButton* BtnClose = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* SubMenu_Add = nullptr;
    QAction* SubMenu_Edit = nullptr;
    QAction* SubMenu_Delete = nullptr;
    QAction* SubMenu_DeleteAll = nullptr;
    QAction* SubMenu_Print = nullptr;
    QAction* SubMenu_ViewCh = nullptr;

    QString number() const;                  // the caption of the number label
    QString moneyNumber() const;             // the caption of the hidden money number label
    QComboBox* box(const QString& name) const;
    Money partialAmount() const;             // the hidden partial amount
    // The line IDs in the grid's current order (a title click sorts them).
    QList<qint64> gridOrder() const;

    // The handlers every document window has.
    void FormShow();                         // a new document, or the lines left behind
    void BtnAddSPClick();
    void BtnEdtSPClick();
    void BtnDeleteSPClick();
    void SubMenu_DeleteAllClick();
    void SubMenu_ViewChClick();
    void BtnPrintSPClick();
    void PartialAmountClick();               // 部分支付, 部分退款, 部分收款 …
    void BtnSureClick();
    void DBGridEh1TitleBtnClick(int column);
    // Leaving a box that looks names up (CmbgysExit): the name found replaces the typed text.
    void BoxExit(const QString& name);
    // Whether the window may close; asks about unsaved lines.
    bool FormCloseQuery();
    void FormClose();
    void BtnCloseClick() { close(); }

    // The grid reread from the database, staying on the same row; a partial
    // amount's mode follows the total as it now stands.
    void ReopenLines();
    // The partial amount chosen in the partial-amount dialog; the mode locks.
    void SetPartialAmount(Money amount, bool settlesInFull);
    // The keyboard on the first field of the heading still empty, in the order
    // Enter walks it, else on 添加明细: where the form goes on after a quick-add
    // and after a save.
    void FocusFirstEmpty();

    void done(int r) override;               // FormCloseQuery, then FormClose

protected:
    // The goods columns of most documents: name, model, colour, unit, origin, the
    // unit price (money), the quantity and the amount with their sums.
    static QList<TColumnEh> GoodsColumns(const QString& priceField);

    struct SaveOutcome {
        bool saved = false;
        QString nextNumber, nextMoneyNumber; // the proposals for the next document
    };

    explicit TDocumentWindow(QWidget* parent = nullptr);
    // Builds the window from the declaration; then FormShow.
    void declare(const Declaration& d);

    // Adding lines: the concrete window's checks and its selection dialog. The
    // grid is reread afterwards, and boxes lockedWhileLines lock when lines came;
    // a selection that dropped every line (one that chooses straight into the
    // document's lines) leaves the window as after deleting its last line.
    virtual void OpenSelection() = 0;
    // The line dialog on the current line (the grid is reread afterwards).
    virtual void EditLine(const GoodsLine& line) = 0;
    // The completion checks of 完成 and of Yes on close; false once one refused (shown with Refuse).
    virtual bool CompletionChecks() = 0;
    // The save after the confirmation: its own messages; the next numbers when it saved.
    virtual SaveOutcome SaveDocument() = 0;
    virtual bool PrintChecks() = 0;
    virtual void FillReport(Report& report, Money total) = 0;
    // The partial-amount dialog on the total and the current amount; the amount confirmed.
    virtual std::optional<Money> AskPartialAmount(Money total, Money current);

    // Shows a refusal (text, title, flags), puts the focus on the control it
    // names, reopens the partial-amount dialog when it says so; returns false.
    template <class Problem>
    bool Refuse(const Problem& p)
    {
        return refuse(p.text, p.title, p.flags, p.focus, p.reopenPartialPayment);
    }
    bool refuse(const QString& text, const QString& title, int flags, const QString& focus, bool reopenPartial);
    // A check's outcome: true when it found nothing, otherwise the refusal shown.
    template <class Problem>
    bool Passes(const std::optional<Problem>& p)
    {
        return p ? Refuse(*p) : true;
    }

    const DocumentLineEdits& lineEdits() const { return *edits_; }
    const UnsavedLines& unsavedLines() const { return edits_->lines(); }
    int lineCount() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool completeAndSave();
    // The grid reads the unsaved lines of the number shown; linesShown() tells
    // whether it still holds what the database holds: nothing written since it
    // read them, here or elsewhere, and its rows untouched since.
    void openLines();
    bool linesShown() const;
    void proposeNumbers();
    // The boxes' lists read again (after a save: but those kept) and nothing chosen.
    void fillBoxes(bool afterSave = false);
    void showKeptBoxes();
    void lockBoxes(bool locked);
    void afterLinesRemoved();
    void followPartialAmount();
    void buildHeading(QGroupBox* group, QGridLayout* head);
    QList<QWidget*> widgets(const QStringList& names) const;

    Declaration decl_;
    struct LinesRead {
        Sql::WriteStamp stamp;   // taken before the reading
        quint64 version = 0;     // the grid's dataset after it
        QString key;             // number and computer
    };
    std::optional<LinesRead> linesRead_;
    std::unique_ptr<DocumentLineEdits> edits_;
    QList<QComboBox*> boxes_;
};
