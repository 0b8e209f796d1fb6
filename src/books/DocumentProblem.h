#pragma once
// The first completion check that fails, as the window shows it.
#include <QString>

struct DocumentProblem {
    QString text;
    QString title;
    int flags = 0;
    QString focus;                     // objectName of the control to focus; empty for none
    bool reopenPartialPayment = false; // the partial-amount dialog opens again
};
