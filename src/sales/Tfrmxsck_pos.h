#pragma once
// POS 销售: the counter screen for retail sales, worked from the keyboard. A
// phone's serial (or part of its name or model) typed or scanned into Edtch
// becomes a line at once; the lines of the sale on screen, of held sales and of
// lines a recall left behind live in the scratch table until the screen closes.
// The checkout (Space, F8) stores the sale through the sales save, then prints the
// receipt and opens the drawer; F6 and F7 hold and recall sales, F9 opens the
// drawer. The lines and the stored sale carry the operator logged in.
#include "HeldSales.h"
#include "PosCheckout.h"
#include "PosLines.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class TDBGrid;

class Tfrmxsck_pos : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmxsck_pos(QWidget* parent = nullptr);
    ~Tfrmxsck_pos() override;

    QLabel* Lblxsdh;
    QComboBox* Cmbchck;
    QComboBox* Cmbkhmc;
    QPushButton* Btnkh_add;
    QComboBox* Cmbjsr;
    QLineEdit* Edtbz;
    QLabel* Lblsyy;
    TDBGrid* DBGridEh1;
    QLineEdit* Edtch;
    QLineEdit* Edtzhekou;
    QLineEdit* Edtdj;
    QLineEdit* Edtsl;
    QLabel* Lblzje;
    QLabel* Lbltime;
    QLabel* Lblyinfu;
    QLabel* Lblshifu;
    QLabel* Lblzhaoling;
    QPushButton* Button2;
    QLineEdit* Edtzhekou_2;   // hidden: the proposed discount
    QTimer* Timer1;

    QString number() const;
    // The sale on screen as the checkout takes it.
    PosSale sale() const;

    void FormShow();
    void EdtchEnter();                       // Enter in the code entry
    void AddPosLine(const PosStockRow& row, bool codeIsSerial);
    void EdtzhekouEnter();
    void EdtdjEnter();
    void EdtslEnter();
    void QuantityStep(int delta);            // numpad + and −
    void DeleteLine();                       // Delete
    void DeleteAllLines();                   // End
    void OpenPosCheckout();                  // Space, F8
    void HoldSale();                         // F6
    void RecallSale();                       // F7
    void OpenCashDrawer();                   // F9
    void Button2Click();
    void Btnkh_addClick();
    void CmbkhmcExit();

    // Written by the checkout, the recall and the pick list.
    void SaleSold(const PosCheckoutResult& r);
    void ShowHeldSale(const HeldSale& held);
    void ReopenLines(qint64 currentId = -1);
    void RefreshTotal();

    void reject() override;                  // Esc and the close box: closing asks first

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool previewKey(QKeyEvent* e);
    bool focusIn(QWidget* w) const;
    void showProblem(const DocumentProblem& p);
    qint64 currentLineId() const;
    void currentLineChanged();
    void setNumber(const QString& number);
    bool shown_ = false;
};

extern Tfrmxsck_pos* frmxsck_pos;
