#pragma once
// An account list (供货商应付款, 供货商应退款, 客户应收款, 客户应付款): every
// document that stands with a partner's money above (DM->AQRTemp, newest date
// first), the money records of the current one below (DM->AQRTemp2), and the
// toolbar: settle the current document through its settlement dialog (also a
// double click on it), its goods lines in a detail window (also the upper grid's
// popup), search, refresh, export, print its voucher (the records with their
// total in capitals), close. The window writes nothing itself: the settlement
// dialog settles, and the list then reads the settled row and its records again.
//
// A concrete list declares what differs:
//
//   class Tfrmghsyfk : public TAccountList {
//       Tfrmghsyfk(QWidget* p) : TAccountList(p) {
//           ListDeclaration d; d.header = "rkd"; d.key = "rkid"; d.date = "rkrq"; …
//           d.lines = "ghsyfkinfo"; d.lineKey = "rkid"; d.linesTotal = "fkje"; …
//           d.memos = {{"Meo_Ghs", "ghs"}, …, {"Meo_yfje", "yfje", true}};
//           declareList(d);
//       }
//       void OpenSearch() override;        // its search dialog
//       void OpenSettlement() override;    // its settlement dialog, flag cleared
//       void OpenDetails() override;       // its detail window for the current document
//   };
#include "TDocumentManager.h"

class TAccountList : public TDocumentManager {
    Q_OBJECT
public:
    // A memo of the voucher filled from a column of the current document.
    struct Memo {
        QString name;                        // Meo_Ghs
        QString column;                      // ghs
        bool money = false;                  // two decimals
    };
    struct ListDeclaration : Declaration {
        QString date;                        // the documents' date column: newest first, then the number
        Action details;                      // TBtnRkdinfo "进货详单(&I)"
        const char* detailsItemName = nullptr;   // the upper grid's popup item: SubMenu_ViewRKinfo
        QString detailsItemCaption;          // "查看进货商品详单"
        QString nothingForDetails;           // "表格内没有相关的入库单数据，无法查看！"
        QList<Memo> memos;                   // with Meo_Name and Meo_Hj filled for every list
    };

    QToolButton* TBtnDetails = nullptr;      // named by the declaration (TBtnRkdinfo, TBtnSkInfo …)
    QAction* SubMenu_ViewDetails = nullptr;  // named by the declaration (SubMenu_ViewRKinfo …)

    void TBtnDetailsClick();                 // also the upper grid's popup item

protected:
    explicit TAccountList(QWidget* parent = nullptr);
    void declareList(const ListDeclaration& d);

    // The detail window of the current document, after an empty list was refused.
    virtual void OpenDetails() = 0;
    // Meo_Name, the declared memos, and Meo_Hj: "人民币大写：" and the total in capitals.
    void FillDocumentReport(Report& report, Money total) override;

private:
    ListDeclaration list_;
};
