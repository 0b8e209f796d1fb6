#pragma once
// The frame the backup and restore dialogs share: a group with the path edit,
// its "..." button and the time of the last run, a progress bar that shows
// while the copy runs, and the run and cancel buttons under it. Each dialog
// places the group's pieces in the grid itself, as their rows differ.
#include "TextUtil.h"
#include "WorkProgress.h"
#include "WorkThread.h"
#include <QList>
#include <QPointer>
#include <QString>

class QDialog;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QToolButton;

struct MaintenanceDialogParts {
    QGroupBox* group;
    QGridLayout* grid;
    QLineEdit* path;
    QToolButton* search;
    QLabel* last;
    QProgressBar* progress;
    QPushButton* run;
    QPushButton* cancel;
};

// Gives dialog its name, title (also the group's caption) and fixed frame and
// builds the pieces; cancel closes the dialog.
MaintenanceDialogParts BuildMaintenanceDialog(QDialog* dialog, const char* name, const QString& title,
                                              const char* pathName, const char* lastName,
                                              const QString& runCaption);
// While the copy runs (on a thread of its own): the bar shows from 0 and moves
// with it, the hourglass shows, the buttons are off and the dialog cannot be
// closed, so the work is never left half done.
class MaintenanceRun {
public:
    // controls: the buttons, off while the work runs.
    MaintenanceRun(QDialog* dialog, QProgressBar* bar, const QList<QWidget*>& controls);
    ~MaintenanceRun();
    MaintenanceRun(const MaintenanceRun&) = delete;
    MaintenanceRun& operator=(const MaintenanceRun&) = delete;
    // What the work's percentage done goes to.
    WorkThread::Shown shown() const;

private:
    QPointer<QProgressBar> bar_;
    QList<QPointer<QWidget>> controls_;
    WaitCursor wait_;
    HoldOpen hold_;
};
// Empty and hidden again, as before the run, once a run was refused or failed:
// a full bar would tell the user the work was done.
void HideMaintenanceRunning(QProgressBar* bar);
