#pragma once
// The settlement dialog of a document left on account: the document's number,
// date, partner, fourth line (warehouse or kind) and its amounts due, settled and
// outstanding as its opener shows them, the proposed record number, the amount
// of this settlement (the outstanding amount to start with), what remains after
// it, the staff member and a note. OK checks, asks, and settles through
// DocumentSettlement in one transaction; the dialog then closes, and the opener's
// Settled step reads its row and lines again.
//
// Two kinds of window open the same dialog: a document manager and an account
// list. Which one opened it decides which row is settled and which rows are kept
// in step, and which columns of the opener's row fill the labels.
//
// The opener's contract: check its right, refuse an empty list and a document
// that is not "挂帐" with its own messages, then OpenSettlementDialog (the
// dialog created into its instance variable, filled from the opener's list as
// the opener it names, shown and freed).
//
// A concrete dialog declares its names, captions and the two openers:
//
//   class Tfrmghsyfk_fk : public TSettlementDialog {
//       Tfrmghsyfk_fk(QWidget* p) : TSettlementDialog(p) {
//           Declaration d; d.caption = "给供货商应付款"; d.group = "入库商品信息";
//           d.recordNumber = {"lblfkdh", "付款单号："}; d.number = {"Lblrkdh", "入库单号："}; …
//           d.manager = d.list = {&SettlementKind::SupplierPayment(), "rkid", "rkrq", "ghs", "shck"};
//           declare(d);
//       }
//   };
#include "DocumentSettlement.h"
#include <QDialog>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TADOQuery;

class TSettlementDialog : public QDialog {
    Q_OBJECT
public:
    struct Field {
        const char* name = nullptr;          // Lblrkdh
        QString caption;                     // "入库单号："
    };
    // What one kind of opener settles and which columns of its row fill the labels.
    struct Opener {
        const SettlementKind* kind = nullptr;
        QString number, date, partner, fourth;   // rkid, rkrq, ghs, shck
        QString fourthText;                      // a fixed text instead ("退货单")
    };
    struct Declaration {
        const char* objectName = nullptr;    // frmghsyfk_fk
        QString caption;                     // "给供货商应付款"
        QString group;                       // "入库商品信息"
        Field recordNumber, number, date, partner, fourth, due, settled, open, amount, remaining;
        Opener manager, list;
    };

    QGroupBox* GroupBox1 = nullptr;
    QLabel* RecordNumberLabel = nullptr;     // lblfkdh, lbltkdh, lblskdh
    QLabel* NumberLabel = nullptr;
    QLabel* DateLabel = nullptr;
    QLabel* PartnerLabel = nullptr;
    QLabel* FourthLabel = nullptr;
    QLabel* DueLabel = nullptr;
    QLabel* SettledLabel = nullptr;
    QLabel* OpenLabel = nullptr;
    QLineEdit* AmountEdit = nullptr;         // Edtbcfk, Edtbctk, Edtbcsk
    QLabel* RemainingLabel = nullptr;
    QComboBox* Cmbjsr = nullptr;
    QLineEdit* Edtbz = nullptr;
    QPushButton* Btnok = nullptr;
    QPushButton* Btnclose = nullptr;

    // The opener's step after a settlement: its row and lines read again.
    std::function<void()> Settled;

    // The labels from the current row of the opener's list, a document manager's
    // (fromManager) or an account list's; the amount edit gets the outstanding amount.
    void FillFrom(const TADOQuery* list, bool fromManager);

    void FormShow();                         // the proposed record number and the staff list
    // Leaving the amount edit: empty gives "0.00"; no money value, or more than is
    // outstanding as shown, keeps the focus there with the message; an amount
    // typed with a fraction of a fen becomes whole fen in the edit
    // (NumberEdit::WholeFen), as OK settles it; then the remaining amount (0.00
    // once less than a fen would be left: it settles in full).
    bool AmountExit();
    void BtnokClick();
    void BtncloseClick() { reject(); }
    void FormClose();
    void done(int r) override;

    // What the dialog settles with, as its opener was when it was filled.
    const SettlementKind& kind() const;

protected:
    explicit TSettlementDialog(QWidget* parent = nullptr);
    void declare(const Declaration& d);
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void focusAmount();
    Declaration decl_;
    OpenAmount open_;   // what the document has open, as its row holds it
    const Opener* opener_ = nullptr;
    bool checking_ = false;
};

// The opener's side of the contract once its checks passed: the dialog created
// into its instance variable, filled from the opener's current row as a document
// manager (managerOpens) or an account list, shown and freed; `settled` runs after
// a settlement (the opener's row and lines read again).
template <class Dialog>
void OpenSettlementDialog(Dialog*& instance, bool managerOpens, const TADOQuery* list, std::function<void()> settled)
{
    instance = new Dialog;
    instance->FillFrom(list, managerOpens);
    instance->Settled = std::move(settled);
    instance->exec();
    delete instance;
    instance = nullptr;
}
