/*
 * Builds the heading boxes through Box::Names, each listing the names of its master table in entry
 * order. Only the supplier box is editable; it also looks up a typed mnemonic code through
 * StockInSelection::SupplierByCode.
 */
#include "PurchaseDocumentBoxes.h"
#include "EntryOrder.h"
#include "StockInSelection.h"

namespace PurchaseDocumentBoxes {

TDocumentWindow::Box Supplier()
{
    auto b = TDocumentWindow::Box::Names("Cmbgys", QStringLiteral("供 货 商："),
                                         Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx")), 2);
    b.editable = true;
    b.hintAbove = QStringLiteral("↓输入供货商名称的首拼定位");
    b.lookup = StockInSelection::SupplierByCode;
    return b;
}

TDocumentWindow::Box Warehouse(const char* name, const QString& caption)
{
    // Every warehouse box draws the same list of ckmc; only its name and caption differ.
    return TDocumentWindow::Box::Names(name, caption, Sql::InEntryOrder(QStringLiteral("select ckmc from ckxx")), 3);
}

TDocumentWindow::Box Handler()
{
    return TDocumentWindow::Box::Names("Cmbjsr", QStringLiteral("经 手 人："),
                                       Sql::InEntryOrder(QStringLiteral("select xm from ygxx")), 3, 1);
}
}
