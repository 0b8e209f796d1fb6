#pragma once
// The customer list (Tfrmkhxx, 客户信息设置) and the supplier list (Tfrmghsxx,
// 供货商设置): the shared list window over DM->AQR1 with a usage guard on
// delete and two buttons for the partner's statements, which stay disabled
// while the statement windows are not part of the program.
#include "PartnerStore.h"
#include "TListWindow.h"
#include "TSearchDialog.h"

class TPartnerListWindow : public TListWindow {
    Q_OBJECT
public:
    QToolButton* TBtnBill;          // 往来帐务(&B)

protected:
    TPartnerListWindow(PartnerStore::Kind kind, QWidget* parent);
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;
    // The first statement button, created by the window (消费情况 / 供货情况).
    QToolButton* addStatementButtons(const char* firstName, const QString& firstCaption);
    PartnerStore store_;
};

class Tfrmkhxx : public TPartnerListWindow {
    Q_OBJECT
public:
    explicit Tfrmkhxx(QWidget* parent = nullptr);
    QToolButton* TBtnBuyinfo;       // 消费情况(&I)
};

class Tfrmghsxx : public TPartnerListWindow {
    Q_OBJECT
public:
    explicit Tfrmghsxx(QWidget* parent = nullptr);
    QToolButton* TBtnGhinfo;        // 供货情况(&I)
};

// The search over six columns; an empty edit matches every row.
class TPartnerSearchDialog : public TSearchDialog {
    Q_OBJECT
public:
    QLineEdit* Edtkhmc;
    QLineEdit* Edtpyjm;
    QLineEdit* Edtlxr;
    QLineEdit* Edtphone;
    QLineEdit* Edtbankid;
    QLineEdit* Edtaddress;
    QPushButton* BtnSave;           // 查询(&S), the default button
    void BtnSaveClick() { BtnSearchClick(); }
protected:
    TPartnerSearchDialog(PartnerStore::Kind kind, QWidget* parent);
};

class Tfrmkhxx_search : public TPartnerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxx_search(QWidget* parent = nullptr);
};

class Tfrmghsxx_search : public TPartnerSearchDialog {
    Q_OBJECT
public:
    explicit Tfrmghsxx_search(QWidget* parent = nullptr);
};

extern Tfrmkhxx* frmkhxx;
extern Tfrmghsxx* frmghsxx;
extern Tfrmkhxx_search* frmkhxx_search;
extern Tfrmghsxx_search* frmghsxx_search;
