#pragma once
// The search dialog of the list windows. It builds a condition with bound
// values, replaces the list's statement, reopens it and closes; the list stays
// filtered until it is refreshed. Styles:
//  - Keyword: one keyword contained in one column (an empty keyword lists all);
//  - EveryField: every edit's text contained in its column, joined by and
//    (an empty edit matches every row);
//  - FuzzyExact: "模糊查询" (contained) or "精确查询" (equal) for every filled edit;
//  - Criterion: one chosen criterion, fuzzy or exact, a value picked from a list,
//    or a date range (DTP1 to DTP2, both included, the last seven days by default).
#include "SearchFilter.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TADOQuery;

class TSearchDialog : public QDialog {
    Q_OBJECT
public:
    enum Style { Keyword, EveryField, FuzzyExact, Criterion };
    // kind of a criterion: a typed text, a value from a list (fuzzy or exact),
    // a list value that is always compared exactly, a date range, or a typed
    // serial (fuzzy or exact, found by the rule of the same serial)
    enum CriterionKind { TextCriterion, ListCriterion, ExactListCriterion, DateCriterion, SerialCriterion };

    TSearchDialog(QWidget* parent, TADOQuery* target, const QString& select, Style style);

    // Fields of the Keyword, EveryField and FuzzyExact styles, in the dialog's order.
    QLineEdit* addField(const QString& objectName, const QString& label, const QString& column);
    QComboBox* addComboField(const QString& objectName, const QString& label, const QString& column,
                             const QStringList& items);
    // Criteria of the Criterion style, in the order of the list.
    void addCriterion(const QString& label, const QString& column, CriterionKind kind,
                      std::function<QStringList()> items = {});

    QGroupBox* GroupBox1;
    QFormLayout* Fields;
    QRadioButton* Opt1 = nullptr;      // 模糊查询
    QRadioButton* Opt2 = nullptr;      // 精确查询
    QComboBox* TiaoJianCmb = nullptr;  // 查询依据
    QLineEdit* SearchStrEdt = nullptr;
    QComboBox* Cmbfkfs = nullptr;
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QLabel* LblTo = nullptr;
    QPushButton* BtnSearch;            // 查询(&S)
    QPushButton* BtnExit;              // 退出(&X)

    QString Select;                    // the list's statement without its condition
    QString OrderBy;                   // appended after the condition, e.g. " order by rkid desc"
    bool WaitCursorWhileLoading = false;

    void FormShow();
    void BtnSearchClick();
    void TiaoJianCmbChange();
    // The condition of the dialog as it stands; false when a message stopped it.
    virtual bool BuildFilter(SearchFilter& f);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

    struct Field { QWidget* edit; QString column; };
    struct Crit { QString label, column; CriterionKind kind; std::function<QStringList()> items; };
    QList<Field> fields_;
    QList<Crit> criteria_;
    Style style_;
    TADOQuery* target_;
    QWidget* condition_ = nullptr;
    QString fieldText(const Field& f) const;
};
