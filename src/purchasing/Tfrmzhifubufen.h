#pragma once
// Partial payment of a document being entered: the amount paid now against the
// document's total. The opener reads Confirmed and Amount after the dialog
// closes and sets its payment mode: the whole total settles in full ("现付"),
// less stays on account ("挂帐").
#include "Money.h"
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class Tfrmzhifubufen : public QDialog {
    Q_OBJECT
public:
    Tfrmzhifubufen(const QString& caption, const QString& number, Money total, Money current,
                   QWidget* parent = nullptr);
    // The same dialog for money coming back ("退": 应退, 本次实退, 未退).
    Tfrmzhifubufen(const QString& caption, const QString& idCaption, const QString& verb, const QString& number,
                   Money total, Money current, QWidget* parent = nullptr);

    QLabel* Lblid;
    QLabel* Lblyingfu;     // due
    QLineEdit* Edtbenci;   // paid now
    QLabel* Lblweifu;      // outstanding
    QPushButton* BtnOK;
    QPushButton* BtnExit;

    bool Confirmed = false;
    Money Amount;

    void EdtbenciChange();
    // The leave check: empty → "0"; no money value or more than the total refused.
    bool EdtbenciExit();
    void BtnOKClick();

private:
    Money total_;
    QString verb_;
};

extern Tfrmzhifubufen* frmzhifubufen;

// Shows a partial-amount dialog through the instance variable its tests reach it
// by, frees it and gives the amount confirmed (none when it was left without).
template <class Dialog>
std::optional<Money> AskPartialAmountIn(Dialog*& instance, Dialog* dialog)
{
    instance = dialog;
    instance->exec();
    const std::optional<Money> amount = instance->Confirmed ? std::optional<Money>(instance->Amount) : std::nullopt;
    delete instance;
    instance = nullptr;
    return amount;
}
