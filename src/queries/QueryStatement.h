#pragma once
// A statement of a query window with its bound values, as the window hands it
// to a dataset of the data module.
#include <QString>
#include <QVariantList>

struct QueryStatement {
    QString sql;
    QVariantList params;
};
