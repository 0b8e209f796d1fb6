#pragma once
// The order in which documents were saved, across the goods journal and the
// documents that carry serials outside it. The journal's lines are numbered in
// the order they were saved (their `ID`); a transfer's saved lines and a repair
// order keep in `bcxh` the ID of the journal's last line at the moment they were
// saved, so they stand after every journal line saved before them and before
// every one saved after (the journal never gives an ID twice). 0 in `bcxh`: a
// line saved before the program kept the order.
#include <QString>

namespace SaveOrder {
// The journal's last line now (0 while it is empty): an SQL expression for the
// value of `bcxh` in the save's own statement.
inline const QString JournalPosition = QStringLiteral("(select coalesce(max(ID), 0) from spzhd)");
}
