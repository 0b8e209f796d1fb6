#!/usr/bin/env python3
"""Builds the character table resources/mywb.txt that MnemonicCode reads.

The table is generated once and committed; these Debian packages are needed only
to run this script, not to build the program:

  rime-data-pinyin-simp  /usr/share/rime-data/pinyin_simp.dict.yaml
                         readings of simplified characters with usage weights
  rime-data-luna-pinyin  /usr/share/rime-data/luna_pinyin.dict.yaml
                         readings of the few GB2312 radicals the former lacks
  rime-data-wubi         /usr/share/rime-data/wubi86.dict.yaml   (wubi 86 codes)
  opencc, libopencc1.1   /usr/share/opencc/STCharacters.ocd2, dumped to text with
                         opencc_dict (simplified -> traditional forms)

  apt-get install rime-data-pinyin-simp rime-data-luna-pinyin rime-data-wubi opencc
  python3 tools/make_mywb.py            # writes resources/mywb.txt

Layout, one line per character, lines ended by CR LF, UTF-8:
  simplified, traditional (the same character when it has none),
  "①" full pinyin, "②" wubi code, "③" pinyin initial, "④" wubi initial
all codes in capitals. Lookups take the FIRST line that holds a character in
either of its two leading columns, so:
  * the lines of the Chinese characters are ordered by pinyin, and a character
    with several readings has one line per reading, so that the alphabetically
    first reading is the one looked up (乐: LE before YUE, 行: HANG before XING,
    重: CHONG before ZHONG, 长: CHANG before ZHANG);
  * a reading counts when pinyin_simp gives it at least READING_SHARE of the
    weight of the character's most used reading: readings hardly anyone uses
    (沈 CHEN, 单 CHAN, 红 GONG, 广 AN) would otherwise decide the initial of
    common names; about 300 characters keep more than one reading;
  * a traditional form is written only when it is not itself a character of the
    table, otherwise it would steal that character's lookup (干 -> 幹, not 乾);
    extra traditional forms get extra lines next to the first (发發, 发髮);
  * the wubi code is the character's shortest code (乐 QI, 吖 KUH).
Then come the full-width punctuation of GB2312 (giving itself), full-width
digits and letters (giving ASCII digits and capitals) and, last, the blank line
"  ① ② ③ ④ " that stands for every character the table lacks.
"""
import os
import subprocess
import sys
import tempfile

RIME = "/usr/share/rime-data"
OPENCC = "/usr/share/opencc/STCharacters.ocd2"
# The least share of the most used reading's weight that a further reading needs.
READING_SHARE = 0.05
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources", "mywb.txt")


def rime_dict(path):
    """char -> list of (code, weight) of the single-character entries."""
    entries = {}
    body = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if line == "...":
                body = True
                continue
            if not body or not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols[0]) != 1 or len(cols) < 2:
                continue
            weight = 0.0
            if len(cols) > 2 and cols[2]:
                w = cols[2].rstrip("%")
                try:
                    weight = float(w)
                except ValueError:
                    weight = 0.0
            entries.setdefault(cols[0], []).append((cols[1].strip(), weight))
    return entries


def traditional_forms():
    with tempfile.TemporaryDirectory() as tmp:
        txt = os.path.join(tmp, "st.txt")
        subprocess.run(["opencc_dict", "-i", OPENCC, "-o", txt, "-f", "ocd2", "-t", "text"], check=True)
        forms = {}
        with open(txt, encoding="utf-8") as f:
            for line in f:
                cols = line.rstrip("\n").split("\t")
                if len(cols) == 2 and len(cols[0]) == 1:
                    forms[cols[0]] = [t for t in cols[1].split(" ") if len(t) == 1]
        return forms


def gb2312_hanzi():
    chars = []
    for lead in range(0xB0, 0xF8):
        for trail in range(0xA1, 0xFF):
            try:
                chars.append(bytes([lead, trail]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def gb2312_row(lead):
    out = []
    for trail in range(0xA1, 0xFF):
        try:
            out.append(bytes([lead, trail]).decode("gb2312"))
        except UnicodeDecodeError:
            pass
    return out


def main():
    simp = rime_dict(os.path.join(RIME, "pinyin_simp.dict.yaml"))
    luna = rime_dict(os.path.join(RIME, "luna_pinyin.dict.yaml"))
    wubi = rime_dict(os.path.join(RIME, "wubi86.dict.yaml"))
    trad = traditional_forms()
    hanzi = gb2312_hanzi()
    table_chars = set(hanzi)

    rows = []  # (pinyin, gb order, sub order, simplified, traditional, wubi)
    missing = []
    for order, ch in enumerate(hanzi):
        readings = simp.get(ch) or luna.get(ch)
        # 'z' codes are the wubi table's pinyin look-up key, not wubi codes.
        codes = [(c, w) for c, w in wubi.get(ch, []) if c and not c.startswith("z")]
        if not readings or not codes:
            missing.append(ch)
            continue
        weights = {}
        for py, w in readings:
            py = py.strip().upper()
            if py.isalpha():
                weights[py] = max(weights.get(py, 0.0), w)
        if not weights:
            missing.append(ch)
            continue
        most = max(weights.values())
        kept = sorted(p for p, w in weights.items() if w > 0 and w >= READING_SHARE * most)
        if not kept:   # no weights at all (a few radicals): every reading counts
            kept = sorted(weights)
        wb = sorted(codes, key=lambda cw: (len(cw[0]), -cw[1], cw[0]))[0][0].upper()
        forms = [t for t in trad.get(ch, []) if t != ch and t not in table_chars]
        first = forms[0] if forms else ch
        for py in kept:
            rows.append((py, order, 0, ch, first, wb))
        # Further traditional forms go with the first reading, which is the
        # one every form of the character must find first.
        for i, extra in enumerate(forms[1:], start=1):
            rows.append((kept[0], order, i, ch, extra, wb))
    rows.sort(key=lambda r: (r[0], r[1], r[2]))

    lines = []
    for py, _, _, ch, tr, wb in rows:
        lines.append(f"{ch}{tr}①{py}②{wb}③{py[0]}④{wb[0]}")
    # Full-width punctuation of GB2312 gives itself; the ideographic space is
    # left out so that it never ends up as an untrimmable blank in a code.
    for ch in gb2312_row(0xA1)[1:]:
        lines.append(f"{ch}{ch}①{ch}②{ch}③{ch}④{ch}")
    for ch in gb2312_row(0xA3):
        code = ch
        cp = ord(ch)
        if 0xFF01 <= cp <= 0xFF5E and chr(cp - 0xFEE0).isalnum():
            code = chr(cp - 0xFEE0).upper()
        lines.append(f"{ch}{ch}①{code}②{code}③{code}④{code}")
    lines.append("  ① ② ③ ④ ")

    with open(OUT, "w", encoding="utf-8", newline="") as f:
        f.write("\r\n".join(lines) + "\r\n")
    several = len({r[3] for r in rows if r[0] != min(x[0] for x in rows if x[3] == r[3])})
    print(f"{OUT}: {len(lines)} lines, {len(rows)} character lines, {several} characters with several readings;"
          f" GB2312 characters left out: {''.join(missing) or 'none'}", file=sys.stderr)


if __name__ == "__main__":
    main()
