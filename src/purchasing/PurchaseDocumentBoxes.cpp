#include "PurchaseDocumentBoxes.h"
#include "StockInSelection.h"

namespace PurchaseDocumentBoxes {

TDocumentWindow::Box Supplier()
{
    auto b = TDocumentWindow::Box::Names("Cmbgys", QStringLiteral("供 货 商："),
                                         QStringLiteral("select ghsmc from ghsxx order by rowid"), 2);
    b.editable = true;
    b.hintAbove = QStringLiteral("↓输入供货商名称的首拼定位");
    b.lookup = StockInSelection::SupplierByCode;
    return b;
}

TDocumentWindow::Box Warehouse(const char* name, const QString& caption)
{
    return TDocumentWindow::Box::Names(name, caption, QStringLiteral("select ckmc from ckxx order by rowid"), 3);
}

TDocumentWindow::Box Handler()
{
    return TDocumentWindow::Box::Names("Cmbjsr", QStringLiteral("经 手 人："),
                                       QStringLiteral("select xm from ygxx order by rowid"), 3, 1);
}
}
