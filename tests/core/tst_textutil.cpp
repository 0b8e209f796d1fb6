// Trimming and control characters as names are read everywhere, texts as the
// tables store them, and the key of a serial.
#include "TextUtil.h"

#include <QtTest>

// Each *_data slot fills a table of rows whose columns the slot of the same name reads back with
// QFETCH, so the column names and types in both slots must match.
class TestTextUtil : public QObject {
    Q_OBJECT
private slots:
    void trimBlanks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("trimmed");
        QTest::newRow("ascii blanks and line ends") << " \t诺基亚 \r\n" << "诺基亚";
        QTest::newRow("full-width blanks") << "　诺基亚　　" << "诺基亚";
        QTest::newRow("no-break space") << QString(QChar(0xA0)) + "N73" << "N73";
        QTest::newRow("blanks only") << "　 　" << "";
        QTest::newRow("inner blanks kept") << " 三星　SGH E258 " << "三星　SGH E258";
        QTest::newRow("control characters at the ends") << QString(QChar(0)) + "abc" + QChar(0x85) << "abc";
        // A null QString is expected to trim to an empty text.
        QTest::newRow("no text at all") << QString() << "";
    }
    void trimBlanks()
    {
        QFETCH(QString, text);
        QFETCH(QString, trimmed);
        QCOMPARE(TrimBlanks(text), trimmed);
        // As stored: the same text, and never a null one, which would bind NULL.
        QCOMPARE(StoredText(text), trimmed);
        QVERIFY(!StoredText(text).isNull());
    }

    void controlCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("control");
        QTest::newRow("plain name") << "诺基亚 N73（黑）" << false;
        // A full-width blank is not a control character, even though TrimBlanks strips it at the
        // ends.
        QTest::newRow("full-width blank") << "诺基亚　N73" << false;
        QTest::newRow("tab") << "诺基亚\tN73" << true;
        QTest::newRow("line break") << "诺基亚\nN73" << true;
        QTest::newRow("nul") << QString("N73") + QChar(0) << true;
        QTest::newRow("delete") << QString("N73") + QChar(0x7F) << true;
    }
    void controlCharacters()
    {
        QFETCH(QString, text);
        QFETCH(bool, control);
        QCOMPARE(HasControlChars(text), control);
    }

    // The key two serials of one phone share, however the serial was typed,
    // scanned or pasted.
    void serialKey_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QString>("key");
        QTest::newRow("ASCII: blanks, case") << " SN-075A\t" << "sn-075a";
        // The literal is split because a \x escape takes every following hex digit, so "\x7FA"
        // would be one character; the end 0x7F is trimmed while the inner 0x01 stays.
        QTest::newRow("ASCII: a control character at an end, one inside") << "\x7F" "A\x01" "B " << "a\x01" "b";
        QTest::newRow("accent") << "É1" << "é1";
        QTest::newRow("Greek") << "ΑΒ1" << "αβ1";
        QTest::newRow("full width") << "ＡＢＣ１" << "abc1";
        QTest::newRow("accent after its letter") << "E\u03011" << "é1";
        QTest::newRow("accent after its full-width letter") << "Ｅ\u0301１" << "é1";
        // Combining marks typed in either order must compose to the same key, as the next row
        // checks from the other side.
        QTest::newRow("two accents in either order") << "A\u0323\u03021" << "\u1EAD" "1";
        QTest::newRow("two accents, the other order") << "\u00C2\u03231" << "\u1EAD" "1";
        QTest::newRow("zero-width space inside") << "AB\u200B12" << "ab12";
        QTest::newRow("byte order mark ahead, a blank after it") << "\uFEFF AB12" << "ab12";
        QTest::newRow("soft hyphen, word joiner, zero-width joiner and non-joiner")
            << "A\u00ADB\u2060C\u200D1\u200C" << "abc1";
        QTest::newRow("direction marks") << "\u200EAB1\u200F" << "ab1";
        // The two 16-bit halves form a single character, which must be dropped whole.
        QTest::newRow("a tag character beyond the 16-bit range") << QStringLiteral("AB1") + QChar(0xDB40) + QChar(0xDC41)
                                                                   << "ab1";
        QTest::newRow("invisible characters alone") << "\u200B\uFEFF" << "";
        // Case folding here keeps ß rather than widening it to two letters.
        QTest::newRow("sharp s stays one letter") << "STRAßE1" << "straße1";
        QTest::newRow("Chinese") << "串号一" << "串号一";
    }
    void serialKey()
    {
        QFETCH(QString, serial);
        QFETCH(QString, key);
        QCOMPARE(SerialKey(serial), key);
        // A key fed back in must come out unchanged, so a stored key can be keyed again without
        // drifting.
        QCOMPARE(SerialKey(key), key);
        // SameSerial must agree with SerialKey, taking a raw serial and its key as the same phone.
        QVERIFY(SameSerial(serial, key));
    }
};

// The .moc include is needed because the Q_OBJECT class is declared in this .cpp rather than a
// header.
QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
