/*
 * Builds the frame the backup and restore dialogs share, and holds the state of one run.
 * BuildMaintenanceDialog creates the pieces and returns them without placing them in the grid, so
 * each caller lays them out. MaintenanceRun is made on the stack around the work call: it turns
 * off the given controls, shows the bar from 0 and hands the work a callback that moves it; its
 * destructor turns the controls back on. HideMaintenanceRunning is called after that object is
 * gone, when the work was refused or failed.
 */
#include "MaintenanceDialog.h"
#include "FixedDialog.h"
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

MaintenanceDialogParts BuildMaintenanceDialog(QDialog* dialog, const char* name, const QString& title,
                                              const char* pathName, const char* lastName,
                                              const QString& runCaption)
{
    dialog->setObjectName(QLatin1String(name));
    dialog->setWindowTitle(title);

    MaintenanceDialogParts p;
    p.group = new QGroupBox(title, dialog);
    p.grid = new QGridLayout(p.group);
    p.path = new QLineEdit(p.group);
    p.path->setObjectName(QLatin1String(pathName));
    // The text is set only by code, in the dialogs' chooser handlers, so it holds what the chooser
    // gave and not what was typed.
    p.path->setReadOnly(true);
    p.path->setMinimumWidth(320);
    p.search = new QToolButton(p.group);
    p.search->setObjectName(QStringLiteral("PathSearchBtn"));
    p.search->setText(QStringLiteral("..."));
    p.last = new QLabel(p.group);
    p.last->setObjectName(QLatin1String(lastName));

    p.progress = new QProgressBar(dialog);
    p.progress->setObjectName(QStringLiteral("ProgressBar1"));
    p.progress->setVisible(false);

    p.run = new QPushButton(runCaption, dialog);
    // Both dialogs' run button gets this object name, whatever its caption says.
    p.run->setObjectName(QStringLiteral("BackBtn"));
    // No button becomes default, so pressing Enter neither starts a run nor closes the dialog.
    p.run->setAutoDefault(false);
    p.cancel = new QPushButton(QStringLiteral("取消(&C)"), dialog);
    p.cancel->setObjectName(QStringLiteral("CancelBtn"));
    p.cancel->setAutoDefault(false);
    QObject::connect(p.cancel, &QPushButton::clicked, dialog, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(p.run);
    buttons->addWidget(p.cancel);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(p.group);
    layout->addWidget(p.progress);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for and does not grow or shrink by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FixedDialog(dialog);
    return p;
}

MaintenanceRun::MaintenanceRun(QDialog* dialog, QProgressBar* bar, const QList<QWidget*>& controls)
    : bar_(bar), hold_(dialog)
{
    // The controls are kept as QPointers, so the destructor skips any that were destroyed in the
    // meantime.
    for (QWidget* w : controls) {
        controls_ << w;
        w->setEnabled(false);
    }
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setVisible(true);
}

MaintenanceRun::~MaintenanceRun()
{
    // This runs when the caller's block ends, before its messages show, so the buttons work again
    // whatever the result was.
    for (const QPointer<QWidget>& w : controls_)
        if (w)
            w->setEnabled(true);
}

WorkThread::Shown MaintenanceRun::shown() const
{
    // The callback captures a copy of the QPointer, not this, so it stays valid after the
    // MaintenanceRun is gone and does nothing once the bar has been destroyed.
    return [bar = bar_](int percent) {
        if (bar)
            bar->setValue(percent);
    };
}

void HideMaintenanceRunning(QProgressBar* bar)
{
    // The bar shows no progress again and is hidden, as it was before the run.
    bar->reset();
    bar->setVisible(false);
}
