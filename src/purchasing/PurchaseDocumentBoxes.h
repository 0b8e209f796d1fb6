#pragma once
// The heading boxes of the purchasing documents (and of the supplier's price
// protection and rebates later): the supplier box, typed or picked, that takes
// a supplier's mnemonic code on leaving; a warehouse box; the handler box.
#include "TDocumentWindow.h"

namespace PurchaseDocumentBoxes {
// Cmbgys, "供 货 商：", row 2 left, with "↓输入供货商名称的首拼定位" above it.
TDocumentWindow::Box Supplier();
// A warehouse box on row 3 left.
TDocumentWindow::Box Warehouse(const char* name, const QString& caption);
// Cmbjsr, "经 手 人：", row 3 right.
TDocumentWindow::Box Handler();
}
