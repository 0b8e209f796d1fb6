#pragma once
// The message boxes and the hourglass as the user sees them. The program
// registers them once at start; the headless layers reach them only through
// the message service and WaitCursor.
#include "MessageService.h"

class WindowMessages : public MessageService {
public:
    int MessageBox(const QString& text, const QString& title, int flags) override;
};

// Qt's own dialogs and menus (the print dialog, the file and folder choosers,
// the edits' right-click menu) in Chinese like the rest of the program, from
// Qt's translation qtbase_zh_CN; false when it is not installed.
bool LoadQtTranslation();

// Makes the message windows the default message service, lets WaitCursor
// show the hourglass and BusyNotice a small window with its text, speaks
// Chinese in Qt's own dialogs, keeps the windows' Chinese in one sans CJK
// face (WindowFaces.h), lets Tab leave date edits, opens every dialog over
// the window it belongs to and gives that window the keyboard back when the
// dialog closes, while the program is the active one; a message that comes
// up while the clerk is in another program shows without taking the keyboard
// from it, and the program takes no other command until it is answered.
void InstallWindowServices();
