#pragma once
// A grid column of the stock windows, declared in one line.
#include "TDBGrid.h"

inline TColumnEh StockColumn(const QString& field, const QString& title, int width)
{
    TColumnEh c;
    c.FieldName = field;
    c.Title = title;
    c.Width = width;
    return c;
}
