#pragma once
// 采购退货: one purchase return being entered. Its lines are unsaved lines of the
// proposed number on this computer (thinfo), so lines left by an interrupted run
// show again; closing with lines asks whether to save. Every rule and write goes
// through PurchaseReturnSave, PurchaseReturnSelection and UnsavedLines.
#include "PurchaseReturnSave.h"
#include "UnsavedLines.h"
#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDBGrid;

class Tfrmcgth : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcgth(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Lblthdh;
    QDateEdit* DTthrq;
    QComboBox* Cmbtkfs;
    QPushButton* Btntuikuanbufen;
    QLineEdit* Edtbz;
    QComboBox* Cmbgys;
    QComboBox* Cmbthck;
    QComboBox* Cmbjsr;
    QLabel* Lbltkdh;     // hidden: the proposed refund number
    QLabel* Lblyitui;     // hidden: the partial refund, "0" when none
    TDBGrid* DBGridEh1;
    QPushButton* BtnAddSP;
    QPushButton* BtnEdtSP;
    QPushButton* BtnDeleteSP;
    QPushButton* BtnPrintSP;
    QPushButton* BtnSure;
    QPushButton* BtnClose;
    QMenu* PopupMenu1;
    QAction* SubMenu_Add;
    QAction* SubMenu_Edit;
    QAction* SubMenu_Delete;
    QAction* SubMenu_DeleteAll;
    QAction* SubMenu_Print;
    QAction* SubMenu_ViewCh;

    QString number() const;          // caption of Lblthdh
    // What the window holds, as the save and the printout take it.
    PurchaseReturnDocument document() const;

    void FormShow();
    void BtnAddSPClick();
    void BtnEdtSPClick();
    void BtnDeleteSPClick();
    void SubMenu_DeleteAllClick();
    void SubMenu_ViewChClick();
    void BtnPrintSPClick();
    void BtntuikuanbufenClick();
    void BtnSureClick();
    void CmbgysExit();
    void DBGridEh1TitleBtnClick(int column);
    // Whether the window may close; asks about unsaved lines.
    bool FormCloseQuery();
    void FormClose();
    void BtnCloseClick() { close(); }

    // The grid reread from the database (after a dialog changed the lines).
    void ReopenLines();
    // The partial refund chosen in the partial-refund dialog.
    void SetPartialRefund(Money amount, bool settlesInFull);

    void done(int r) override;       // FormCloseQuery, then FormClose

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The completion checks and the final question; the save when confirmed.
    // Returns false when a check failed or the question was declined.
    bool completeAndSave();
    bool showProblem(const StockInProblem& p);
    void fillCombos();
    void proposeNumbers();
    void afterLinesRemoved();

    UnsavedLines lines_{QStringLiteral("thinfo")};
};

extern Tfrmcgth* frmcgth;
