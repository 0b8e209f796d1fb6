#pragma once
// 查询 of the statements and the goods summary: several criteria at once, each
// matched as the one match mode says (模糊查询, chosen when the dialog opens, or
// 精确查询) unless it is always compared exactly, and an optional date range
// that is applied only while its box is ticked (the last thirty days when the
// dialog opens). 查询(&S) runs the owner's search with the condition and closes;
// 取消(&C) closes without change. Enter moves to the next box, and from the
// last one runs the search.
#include "StatementSearch.h"
#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFormLayout;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TStatementSearchDialog : public QDialog {
    Q_OBJECT
public:
    QGroupBox* GroupBox1;
    QRadioButton* Opt1;           // 模糊查询
    QRadioButton* Opt2;           // 精确查询
    QCheckBox* ChkDate = nullptr; // the date range applies while ticked
    QDateEdit* DTP1 = nullptr;
    QDateEdit* DTP2 = nullptr;
    QPushButton* SearchBtn;       // 查询(&S)
    QPushButton* CancelBtn;       // 取消(&C)

    // The condition as the boxes stand.
    StatementSearch Search() const;
    void SearchBtnClick();
    void CancelBtnClick() { reject(); }

protected:
    TStatementSearchDialog(QWidget* parent, const QString& groupTitle);

    QLineEdit* addEdit(const char* objectName, const QString& label, const QString& column);
    // A box of names: pick only (a blank first entry takes the criterion out),
    // or editable.
    QComboBox* addList(const char* objectName, const QString& label, const QString& column, const QStringList& items,
                       bool editable, bool alwaysExact = false);
    // The date range, after the other criteria.
    void addDates(const QString& label, const QString& column);
    // Builds the layout; the last call of a dialog's constructor.
    void finish();

    // Runs the search; false when it failed (the dialog stays open).
    virtual bool RunSearch(const StatementSearch& search) = 0;

    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    struct Criterion {
        QWidget* box;
        QString column;
        bool alwaysExact;
    };
    QList<Criterion> criteria_;
    QString dateColumn_;
    QFormLayout* fields_;
};
