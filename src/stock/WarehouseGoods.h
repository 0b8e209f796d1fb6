#pragma once
// The goods of one warehouse to pick from, for a transfer out of it or a
// stocktaking of it: one row per goods item with its supplier rows added up
// (spmc, xhgg, ys, dw, cd, rksl, ck, and with the cost the goods' cbj), in the
// order the goods came into the warehouse. What is picked is the goods item;
// which supplier's stock it takes is the document's rule.
#include "BoundSql.h"
#include <QString>
#include <optional>

namespace WarehouseGoods {
// Whether the warehouse holds any stock row, also one of quantity 0.
bool HasStock(const QString& warehouse);
// Every goods item of the warehouse; onlyInStock: those holding more than 0.
BoundSql Rows(const QString& warehouse, bool onlyInStock, bool withCost);
// Those matching every filled criterion in any part of the column, literally;
// nullopt when all four are empty.
std::optional<BoundSql> Search(const QString& warehouse, const QString& name, const QString& model,
                               const QString& colour, const QString& origin, bool withCost);
}
