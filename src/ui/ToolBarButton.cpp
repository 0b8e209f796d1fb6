/*
 * Makes one text-only, auto-raised toolbar button that takes no focus.
 */
#include "ToolBarButton.h"
#include <QToolBar>
#include <QToolButton>

QToolButton* ToolBarButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint,
                           QAction* before)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(caption);
    b->setToolTip(hint);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    // It goes just before the action given, or after the bar's last item.
    if (before)
        bar->insertWidget(before, b);
    else
        bar->addWidget(b);
    return b;
}
