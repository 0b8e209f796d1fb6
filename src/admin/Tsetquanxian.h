#pragma once
// 操作员及权限设置: the operators on the left, the 93 rights of the chosen
// operator as a check tree on the right; 授权 writes the tree into that operator.
#include <QDialog>

class QPushButton;
class QStandardItemModel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;

class Tsetquanxian : public QDialog {
    Q_OBJECT
public:
    explicit Tsetquanxian(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QTreeWidget* RzCheckTree;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;

    void FormShow();
    void LoadOperatorRights();
    void BitBtn1Click();

    // The operator of the current list row ("" when the list is empty).
    QString SelectedOperator() const;
    // Selects the operator's row in the list (as a click does).
    void SelectOperator(const QString& name);
    // Node at its position in the tree, group nodes included (0 to 102).
    QTreeWidgetItem* Node(int position) const;
    // The node of a right column.
    QTreeWidgetItem* RightNode(const QString& column) const;

private:
    QStandardItemModel* list_;
    QString shownOperator_;     // whose rights the tree shows
};

extern Tsetquanxian* setquanxian;
