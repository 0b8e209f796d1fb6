#pragma once
// Windows over long work that runs on a thread of its own (WorkThread): they
// stay open, and their bar moves, until the work has ended.
#include <QDialog>
#include <QPointer>

class QLabel;
class QProgressBar;

// Keeps a window open while the scope lasts: its close box, the desktop's
// close and Escape do nothing, so the work it shows is never left half done.
class HoldOpen : public QObject {
public:
    explicit HoldOpen(QWidget* window);
    ~HoldOpen() override;
    HoldOpen(const HoldOpen&) = delete;
    HoldOpen& operator=(const HoldOpen&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

// A small modal window with a text and a progress bar over work without a
// window of its own (a compaction, the first start after an update). It has
// no close box and cannot be closed while it lives.
class TWorkProgress : public QDialog {
    Q_OBJECT
public:
    TWorkProgress(QWidget* parent, const QString& title, const QString& text);

    QLabel* Label;
    QProgressBar* ProgressBar1;

    void setPercent(int percent);
    // For work that tells no steps: the bar only shows that it runs.
    void setRunning();

private:
    HoldOpen hold_{this};
};
