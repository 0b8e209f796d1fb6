#pragma once
// The face the windows draw their Chinese in. The windows ask for the
// system's own font or name a Windows face (宋体, 楷体_GB2312, Arial Black,
// Times New Roman) that a Linux machine does not have; their Chinese then
// comes from whichever CJK face fontconfig lists first for the machine's
// language. On a machine not set to Chinese that is the first CJK face the
// system's fonts name as a default, and with the Kai face the printouts need
// (fonts-arphic-ukai) installed, every window's Chinese would turn to brush
// strokes. The windows keep a sans CJK face for their Chinese, whatever else
// is installed, and their letters and digits stay in the face they had.
#include <QString>

// The first installed of the sans CJK faces; empty when there is none (the
// system's own fallback then draws the Chinese).
QString WindowChineseFamily();

// Sets the application's font and the Windows faces the windows name to draw
// their Chinese in WindowChineseFamily(). Needs the QApplication.
void KeepWindowFaces();
