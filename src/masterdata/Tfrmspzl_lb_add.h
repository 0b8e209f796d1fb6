#pragma once
// 添加商品类别及提成: a new category under the category chosen in the goods
// window's tree (addMode true), or the chosen category's name,
// code and default commission (false; OldName holds its name).
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmspzl_lb_add : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmspzl_lb_add(bool addMode, QWidget* parent = nullptr);

    QLabel* Lbllbname;      // the parent category
    QLineEdit* Edtsplb;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtgdtcje;
    QLineEdit* Edtsjtcl;
    QLineEdit* Edtlrtcl;
    QPushButton* BtnSave;
    QPushButton* BtnExit;
    QString OldName;        // modifying: the category's name as it was

    void FormShow();
    void EdtsplbChange();
    void BtnSaveClick();
    void BtnExitClick() { reject(); }

signals:
    void Saved();           // the tree of the goods window is built again

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool shown_ = false;
    const bool addMode_;
};

extern Tfrmspzl_lb_add* frmspzl_lb_add;
