// Mnemonic codes as the entry dialogs store them in pyjm.
#include "MnemonicCode.h"

#include <QtTest>

class TestMnemonicCode : public QObject {
    Q_OBJECT
private slots:
    void initials_data();
    void initials();
    void otherModes_data();
    void otherModes();
    void lookupOneCharacter();
    void everyLineIsReachable();
    void readingsInPinyinOrder();
};

void TestMnemonicCode::initials_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    QTest::newRow("chinese") << "诺基亚" << "NJY";
    // ASCII letters and digits pass through unchanged, at their place among the initials.
    QTest::newRow("ascii kept") << "诺基亚N73" << "NJYN73";
    QTest::newRow("inner blank kept") << "三星 SGH-E258" << "SX SGH-E258";
    // A character with several readings takes the alphabetically first one.
    QTest::newRow("polyphone le before yue") << "乐" << "L";
    QTest::newRow("polyphone chang before zhang") << "长" << "C";
    QTest::newRow("polyphone hang before xing") << "行" << "H";
    QTest::newRow("polyphone chong before zhong") << "重" << "C";
    QTest::newRow("bank") << "银行" << "YH";
    QTest::newRow("chongqing") << "重庆" << "CQ";
    QTest::newRow("polyphone se") << "色" << "S";
    // Full-width letters and digits become their ASCII forms, and a full-width lower letter also
    // becomes a capital, while plain ASCII keeps its case (next rows).
    QTest::newRow("full-width letters digits") << "ＡＢ１" << "AB1";
    QTest::newRow("full-width lower letter") << "ａ" << "A";
    QTest::newRow("ascii case kept") << "abC" << "abC";
    // Full-width punctuation is neither dropped nor converted, only Chinese characters are
    // replaced.
    QTest::newRow("full-width punctuation") << "诺。基" << "N。J";
    QTest::newRow("traditional 樂") << "樂" << "L";
    QTest::newRow("traditional 華") << "華" << "H";
    QTest::newRow("traditional phrase") << "諾基亞" << "NJY";
    QTest::newRow("second traditional form") << "髮" << "F";
    QTest::newRow("sign bytes in gbk 邰") << "邰" << "T";
    QTest::newRow("sign bytes in gbk 堍") << "堍" << "T";
    // Outer blanks and tabs are cut from the code, while the inner blank in the row above is kept.
    QTest::newRow("leading blank lost") << " 诺基亚" << "NJY";
    QTest::newRow("trailing blanks lost") << "诺基亚  \t" << "NJY";
    // A character with no table line, such as this emoji or "㐀", adds nothing rather than a
    // placeholder, and its neighbours keep their initials.
    QTest::newRow("unknown character adds nothing") << QString::fromUtf8("诺\xF0\x9F\x98\x80基") << "NJ";
    QTest::newRow("character outside gb2312") << "诺㐀基" << "NJ";
    // "①" is the sign that opens the reading field of a table line (see readingsInPinyinOrder), so
    // it yields no code of its own.
    QTest::newRow("sign character itself") << "①" << "";
    QTest::newRow("only unknown") << "㐀" << "";
    QTest::newRow("ideographic space adds nothing") << "诺　基" << "NJ";
    QTest::newRow("radical in gb2312") << "辶" << "C";
}

void TestMnemonicCode::initials()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    // Both calls must agree, so leaving the mode out gives the initials of mode 3 for every row
    // below.
    QCOMPARE(MnemonicCode(name, 3), code);
    QCOMPARE(MnemonicCode(name), code);
}

void TestMnemonicCode::otherModes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("code");
    // Mode 1 gives the whole pinyin of each character in capitals, one after another with no
    // separator.
    QTest::newRow("full pinyin") << "诺基亚" << 1 << "NUOJIYA";
    QTest::newRow("full pinyin polyphone") << "乐" << 1 << "LE";
    QTest::newRow("wubi") << "乐" << 2 << "QI";
    QTest::newRow("wubi 吖") << "吖" << 2 << "KUH";
    // Mode 4 takes the first letter of each character's mode-2 code: "QI" and "KUH" give "QK".
    QTest::newRow("wubi initials") << "乐吖" << 4 << "QK";
    QTest::newRow("full-width digit wubi") << "１" << 2 << "1";
    // Outside modes 1 to 4, Chinese characters add nothing and only ASCII is kept.
    QTest::newRow("mode 0 keeps ascii only") << "诺N" << 0 << "N";
    QTest::newRow("mode 5 keeps ascii only") << "诺N" << 5 << "N";
}

void TestMnemonicCode::otherModes()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(QString, code);
    QCOMPARE(MnemonicCode(name, mode), code);
}

void TestMnemonicCode::lookupOneCharacter()
{
    QCOMPARE(LookupCharCode(U'乐', 3), QStringLiteral("L"));
    QCOMPARE(LookupCharCode(U'樂', 1), QStringLiteral("LE"));
    QCOMPARE(LookupCharCode(U'㐀', 3), QString());
    // The table's last line begins with two blanks (see everyLineIsReachable), so a lookup of a
    // blank would otherwise find it.
    QCOMPARE(LookupCharCode(U' ', 3), QString());   // the blank fallback line is never a match
}

// Every Chinese character of GB2312 the table holds must come back with a
// capital initial; a broken line (a sign missing, a code empty) shows here.
void TestMnemonicCode::everyLineIsReachable()
{
    QCOMPARE(MnemonicCode(QStringLiteral("诺")), QStringLiteral("N"));   // registers the resource
    QFile f(QStringLiteral(":/mywb/mywb.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Splitting on CRLF with empty parts skipped leaves no empty entry after the final line
    // ending, which is why last() below is the sign line.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QVERIFY(lines.size() > 7000);
    QCOMPARE(lines.last(), QStringLiteral("  ① ② ③ ④ "));
    int chinese = 0;
    for (const QString& line : lines) {
        // The line's first code point, read through toUcs4 so a character beyond the BMP counts as
        // one. Only U+4E00 to U+9FFF is checked; radicals, signs and the blank line are skipped.
        const char32_t c = line.toUcs4().value(0);
        if (c < 0x4E00 || c > 0x9FFF)
            continue;
        ++chinese;
        const QString code = LookupCharCode(c, 3);
        // In mode 3 the code must be exactly one capital A to Z, and in mode 2 it must not be
        // empty. The line itself is printed on failure.
        QVERIFY2(code.size() == 1 && code[0] >= u'A' && code[0] <= u'Z', qPrintable(line));
        QVERIFY2(!LookupCharCode(c, 2).isEmpty(), qPrintable(line));
    }
    // At least the 6763 Chinese characters that GB2312 defines must have been seen in this range.
    QVERIFY(chinese >= 6763);
}

// The character lines are ordered by their full pinyin, so a character with
// several readings is found under the alphabetically first of them.
void TestMnemonicCode::readingsInPinyinOrder()
{
    QCOMPARE(MnemonicCode(QStringLiteral("诺")), QStringLiteral("N"));   // registers the resource
    QFile f(QStringLiteral(":/mywb/mywb.txt"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QHash<char32_t, QStringList> readings;
    QString previous;
    for (const QString& line : lines) {
        const char32_t c = line.toUcs4().value(0);
        if (c < 0x4E00 || c > 0x9FFF)
            continue;
        // The reading is the text after the first ① up to the next ②.
        const QString pinyin = line.section(QChar(0x2460), 1).section(QChar(0x2461), 0, 0);
        // previous starts empty, so the first line always passes. After that each reading must
        // compare no lower than the one before, by QString's code-unit order.
        QVERIFY2(previous <= pinyin, qPrintable(line));
        previous = pinyin;
        // A character with several readings has one line for each, gathered here in file order.
        readings[c] << pinyin;
    }
    for (auto it = readings.cbegin(); it != readings.cend(); ++it)
        QCOMPARE(LookupCharCode(it.key(), 1), *std::min_element(it->cbegin(), it->cend()));
    QCOMPARE(readings.value(U'行'), QStringList({QStringLiteral("HANG"), QStringLiteral("XING")}));
    QCOMPARE(readings.value(U'重'), QStringList({QStringLiteral("CHONG"), QStringLiteral("ZHONG")}));
}

QTEST_GUILESS_MAIN(TestMnemonicCode)
#include "tst_mnemoniccode.moc"
