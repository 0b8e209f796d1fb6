#pragma once
// 颜色信息设置: the colours goods can have.
#include "TValueListWindow.h"

class Tfrmyssz : public TValueListWindow {
    Q_OBJECT
public:
    explicit Tfrmyssz(QWidget* parent = nullptr);

protected:
    void OpenEntryDialog(bool add) override;
    void OpenSearchDialog() override;
};

extern Tfrmyssz* frmyssz;
