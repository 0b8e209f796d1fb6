#pragma once
// Drives a document manager or account list as its user does: the documents it
// lists, a modal window it opens, its search dialog filled in and run.
#include "TDBGrid.h"
#include "TDocumentManager.h"
#include "TManagerSearchDialog.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace ManagerDriver {
// Runs `open`; the modal window of type W it brings up is handed to `work`, and
// closed after it if `work` left it open. Another modal window is closed at once.
// True when a W came up.
template <class W, class Open, class Work>
bool whileModal(Open open, Work work)
{
    bool seen = false;
    QTimer timer;   // gone with the call, so it never fires into a later one
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* top = QApplication::activeModalWidget();
        if (auto* w = qobject_cast<W*>(top)) {
            seen = true;
            work(*w);
            if (w->isVisible())
                w->close();
        } else if (top) {
            top->close();
        }
    });
    timer.start(0);
    open();
    return seen;
}

// The buttons of a toolbar in their order, "objectName caption hint" each
// (separators left out).
inline QStringList tools(const QToolBar* bar)
{
    QStringList out;
    for (QAction* a : bar->actions())
        if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            out << (b->objectName() + u' ' + b->text() + u' ' + b->toolTip()).trimmed();
    return out;
}

// The items of a popup menu in their order, "objectName caption" each.
inline QStringList items(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            out << a->objectName() + u' ' + a->text();
    return out;
}

// The menu a right click on the grid pops up (none: nullptr); closed again.
inline QMenu* popupOf(TDBGrid* grid)
{
    emit grid->customContextMenuRequested(QPoint(4, 4));
    QMenu* shown = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (shown)
        shown->hide();
    return shown;
}

// The numbers of the documents listed, in the order shown.
inline QStringList listed(const TDocumentManager& m)
{
    const int key = std::max(0, m.DBGridEh1->columnOfField(m.declaration().key));
    QStringList out;
    for (int r = 0; r < m.DBGridEh1->RowCount(); ++r)
        out << m.DBGridEh1->DisplayText(r, key);
    return out;
}

// Fills in the search dialog and runs it: fuzzy or exact, the criterion, and its
// value: "yyyy-MM-dd..yyyy-MM-dd" for a date range, picked from the list (typed
// where the list takes typing) or typed.
inline void search(TManagerSearchDialog& d, bool exact, const QString& criterion, const QString& value)
{
    (exact ? d.Opt2 : d.Opt1)->setChecked(true);
    d.TiaoJianCmb->setCurrentIndex(d.TiaoJianCmb->findText(criterion));
    if (d.DTP1->isVisibleTo(&d)) {
        d.DTP1->setDate(QDate::fromString(value.section(QStringLiteral(".."), 0, 0), Qt::ISODate));
        d.DTP2->setDate(QDate::fromString(value.section(QStringLiteral(".."), 1, 1), Qt::ISODate));
    } else if (d.ListBox->isVisibleTo(&d)) {
        if (d.ListBox->isEditable())
            d.ListBox->setEditText(value);
        else
            d.ListBox->setCurrentIndex(d.ListBox->findText(value));
    } else {
        d.SearchStrEdt->setText(value);
    }
    d.SearchBtn->click();
}
}
