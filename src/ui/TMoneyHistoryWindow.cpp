#include "TMoneyHistoryWindow.h"
#include "yldata.h"
#include <QToolButton>

// The records are read by the manager that opens the window; it shows them.
TMoneyHistoryWindow::TMoneyHistoryWindow(QWidget* parent)
    : TQueryWindow(parent, {nullptr, QString(), {960, 440}, {DM->AQRTemp4}})
{
}

void TMoneyHistoryWindow::declare(const Declaration& d)
{
    setObjectName(QLatin1String(d.objectName));
    setWindowTitle(d.caption);
    TQueryPage::Declaration pd;
    pd.search = false;
    pd.refresh = false;
    pd.separatorBeforeClose = true;
    page_ = setPage(pd);

    DBGridEh1 = page_->addGrid("DBGridEh1", {QStringLiteral("表格内没有要导出的数据！"), d.exportQuestion, d.printTitle,
                                             QStringLiteral("表格内没有要打印的数据！")});
    for (const TColumnEh& c : d.columns)
        DBGridEh1->addColumn(c.FieldName, c.Title, c.Width) = c;
    DBGridEh1->setDataSet(DM->AQRTemp4);
}

void TMoneyHistoryWindow::TBtnExportClick() { page_->ExportShown(); }

void TMoneyHistoryWindow::TBtnPrintClick() { page_->PrintShown(); }
