#pragma once
// The selection dialog of documents that take goods out of a warehouse's stock
// (选择退货商品, 选择销售商品 …): the stock rows above with the criteria 商品名称,
// 型号规格, 颜色 and 产地 and the box 只显示有库存的商品, the candidates below.
// 显示所有 and the box list the rows, 查询 narrows them by the criteria that hold
// text ("请填写查询条件！" when none does) and lists rows without stock too.
//
// A concrete dialog declares its caption, kind and texts, its goods columns, and
// the statements of its rows:
//   BoundSql StockRows(bool onlyInStock);
//   std::optional<BoundSql> StockSearch(name, model, colour, origin);   // nullopt: no criterion
#include "BoundSql.h"
#include "TSelectionDialog.h"
#include <optional>

class QCheckBox;
class QComboBox;

class TStockSelectionDialog : public TSelectionDialog {
    Q_OBJECT
public:
    QLineEdit* Edtspmc = nullptr;
    QLineEdit* Edtxhgg = nullptr;
    QComboBox* Cmbys = nullptr;
    QLineEdit* Edtcd = nullptr;
    QCheckBox* CheckBox1 = nullptr;          // 只显示有库存的商品
    QPushButton* Btnsearch = nullptr;
    QPushButton* Btnclear = nullptr;
    QPushButton* Btnok = nullptr;
    QPushButton* Btnclose = nullptr;
    QAction* SubMenu_Select = nullptr;
    QAction* SubMenu_ShowAll = nullptr;

    void BtnsearchClick() { SearchGoods(); }
    void BtnclearClick() { ClearSearch(); }
    void CheckBox1Click();
    void SubMenu_ShowAllClick() { ShowAllGoods(); }
    void BtnokClick() { Confirm(); }
    void BtncloseClick() { Cancel(); }

protected:
    explicit TStockSelectionDialog(QWidget* parent = nullptr) : TSelectionDialog(parent) {}
    // The selection with the stock dialogs' names of buttons and menu entries
    // (Btnsearch, Btnclear, Btnok, Btnclose, SubMenu_Select, SubMenu_ShowAll; a name
    // the declaration gives is kept) and the criteria.
    void declareStock(Declaration d);

    virtual BoundSql StockRows(bool onlyInStock) = 0;
    virtual std::optional<BoundSql> StockSearch(const QString& name, const QString& model, const QString& colour,
                                                const QString& origin) = 0;
    // After the rows are read (显示所有, 查询, the box): a dialog whose rows show
    // a figure its statement does not make sets it on them (DM->AQRTemp).
    virtual void RowsListed() {}

    void FillSearchLists() override;
    void ShowAllGoods() override;
    void SearchGoods() override;

private:
    void listRows(bool onlyInStock);
};
