#pragma once
// The steps every document save shares, driven by its DocumentKind, in one
// transaction of the main connection:
//   1. the unsaved lines of the number on this computer, read once;
//   2. the checks of the header and the lines, before anything is written;
//   3. the number, raised until free;
//   4. per line: the stock moves of the kind's direction (a serial that leaves
//      stock is stored as stock spelled it), the kind's own rows of the line,
//      the journal row, the line stamped as a saved line of the number,
//      then what the saved line changes besides (DocumentRules::lineSaved);
//      the lines stamped together where the kind says so, and what they change
//      together (DocumentRules::linesSaved);
//   5. the header row with the money of its payment case;
//   6. the row of the combined list, the money record (its number raised until
//      free), the due document, the partner's ledger;
//   7. both counters, and the proposals for the next document.
// A document's own rules are small steps it adds (DocumentRules).
#include "DocumentForm.h"
#include "DocumentKind.h"
#include "DocumentLine.h"
#include "DocumentMoney.h"
#include "DocumentProblem.h"
#include "DocumentTexts.h"
#include "Sql.h"
#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

// What the document's window hands over.
struct DocumentDraft {
    QString number;            // the proposed number; the unsaved lines carry it
    QString recordNumber;      // the proposed number of the money record
    QDate date;
    QString partner;
    QString warehouse;
    QString handler;
    QString mode = PayInFull;
    Money partial;             // confirmed in the partial-amount dialog; 0 when none
    QString note;
    QList<qint64> lineOrder;   // optional: the line IDs in the grid's order
    QString computerName;      // empty: ReadComputerName()
    QString type = {};         // the document's kind of business, where it has one (a sale's "零售")
    QString target = {};       // the second warehouse (a transfer's 调入仓库)
    // Lines handed over whole (the counter's sale keeps its lines outside the main
    // database): they are checked and saved as new lines of the stored number
    // instead of the unsaved lines of the proposed one.
    std::optional<QList<DocumentLine>> lines = {};
    QString operatorName = {}; // czy: the operator logged in, who saves (or prints) it
};

struct DocumentSaveResult {
    QString number;            // as stored
    QString recordNumber;      // as used (its counter follows it also when no record was written)
    DocumentMoney money;
    int lines = 0;
    int serials = 0;
    QString nextNumber;        // proposals for the next document, same date
    QString nextRecordNumber;
};

// What one save writes for its document, trimmed as stored.
struct DocumentValues {
    QString number;            // as stored (raised while taken)
    QString savedKey;          // number + computer name
    QString date;              // "yyyy-MM-dd"
    QString partner, warehouse, handler, op, note, type;
    QString target = {};       // the second warehouse
};

// What is a document's own, added to the shared steps. A kind names the steps it
// adds (DocumentRules{.completion = …, .lineBooked = …}); the others stay empty.
struct DocumentRules {
    // Completion checks after the shared ones (the stock-in's serials against stock).
    std::function<std::optional<DocumentProblem>(const DocumentDraft&, const QList<DocumentLine>&)> completion = {};
    // A check of one line after the shared ones, which the save repeats before writing.
    std::function<std::optional<DocumentProblem>(const DocumentDraft&, const DocumentLine&)> line = {};
    // How a line coming in books the goods total (the stock-in's moving-average
    // cost, given the document date); without it the total grows by the quantity.
    std::function<void(const DocumentLine&, const QString& date)> goodsIn = {};
    // How deleting a document takes such a line's goods total back (the cost
    // before the stock-in); without it the total falls by the quantity.
    std::function<void(const DocumentLine&)> goodsInReversed = {};
    // The serials of a line coming in as the books already spell them, given the
    // line's own (a sales return's phones as their sale stored them); the line
    // stores them so, and they go into stock so.
    std::function<QStringList(const DocumentLine&, const QStringList& serials)> serialsKnown = {};
    // What a saved line changes besides the kind's direction of stock (a supplier's
    // price protection lowers the goods' cost price; a transfer moves its goods
    // between two warehouses; a stocktaking posts its counted difference), once the
    // line is stamped as a saved line; and how deleting the document takes it back.
    std::function<void(const DocumentValues&, const DocumentLine&)> lineSaved = {};
    // The same for all the lines at once, once every line is stamped (a transfer
    // reads and writes the stock rows of all its lines together).
    std::function<void(const DocumentValues&, const QList<DocumentLine>&)> linesSaved = {};
    std::function<void(const DocumentValues&, const DocumentLine&)> lineDeleted = {};
    // A line's own rows once its stock has moved (a sale's sold serials, commission
    // and returnable rest); gives the profit its journal row carries.
    std::function<Money(const DocumentLine&, const DocumentValues&)> lineBooked = {};
    // How deleting the document takes those rows back, given its number and saved
    // lines, before any stock moves back; throws DbError with the reason when the
    // books cannot take the reversal (a return made against the sale since).
    std::function<void(const QString& number, const QList<DocumentLine>& lines)> linesUnbooked = {};
};

class DocumentSave {
public:
    // The kind's books, what its window says, how it prints, and its own steps.
    DocumentSave(const DocumentKind& kind, DocumentTexts texts, DocumentForm form, DocumentRules rules = {});
    const DocumentKind& kind() const { return kind_; }
    const DocumentTexts& texts() const { return texts_; }
    const DocumentForm& form() const { return form_; }
    const DocumentRules& rules() const { return rules_; }

    // The unsaved lines of number on this computer, in table order (or lineOrder:
    // the listed IDs first in that order, the others after them in table order).
    QList<DocumentLine> Lines(const QString& number, const QString& computerName = {},
                              const QList<qint64>& lineOrder = {}) const;
    // Appends an unsaved line under number on this computer; returns its ID.
    qint64 AddUnsavedLine(const QString& number, const DocumentLine& line, const QString& computerName = {}) const;
    static Money Total(const QList<DocumentLine>& lines);

    // Partner given (and known, where the kind says so), warehouse given (and known),
    // the second warehouse given and another one, handler given, lines present
    // (noLinesText) and entered for that warehouse, partial amount not above the total.
    std::optional<DocumentProblem> CheckHeader(const DocumentDraft& draft, const QList<DocumentLine>& lines,
                                               const QString& noLinesText) const;
    // The checks before printing: as CheckHeader with the texts of printing
    // (noPartnerToPrint, noLinesToPrint) and without the mode.
    std::optional<DocumentProblem> CheckPrint(const DocumentDraft& draft, const QList<DocumentLine>& lines) const;
    // The completion checks in their order: the header's, each line's quantity
    // (at least 1, where the kind names it) and serials (as many as the quantity, when it has any) and the
    // kind's line rule, the partial amount, no serial twice in the document, then
    // the kind's own completion checks.
    std::optional<DocumentProblem> Check(const DocumentDraft& draft) const;

    // The save, headless: refuses what the checks refuse (but for the serials,
    // which stock refuses itself) before writing anything; throws DbError with the
    // message to show after rolling everything back. After Check passed the same
    // draft, and while nothing was written to the database since (by this
    // connection or another), the save takes the lines Check read and repeats
    // none of its checks: they would find what they found.
    DocumentSaveResult Save(const DocumentDraft& draft) const;
    // The same steps inside a transaction of the main connection that the caller
    // began and ends (the counter's sale clears its own scratch lines with them).
    DocumentSaveResult SaveInTransaction(const DocumentDraft& draft) const { return saveInTransaction(draft); }
    // The save as the window runs it after its checks and confirmation:
    // "无法启动事务！" when no transaction can start, the error's message and a
    // rollback on failure, the kind's saved text after the commit.
    bool SaveWithMessages(const DocumentDraft& draft, DocumentSaveResult* result = nullptr) const;
    // Inside the save: the line's serials stored as the books spell them (kept,
    // the line's in their order) where the line spells them otherwise, in its
    // row and in line.ch for what the save writes after.
    void KeepSerials(DocumentLine& line, const QStringList& kept) const;

private:
    std::optional<DocumentProblem> checkParties(const DocumentDraft& draft, const QList<DocumentLine>& lines,
                                                const QString& noLinesText, bool printing = false) const;
    std::optional<DocumentProblem> checkLines(const DocumentDraft& draft, const QList<DocumentLine>& lines) const;
    std::optional<DocumentProblem> checkPartial(const DocumentDraft& draft, const QList<DocumentLine>& lines) const;
    std::optional<DocumentProblem> checkDocument(const DocumentDraft& draft, const QList<DocumentLine>& lines) const;
    DocumentSaveResult saveInTransaction(const DocumentDraft& draft) const;
    // The last draft Check passed, its lines, and the connection's stamp from
    // before Check read anything; the next save takes it (or drops it).
    struct Passed {
        DocumentDraft draft;
        QList<DocumentLine> lines;
        Sql::WriteStamp stamp;
    };
    mutable std::optional<Passed> passed_;
    const DocumentKind& kind_;
    DocumentTexts texts_;
    DocumentForm form_;
    DocumentRules rules_;
    QString selectLines_, insertLine_, stampLine_, stampLines_, insertHeader_, storeSerials_;
    QList<LineField> lineFields_;
};
