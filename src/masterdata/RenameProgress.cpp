/*
 * Shows a modal progress dialog for a long rename and turns its 取消 button into a DbError thrown
 * from inside the rename. The listener_ member forwards every step of the rename to step(), which
 * keeps the dialog hidden until ShowAfterMs has passed on clock_ and an unfinished step arrives,
 * then shows it and moves its value along.
 */
#include "RenameProgress.h"
#include "Sql.h"
#include <QCoreApplication>
#include <QProgressDialog>
#include <climits>

// The members start in declaration order, so dialog_ and clock_ exist before listener_ can call
// step(); the range 0..1 is replaced by the step total once the dialog first shows.
RenameProgress::RenameProgress(QWidget* parent)
    : dialog_(std::make_unique<QProgressDialog>(QStringLiteral("正在把新名称写入相关的单据和帐目，请稍候……"),
                                                QStringLiteral("取消"), 0, 1, parent)),
      listener_([this](int done, int total) { step(done, total); })
{
    dialog_->setObjectName(QStringLiteral("RenameProgress"));
    dialog_->setWindowTitle(QStringLiteral("提示"));
    dialog_->setWindowModality(Qt::WindowModal);
    // Shown by the steps below, never by the dialog's own guess of the time left.
    dialog_->setMinimumDuration(INT_MAX);
    // With auto-close and auto-reset off, reaching the maximum neither hides nor resets the
    // dialog.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->hide();
    clock_.start();
}

RenameProgress::~RenameProgress() = default;

namespace {
int showAfterMs = 400;
}

int RenameProgress::ShowAfterMs() { return showAfterMs; }
void RenameProgress::SetShowAfterMs(int ms) { showAfterMs = ms; }

QString RenameProgress::CancelledText() { return QStringLiteral("已取消修改，资料和相关的单据、帐目都没有改动。"); }

void RenameProgress::step(int done, int total)
{
    if (dialog_->wasCanceled())
        throw DbError(CancelledText());
    if (!dialog_->isVisible()) {
        // A step that finishes the rename never first shows it: with ShowAfterMs 400, (20, 20)
        // returns, and (3, 20) returns at 150 ms but shows at 450 ms.
        if (done >= total || clock_.elapsed() < showAfterMs)
            return;
        dialog_->setMaximum(total);
        dialog_->setValue(done);
        dialog_->show();
    } else {
        dialog_->setValue(done);
    }
    // Painted now, and 取消 heard, between two statements of the rename.
    QCoreApplication::processEvents();
    // A 取消 pressed during processEvents throws here, before the next statement runs.
    if (dialog_->wasCanceled())
        throw DbError(CancelledText());
}
