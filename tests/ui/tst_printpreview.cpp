// The print preview: only the pages in sight are painted, however long the
// document, and a print of very many pages is confirmed first.
#include "MessageService.h"
#include "PrintPreview.h"
#include "TestSupport.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A document of numbered pages that counts what is asked of it.
class NumberedPages : public PagedDocument {
public:
    explicit NumberedPages(int pages) : pages_(pages) {}
    int layOut(QPrinter*, const Progress& progress) override
    {
        ++layouts;
        for (int i = 0; i < pages_; i += 100)
            if (progress && !progress(i, pages_))
                return 0;
        return pages_;
    }
    void paintPage(QPainter* p, int page) override
    {
        painted << page;
        p->drawText(QPointF(100, 200), QStringLiteral("第%1页").arg(page + 1));
    }
    int layouts = 0;
    QList<int> painted;

private:
    int pages_;
};

QPrinter* pdfPrinter(const QString& file)
{
    auto* printer = new QPrinter(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    return printer;
}
} // namespace

class TestPrintPreview : public QObject {
    Q_OBJECT
private slots:
    // Five thousand pages: the preview shows the first at once and paints the
    // few pages in sight, also after a jump to the last.
    void onlyThePagesInSightArePainted()
    {
        QTemporaryDir dir;
        std::unique_ptr<QPrinter> printer(pdfPrinter(dir.filePath("x.pdf")));
        NumberedPages doc(5000);
        PrintPreviewDialog d(&doc, printer.get());
        d.show();
        QTRY_VERIFY(d.laidOut());
        QCOMPARE(d.pageCount(), 5000);
        QTRY_VERIFY(d.view()->pagesShown() > 0);
        QVERIFY(doc.painted.contains(0));
        QVERIFY2(doc.painted.size() <= 4, qPrintable(QString::number(doc.painted.size())));

        QTest::keyClick(d.view(), Qt::Key_End);
        QTRY_VERIFY(doc.painted.contains(4999));
        QCOMPARE(d.view()->currentPage(), 4999);
        QVERIFY2(doc.painted.size() <= 8, qPrintable(QString::number(doc.painted.size())));
        QCOMPARE(doc.layouts, 1);
    }

    // The page count is asked about from a thousand pages on; No prints nothing.
    void manyPagesAreConfirmedBeforePrinting_data()
    {
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("from");       // a page range, 0: all pages
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("answer");     // -1: no question expected
        QTest::addColumn<int>("printed");
        QTest::newRow("fewer than a thousand") << 999 << 0 << 0 << -1 << 999;
        QTest::newRow("a thousand, declined") << 1000 << 0 << 0 << int(Mb::IdNo) << 0;
        QTest::newRow("a thousand, confirmed") << 1000 << 0 << 0 << int(Mb::IdYes) << 1000;
        QTest::newRow("a few pages of many") << 5000 << 4990 << 5000 << -1 << 11;
    }
    void manyPagesAreConfirmedBeforePrinting()
    {
        QFETCH(int, pages);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, answer);
        QFETCH(int, printed);
        ScriptedMessages messages;
        if (answer >= 0)
            messages.answers << answer;
        QTemporaryDir dir;
        const QString file = dir.filePath("many.pdf");
        std::unique_ptr<QPrinter> printer(pdfPrinter(file));
        if (from > 0) {
            printer->setPrintRange(QPrinter::PageRange);
            printer->setFromTo(from, to);
        }
        NumberedPages doc(pages);
        PrintPreviewDialog d(&doc, printer.get());
        d.layOut();
        doc.painted.clear();
        QCOMPARE(d.printDocument(), printed > 0);
        QCOMPARE(doc.painted.size(), printed);
        if (answer < 0) {
            QVERIFY(messages.shown.isEmpty());
        } else {
            QCOMPARE(messages.shown.size(), 1);
            QCOMPARE(messages.lastText(), QStringLiteral("共%1页，是否继续打印？").arg(pages));
            QCOMPARE(messages.shown.last().flags, Mb::YesNo | Mb::IconQuestion);
        }
        if (printed > 0) {
            QCOMPARE(doc.painted.first(), from > 0 ? from - 1 : 0);
            QCOMPARE(pdfText(file).count(QLatin1Char('\f')), printed);
        } else {
            QVERIFY(!QFile::exists(file) || QFileInfo(file).size() == 0);
        }
    }

    // 打印(P) and 关闭(X) answer the letters they show: Alt+P opens the print
    // dialog, Alt+X closes the preview.
    void shownAcceleratorsWork()
    {
        QTemporaryDir dir;
        std::unique_ptr<QPrinter> printer(pdfPrinter(dir.filePath("x.pdf")));
        NumberedPages doc(3);
        PrintPreviewDialog d(&doc, printer.get());
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTRY_VERIFY(d.laidOut());
        bool printDialog = false;
        QTimer::singleShot(0, &d, [&] {
            if (auto* p = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
                printDialog = true;
                p->reject();
            }
        });
        QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
        QVERIFY(printDialog);
        QVERIFY(d.isVisible());
        d.activateWindow();    // the window manager's part, once the print dialog has gone
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(&d, Qt::Key_X, Qt::AltModifier);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QVERIFY(doc.painted.size() <= 3);   // shown, never printed
    }

    // A zoom being typed when the preview goes: the edit, deleted with the
    // dialog's children, finishes its editing, and the zoom must not reach a
    // dialog half destroyed (it used to crash in its controls' update).
    void closingWhileAZoomIsTypedRunsNothingOnTheDialog()
    {
        QTemporaryDir dir;
        std::unique_ptr<QPrinter> printer(pdfPrinter(dir.filePath("x.pdf")));
        NumberedPages doc(3);
        auto* d = new PrintPreviewDialog(&doc, printer.get());
        d->show();
        QVERIFY(QTest::qWaitForWindowActive(d));
        QTRY_VERIFY(d->laidOut());
        QLineEdit* zoom = d->findChild<QComboBox*>(QStringLiteral("CmbZoom"))->lineEdit();
        zoom->setFocus();
        QTRY_VERIFY(zoom->hasFocus());
        zoom->selectAll();
        QTest::keyClicks(zoom, QStringLiteral("150"));
        QList<qreal> zooms;
        QObject watcher;
        connect(d->view(), &PrintPreviewView::zoomChanged, &watcher, [&](qreal z) { zooms << z; });
        delete d;
        QCOMPARE(zooms, QList<qreal>());
    }

    // Closing the preview while a long layout runs stops the layout.
    void closingStopsALongLayout()
    {
        QTemporaryDir dir;
        std::unique_ptr<QPrinter> printer(pdfPrinter(dir.filePath("x.pdf")));
        class Slow : public NumberedPages {
        public:
            Slow() : NumberedPages(1000000) {}
            int layOut(QPrinter* p, const Progress& progress) override
            {
                for (int i = 0;; ++i) {
                    QThread::usleep(100);
                    if (progress && !progress(i, 1000000))
                        return 0;
                }
                return NumberedPages::layOut(p, progress);
            }
        } doc;
        PrintPreviewDialog d(&doc, printer.get());
        QTimer::singleShot(600, &d, [&] {
            QVERIFY(d.findChild<QWidget*>(QStringLiteral("LayoutProgress"))->isVisible());
            d.close();
        });
        d.exec();
        QVERIFY(!d.laidOut());
        QCOMPARE(d.pageCount(), 0);
        QVERIFY(doc.painted.isEmpty());
    }
};

QTEST_MAIN(TestPrintPreview)
#include "tst_printpreview.moc"
