#pragma once
#include <QString>

// A goods item is named everywhere by the triple name + model + colour
// (`kcxx`.`pp`, `xh`, `ys` = `spmc`, `xhgg`, `ys`).
struct GoodsKey {
    QString spmc;
    QString xhgg;
    QString ys;
};
