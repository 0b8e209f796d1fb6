#pragma once
// The goods-and-serial picker every document window opens with 添加明细: a goods
// list above (what may be picked: the goods table, a supplier's stock in a
// warehouse, a warehouse's stock …) with its search fields, the candidate lines
// below (the scratch table templssp, this dialog's kind on this computer only),
// and the actions on them: pick (the line dialog adds a candidate), edit, delete
// one, delete all, view serials. OK refuses a serial on two candidates; OK, or
// Yes to the closing question, copies the candidates into the document's unsaved
// lines in one transaction; No drops them.
//
// A dialog may instead choose straight into the document's lines (price
// protection, rebates): its lower grid shows the unsaved lines of the document's
// number on this computer, deleting there takes effect at once, and No to the
// closing question drops every unsaved line of the document; nothing is copied.
//
// A concrete dialog declares its names and texts, adds its search fields and the
// goods columns, and gives the steps that are its own:
//
//   class Tfrmrksp_select : public TSelectionDialog {
//       Tfrmrksp_select(QWidget* p) : TSelectionDialog(p) {
//           Declaration d; d.kind = ScratchCandidates::StockIn; d.okName = "BtnOK"; ...
//           declare(d);                       // builds both grids, menus, buttons
//           addSearchField(0, 0, "商品名称：", Edtspmc = …);
//           DBGridEh1->addColumn("pp", "商品名称", 120); …
//           FormShow();
//       }
//       void ShowAllGoods() override; void SearchGoods() override;
//       void PickRow() override;                          // its line dialog adds a candidate
//       void EditCandidateLine(const GoodsLine&) override; // its line dialog edits one
//       void CopyIntoDocument() override;                 // its copy into the document's lines
//   };
#include "DocumentLineEdits.h"
#include "GoodsLine.h"
#include "ScratchCandidates.h"
#include "TDBGrid.h"
#include <QDialog>
#include <QList>
#include <memory>

class QAction;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class TADOQuery;

class TSelectionDialog : public QDialog {
    Q_OBJECT
public:
    TDBGrid* DBGridEh1 = nullptr;            // the goods (DM->AQRTemp)
    TDBGrid* DBGridEh2 = nullptr;            // the candidates (DM->AQRlssp), or the document's lines (DM->AQRTemp2)
    QMenu* PopupMenu1 = nullptr;
    QAction* PickAction = nullptr;           // 选取商品(&S)
    QAction* ShowAllAction = nullptr;        // 显示所有(&A)
    QMenu* PopupMenu2 = nullptr;
    QAction* SubMenu_Edit = nullptr;
    QAction* SubMenu_Delete = nullptr;
    QAction* SubMenu_DeleteAll = nullptr;
    QAction* SubMenu_ViewCh = nullptr;
    QPushButton* SearchButton = nullptr;     // 查询(&S), the default button
    QPushButton* ClearButton = nullptr;      // 清空条件
    QPushButton* OkButton = nullptr;         // 确定(&O)
    QPushButton* CancelButton = nullptr;     // 取消(&C)

    // Set by a successful OK, cleared by Cancel; false when the dialog opens.
    bool SelectionConfirmed = false;

    const ScratchCandidates& candidates() const { return candidates_; }
    // The query of the lower grid, and how many rows it stands for in the tables.
    TADOQuery* chosenQuery() const;
    qint64 chosenCount() const;

    void FormShow();
    void PickGoods();                        // double click on a goods row, 选取商品
    void SubMenu_EditClick();                // double click on a candidate, 修改
    void SubMenu_DeleteClick();              // 删除当前
    void SubMenu_DeleteAllClick();           // 删除所有
    void SubMenu_ViewChClick();              // 查看串号
    void Confirm();                          // 确定
    void Cancel();                           // 取消
    // Whether the dialog may close; copies or drops the candidates.
    bool FormCloseQuery();
    // The candidates read again, staying on the same row.
    void ReopenCandidates();
    void done(int r) override;

protected:
    struct Declaration {
        const char* objectName = nullptr;
        QString caption;
        QString kind;                        // ScratchCandidates::StockIn, …
        QString priceCaption;                // the candidates' price column: "进货单价", "单价"
        const char* searchName = nullptr;
        const char* clearName = nullptr;
        const char* okName = nullptr;
        const char* cancelName = nullptr;
        const char* pickName = nullptr;
        const char* showAllName = nullptr;
        QString nothingToPick = QStringLiteral("表格内没有要选择的商品！");
        QString nothingToEdit;               // "没有要修改入库明细商品！"
        QString repeatedSerial;              // "选择的入库商品中有重复串号：" + serial + "，请检查！"
        QString closeQuestion = QStringLiteral("表格内所选商品是否要保存？");
        QString nothingChosen = QStringLiteral("还没有选择明细商品，请在第一个表格内双击选取！");
        QString deleteOneQuestion = QStringLiteral("确实要删除当前明细商品？");
        QString deleteAllQuestion = QStringLiteral("确实要删除所有明细商品？");
        QString okCaption = QStringLiteral("确定(&O)");     // "选择(&O)"
        QList<TADOQuery*> closeOnExit;       // closed with the dialog (besides AQRTemp and the lower grid's query)
        // Choosing straight into the document's lines: its line table (ghsjbinfo …),
        // price column and proposed number; empty lineTable: candidates of `kind`.
        QString lineTable, priceColumn, number;
        QList<TColumnEh> chosenColumns;      // the lower grid's columns; empty: the candidates' goods columns
        bool viewSerials = true;             // 查看串号 in the lower grid's menu
    };

    explicit TSelectionDialog(QWidget* parent = nullptr);
    void declare(const Declaration& d);
    // A search field with its caption: rows 0 and 1, columns 0 and 1 (two a row).
    void addSearchField(int row, int column, const QString& caption, QWidget* field);
    // Anything else under the search fields (a check box), on row 2.
    void addSearchRow(QWidget* widget);
    // A search edit of that name.
    QLineEdit* searchEdit(const char* name);

    virtual void ShowAllGoods() = 0;
    virtual void SearchGoods() = 0;
    // 清空条件: every search field emptied.
    void ClearSearch();
    // The current goods row picked (there is one): the line dialog appends a candidate.
    virtual void PickRow() = 0;
    // The line dialog on a candidate.
    virtual void EditCandidateLine(const GoodsLine& line) = 0;
    // Copies the candidates into the document's unsaved lines (ScratchCandidates::CopySelectedLines);
    // nothing to do for a dialog that chooses straight into them.
    virtual void CopyIntoDocument() {}
    // The lists of the search fields (categories, colours), when the dialog opens.
    virtual void FillSearchLists() {}

private:
    void removeChosen(qint64 id);
    void clearChosen();
    Declaration decl_;
    ScratchCandidates candidates_;
    std::unique_ptr<DocumentLineEdits> documentLines_;   // choosing straight into the document
    QGridLayout* search_ = nullptr;
    QList<QWidget*> fields_;
};
