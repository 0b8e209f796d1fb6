#pragma once
// How the list grids draw a cell: its text once, in the row's colours, cut off
// with "…" when it does not fit. A figure (a right-aligned value: money, a
// quantity) is never cut, which would read as another number ("￥25" of
// ￥254.00): it shows whole, at the edge of the grid in the part of its cell in
// sight, or as "###" where it cannot, as a spreadsheet marks a number wider
// than its column; a cell that holds a value never looks empty. A text cut
// off or a figure marked shows its whole text as the cell's tooltip. Lists of
// thousands of rows are painted and scrolled without laying out each cell's
// text several times, as the general item delegate does: every text is laid
// out once and kept, so painting the same rows again (a refresh, a scroll
// back, the window uncovered) only draws.
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class QFontMetrics;

// What a figure shows in a room narrower than itself: "###", fewer "#" in less
// room, one "#" at the least.
QString FigureMark(const QFontMetrics& fm, int room);

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const override;
    bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& opt,
                   const QModelIndex& i) override;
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
    // Where and how a cell's text is drawn: the text laid out (the whole text,
    // the text cut off with "…", or a figure's mark) at x within the room.
    struct Placed {
        const Laid* shown = nullptr;
        qreal x = 0;
        QRect room;
        bool whole = true;
        bool figure = false;
        bool cellInSight = true;   // the whole cell lies in the view's sight
    };
    Placed place(const QStyleOptionViewItem& opt, const QModelIndex& i, const QString& text) const;
    static Laid layOut(const QString& text, const QFont& font);
    const Laid& laidOut(const QString& text, const QFont& font) const;
    // A text shortened to fit, kept under key (the whole text and its room).
    const Laid& shortened(const QString& key, const QString& text, const QFont& font) const;
    void useFont(const QFont& font) const;

    mutable QHash<QString, Laid> laid_;      // texts as laid out in font_
    mutable QHash<QString, Laid> elided_;    // shortened texts, keyed by text and room
    mutable QFont font_;
};
