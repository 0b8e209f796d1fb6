#pragma once
// Every fixed-size dialog of the program calls FixedDialog once its layout is
// built. Window managers of the Linux desktop do not all honour the hints that
// ask for a dialog without minimise and maximise buttons (Openbox, the window
// manager of LXDE, draws them on every window, and a dialog minimised on its
// own leaves the main window blocked behind it with nothing to click). So the
// dialog draws its own title bar: the caption, and a close box where the dialog
// has one, nothing else; it keeps the size it first shows with, and stays tied
// to the window it was opened from. The same holds under X11 and Wayland.
class QDialog;

enum class CloseBox { Shown, None };

void FixedDialog(QDialog* dialog, CloseBox closeBox = CloseBox::Shown);
