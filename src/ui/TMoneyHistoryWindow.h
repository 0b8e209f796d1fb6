#pragma once
// The money records of one document as its manager left them in DM->AQRTemp4
// (向供货商付款记录, 供货商给我公司退款记录, 向客户收款记录 …): a read-only grid
// with the amount's sum in the footer, title-click sort, export, print and close.
// A concrete window declares its caption, columns and texts:
//
//   class Tfrmcgrk_fk_history : public TMoneyHistoryWindow {
//       Tfrmcgrk_fk_history(QWidget* p) : TMoneyHistoryWindow(p) {
//           Declaration d; d.caption = "向供货商付款记录"; d.columns = {…};
//           d.exportQuestion = "确实要导出供货商付款数据到EXCEL文件吗？"; d.printTitle = "向供货商付款记录";
//           declare(d);
//       }
//   };
#include "TDBGrid.h"
#include "TQueryWindow.h"
#include <QList>

class QToolBar;
class QToolButton;

class TMoneyHistoryWindow : public TQueryWindow {
    Q_OBJECT
public:
    struct Declaration {
        const char* objectName = nullptr;
        QString caption;
        QList<TColumnEh> columns;
        QString exportQuestion;
        QString printTitle;                  // the printed page's header
    };

    TDBGrid* DBGridEh1 = nullptr;            // DM->AQRTemp4

    void TBtnExportClick();
    void TBtnPrintClick();

protected:
    explicit TMoneyHistoryWindow(QWidget* parent = nullptr);
    void declare(const Declaration& d);

private:
    TQueryPage* page_ = nullptr;
};
