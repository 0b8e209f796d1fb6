/*
 * Emits clicked when an enabled label gets a left-button release inside its bounds.
 */
#include "NavLabel.h"
#include <QMouseEvent>

void NavLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && isEnabled() && rect().contains(e->position().toPoint()))
        emit clicked();
}
