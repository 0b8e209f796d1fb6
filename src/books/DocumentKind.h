#pragma once
// What tells one kind of document apart from another in the books, as plain
// data: its tables, number, columns, partner, direction of stock, journal and
// money. The shared steps (DocumentSave, DocumentPrint, DocumentDelete) read it;
// a kind adds only what is truly its own (DocumentRules). What its window says
// (DocumentTexts) and how it prints (DocumentForm) stand beside it in the save.
//
// The kinds as they come:
//   stock-in        rkd/rkinfo "RK", suppliers, In,  "rk" +, FK payments, payable triple
//   purchase return thd/thinfo "TH", suppliers, Out, "tk" −, TK refunds, refund-due triple, ghsytk "退货单"
//   sale            xsd/xsinfo "XS", customers, Out, "xs" +, SK receipts, receivable triple
//                   (own: sold serials, commission, the returnable rest, the stock's supplier per line)
//   sales return    xsthd/xsthinfo "TS", customers, In, "ts" −, FK payments, payable triple, khyfk "退货单"
//                   (own: the supplier of the sale, commission, the sales record)
//   price protection and rebates: no stock, money as the purchase return or sales
//                   return, a row in the combined list, no serials; rebate lines have
//                   no origin (own: a supplier's price protection lowers the cost price)
//   transfer and stocktaking: no partner and no money (own: the two warehouses, the counted difference)
#include "DueDocuments.h"
#include "MoneyRecords.h"
#include "PartnerLedger.h"
#include "SummaryList.h"
#include <QDate>
#include <QList>
#include <QString>

// Where a column of a header row or a saved line, or a memo of the printed
// document, takes its value from.
enum class DocumentField {
    Number,          // the document number as stored (raised while taken)
    SavedKey,        // number + computer name: `<key>_bak` of a saved line
    Date,            // "yyyy-MM-dd"
    Partner,         // supplier or customer
    Warehouse,
    Target,          // the warehouse goods go to (a transfer's 调入仓库)
    Handler,         // 经手人
    Operator,        // the draft's operator
    Note,
    Type,            // the document's own kind of business (a sale's "零售" or "批发")
    Mode,            // "现付" or "挂帐" as settled against the final total
    Due,
    Paid,
    Outstanding,
    Company,         // baseset.gs_name
    TotalInCapitals, // the document total in Chinese capitals
};

struct DocumentColumn {
    QString name;    // a column of the table, or a memo of the report template
    DocumentField field;
};

// What a column of the line table holds, besides its number, saved key and goods.
enum class LineField {
    Unit,            // dw
    Origin,          // cd
    Price,           // the unit price (`jhj`, `dj`; a stocktaking line's cost `cbj`)
    Quantity,        // sl (a stocktaking line's count `pdsl`)
    Amount,          // zje (a stocktaking line's difference in money `ykje`)
    Serials,         // ch
    Booked,          // a stocktaking line's book quantity `kcsl`
    Difference,      // a stocktaking line's count less its book quantity `yksl`
    Supplier,        // the supplier of the stock row a saved line went to
};

struct LineColumn {
    QString name;
    LineField field;
};

// Which way the goods of the lines move.
enum class StockDirection {
    None,   // no goods move, or they move the kind's own way (a stocktaking posts its differences)
    In,     // serials enter stock; stock of warehouse and supplier, and the goods total, grow
    Out,    // serials leave stock; stock falls, and is never taken when it is not there
};

struct DocumentKind {
    // Numbering and header: prefix "RK", table `rkd` keyed by `rkid`, its columns in order.
    QString prefix, header, key;
    QList<DocumentColumn> headerColumns;
    // Lines: one of the line tables of UnsavedLines, its price column, and what the
    // save writes on each line (number and saved key included).
    QString lines, price;
    // The line table's origin and serial columns; empty where it has none (rebate lines).
    QString origin = QStringLiteral("cd"), serials = QStringLiteral("ch");
    QList<DocumentColumn> savedLineColumns;
    // The line table's column that the same statement stamps with the journal's
    // position at the save (SaveOrder): where a transfer's moved phones stand in
    // their history. Empty: none.
    QString savedLinePosition;
    // The save stamps all the lines as saved in one statement once the last
    // line's goods have moved, rather than one line after the other: the kind
    // writes the same values on every line (no journal rows of its own, so the
    // journal's position stays where it was), and nothing it does for a line
    // reads the line table.
    bool linesStampedTogether = false;
    // The line table's column that keeps the supplier of the stock each line comes
    // from (a sale's `ghs`): its goods and serials leave that supplier's stock, and
    // the journal names it. Empty: the document's partner is the supplier.
    QString lineSupplier;
    // The line table's columns besides number, saved key and goods, for a table
    // that is no goods line (a transfer's, a stocktaking's); empty: a goods line.
    QList<LineColumn> lineColumns;
    // The line column that keeps the warehouse the lines were entered for (a
    // transfer's source, a stocktaking's warehouse); the save refuses lines kept
    // for another warehouse (DocumentTexts::otherWarehouse). Empty: not kept.
    QString linesKeepWarehouse;
    // The partner's books: its master table for the checks, its ledger and its name
    // column. None: a document without partner (a transfer, a stocktaking).
    const PartnerLedger* partner = nullptr;
    // Goods: the direction, and the journal row of each line ("rk", "采购入库", +1); no mark, no journal.
    StockDirection stock = StockDirection::None;
    // Goods that carry serials (StockTables::CarriesSerials) leave only with as
    // many serials as their quantity, also where the kind moves its stock its
    // own way (a transfer): a line of such goods without serials is refused as
    // one with too few.
    bool serialsRequired = false;
    QString journalMark, journalType;
    int journalSign = 1;
    // Money: records numbered with the document (none: no money), the twin row of
    // a due document ("退货单" in `ghsytk`), and the ledger triple the document moves.
    const MoneyRecords* records = nullptr;
    const DueDocuments* dueDocuments = nullptr;
    QString dueType;
    LedgerTriple ledger{};
    // The row of the combined list ("价保" in `ghsjbfldtemp`); none for other documents.
    // A kind with it keeps no amounts in its header: a deletion reads them there.
    const SummaryList* summary = nullptr;
    QString summaryType;
    // Serials coming into stock carry the day they are saved on rather than the
    // document's date (a sales return's phones are back in stock from that day).
    bool serialsDatedToday = false;
    // Deleting a document whose goods came in removes a stock row its reversal
    // empties (the stock-in made the row); otherwise the row stays at 0, as every
    // other document leaves it.
    bool deleteRemovesEmptyRow = false;
    // The kind's own steps (DocumentRules::lineSaved, lineDeleted) post each
    // line's counted difference into or out of stock, without serials (a
    // stocktaking's surplus and loss).
    bool postsDifference = false;

    // The number column of the line table ("rkid") and its unsaved-lines key ("rkid_bak").
    QString lineKeyColumn() const;
    QString savedKeyColumn() const;
    // The date the save stamps on each line it saves ("rkrq"): a line under the
    // document's number with it empty is another computer's unsaved line, not the
    // document's. Empty when the save stamps no date.
    QString savedStampColumn() const;
    // The column of a saved line that the save writes field into (the partner's
    // "ghs", the warehouse's "ck"); empty when it writes none.
    QString savedLineColumn(DocumentField field) const;
    // The line table's columns besides number, saved key and goods: the declared
    // ones, or those of a goods line (dw, the origin, the price column, sl, zje,
    // the serials, the line's supplier; origin, serials and supplier where the
    // table keeps them).
    QList<LineColumn> lineTableColumns() const;
    // The select list of a line as DocumentLine::FromRow reads it: "ID, spmc, xhgg,
    // ys, <unit>, <origin>, <price>, <quantity>, <amount>, <serials>, <booked>,
    // <supplier>" ('' or 0 for what the line table lacks).
    QString lineSelectList() const;

    // The number proposed for a new document of the kind on date (the day's next
    // free one), and for its money record (empty for a kind without money).
    QString proposedNumber(const QDate& date) const;
    QString proposedRecordNumber(const QDate& date) const;
    // number raised by one, for the kind's prefix ("XS…0001" → "XS…0002").
    QString raisedNumber(const QString& number) const;
    // A document of the kind is stored under number.
    bool isStored(const QString& number) const;

    // The header of a partner document as purchases and sales have it: number,
    // partner, warehouse, date, mode, handler (`jsr`), note (`bz`), operator (`czy`), triple.
    static QList<DocumentColumn> PartnerHeader(const QString& key, const QString& partner, const QString& warehouse,
                                               const QString& date, const QString& mode, const LedgerTriple& triple);
    // What the save writes on each line: number, saved key, date, handler (`jsr`),
    // operator (`czy`), warehouse, partner.
    static QList<DocumentColumn> SavedLine(const QString& key, const QString& date, const QString& warehouse,
                                           const QString& partner);
};
