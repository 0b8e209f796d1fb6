/*
 * Declares the staff list window, which fills TListWindow's hooks for entry, search, refusing
 * deletes and deleting.
 */
#pragma once
// 员工设置: the shop's staff.
#include "TListWindow.h"

class Tfrmygxx : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmygxx(QWidget* parent = nullptr);

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;
};

extern Tfrmygxx* frmygxx;
