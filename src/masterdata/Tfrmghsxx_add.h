#pragma once
// The 供货商 entry dialog: adds (addMode) or modifies the current row of the 供货商 list.
#include "TPartnerEntryDialog.h"

class Tfrmghsxx_add : public TPartnerEntryDialog {
    Q_OBJECT
public:
    explicit Tfrmghsxx_add(bool addMode, QWidget* parent = nullptr);

protected:
    bool addMode() const override;
    QString addCaption() const override { return QStringLiteral("新增供货商资料"); }
    QString modifyCaption() const override { return QStringLiteral("修改供货商资料"); }

private:
    const bool addMode_;
};

extern Tfrmghsxx_add* frmghsxx_add;
