#pragma once
// 修改操作员口令: the logged-in operator changes his own password, giving the
// old one first and the new one twice.
#include <QDialog>

class QLineEdit;
class QPushButton;

class Tfrmsetquanxian_edit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmsetquanxian_edit(QWidget* parent = nullptr);

    QLineEdit* EdtName;          // filled by the opener with the current operator
    QLineEdit* Edtoldpass;
    QLineEdit* Edtnewpass1;
    QLineEdit* Edtnewpass2;
    QPushButton* BtnOk;
    QPushButton* BitBtn2;

    void BtnOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
};

extern Tfrmsetquanxian_edit* frmsetquanxian_edit;
