#pragma once
// Mnemonic code (拼音简码) of a name, stored in every pyjm column: the pinyin
// initials of its Chinese characters, other characters kept as they are
// ("诺基亚N73" -> "NJYN73"). Built from the character table resource mywb.
#include <QString>

namespace MnemonicMode {
enum : int { FullPinyin = 1, Wubi = 2, PinyinInitials = 3, WubiInitials = 4 };
}

// mode 1 full pinyin, 2 wubi code, 3 pinyin initials (what every entry dialog
// uses), 4 wubi initials; any other mode gives an empty code per character.
// ASCII characters are kept unchanged; a character the table lacks adds nothing;
// the result is trimmed of blanks and control characters at both ends.
QString MnemonicCode(const QString& text, int mode = MnemonicMode::PinyinInitials);

// The code of one (non-ASCII) character for the mode, trimmed; empty when the
// table lacks the character. A traditional character gives the code of its
// simplified form; a character with several readings gives its first line's.
QString LookupCharCode(char32_t ch, int mode);
