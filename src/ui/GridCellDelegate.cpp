/*
 * Cells are painted from cached QStaticText layouts: place picks the text to show and where to
 * draw it, paint draws it, and helpEvent reuses place to decide on a tooltip. Two caches, whole
 * texts and elided texts, are both emptied when the font changes and each starts afresh at kKept
 * entries. Right-aligned cells are figures: they are fitted to the visible part of the cell or
 * replaced by a row of "#", and only text cells are elided.
 */
#include "GridCellDelegate.h"
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {
// Enough for every cell of a few screens of a wide list; beyond it the kept
// layouts start afresh rather than grow with every row ever shown.
constexpr int kKept = 8192;
}

QString FigureMark(const QFontMetrics& fm, int room)
{
    QString mark(3, u'#');
    // One "#" is dropped at a time; a lone "#" is kept even when wider than room, so the cell
    // still shows something.
    while (mark.size() > 1 && fm.horizontalAdvance(mark) > room)
        mark.chop(1);
    return mark;
}

QString GridCellDelegate::cellText(const QModelIndex& i) const { return i.data(Qt::DisplayRole).toString(); }

GridCellDelegate::Laid GridCellDelegate::layOut(const QString& text, const QFont& font)
{
    Laid l;
    l.text.setText(text);
    l.text.setTextFormat(Qt::PlainText);
    l.text.prepare(QTransform(), font);
    l.width = l.text.size().width();
    return l;
}

const GridCellDelegate::Laid& GridCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    auto it = laid_.constFind(text);
    if (it != laid_.constEnd())
        return *it;
    if (laid_.size() >= kKept)
        laid_.clear();
    return *laid_.insert(text, layOut(text, font));
}

const GridCellDelegate::Laid& GridCellDelegate::shortened(const QString& key, const QString& text, const QFont& font) const
{
    auto it = elided_.constFind(key);
    if (it != elided_.constEnd())
        return *it;
    if (elided_.size() >= kKept)
        elided_.clear();
    return *elided_.insert(key, layOut(text, font));
}

void GridCellDelegate::useFont(const QFont& font) const
{
    // Widths depend on the font, so any lookup in a new font first empties both caches.
    if (font != font_) {
        laid_.clear();
        elided_.clear();
        font_ = font;
    }
}

qreal GridCellDelegate::TextWidth(const QString& text, const QFont& font) const
{
    if (text.isEmpty())
        return 0;
    useFont(font);
    return laidOut(text, font).width;
}

GridCellDelegate::Placed GridCellDelegate::place(const QStyleOptionViewItem& opt, const QModelIndex& i,
                                                 const QString& text) const
{
    useFont(opt.font);
    const QVariant a = i.data(Qt::TextAlignmentRole);
    // A cell without an alignment role reads as left-aligned text, not a figure.
    const int align = a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    const int margin = opt.widget ? opt.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1 : 3;
    Placed p;
    const QRect r = opt.rect.adjusted(margin, 0, -margin, 0);
    p.room = r;
    if (r.width() <= 0)
        return p;
    p.shown = &laidOut(text, opt.font);
    p.x = r.left();
    if (align & Qt::AlignRight) {
        p.figure = true;
        // A figure is drawn whole in the part of its cell in sight, or marked.
        if (const auto* view = qobject_cast<const QAbstractScrollArea*>(opt.widget))
            p.room &= view->viewport()->rect().adjusted(margin, 0, -margin, 0);
        p.cellInSight = p.room == r;
        if (p.shown->width > p.room.width()) {
            p.whole = false;
            p.shown = &laidOut(FigureMark(opt.fontMetrics, p.room.width()), opt.font);
        }
        // Right-aligned: the text ends at the room's last pixel, so a 40-wide text in a room whose
        // right is 99 starts at x 60.
        p.x = p.room.right() + 1 - p.shown->width;
        return p;
    }
    if (p.shown->width > r.width()) {
        p.whole = false;
        // The key joins the text, a NUL and the room width (e.g. text, "\0", "120"), so the same
        // text elided to different widths gets separate entries.
        p.shown = &shortened(text + QChar(0) + QString::number(r.width()),
                             opt.fontMetrics.elidedText(text, Qt::ElideRight, r.width()), opt.font);
    }
    if (align & Qt::AlignHCenter)
        p.x = r.left() + (r.width() - p.shown->width) / 2;
    return p;
}

void GridCellDelegate::paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& i) const
{
    const bool selected = opt.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
        : (opt.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    if (selected)
        p->fillRect(opt.rect, opt.palette.brush(group, QPalette::Highlight));
    const QString text = cellText(i);
    if (text.isEmpty())
        return;
    const Placed placed = place(opt, i, text);
    if (!placed.shown || placed.room.isEmpty())
        return;
    // Only a fully visible cell reports a cut figure, so scrolling alone never signals that the
    // columns are too narrow.
    if (!placed.whole && placed.figure && placed.cellInSight)
        emit figureCut();
    // Vertically centred on the font's line height, not the laid-out text's height.
    const qreal y = placed.room.top() + (placed.room.height() - opt.fontMetrics.height()) / 2.0;

    const QPen pen = p->pen();
    const QFont font = p->font();
    p->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    p->setFont(opt.font);
    // Only a single "#" in a sliver narrower than itself can be wider than its room; every other
    // text was fitted.
    if (placed.shown->width > placed.room.width()) {
        // A mark in a sliver of a cell narrower than one "#" stays in its sliver.
        p->save();
        p->setClipRect(placed.room, Qt::IntersectClip);
        p->drawStaticText(QPointF(placed.x, y), placed.shown->text);
        p->restore();
    } else {
        p->drawStaticText(QPointF(placed.x, y), placed.shown->text);
    }
    p->setFont(font);
    p->setPen(pen);
}

bool GridCellDelegate::helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& opt,
                                 const QModelIndex& i)
{
    // The whole text of a cell that shows it cut off or marked.
    if (e && view && e->type() == QEvent::ToolTip && i.isValid()) {
        const QString text = cellText(i);
        // The tooltip appears only when place had to elide or mark the text; otherwise the base
        // delegate handles the event.
        if (!text.isEmpty() && !place(opt, i, text).whole) {
            QToolTip::showText(e->globalPos(), text, view->viewport(), opt.rect);
            return true;
        }
    }
    return QStyledItemDelegate::helpEvent(e, view, opt, i);
}
