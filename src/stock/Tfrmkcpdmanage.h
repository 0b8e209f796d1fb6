#pragma once
// 库存盘点单管理: the executed stocktakings, newest first, with the saved lines of
// the current one (a loss drawn from several supplier rows shows one line per
// row); delete one with the reversal of exactly what each saved line posted,
// search (Tfrmkcpdmanage_search), reprint on the stocktaking's own template,
// export of the list.
#include "TDocumentManager.h"

class Tfrmkcpdmanage : public TDocumentManager {
    Q_OBJECT
public:
    explicit Tfrmkcpdmanage(QWidget* parent = nullptr);

protected:
    void OpenSearch() override;
};

extern Tfrmkcpdmanage* frmkcpdmanage;
