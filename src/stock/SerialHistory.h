#pragma once
// The life of a phone by its serial number (手机串号综合查询): every saved
// document line that carried a serial containing the typed text, whatever the
// document — the goods journal's stock-ins, purchase returns, sales and sales
// returns, the transfers that moved the phone between warehouses and the
// repair orders it came in on — oldest first; and the reprint of a listed
// document in its own printed form, through the print code of its own kind.
//
// The typed text is matched literally anywhere in a line's serials (% and _
// are plain characters), so part of a serial finds every phone that contains it.
// Lines still being entered (not yet stamped by their save) are no document's.
#include "BoundSql.h"
#include <QString>

class Report;
class TADOQuery;

namespace SerialHistory {
// The marks of the listed rows (column `bj`): the journal's own four, and the two
// kinds of document that carry serials outside the journal.
inline const QString Transfer = QStringLiteral("db");
inline const QString Repair = QStringLiteral("wx");

// The rows of the serial: bj, djlx, djh, kdrq, ghs, kh, spmc, xhgg, ys, dw, cd, jsr
// (and the columns that order them). The text is trimmed; it must not be empty.
BoundSql Search(const QString& typed);

// The template a row's document prints on; empty for a mark of no document.
QString TemplateOf(const QString& mark);

// Fills report (made on TemplateOf(mark)) with the document number's memos, as
// the reprint its subsystem registered fills them, and its saved lines, opened
// on lines. A document whose header is gone prints with its header memos empty.
// False, with nothing opened, for a mark of no document. Throws DbError.
bool FillReport(Report& report, const QString& mark, const QString& number, TADOQuery* lines);
}
