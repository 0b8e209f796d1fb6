#pragma once
// 采购入库: one stock-in document being entered. Its lines are unsaved lines of
// the proposed number on this computer (rkinfo), so lines left by an interrupted
// run show again; closing with lines asks whether to save. Every rule and write
// goes through StockInSave, StockInSelection and UnsavedLines.
#include "StockInSave.h"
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

class Tfrmcgrk : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmcgrk(QWidget* parent = nullptr);

    QLabel* Label1;
    QLabel* Lblrkdh;
    QDateEdit* DTrkrq;
    QComboBox* Cmbfkfs;
    QPushButton* Btnzhifubufen;
    QLineEdit* Edtbz;
    QComboBox* Cmbgys;
    QComboBox* Cmbshck;
    QComboBox* Cmbjsr;
    QPushButton* Btngys_add;
    QPushButton* Btnck_add;
    QPushButton* Btnjsr_add;
    QLabel* Lblfkdh;     // hidden: the proposed payment number
    QLabel* Lblyifu;     // hidden: the partial amount, "0" when none
    TDBGrid* DBGridEh1;
    QPushButton* BtnAddSP;
    QPushButton* BtnEdtSP;
    QPushButton* BtnDeleteSP;
    QPushButton* BtnPrintSP;
    QPushButton* BtnAddNew;
    QPushButton* BtnSure;
    QPushButton* BtnClose;
    QMenu* PopupMenu1;
    QAction* SubMenu_Add;
    QAction* SubMenu_Edit;
    QAction* SubMenu_Delete;
    QAction* SubMenu_DeleteAll;
    QAction* SubMenu_Print;
    QAction* SubMenu_AddNew;
    QAction* SubMenu_ViewCh;

    QString number() const;          // caption of Lblrkdh
    // What the window holds, as the save and the printout take it.
    StockInDocument document() const;

    void FormShow();
    void BtnAddSPClick();
    void BtnEdtSPClick();
    void BtnDeleteSPClick();
    void SubMenu_DeleteAllClick();
    void BtnAddNewClick();
    void SubMenu_ViewChClick();
    void BtnPrintSPClick();
    void BtnzhifubufenClick();
    void BtnSureClick();
    void Btngys_addClick();
    void Btnck_addClick();
    void Btnjsr_addClick();
    void CmbgysExit();
    void DBGridEh1TitleBtnClick(int column);
    // Whether the window may close; asks about unsaved lines.
    bool FormCloseQuery();
    void FormClose();
    void BtnCloseClick() { close(); }

    // The grid reread from the database (after a dialog changed the lines).
    void ReopenLines();
    // The partial payment chosen in the partial-payment dialog.
    void SetPartialPayment(Money amount, bool settlesInFull);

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
    QList<qint64> gridOrder() const;

    UnsavedLines lines_{QStringLiteral("rkinfo")};
};

extern Tfrmcgrk* frmcgrk;
