#pragma once
// A statement and the values bound to its places, as a list window or a
// selection dialog hands it to its dataset.
#include <QString>
#include <QVariantList>

struct BoundSql {
    QString sql;
    QVariantList params;
};
