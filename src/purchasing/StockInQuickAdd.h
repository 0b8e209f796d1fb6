#pragma once
// The "新增" buttons beside the supplier, warehouse and staff boxes of the
// stock-in window: the quick-add dialog of that master table, modally; the box
// is filled again with every name afterwards. The box keeps the text it had;
// an empty box takes the last name added.
class QComboBox;

void QuickAddSupplier(QComboBox* box);
void QuickAddWarehouse(QComboBox* box);
void QuickAddStaff(QComboBox* box);
