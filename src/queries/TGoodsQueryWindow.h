#pragma once
// The goods purchase and goods sales queries: the journal lines of saved
// documents line by line (明细, DBGridEh1 on DM->AQRTemp) or summed per goods
// item (汇总, DBGridEh2 on DM->AQRTemp2), each with its own search dialog; the
// serial numbers of a line and the reprint of its document (its lines on
// DM->AQRTemp3). The window only reads.
#include "GoodsQuery.h"
#include "TQueryWindow.h"

class QRadioButton;
class QToolBar;
class QToolButton;
class TADOQuery;
class TDBGrid;

class TGoodsQueryWindow : public TQueryWindow {
    Q_OBJECT
public:
    QToolButton* TBtnChinfo;
    QToolButton* TBtnDJinfo;
    QRadioButton* Rdo1;      // 明细
    QRadioButton* Rdo2;      // 汇总
    TDBGrid* DBGridEh1;
    TDBGrid* DBGridEh2;

    const GoodsQuery& query() const { return query_; }

    void FormShow() override;  // the full detail list
    void Rdo1Click();          // back to the detail list as it was
    void Rdo2Click();          // the full summary list
    void TBtnRefreshClick();
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();
    void TBtnChinfoClick();
    void TBtnDJinfoClick();

    // The search dialogs' loading steps; false after a message.
    bool LoadDetail(const SearchFilter& filter = {});
    bool LoadSummary(const SearchFilter& filter = {});

protected:
    struct Declaration {
        const char* objectName;
        QString caption;
        QString detail, summary;             // "采购明细", "采购汇总"
        QString partnerField, partnerTitle;  // ghs "供货商名称"
        QString priceTitle;                  // "采购单价"
        QString summaryQuantityTitle, summaryAmountTitle;
        QString nothingToReprint;            // "采购明细中没有数据！"
    };
    TGoodsQueryWindow(QWidget* parent, GoodsQuery::Side side, const Declaration& d);

    virtual void OpenDetailSearch() = 0;
    virtual void OpenSummarySearch() = 0;

private:
    TQueryPage* page_;
    GoodsQuery query_;
    Declaration decl_;
};
