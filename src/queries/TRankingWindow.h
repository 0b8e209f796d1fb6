#pragma once
// A sales ranking (goods, customers or salespersons) on DM->AQRTemp4: the top
// ten of all time when it opens, the top N typed in EdtIndex, or the top ten
// of a period, warehouse and name from its filter dialog. The order is by the
// net quantity sold; a title click reorders the rows shown, not the rows chosen.
#include "SalesRanking.h"
#include "TQueryWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolBar;
class QToolButton;
class TDBGrid;

class TRankingWindow : public TQueryWindow {
    Q_OBJECT
public:
    QLineEdit* EdtIndex;
    QPushButton* BtnSearch;
    TDBGrid* DBGridEh1;

    const SalesRanking& ranking() const { return ranking_; }

    void FormShow() override;     // the top ten, EdtIndex back to 10
    void TBtnRefreshClick() { FormShow(); }
    void BtnSearchClick();        // the top N of EdtIndex
    bool EdtIndexExit();          // false after a message (the focus stays)
    void TBtnSearchClick();
    void TBtnExportClick();
    void TBtnPrintClick();

    // The filter dialog's step: the top ten of the period.
    bool LoadPeriod(const QDate& from, const QDate& to, const QString& warehouse, const QString& name);

protected:
    struct Declaration {
        const char* objectName;
        QString caption;
        QString printTitle;      // "商品销售排行"
    };
    TRankingWindow(QWidget* parent, SalesRanking::Kind kind, const Declaration& d);
    virtual void OpenSearch() = 0;

    bool eventFilter(QObject* o, QEvent* e) override;

private:
    bool load(const QueryStatement& s);
    TQueryPage* page_;
    SalesRanking ranking_;
    Declaration decl_;
};
