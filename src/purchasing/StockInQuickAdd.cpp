/*
 * Runs a master-table quick-add dialog modally for one combo box, then restores the box's choice.
 * The three entry points share one template over the global dialog pointers, which point at the
 * dialog only while it runs.
 */
#include "StockInQuickAdd.h"
#include <QComboBox>
#include <QStringList>

#include "Tfrmaddghs.h"
#include "Tfrmaddckxx.h"
#include "Tfrmaddygxx.h"

namespace {
template <class Dialog>
void quickAdd(Dialog*& instance, QComboBox* box)
{
    const QString before = box->currentText();
    instance = new Dialog;
    instance->TargetBox = box;
    instance->exec();
    // The added names are copied before the dialog is deleted.
    const QStringList added = instance->AddedNames;
    delete instance;
    instance = nullptr;
    // Example: an empty box whose dialog added A then B ends on B, while a box showing X keeps X.
    // On a non-editable box, findText gives -1 when X is no longer listed.
    const QString want = before.isEmpty() && !added.isEmpty() ? added.last() : before;
    if (box->isEditable())
        box->setEditText(want);
    else
        box->setCurrentIndex(want.isEmpty() ? -1 : box->findText(want));
}
}

void QuickAddSupplier(QComboBox* box) { quickAdd(frmaddghs, box); }
void QuickAddWarehouse(QComboBox* box) { quickAdd(frmaddckxx, box); }
void QuickAddStaff(QComboBox* box) { quickAdd(frmaddygxx, box); }
