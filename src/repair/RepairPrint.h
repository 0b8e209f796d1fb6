#pragma once
// Printing a repair order (维修受理收费单, template "wxsl") from the orders
// window: the order's fields into the memos, its charges as the lines, and the
// shop's repair agreement under it when the print settings ask for it. Printed
// after intake it is the customer's intake slip; after pick-up it shows the
// settlement.
class Report;
class TADOQuery;

namespace RepairPrint {
// The memos from the current row of orders (a dataset over `wxd`).
void FillReport(Report& rep, const TADOQuery* orders);
}
