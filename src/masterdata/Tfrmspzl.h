#pragma once
// 商品资料: the goods of the category chosen in the category tree, with the
// goods and category actions (each behind its own right), the batch
// commission, the search and the serial numbers of a model per warehouse.
#include "TListWindow.h"

class QAction;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class Tfrmspzl : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmspzl(QWidget* parent = nullptr);

    QGroupBox* GroupBox1;           // 商品类别
    QGroupBox* GroupBox2;           // 商品资料列表
    QLineEdit* Edtsearch;
    QTreeWidget* TreeView1;
    QPushButton* Btnaddlb;
    QPushButton* Btnedit;
    QPushButton* Btndelete;
    QMenu* PopupMenu1;
    QAction* N1;                    // 新建类别
    QAction* N3;                    // 修改类别
    QAction* N2;                    // 删除类别
    QToolButton* TBtnTiaoJia;       // 提成率
    QToolButton* TBtnch;            // 查看串号

    void FormShow() override;
    void FormClose() override;
    void LoadCategoryTree();
    QTreeWidgetItem* SearchNode(const QString& id) const;
    void TreeView1Change();
    void EdtsearchChange();
    void BtnaddlbClick();
    void BtneditClick();
    void BtndeleteClick();

    void TBtnAddClick() override;
    void TBtnModifyClick() override;
    void TBtnDeleteClick() override;
    void TBtnRefreshClick() override;
    void TBtnExcelClick() { TBtnExportClick(); }
    void TBtnTiaoJiaClick();
    void TBtnchClick();

    // The caption of the selected category; the root when none is selected.
    QString SelectedCategory() const;

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;

private:
    bool categoriesLoaded_ = false;
};

extern Tfrmspzl* frmspzl;
