#pragma once
// What a document window and its line dialogs change on the unsaved lines of the
// document being entered, one line at a time: the price, quantity and serials of
// a line, deleting a line, and the partner and warehouse kept with the lines.
// Every statement names the line by its ID and as an unsaved line of number +
// computer name (UnsavedLines::draftCondition), so a saved line or another
// computer's line is never touched.
//
// The lines keep what the document was entered for in their own columns (a
// purchase return: `ghs` and `ck`) from the moment they are copied in, so a
// window that shows lines left behind by an interrupted run knows them again.
#include "GoodsKey.h"
#include "Money.h"
#include "UnsavedLines.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>

struct DocumentKind;

class DocumentLineEdits {
public:
    // priceColumn: the line table's unit price (rkinfo.jhj, thinfo.dj, xsinfo.dj, …);
    // empty for lines without money (transfer, stocktaking).
    DocumentLineEdits(const QString& lineTable, const QString& priceColumn);
    // The line table and price column of a kind.
    explicit DocumentLineEdits(const DocumentKind& kind);

    const UnsavedLines& lines() const { return lines_; }

    // price, quantity, amount (LineAmount, or `made` where the caller makes it;
    // kept while price and quantity stay) and serials of one unsaved line.
    void update(const QString& number, qint64 id, Money price, qint64 quantity, const QString& serialText,
                const QString& computerName = {}, std::optional<Money> made = std::nullopt) const;
    void remove(const QString& number, qint64 id, const QString& computerName = {}) const;
    // Quantity of the unsaved lines of the goods item; with keptEquals, of those
    // lines only that keep these values (a sale's lines of one supplier's stock).
    qint64 goodsQuantity(const GoodsKey& goods, const QString& number, const QString& computerName = {},
                         const QList<QPair<QString, QString>>& keptEquals = {}) const;
    // Sum of the amounts of the unsaved lines, exact; leaveOut (a line being edited) is not counted.
    Money total(const QString& number, qint64 leaveOut = 0, const QString& computerName = {}) const;

    // Whether a line of price × quantity (its amount in whole fen), and the document with it and the other
    // lines' total, stay within what the books hold (Money::max()). A line dialog
    // refuses the line otherwise, with MoneyOverflow::text().
    static bool AmountFits(Money price, qint64 quantity, Money otherLines);

    // Writes the values into the named columns of one line (columns are this
    // program's own names, values are bound).
    void keep(qint64 id, const QList<QPair<QString, QString>>& columnValues) const;
    // The values the unsaved lines keep in the columns; empty texts when no line
    // keeps any (lines without them, or no lines).
    QStringList kept(const QString& number, const QStringList& columns, const QString& computerName = {}) const;

private:
    QString bakKey(const QString& number, const QString& computerName) const;
    UnsavedLines lines_;
    QString price_;
};
