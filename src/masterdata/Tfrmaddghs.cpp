#include "Tfrmaddghs.h"
#include "EntryOrder.h"
#include "Guarded.h"
#include "MasterForms.h"
#include "Sql.h"
#include <QComboBox>

Tfrmaddghs* frmaddghs = nullptr;

Tfrmaddghs::Tfrmaddghs(QWidget* parent)
    : TQuickPartnerDialog(PartnerStore::Supplier, QStringLiteral("新增供货商"), parent)
{
    setObjectName(QStringLiteral("frmaddghs"));
}

void Tfrmaddghs::afterSave(const QString&) { clearEdits(); }

void Tfrmaddghs::done(int r)
{
    // However the dialog closes, the opener's box lists the suppliers just added.
    if (TargetBox) {
        Guarded([&] { FillCombo(TargetBox, Sql::InEntryOrder(QStringLiteral("select ghsmc from ghsxx"))); });
    }
    QDialog::done(r);
}
