#pragma once
// Printing a repair order (维修受理收费单, template "wxsl") from the orders
// window: the order's fields into the memos, its charges as the lines, and the
// shop's repair agreement under it when the print settings ask for it. Printed
// after intake it is the customer's intake slip; after pick-up it shows the
// settlement. The serial-number history prints a saved order again the same way.
#include "DocumentReprint.h"

class Report;
class TADOQuery;

namespace RepairPrint {
// The memos from the current row of orders (a dataset over `wxd`).
void FillReport(Report& rep, const TADOQuery* orders);
// The memos of the saved order number; an order that is gone leaves its
// fields' memos empty. Throws DbError.
DocumentReprint::Memos MemosOf(const QString& number);
// Registers the reprint of a saved order; the program calls it once at start.
void Install();
}
