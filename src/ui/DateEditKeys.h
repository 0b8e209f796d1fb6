#pragma once
// Tab and Shift+Tab in a date or time edit go to the next or previous field of
// the window, as in every other edit: Qt's own date edit steps through year,
// month and day on Tab instead, and a clerk who tabs on from 入职日期 types the
// base pay into the date. The sections are changed with the arrow keys or by
// typing. Enter leaves the field as in other edits already (the date edit
// passes it on to the form).
#include <QObject>

class QWidget;

class DateEditKeys : public QObject {
    Q_OBJECT
public:
    // Watches every date and time edit of the program (installed once, at start).
    static void install();
    // The widget Tab (next) or Shift+Tab leaves from for, skipping what cannot
    // take the focus; nullptr when there is none.
    static QWidget* NextField(QWidget* from, bool next);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using QObject::QObject;
};
