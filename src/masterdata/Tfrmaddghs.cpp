#include "Tfrmaddghs.h"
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
        try {
            FillCombo(TargetBox, QStringLiteral("select ghsmc from ghsxx order by rowid"));
        } catch (const DbError& e) {
            ShowError(e.message());
        }
    }
    QDialog::done(r);
}
