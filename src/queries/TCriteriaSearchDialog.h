#pragma once
// 查询 of the statements, the goods queries, the purchase-sales-stock summary
// and the staff-document lists: several criteria at once, each matched as
// "模糊查询" or "精确查询" says (or always one way where the window says so),
// with an optional date range that is applied together with them. "查询(&S)" hands the condition to the window, which loads its list
// and so closes the dialog; "取消(&C)" closes without change.
#include "SearchCriteria.h"
#include <QDialog>
#include <QList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TCriteriaSearchDialog : public QDialog {
    Q_OBJECT
public:
    // The window's loading step; false when it failed (the dialog stays open).
    using Search = std::function<bool(const SearchFilter&)>;

    TCriteriaSearchDialog(QWidget* parent, const QString& groupTitle, Search search);

    QRadioButton* Opt1;      // 模糊查询
    QRadioButton* Opt2;      // 精确查询
    QGroupBox* GroupBox1;
    QCheckBox* Check1 = nullptr;  // the date range is applied when ticked
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QPushButton* SearchBtn;  // 查询(&S)
    QPushButton* CancelBtn;  // 取消(&C)

    // Criteria in the dialog's order.
    QLineEdit* addEdit(const char* objectName, const QString& label, const QString& column,
                       SearchCriteria::Match match = SearchCriteria::ByMode);
    // A box filled from a master list (first column of the select, in table order):
    // editable, or a drop-down list to pick from.
    QComboBox* addList(const char* objectName, const QString& label, const QString& column, const QString& itemsSql,
                       bool editable = true, SearchCriteria::Match match = SearchCriteria::ByMode);
    // A drop-down list of fixed items, nothing chosen at first.
    QComboBox* addChoice(const char* objectName, const QString& label, const QString& column, const QStringList& items);
    // The date range on column, from today minus daysBack to today, not ticked.
    void addDates(const QString& label, const QString& column, int daysBack);
    // Finishes the layout (after the last criterion).
    void finish();

    SearchCriteria Criteria() const;
    void SearchBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    struct Entry {
        QWidget* control = nullptr;
        QString column;
        SearchCriteria::Match match = SearchCriteria::ByMode;
        bool isDates = false;
    };
    QList<Entry> entries_;
    QFormLayout* form_;
    Search search_;
};
