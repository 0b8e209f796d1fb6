/*
 * Declares the warehouse list window, a TListWindow whose overrides supply its entry and search
 * dialogs, the delete check and the deletion.
 */
#pragma once
// 仓库信息设置: the shop's warehouses.
#include "TListWindow.h"

class Tfrmckxx : public TListWindow {
    Q_OBJECT
public:
    explicit Tfrmckxx(QWidget* parent = nullptr);

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
    QString DeleteRefusal(const QString& key) override;
    void DeleteRecord(const QString& key) override;
};

extern Tfrmckxx* frmckxx;
