#pragma once
// The order a table's rows were entered in, for "in table order" where the
// table has no ID of its own (the names a box lists, the goods as they came in):
// SQLite's rowid. The forms only SQLite knows stay in this folder, so the
// statements the subsystems hold stay portable.
#include <QString>

namespace Sql {
// The rows' entry order, of the table or of the alias given: "rowid", "s.rowid".
inline QString EntryOrder(const QString& alias = {})
{
    return alias.isEmpty() ? QStringLiteral("rowid") : alias + QStringLiteral(".rowid");
}
// select (of one table, without an order of its own) in the table's entry order.
inline QString InEntryOrder(const QString& select) { return select + QStringLiteral(" order by ") + EntryOrder(); }
}
