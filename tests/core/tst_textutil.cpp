// Trimming and control characters as names are read everywhere, and texts as
// the tables store them.
#include "TextUtil.h"

#include <QtTest>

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
};

QTEST_GUILESS_MAIN(TestTextUtil)
#include "tst_textutil.moc"
