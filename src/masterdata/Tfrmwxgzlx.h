#pragma once
// 维修故障类型设置: the fault types the repair intake offers.
#include "TValueListWindow.h"

class Tfrmwxgzlx : public TValueListWindow {
    Q_OBJECT
public:
    explicit Tfrmwxgzlx(QWidget* parent = nullptr);

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
};

extern Tfrmwxgzlx* frmwxgzlx;
