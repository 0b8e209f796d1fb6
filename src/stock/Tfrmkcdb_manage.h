#pragma once
// 库存调拨单管理: the saved transfers, newest first, with the saved lines of the
// current one and their serials; search (Tfrmkcdb_manage_search), reprint on the
// transfer's own template, export of the list. Transfers are neither changed
// nor deleted here.
#include "TDocumentManager.h"

class Tfrmkcdb_manage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmkcdb_manage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmkcdb_manage* frmkcdb_manage;
