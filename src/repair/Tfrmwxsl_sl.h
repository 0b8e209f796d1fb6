#pragma once
// 维修受理: takes a phone in for repair. The first tab is for a phone sold
// here, found by its serial (typed, or picked in 选择要维修的手机) with the
// sale's customer, date, warehouse, seller and the warranty verdict, which
// follows the intake date as it is changed. The second tab is for any other
// phone, typed in by hand. Faults are ticked from the fault types and
// described; an advance may be taken. One order per opening; the number is
// proposed when the dialog opens.
#include "RepairIntake.h"
#include <QDialog>
#include <QHash>
#include <optional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

class Tfrmwxsl_sl : public QDialog {
    Q_OBJECT
public:
    explicit Tfrmwxsl_sl(QWidget* parent = nullptr);

    QTabWidget* RzPageControl1;

    // 本店售出手机维修
    QLineEdit* Edtch;
    QPushButton* SearchBtn;
    QDateEdit* DTsxrq;
    QLabel* Lblwxdh;
    QLabel* Lblspmc;
    QLabel* Lblxhgg;
    QLabel* Lblys;
    QLabel* Lblsj;
    QLabel* Lblch;
    QLabel* Lblgmrq;
    QLabel* Lblchck;
    QLabel* Lblgmjsr;
    QLabel* Lblsfgb;
    QLabel* Lblbxsj;
    QLabel* Lblkhmc;
    QLineEdit* Edtphone;
    QComboBox* Cmbjsr;
    QLineEdit* Edtysfy;
    QLineEdit* Edtbz;
    QPlainTextEdit* MeoGZ;
    QListWidget* CheckListGz;
    QPushButton* BitBtn1;
    QPushButton* BtnClear;
    QPushButton* Btnok;
    QPushButton* Btnclose;

    // 其它手机维修
    QLineEdit* Edtqtch;
    QLineEdit* Edtqtname;
    QLineEdit* Edtqtphone;
    QLineEdit* Edtqtgmrq;
    QLineEdit* Edtqtspmc;
    QLineEdit* Edtqtxhgg;
    QComboBox* Cmbqtys;
    QComboBox* Cmbqtsfgb;
    QDateEdit* DTqtsxrq;
    QLabel* Lblqtwxdh;
    QComboBox* Cmbqtjsr;
    QLineEdit* Edtqtysfy;
    QLineEdit* Edtqtbz;
    QPlainTextEdit* Meoqtgzxx;
    QListWidget* Chlqtdxgz;
    QPushButton* Btnqtselect;
    QPushButton* Btnqtclear;
    QPushButton* Btnqtok;
    QPushButton* Btnqtclose;

    QString SavedNumber;        // the number the order got (empty until saved)

    void FormShow();
    void EdtchEnter();          // looks the typed serial up
    void SearchBtnClick();      // picks the phone from the sold phones
    void ShowSale(const SoldPhone& sale);
    void ShowWarranty();        // the verdict for the intake date as it stands
    // The ticked fault types that are not yet lines of the memo, each as "name，".
    void AddFaults(QListWidget* list, QPlainTextEdit* memo);
    void TickAllFaults(QListWidget* list, bool ticked);
    void BtnClearClick();
    void BtnqtclearClick();
    void BtnokClick();
    void BtnqtokClick();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    bool save(const RepairIntakeOrder& order, const QString& title, const QString& doneText);
    QWidget* buildSoldHereTab();
    QWidget* buildOtherTab();
    QListWidget* faultList(QWidget* parent, const char* name);
    void fillFaults(QListWidget* list);

    std::optional<SoldPhone> sale_;
    QHash<QObject*, QWidget*> enterNext_;   // where Enter moves the focus
};

extern Tfrmwxsl_sl* frmwxsl_sl;
