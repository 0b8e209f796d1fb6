#include "DurableFile.h"
#include <QtTest>
#include <QDir>
#include <QTemporaryDir>
#include <unistd.h>

// Whether two names are one file: the program's single copy per shop and the
// restore's refusal of the books themselves both ask it.
class TestDurableFile : public QObject {
    Q_OBJECT
private slots:
    void sameFile_data()
    {
        QTest::addColumn<QString>("first");   // in a folder holding "shop/books.db", "shop/other.db",
        QTest::addColumn<QString>("second");  // "hard.db" (a hard link of the books), "soft.db" and "to shop"
        QTest::addColumn<bool>("same");       // (symbolic links to the books and to their folder)
        QTest::newRow("one name") << "shop/books.db" << "shop/books.db" << true;
        QTest::newRow("a hard link") << "hard.db" << "shop/books.db" << true;
        QTest::newRow("a link to the file") << "soft.db" << "shop/books.db" << true;
        QTest::newRow("through a link to the folder") << "to shop/books.db" << "hard.db" << true;
        QTest::newRow("another file") << "shop/other.db" << "shop/books.db" << false;
        QTest::newRow("a file and a name of nothing") << "shop/books.db" << "shop/new.db" << false;
        QTest::newRow("nothing yet, by two names of its folder") << "to shop/new.db" << "shop/new.db" << true;
        QTest::newRow("nothing yet, in two folders") << "new.db" << "shop/new.db" << false;
    }
    void sameFile()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("shop"));
        for (const char* name : {"shop/books.db", "shop/other.db"}) {
            QFile f(dir.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("the same bytes");
        }
        QCOMPARE(::link(QFile::encodeName(dir.filePath("shop/books.db")), QFile::encodeName(dir.filePath("hard.db"))), 0);
        QVERIFY(QFile::link(dir.filePath("shop/books.db"), dir.filePath("soft.db")));
        QVERIFY(QFile::link(dir.filePath("shop"), dir.filePath("to shop")));
        QCOMPARE(DurableFile::sameFile(dir.filePath(first), dir.filePath(second)), same);
        QCOMPARE(DurableFile::sameFile(dir.filePath(second), dir.filePath(first)), same);
    }
};

QTEST_GUILESS_MAIN(TestDurableFile)
#include "tst_durablefile.moc"
