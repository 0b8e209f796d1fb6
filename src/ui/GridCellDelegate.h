#pragma once
// How the list grids draw a cell: its text once, in the row's colours, cut off
// with "…" when it does not fit. A figure (a right-aligned value: money, a
// quantity) is never cut: it shows whole, at the edge of the grid in the part
// of its cell in sight, or not at all. Lists of thousands of rows are painted and
// scrolled without laying out each cell's text several times, as the general
// item delegate does: every text is laid out once and kept, so painting the
// same rows again (a refresh, a scroll back, the window uncovered) only draws.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override;
    // The width of a text as a cell draws it: laid out once and kept, so the
    // grid measuring its columns and the cells painting them shape each text
    // only once.
    qreal TextWidth(const QString& text, const QFont& font) const;

signals:
    // A figure did not fit its cell, which lay wholly in sight: the view's
    // columns are narrower than its values.
    void figureCut() const;

protected:
    // The text a cell shows: its display value as the model gives it.
    virtual QString cellText(const QModelIndex& i) const;

private:
    struct Laid {
        QStaticText text;
        qreal width = 0;
    };
    const Laid& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, Laid> laid_;      // texts as laid out in font_
    mutable QHash<QString, Laid> elided_;    // shortened texts, keyed by text and room
    mutable QFont font_;
};
