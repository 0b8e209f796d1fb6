#pragma once
// The 客户 entry dialog: adds (addMode) or modifies the current row of the 客户 list.
#include "TPartnerEntryDialog.h"

class Tfrmkhxx_add : public TPartnerEntryDialog {
    Q_OBJECT
public:
    explicit Tfrmkhxx_add(bool addMode, QWidget* parent = nullptr);

protected:
    bool addMode() const override;
    QString addCaption() const override { return QStringLiteral("新增客户信息"); }
    QString modifyCaption() const override { return QStringLiteral("修改客户信息"); }

private:
    const bool addMode_;
};

extern Tfrmkhxx_add* frmkhxx_add;
