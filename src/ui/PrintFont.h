#pragma once
// The face printouts are set in. The templates and the lists name the Windows
// faces the shop's printouts were drawn with (宋体, 楷体_GB2312), which a Linux
// machine does not have; a stand-in that holds only Latin letters, or only
// Chinese, leaves the rest of a line to another face, and 华为Mate60 Pro then
// prints in two sizes. Every printout is set in one CJK family that draws its
// own Latin letters and digits to match its Chinese.
#include <QFont>
#include <QString>

// The first installed of the CJK families that carry Latin letters of their
// own, a Song (serif) face before a sans one, as 宋体 is.
QString PrintFamily();

// `font` in PrintFamily(), its size, weight and slant kept, its characters
// drawn as the font maps them (so a PDF's text reads back whole).
QFont PrintFont(const QFont& font);
