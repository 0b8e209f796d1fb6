#pragma once
// The faces printouts are set in. The templates and the lists name the
// Windows faces the shop's printouts were drawn with: 宋体, a Ming face, for
// the text and 楷体_GB2312, a Kai face, for a document's title. A Linux
// machine has neither, and each is printed in an installed face of its kind.
//
// A stand-in that holds only Latin letters, or only Chinese, leaves the rest
// of a line to another face, and 华为Mate60 Pro then prints in two sizes: each
// face draws its own Latin letters and digits to match its Chinese, and a
// line is set in one face.
//
// A PDF's text is read back (copied, searched) through a map from each glyph
// to the lowest character the face draws with it. The Noto and Source Han CJK
// faces draw the radicals (⼋ ⻔ ⼈, U+2E80-U+2FDF) with the glyphs of 八 门 人,
// so that a sale printed in them reads back without 门店, 客户 or 雅川青. The
// AR PL faces (fonts-arphic-uming, fonts-arphic-ukai) give every hanzi of
// GB2312 a glyph of its own; they come first, the CJK faces only when they
// are missing.
#include <QFont>
#include <QString>

// The installed face printed where a printout names `named`: the Kai face
// for a 楷体 (KaiTi) name, the Ming face for 宋体 and every other name.
QString PrintFamily(const QString& named = QString());

// `font` in the face that stands for its family, its size, weight and slant
// kept, its characters drawn as the face maps them, so that a PDF's text
// reads back whole.
QFont PrintFont(const QFont& font);
