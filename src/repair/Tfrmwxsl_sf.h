#pragma once
// 新增维修收费记录 / 修改维修收费记录: records the cost of a repair step on an
// order in repair. Opened to add (addMode) it stays open for the next
// charge after each one; in change mode it rewrites the line ChargeId and
// closes. The orders window fills the order's labels (ShowOrder) and, in
// change mode, the line's values before it shows the dialog.
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmwxsl_sf : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sf(bool addMode, QWidget* parent = nullptr);

    QLabel* Lblwxdh;
    QLabel* Lblsxrq;
    QLabel* Lblkhmc;
    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lblsxjsr;
    QDateEdit* DTwxrq;
    QLineEdit* Edtwxfy;
    QComboBox* Cmbjsr;
    QLineEdit* Edtwxxm;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    qint64 ChargeId = 0;          // change mode: the line being changed
    qint64 LastSavedCharge = 0;   // the line written last (0 when none)

    // The order's labels from its row.
    void ShowOrder(const QString& number);
    void FormShow();
    void BtnokClick();

private:
    bool addMode_;
};

extern Tfrmwxsl_sf* frmwxsl_sf;
