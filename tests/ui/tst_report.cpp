#include "ChineseCapitals.h"
#include "Clock.h"
#include "MessageService.h"
#include "Report.h"
#include "TestSupport.h"
#include "PrintFont.h"
#include "PrintPreview.h"
#include <QGlyphRun>
#include <QPrinter>
#include <QProcess>
#include <QStandardItemModel>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

// Lines of a stock-in document as the window's dataset holds them.
static QStandardItemModel* stockInLines(QObject* parent, int count, const QString& longSerials = {})
{
    auto* m = new QStandardItemModel(0, 8, parent);
    m->setHorizontalHeaderLabels({"SPMC", "xhgg", "ys", "dw", "jhj", "sl", "zje", "ch"});
    for (int i = 1; i <= count; ++i) {
        const QString n = QString::number(i).rightJustified(3, '0');
        QList<QStandardItem*> row;
        auto add = [&](const QVariant& v) {
            auto* it = new QStandardItem;
            it->setData(v, Qt::EditRole);
            row << it;
        };
        add(QStringLiteral("商品%1").arg(n));
        add(QStringLiteral("X%1").arg(n));
        add(QStringLiteral("黑色"));
        add(QStringLiteral("台"));
        add(1999.5);
        add(2);
        add(3999.0);
        add(i == 1 && !longSerials.isEmpty() ? longSerials
                                            : QStringLiteral("86%1A01\r\n86%1A02").arg(n));
        m->appendRow(row);
    }
    return m;
}

// The lines of text on a page: the pixel rows with ink, run by run.
static QList<QPair<int, int>> inkLines(const QImage& page)
{
    const QImage g = page.convertToFormat(QImage::Format_Grayscale8);
    QList<QPair<int, int>> out;
    bool in = false;
    for (int y = 0; y < g.height(); ++y) {
        double ink = 0;
        const uchar* row = g.constScanLine(y);
        for (int x = 0; x < g.width(); ++x)
            ink += 255 - row[x];
        const bool dark = ink > 128;
        if (dark && !in)
            out.append({y, y});
        if (dark)
            out.last().second = y;
        in = dark;
    }
    return out;
}

class TestReport : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;

private slots:
    void initTestCase()
    {
        Clock::setFixed(QDateTime(QDate(2026, 1, 20), QTime(10, 0, 0)));
        QVERIFY(dir_.isValid());
    }

    void everyTemplateLoads()
    {
        const QStringList names = ReportTemplate::available();
        QVERIFY(names.contains(QStringLiteral("cgrk")));
        for (const QString& n : names) {
            const ReportTemplate t = ReportTemplate::load(n);
            QVERIFY2(t.isValid(), qPrintable(t.errorString()));
        }
    }

    void stockInTemplateHoldsItsMemos()
    {
        const ReportTemplate t = ReportTemplate::load(QStringLiteral("cgrk"));
        QCOMPARE(t.title, QStringLiteral("采购入库单"));
        QStringList memos = t.memoNames();
        memos.sort();
        QStringList expected{"Meo_Bz", "Meo_czy", "Meo_fkfs", "Meo_Ghs", "Meo_Hj", "Meo_jsr", "Meo_Name",
                             "Meo_Rkdh", "Meo_Shck", "Meo_wfje", "Meo_yf", "Meo_yfje"};
        expected.sort();
        QCOMPARE(memos, expected);
    }

    void badTemplatesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("why");
        QTest::newRow("not json") << QByteArray("{ \"title\": ") << "字节";
        QTest::newRow("memos differing in case")
            << QByteArray(R"({"bands":{"title":{"height":10,"items":[{"memo":"Meo_kh"},{"memo":"Meo_Kh"}]}}})") << "重名";
        QTest::newRow("column without field")
            << QByteArray(R"({"bands":{"lines":{"columns":[{"title":"x"}]}}})") << "字段";
        QTest::newRow("item on an unknown column")
            << QByteArray(R"({"bands":{"lines":{"columns":[{"field":"sl"}]},"footer":{"height":7,"items":[{"text":"[Sum(zje)]","column":"zje"}]}}})")
            << "zje";
        QTest::newRow("bad alignment")
            << QByteArray(R"({"bands":{"title":{"height":10,"items":[{"text":"a","align":"middle"}]}}})") << "middle";
        QTest::newRow("bad paper") << QByteArray(R"({"page":{"size":"A9"}})") << "A9";
    }

    void badTemplatesAreRefused()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, why);
        const ReportTemplate t = ReportTemplate::fromJson(json, QStringLiteral("t"));
        QVERIFY(!t.isValid());
        QVERIFY2(t.errorString().contains(why), qPrintable(t.errorString()));
    }

    void missingTemplateIsReportedNotPrinted()
    {
        ScriptedMessages messages;
        Report rep(QStringLiteral("no_such_document"));
        QVERIFY(!rep.isValid());
        QVERIFY(!rep.toPdf(dir_.filePath("missing.pdf")));
        rep.preview(nullptr);
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY(messages.lastText().contains(QStringLiteral("no_such_document")));
        QCOMPARE(messages.shown.last().flags, Mb::Ok | Mb::IconError);
    }

    void memosAreFoundWithoutRegardToCase()
    {
        Report rep(QStringLiteral("cgrk"));
        QVERIFY(rep.SetReportMemo(QStringLiteral("meo_name"), QStringLiteral("砚澜通讯")));
        QVERIFY(rep.SetReportMemo(QStringLiteral("MEO_GHS"), QStringLiteral("华强供货")));
        QVERIFY(!rep.SetReportMemo(QStringLiteral("Meo_khmc"), QStringLiteral("x")));
        QCOMPARE(rep.memoText(QStringLiteral("Meo_Name")), QStringLiteral("砚澜通讯"));
        QCOMPARE(rep.memoText(QStringLiteral("meo_ghs")), QStringLiteral("华强供货"));
        QCOMPARE(rep.memoText(QStringLiteral("Meo_khmc")), QString());
    }

    void previewGoesToTheInstalledHandler()
    {
        QString seen;
        Report::setPreviewHandler([&](Report& r) { seen = r.memoText(QStringLiteral("Meo_Rkdh")); });
        Report rep(QStringLiteral("cgrk"));
        rep.SetReportMemo(QStringLiteral("Meo_Rkdh"), QStringLiteral("RK202601200001"));
        rep.preview(nullptr);
        Report::setPreviewHandler({});
        QCOMPARE(seen, QStringLiteral("RK202601200001"));
    }

    // The preview opens over the whole screen, as a page is read there, and the
    // PDF the print dialog offers is named after the document, not "print.pdf".
    void previewOpensMaximisedNamedAfterTheDocument()
    {
        auto* lines = stockInLines(this, 3);
        Report rep(QStringLiteral("cgrk"));
        rep.setLines(lines);
        rep.setDocumentName(QStringLiteral("采购入库单 RK202601200001"));
        QString title, docName;
        int pages = -1;
        bool maximised = false;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<PrintPreviewDialog*>(QApplication::activeModalWidget())) {
                title = d->windowTitle();
                maximised = d->isMaximized();
                docName = d->printer()->docName();
                QTRY_VERIFY(d->laidOut());
                pages = d->pageCount();
                d->close();
            }
        });
        rep.preview(nullptr);
        QCOMPARE(title, QStringLiteral("采购入库单 - 打印预览"));
        QVERIFY(maximised);
        QCOMPARE(docName, QStringLiteral("采购入库单 RK202601200001"));
        QCOMPARE(PrintFileName(QStringLiteral("供货商/客户 1.5")), QStringLiteral("供货商_客户 1_5"));
        QCOMPARE(pages, 1);
    }

    // Chinese text in the preview stands as tall and where it stands on the
    // printed page (the PDF drawn by poppler at the same size), at the zooms a
    // page is read at; it used to come out smaller and higher.
    void previewShowsTextAsPrinted_data()
    {
        QTest::addColumn<double>("zoom");
        for (double z : {0.58, 0.75, 1.0, 1.13})
            QTest::newRow(qPrintable(QStringLiteral("%1%").arg(qRound(z * 100)))) << z;
    }
    void previewShowsTextAsPrinted()
    {
        QFETCH(double, zoom);
        QStandardItemModel lines(0, 1);
        lines.setHorizontalHeaderLabels({"t"});
        for (int i = 0; i < 6; ++i)
            lines.appendRow(new QStandardItem(QStringLiteral("型号规格黑色台")));
        const ReportTemplate t = ReportTemplate::fromJson(
            R"({"page":{"size":"A4","margins":[10,10,10,10]},"bands":{"lines":{"rowHeight":6,"headerHeight":7,)"
            R"("border":false,"columns":[{"field":"t","title":"","width":60}]}}})");
        QVERIFY2(t.isValid(), qPrintable(t.errorString()));
        Report rep(t);
        rep.setLines(&lines);
        const QString pdf = dir_.filePath("zoom.pdf");
        QVERIFY(rep.toPdf(pdf));
        const QString base = dir_.filePath(QStringLiteral("zoom%1").arg(qRound(zoom * 100)));
        QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                                   {"-r", QString::number(96 * zoom), "-gray", "-png", "-singlefile", pdf, base}),
                 0);
        const QList<QPair<int, int>> printed = inkLines(QImage(base + ".png"));

        QPrinter printer(QPrinter::HighResolution);
        printer.setPageLayout(t.pageLayout());
        PrintPreviewDialog d(&rep, &printer);
        d.layOut();
        d.view()->setZoomFactor(zoom);
        const QList<QPair<int, int>> shown = inkLines(d.view()->pageImage(0, qRound(210 / 25.4 * 96 * zoom)));
        QCOMPARE(shown.size(), 6);
        QCOMPARE(printed.size(), 6);
        for (int i = 0; i < 6; ++i) {
            const QString at = QStringLiteral("line %1: shown %2-%3, printed %4-%5")
                                   .arg(i).arg(shown[i].first).arg(shown[i].second).arg(printed[i].first).arg(printed[i].second);
            QVERIFY2(std::abs(shown[i].first - printed[i].first) <= 1, qPrintable(at));
            QVERIFY2(std::abs(shown[i].second - printed[i].second) <= 1, qPrintable(at));
        }
    }

    void numberFormats_data()
    {
        QTest::addColumn<qint64>("units");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("text");
        QTest::newRow("two decimals") << qint64(19995000) << "0.00" << "1999.50";
        QTest::newRow("half above an even fen, up") << qint64(1250) << "0.00" << "0.13";
        QTest::newRow("half above an odd fen, up") << qint64(1350) << "0.00" << "0.14";
        QTest::newRow("negative half, away from zero") << qint64(-1250) << "￥###0.00" << "-￥0.13";
        QTest::newRow("currency sign") << qint64(12340000) << "￥###0.00" << "￥1234.00";
        QTest::newRow("grouped") << qint64(12345678900) << "#,##0.00" << "1,234,567.89";
        QTest::newRow("whole") << qint64(25000) << "0" << "3";
        QTest::newRow("optional decimals") << qint64(15000) << "0.##" << "1.5";
        QTest::newRow("negative") << qint64(-39990000) << "0.00" << "-3999.00";
        QTest::newRow("negative rounding to zero") << qint64(-10) << "0.00" << "0.00";
    }

    void numberFormats()
    {
        QFETCH(qint64, units);
        QFETCH(QString, format);
        QFETCH(QString, text);
        QCOMPARE(FormatNumber(Money::fromUnits(units), format), text);
    }

    // A printed document shows a unit price with the decimals it has (up to
    // four), so price × quantity reads as the amount beside it; amounts and
    // a price of fewer decimals keep two.
    void unitPricesPrintWithTheirDecimals_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("prices");   // the unit price columns
        QTest::addColumn<QString>("amount");
        QTest::newRow("stock-in") << "cgrk" << QStringList{"jhj"} << "zje";
        QTest::newRow("purchase return") << "cgth" << QStringList{"dj"} << "zje";
        QTest::newRow("sale") << "xsck" << QStringList{"dj"} << "zje";
        QTest::newRow("sales return") << "xsth" << QStringList{"dj"} << "zje";
        QTest::newRow("supplier price protection") << "ghsjb" << QStringList{"yjj", "xjj", "djc"} << "zje";
        QTest::newRow("customer price protection") << "khjb" << QStringList{"ysj", "xsj", "djc"} << "zje";
        QTest::newRow("supplier rebate") << "ghsfl" << QStringList{"dj"} << "zje";
        QTest::newRow("customer rebate") << "khfl" << QStringList{"dj"} << "zje";
        QTest::newRow("stocktaking") << "kcpd" << QStringList{"cbj"} << "ykje";
    }
    void unitPricesPrintWithTheirDecimals()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, prices);
        QFETCH(QString, amount);
        const ReportTemplate t = ReportTemplate::load(name);
        QVERIFY2(t.isValid(), qPrintable(t.errorString()));
        // Two lines of three: at 1.235 (3.71), and at 1999.5 (5998.50).
        QStandardItemModel lines(0, int(t.lines.columns.size()));
        QStringList fields;
        for (const ReportColumn& c : t.lines.columns)
            fields << c.field;
        lines.setHorizontalHeaderLabels(fields);
        for (const auto& [price, total] : {std::pair{1.235, 3.71}, {1999.5, 5998.5}}) {
            QList<QStandardItem*> row;
            for (const QString& f : fields) {
                auto* it = new QStandardItem;
                it->setData(prices.contains(f) ? QVariant(price) : f == amount ? QVariant(total) : QVariant(3), Qt::EditRole);
                row << it;
            }
            lines.appendRow(row);
        }
        for (const QString& f : prices + QStringList{amount})
            QVERIFY2(fields.contains(f), qPrintable(f));
        Report rep(name);
        rep.setLines(&lines);
        const QString file = dir_.filePath(name + "-prices.pdf");
        QVERIFY(rep.toPdf(file));
        const QStringList words = pdfText(file).split(QRegularExpression(QStringLiteral("\\s+")));
        QCOMPARE(words.count(QStringLiteral("1.235")), prices.size());
        QCOMPARE(words.count(QStringLiteral("1999.50")), prices.size());
        QVERIFY(words.contains(QStringLiteral("3.71")));
        QVERIFY(words.contains(QStringLiteral("5998.50")));
        QVERIFY(!words.contains(QStringLiteral("1.24")));
    }

    void stockInDocumentPrintsItsMemosLinesAndTotals()
    {
        auto* lines = stockInLines(this, 2);
        Report rep(QStringLiteral("cgrk"));
        rep.SetReportMemo(QStringLiteral("Meo_Name"), QStringLiteral("砚澜通讯器材店"));
        rep.SetReportMemo(QStringLiteral("Meo_Rkdh"), QStringLiteral("RK202601200001"));
        rep.SetReportMemo(QStringLiteral("meo_ghs"), QStringLiteral("华强供货商"));
        rep.SetReportMemo(QStringLiteral("Meo_Shck"), QStringLiteral("总仓"));
        rep.SetReportMemo(QStringLiteral("Meo_fkfs"), QStringLiteral("挂帐"));
        const QString capitals = AmountToChineseCapitals(Money::fromInt(7998));
        QVERIFY(!capitals.isEmpty());
        rep.SetReportMemo(QStringLiteral("Meo_Hj"), capitals);
        rep.SetReportMemo(QStringLiteral("Meo_yfje"), QStringLiteral("7998.00"));
        rep.SetReportMemo(QStringLiteral("Meo_yf"), QStringLiteral("1000.00"));
        rep.SetReportMemo(QStringLiteral("Meo_wfje"), QStringLiteral("6998.00"));
        rep.SetReportMemo(QStringLiteral("Meo_jsr"), QStringLiteral("张三"));
        rep.SetReportMemo(QStringLiteral("Meo_czy"), QStringLiteral("系统管理员"));
        rep.SetReportMemo(QStringLiteral("Meo_Bz"), QStringLiteral("首批到货"));
        rep.setLines(lines);
        const QString file = dir_.filePath("cgrk.pdf");
        QVERIFY(rep.toPdf(file));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        for (const char* s : {"采购入库单", "砚澜通讯器材店", "RK202601200001", "华强供货商", "总仓", "挂帐",
                                 "商品名称", "进货价", "串号", "商品001", "X002", "1999.50", "3999.00",
                                 "86001A01", "86001A02", "86002A02", "合", "7998.00",
                                 "6998.00", "张三", "系统管理员", "首批到货", "2026-01-20 10:00:00", "第1页/共1页"})
            QVERIFY2(text.contains(QString::fromUtf8(s)), s);
        QVERIFY2(text.contains(capitals), qPrintable(capitals));
        // The quantity total sums the lines (2 + 2).
        QVERIFY(QRegularExpression(QStringLiteral("(^|\\s)4(\\s|$)")).match(text).hasMatch());
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
    }

    // A line of a sale, Latin and Chinese mixed, prints in one face: its
    // letters and digits used to come from DejaVu Serif and its Chinese from a
    // CJK font, two sizes on one line. Every font of every template, as the
    // printer lays it out, is set in the face that stands for the one it names
    // (a Ming face for 宋体, a Kai face for 楷体_GB2312), and so is the
    // 销售出库单 as it is written to PDF.
    void printedLinesMixingScriptsUseOneFace()
    {
        const QString mixed = QStringLiteral("华为Mate60 Pro ALN-AL00 12+512G 雅川青");
        QPrinter printer(QPrinter::HighResolution);
        for (const QString& name : ReportTemplate::available()) {
            const ReportTemplate t = ReportTemplate::load(name);
            QList<ReportFont> fonts{t.font, t.lines.font, t.lines.headerFont};
            for (const ReportBand* b : {&t.titleBand, &t.pageHeader, &t.footer, &t.summary, &t.pageFooter})
                for (const ReportItem& it : b->items)
                    fonts << it.font;
            for (const ReportFont& f : fonts) {
                QTextLayout layout(mixed, f.font(), &printer);
                layout.beginLayout();
                layout.createLine();
                layout.endLayout();
                QStringList faces;
                for (const QGlyphRun& run : layout.glyphRuns())
                    if (!faces.contains(run.rawFont().familyName()))
                        faces << run.rawFont().familyName();
                QVERIFY2(faces == QStringList{PrintFamily(f.family)},
                         qPrintable(name + QStringLiteral(" ") + f.family + QStringLiteral(": ") + faces.join(QStringLiteral(", "))));
            }
        }

        QStandardItemModel lines(0, 4);
        lines.setHorizontalHeaderLabels({"spmc", "xhgg", "ys", "sl"});
        lines.appendRow({new QStandardItem(QStringLiteral("华为Mate60 Pro")), new QStandardItem(QStringLiteral("ALN-AL00 12+512G")),
                         new QStandardItem(QStringLiteral("雅川青")), new QStandardItem(QStringLiteral("1"))});
        Report rep(QStringLiteral("xsck"));
        rep.SetReportMemo(QStringLiteral("Meo_khmc"), QStringLiteral("张三 VIP01"));
        rep.setLines(&lines);
        const QString file = dir_.filePath("mixed.pdf");
        QVERIFY(rep.toPdf(file));
        QVERIFY(pdfText(file).contains(QStringLiteral("华为Mate60 Pro")));
        // The text in the Ming face, the title in the Kai face, nothing else.
        QStringList faces;
        for (const QString& f : pdfFonts(file)) {
            QString face = f;
            for (const QString& named : {QStringLiteral("宋体"), QStringLiteral("楷体_GB2312")})
                if (pdfFontOf(f, PrintFamily(named)))
                    face = named;
            if (!faces.contains(face))
                faces << face;
        }
        faces.sort();
        QCOMPARE(faces, (QStringList{QStringLiteral("宋体"), QStringLiteral("楷体_GB2312")}));
    }

    void longDocumentRunsOverPagesWithEveryLine()
    {
        auto* lines = stockInLines(this, 90);
        Report rep(QStringLiteral("cgrk"));
        rep.SetReportMemo(QStringLiteral("Meo_Hj"), QStringLiteral("大写金额"));
        rep.setLines(lines);
        const QString file = dir_.filePath("long.pdf");
        QVERIFY(rep.toPdf(file));
        const QString text = pdfText(file);
        const int pages = text.count(QLatin1Char('\f'));
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        for (int i = 1; i <= 90; ++i) {
            const QString n = QString::number(i).rightJustified(3, '0');
            QVERIFY2(text.contains(QStringLiteral("商品") + n), qPrintable(n));
            QVERIFY2(text.contains(QStringLiteral("86%1A02").arg(n)), qPrintable(n));
        }
        QCOMPARE(text.count(QStringLiteral("商品名称")), pages);      // column titles on every page
        QCOMPARE(text.count(QStringLiteral("采购入库单")), 1);        // the title only on the first
        QCOMPARE(text.count(QStringLiteral("大写金额")), 1);
        QVERIFY(text.contains(QStringLiteral("359910.00")));          // 90 × 3999
        for (int p = 1; p <= pages; ++p)
            QVERIFY(text.contains(QStringLiteral("第%1页/共%2页").arg(p).arg(pages)));
    }

    void serialListLongerThanAPageIsNotCut()
    {
        QStringList serials;
        for (int i = 1; i <= 150; ++i)
            serials << QStringLiteral("3567%1").arg(i, 6, 10, QLatin1Char('0'));
        auto* lines = stockInLines(this, 3, serials.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        Report rep(QStringLiteral("cgrk"));
        rep.setLines(lines);
        const QString file = dir_.filePath("serials.pdf");
        QVERIFY(rep.toPdf(file));
        const QString text = pdfText(file);
        QVERIFY(text.count(QLatin1Char('\f')) >= 2);
        for (const QString& s : serials)
            QVERIFY2(text.contains(s), qPrintable(s));
        QVERIFY(text.contains(QStringLiteral("商品003")));
        QVERIFY(text.contains(QStringLiteral("86003A02")));
    }

    void emptyDocumentStillPrintsItsFrame()
    {
        QStandardItemModel empty(0, 8);
        empty.setHorizontalHeaderLabels({"spmc", "xhgg", "ys", "dw", "jhj", "sl", "zje", "ch"});
        Report rep(QStringLiteral("cgrk"));
        rep.setLines(&empty);
        const QString file = dir_.filePath("empty.pdf");
        QVERIFY(rep.toPdf(file));
        const QString text = pdfText(file);
        QVERIFY(text.contains(QStringLiteral("商品名称")));
        QVERIFY(text.contains(QStringLiteral("0.00")));
        QVERIFY(text.contains(QStringLiteral("第1页/共1页")));
    }
};

QTEST_MAIN(TestReport)
#include "tst_report.moc"
