#pragma once
// What the master-data stores hand back to their dialogs: the first check that
// refuses a save or delete, as the dialog shows it, and the focus it leaves.
#include "MessageService.h"
#include "SearchFilter.h"
#include "TextUtil.h"
#include <QString>

struct EntryProblem {
    QString text;
    QString title = QStringLiteral("提示");
    int flags = Mb::Ok | Mb::IconInformation;
    QString focus;      // objectName of the edit at fault; empty for none

    int show() const { return MessageBox(text, title, flags); }
};

// A typed text made literal for "like ? escape '\\'": the text anywhere in the column.
inline QString LikeContains(const QString& s)
{
    return QLatin1Char('%') + SearchFilter::escapeLike(StoredText(s)) + QLatin1Char('%');
}
