/*
 * Check list of offered serials: offer adds an unticked item, and ticked() reads the ticked ones
 * back trimmed. Bulk tick changes run with signals blocked and then emit a single ticksChanged. A
 * user clicking a tick reaches ticksChanged through itemChanged. The context menu only emits
 * checkAllRequested, leaving the owner to call setAllTicked. chooseTickedInto and
 * takeBackSelectedFrom move items between this list and a separate chosen list built by
 * ChosenList.
 */
#include "TSerialCheckList.h"
#include "MessageService.h"
#include "TextUtil.h"
#include <QMenu>
#include <QSet>
#include <QStyledItemDelegate>

namespace {
// Rows a little higher than the tick box: in rows only as high, each box
// touched the next, and the column of boxes read as boxes cut off at their bottom.
class TickRows : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        const QWidget* w = option.widget;
        // Without a widget, the indicator height falls back to 13 pixels, so rows are at least 17
        // pixels high.
        const int box = w ? w->style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w) : 13;
        s.setHeight(std::max(s.height(), box + 4));
        return s;
    }
};
}

TSerialCheckList::TSerialCheckList(QWidget* parent, const QString& hint) : QListWidget(parent)
{
    setObjectName(QStringLiteral("CheckList"));
    setItemDelegate(new TickRows(this));
    setToolTip(hint);
    auto* menu = new QMenu(this);
    // The menu does not tick anything itself; it only emits the request.
    connect(menu->addAction(QStringLiteral("全部选中")), &QAction::triggered, this, [this] { emit checkAllRequested(true); });
    connect(menu->addAction(QStringLiteral("全部取消")), &QAction::triggered, this, [this] { emit checkAllRequested(false); });
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(viewport()->mapToGlobal(p)); });
    // Item changes made in code are hidden by the signal blockers, so only user edits pass through
    // here.
    connect(this, &QListWidget::itemChanged, this, &TSerialCheckList::ticksChanged);
}

void TSerialCheckList::offerAll(const QStringList& serials, const QStringList& except)
{
    // Comparison goes through SerialKey, so an excluded serial also removes its equivalents.
    // Duplicates within serials are all offered. QSignalBlocker restores the earlier state, so
    // nesting it inside offer() is harmless.
    const QSignalBlocker block(this);
    clear();
    QSet<QString> chosen;
    for (const QString& s : except)
        chosen.insert(SerialKey(s));
    for (const QString& s : serials)
        if (!chosen.contains(SerialKey(s)))
            offer(s);
}

void TSerialCheckList::offer(const QString& serial)
{
    const QSignalBlocker block(this);
    auto* item = new QListWidgetItem(serial, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
}

// Counts by building the full ticked list.
int TSerialCheckList::tickedCount() const { return int(ticked().size()); }

QStringList TSerialCheckList::ticked() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked)
            out << item(i)->text().trimmed();
    return out;
}

void TSerialCheckList::setAllTicked(bool ticked)
{
    {
        const QSignalBlocker block(this);
        for (int i = 0; i < count(); ++i)
            item(i)->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    }
    // Emitted once after all items change, even when the list is empty.
    emit ticksChanged();
}

bool TSerialCheckList::tickMatching(const QString& text)
{
    bool found = false;
    {
        const QSignalBlocker block(this);
        // Every item that matches is ticked, not just the first; ticksChanged is emitted whether
        // or not anything matched.
        for (int i = 0; i < count(); ++i)
            if (SameSerial(item(i)->text(), text)) {
                item(i)->setCheckState(Qt::Checked);
                found = true;
            }
    }
    emit ticksChanged();
    return found;
}

QListWidget* TSerialCheckList::ChosenList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("ListBox1"));
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setToolTip(QStringLiteral("双击取消已选串号\r可按Shift或Ctrl键配合鼠标进行连续选取"));
    return list;
}

bool TSerialCheckList::chooseTickedInto(QListWidget* chosen)
{
    if (count() == 0) {
        MessageBox(QStringLiteral("没有待选手机串号！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return false;
    }
    const QSignalBlocker block(this);
    // Walking from the bottom keeps takeItem from shifting rows not yet visited; moved items reach
    // chosen in reverse order, so ticks at rows 1 and 3 add row 3 first. No ticksChanged is
    // emitted.
    for (int i = count() - 1; i >= 0; --i)
        if (item(i)->checkState() == Qt::Checked) {
            chosen->addItem(item(i)->text());
            delete takeItem(i);
        }
    return true;
}

bool TSerialCheckList::takeBackSelectedFrom(QListWidget* chosen)
{
    if (chosen->count() == 0) {
        MessageBox(QStringLiteral("还没有已选手机串号！"), QStringLiteral("提示"), Mb::Ok | Mb::IconInformation);
        return false;
    }
    // The selection is taken before any removal, and each item's row is looked up again because
    // the rows shift; items return unticked at the end, and no signal is emitted.
    for (QListWidgetItem* item : chosen->selectedItems()) {
        offer(item->text());
        delete chosen->takeItem(chosen->row(item));
    }
    return true;
}
