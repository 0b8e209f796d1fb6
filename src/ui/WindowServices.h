#pragma once
// The message boxes and the hourglass as the user sees them. The program
// registers them once at start; the headless layers reach them only through
// the message service and WaitCursor.
#include "MessageService.h"

class WindowMessages : public MessageService {
public:
    int MessageBox(const QString& text, const QString& title, int flags) override;
};

// Makes the message windows the default message service and lets WaitCursor
// show the hourglass.
void InstallWindowServices();
