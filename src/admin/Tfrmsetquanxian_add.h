#pragma once
// 添加或删除操作员: adds an operator with his first password (and no rights)
// or deletes the operator chosen in the list.
#include <QDialog>

class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class Tfrmsetquanxian_add : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsetquanxian_add(QWidget* parent = nullptr);

    QTableView* DBGrid1;
    QLineEdit* UserEdt;
    QLineEdit* PassEdt;
    QPushButton* AddBtn;
    QPushButton* DeleteBtn;
    QPushButton* CancelBtn;

    void FormShow();
    void AddBtnClick();
    void DeleteBtnClick();

    QString SelectedOperator() const;
    void SelectOperator(const QString& name);
    int OperatorCount() const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void LoadList(const QString& current = QString());
    QStandardItemModel* list_;
};

extern Tfrmsetquanxian_add* frmsetquanxian_add;
