#pragma once
// The books' invariants, checked on the main database of the open data module.
// Every test that saves, deletes or reverses a document ends with
//
//     VERIFY_BOOKS();
//
// which fails with the list of broken invariants, each with its numbers:
//   - per goods, kcxx.kcsl equals the sum of its sprkinfo rows;
//   - for goods with serials (StockTables::CarriesSerials), the serials in stock
//     (spch) per goods, warehouse and supplier equal that sprkinfo row's quantity;
//   - no two serials in stock are the same serial (SerialKey);
//   - every document has saved lines and one journal row per saved line; no
//     saved line or journal row is without its document (an unsaved line, keyed
//     by number + computer name and without the save's stamp, is not saved);
//   - every money document's due = settled + outstanding, its settled amount is
//     the sum of its money records, no record is without its document, a twin
//     header (a purchase return's thd beside its ghsytk row, a price protection's
//     or rebate's combined-list row beside its ghsytk or khyfk row) carries the
//     same amounts, a header without amounts has its combined-list row, and every
//     partner's ledger side equals its documents' amounts and its records;
//   - per sale and goods, the saved lines' quantity and amount equal what its
//     sales records (xsjl) still hold plus what saved returns took back from
//     them; a sales record holds as many serials as its quantity; a sale's sold
//     serials (xsspinfo) are the serials its records hold;
//   - no number counter is below a number its tables hold, and no number of
//     the shared FK counter is in both of its tables.
//
// The document kinds, ledger sides and twins are tables in CheckBooks.cpp: a
// later document kind is one more line there.
#include <QStringList>

// Every broken invariant, one text each; empty when the books are sound.
QStringList CheckBooks();

#define VERIFY_BOOKS()                                                                                \
    do {                                                                                              \
        const QStringList broken_ = CheckBooks();                                                     \
        QVERIFY2(broken_.isEmpty(), qPrintable(QStringLiteral("books out of balance:\n") +            \
                                               broken_.join(QLatin1Char('\n'))));                     \
    } while (false)
