#pragma once
// A select of a query window with its bound values.
#include <QString>
#include <QVariantList>

struct QueryStatement {
    QString sql;
    QVariantList params;
};
