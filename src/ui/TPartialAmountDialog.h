#pragma once
// The partial-amount dialog of a document being entered (部分支付, 部分退款,
// 部分收款): the document's number and total, the amount settled now and what
// stays outstanding. The total is shown to the fen and that is what may be paid
// (OpenAmount): the opener reads Confirmed and Amount after it closes; the
// document window then sets its mode: the whole total settles in full ("现付"),
// less stays on account ("挂帐"), and the save settles the amount against the
// final total.
//
// A concrete dialog declares its caption, the caption of the number, the verb of
// its money ("付", "退", "收": 应付金额, 本次实付, 未付金额 …) and the names of
// its controls.
#include "Money.h"
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

class TPartialAmountDialog : public QDialog {
    Q_OBJECT
public:
    struct Declaration {
        const char* objectName = nullptr;    // frmzhifubufen
        QString caption;                     // "采购入库--向供货商支付部分款"
        QString idCaption;                   // "单据编号："
        QString verb;                        // "付"
        const char* dueName = nullptr;       // Lblyingfu
        const char* outstandingName = nullptr; // Lblweifu
        const char* okName = nullptr;        // BtnOK
        const char* exitName = nullptr;      // BtnExit
    };

    QLabel* Lblid;
    QLabel* DueLabel;                        // the total
    QLineEdit* Edtbenci;                     // settled now
    QLabel* OutstandingLabel;
    QPushButton* OkButton;
    QPushButton* ExitButton;

    bool Confirmed = false;
    Money Amount;

    void EdtbenciChange();
    // The leave check: empty → "0"; no money value or more than the total as
    // shown refused (the edit then gets the total as shown); an amount typed
    // with a fraction of a fen becomes whole fen in the edit (NumberEdit::WholeFen).
    bool EdtbenciExit();
    void OkClick();

protected:
    TPartialAmountDialog(const Declaration& d, const QString& number, Money total, Money current, QWidget* parent);

private:
    Money total_;
    QString verb_;
};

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
