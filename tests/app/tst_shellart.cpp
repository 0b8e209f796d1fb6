// The menu icons are drawn when a size of them is first asked for, and show
// the same tiles as drawn at once.
#include "ShellArt.h"
#include <QApplication>
#include <QtTest>

class TestShellArt : public QObject {
    Q_OBJECT
private slots:
    void iconShowsTheTileOfTheSizeAsked_data()
    {
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("tile");
        QTest::addColumn<int>("given");
        QTest::newRow("menu") << 16 << 16 << 16;
        QTest::newRow("toolbar") << 24 << 24 << 24;
        QTest::newRow("title bar") << 32 << 32 << 32;
        QTest::newRow("between: the larger tile scaled down") << 20 << 24 << 20;
        QTest::newRow("above: the largest tile") << 48 << 32 << 32;
    }

    void iconShowsTheTileOfTheSizeAsked()
    {
        QFETCH(int, asked);
        QFETCH(int, tile);
        QFETCH(int, given);
        const QColor colour = ShellArt::GroupColour(3);
        const QIcon icon = ShellArt::Icon(QStringLiteral("采购"), colour);
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.actualSize(QSize(asked, asked)), QSize(given, given));
        const QImage shown = icon.pixmap(QSize(asked, asked)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(shown.size(), QSize(given, given));
        QImage expected = ShellArt::Tile(QStringLiteral("采"), colour, tile).toImage();
        if (given != tile)
            expected = expected.scaled(given, given, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QCOMPARE(shown, expected.convertToFormat(QImage::Format_ARGB32));
        // Asked again: the same picture.
        QCOMPARE(icon.pixmap(QSize(asked, asked)).toImage().convertToFormat(QImage::Format_ARGB32), shown);
        // A disabled item shows it greyed.
        QVERIFY(icon.pixmap(QSize(asked, asked), QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32) != shown);
    }
};

QTEST_MAIN(TestShellArt)
#include "tst_shellart.moc"
