#pragma once
// 计量单位设置: the units of measure of goods.
#include "TValueListWindow.h"

class Tfrmjldw : public TValueListWindow {
    Q_OBJECT
public:
    explicit Tfrmjldw(QWidget* parent = nullptr);

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
};

extern Tfrmjldw* frmjldw;
