#pragma once
// Deleting a saved document with the full reversal of what its save wrote,
// driven by the same DocumentKind and rules, in one transaction:
//   - first, before anything is written, every line whose goods would go back
//     into stock of the other kind is refused (StockTables::MixedStockRefusal:
//     goods without serials of goods that carry serials since, or the reverse);
//   - then what the kind's own rule takes back of its own rows (a sale's sold
//     serials, commission and returnable rests), which may refuse the deletion;
//   - per saved line, the stock moves of the opposite direction: the serials of a
//     document that brought goods in leave stock again (from the warehouse and
//     supplier they came to), its stock row falls (and goes when it reaches 0) and
//     the goods total falls (with the kind's own reversal, the cost before the
//     stock-in); the serials of a document that took goods out come back with
//     today's date, into a stock row that is created when it is gone;
//   - what the kind's own rule takes back per line (a price protection's cost price);
//   - the journal rows, the saved lines, the combined-list row, the money records
//     and the due document go; lines another computer left unsaved under the same
//     number stay its own;
//   - the partner's ledger falls by the document's current triple (settlements
//     made since included); the header goes.
// A reversal that would break the books is refused and nothing changes: a serial
// no longer in that stock (sold, moved, returned), a stock row or goods total
// holding less than the quantity, a serial that is in stock again.
#include "DocumentSave.h"

class DocumentDelete {
public:
    explicit DocumentDelete(const DocumentSave& save) : save_(save) {}

    // The saved lines of the document (by its number and the save's date stamp), in
    // table order; unsaved lines under the same number are none of them.
    QList<DocumentLine> Lines(const QString& number) const;
    // Deletes the document; throws DbError with the message to show after rolling
    // everything back (also for a number that is not stored: "单据【" + number + "】不存在！").
    void Delete(const QString& number) const;

private:
    void deleteInTransaction(const QString& number) const;
    const DocumentSave& save_;
};
