/*
 * Holds a window open by filtering its close events and Escape, and builds the modal progress
 * window that carries such a holder for its whole life. setPercent sets the 0–100 range again, so
 * it still works after setRunning.
 */
#include "WorkProgress.h"
#include "FixedDialog.h"
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

HoldOpen::HoldOpen(QWidget* window) : window_(window) { window->installEventFilter(this); }

HoldOpen::~HoldOpen()
{
    if (window_)
        window_->removeEventFilter(this);
}

bool HoldOpen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_) {
        // An ignored, consumed Close keeps the window up, whether the close box, the desktop or
        // close() sent it.
        if (event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        // Escape is swallowed before QDialog can reject and close it.
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

TWorkProgress::TWorkProgress(QWidget* parent, const QString& title, const QString& text) : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkProgress"));
    setWindowTitle(title);
    setModal(true);
    Label = new QLabel(text, this);
    Label->setObjectName(QStringLiteral("Label"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setMinimumWidth(360);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label);
    layout->addWidget(ProgressBar1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FixedDialog(this, CloseBox::None);
}

void TWorkProgress::setPercent(int percent)
{
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(percent);
}

// A 0 to 0 range makes Qt draw a busy bar with no percentage.
void TWorkProgress::setRunning() { ProgressBar1->setRange(0, 0); }
