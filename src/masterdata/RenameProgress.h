#pragma once
// A rename that runs long shows how far it has come: a progress dialog over the
// entry dialog, shown once the rename has taken a moment (a short one never
// shows it), stepped by the rename's statements. 取消 stops the rename; it then
// rolls back whole with the master row, as a rename is one transaction.
//
// Create it before the transaction that renames, on the stack, for as long as
// the rename runs.
#include "RenameCascade.h"
#include <QElapsedTimer>
#include <memory>

class QProgressDialog;
class QWidget;

class RenameProgress {
public:
    explicit RenameProgress(QWidget* parent);
    ~RenameProgress();
    RenameProgress(const RenameProgress&) = delete;
    RenameProgress& operator=(const RenameProgress&) = delete;

    // How long a rename runs before the dialog shows (400 ms; tests set 0 to
    // see it on a rename of a few rows).
    static int ShowAfterMs();
    static void SetShowAfterMs(int ms);
    // The text a cancelled rename ends with (its error message).
    static QString CancelledText();
    QProgressDialog* dialog() const { return dialog_.get(); }

private:
    void step(int done, int total);

    std::unique_ptr<QProgressDialog> dialog_;
    QElapsedTimer clock_;
    RenameCascade::StepListener listener_;
};
