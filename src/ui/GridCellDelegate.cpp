#include "GridCellDelegate.h"
#include <QAbstractScrollArea>
#include <QPainter>

namespace {
// Enough for every cell of a few screens of a wide list; beyond it the kept
// layouts start afresh rather than grow with every row ever shown.
constexpr int kKept = 8192;
}

QString GridCellDelegate::cellText(const QModelIndex& i) const { return i.data(Qt::DisplayRole).toString(); }

const GridCellDelegate::Laid& GridCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    auto it = laid_.constFind(text);
    if (it != laid_.constEnd())
        return *it;
    if (laid_.size() >= kKept)
        laid_.clear();
    Laid l;
    l.text.setText(text);
    l.text.setTextFormat(Qt::PlainText);
    l.text.prepare(QTransform(), font);
    l.width = l.text.size().width();
    return *laid_.insert(text, l);
}

qreal GridCellDelegate::TextWidth(const QString& text, const QFont& font) const
{
    if (text.isEmpty())
        return 0;
    if (font != font_) {
        laid_.clear();
        elided_.clear();
        font_ = font;
    }
    return laidOut(text, font).width;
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
    if (opt.font != font_) {
        laid_.clear();
        elided_.clear();
        font_ = opt.font;
    }
    const QVariant a = i.data(Qt::TextAlignmentRole);
    const int align = a.isValid() ? a.toInt() : int(Qt::AlignLeft | Qt::AlignVCenter);
    const int margin = opt.widget ? opt.widget->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, opt.widget) + 1 : 3;
    const QRect r = opt.rect.adjusted(margin, 0, -margin, 0);
    if (r.width() <= 0)
        return;

    const Laid* shown = &laidOut(text, opt.font);
    qreal x = r.left();
    if (align & Qt::AlignRight) {
        // A figure cut off reads as another number ("￥25" of ￥254.00): it is
        // drawn whole in the part of its cell in sight, or not at all.
        QRect room = r;
        if (const auto* view = qobject_cast<const QAbstractScrollArea*>(opt.widget))
            room &= view->viewport()->rect().adjusted(margin, 0, -margin, 0);
        if (shown->width > room.width()) {
            if (room == r)
                emit figureCut();
            return;
        }
        x = room.right() + 1 - shown->width;
    } else if (shown->width > r.width()) {
        const QString key = text + QChar(0) + QString::number(r.width());
        auto it = elided_.constFind(key);
        if (it == elided_.constEnd()) {
            if (elided_.size() >= kKept)
                elided_.clear();
            Laid l;
            l.text.setText(opt.fontMetrics.elidedText(text, Qt::ElideRight, r.width()));
            l.text.setTextFormat(Qt::PlainText);
            l.text.prepare(QTransform(), opt.font);
            l.width = l.text.size().width();
            it = elided_.insert(key, l);
        }
        shown = &*it;
    }
    if (align & Qt::AlignHCenter && !(align & Qt::AlignRight))
        x = r.left() + (r.width() - shown->width) / 2;
    const qreal y = r.top() + (r.height() - opt.fontMetrics.height()) / 2.0;

    const QPen pen = p->pen();
    const QFont font = p->font();
    p->setPen(opt.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    p->setFont(opt.font);
    p->drawStaticText(QPointF(x, y), shown->text);
    p->setFont(font);
    p->setPen(pen);
}
