#include "FixedDialog.h"
#include "FixedDialogFrame.h"
#include <QDialog>

void FixedDialog(QDialog* dialog, CloseBox closeBox)
{
    if (dialog->findChild<FixedDialogFrame*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // What the dialog asked for before its frame: a fixed size or a size of its
    // own is meant for its contents, which keep it below the title bar.
    const bool fixed = dialog->minimumSize() == dialog->maximumSize() && dialog->minimumWidth() > 0;
    const bool sized = dialog->testAttribute(Qt::WA_Resized);
    const QSize before = fixed ? dialog->minimumSize() : dialog->size();

    dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    dialog->setSizeGripEnabled(false);
    auto* frame = new FixedDialogFrame(dialog, closeBox == CloseBox::Shown);
    const int b = FixedDialogFrame::Border;
    const QMargins m = dialog->contentsMargins();
    dialog->setContentsMargins(m.left() + b, m.top() + b + frame->height(), m.right() + b, m.bottom() + b);
    const QSize grown = before + QSize(2 * b, 2 * b + frame->height());
    if (fixed)
        dialog->setFixedSize(grown);
    else if (sized)
        dialog->resize(grown);
}
