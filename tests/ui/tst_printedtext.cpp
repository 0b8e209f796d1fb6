#include "GridPrinter.h"
#include "PrintFont.h"
#include "Report.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QStandardItemModel>
#include <QStringDecoder>
#include <QtTest>

// What a printout's text copies out as. A PDF is read back (copied, searched)
// through a map from each glyph to a character; a face that draws the radicals
// ⼋ ⻔ ⼈ with the glyphs of 八 门 人 sends those characters back as radicals, and
// a search of a printed sale for 门店 or 客户 finds nothing. Every hanzi of
// GB2312, printed by the documents' report engine in both faces the templates
// ask for and by the lists' printer, reads back as itself.

namespace {

// The hanzi of GB2312 by row (区 16 to 87): first bytes 0xB0 to 0xF7, second
// bytes 0xA1 to 0xFE; row 55 ends at 0xF9.
QList<QPair<int, QString>> gb2312Rows()
{
    QList<QPair<int, QString>> rows;
    QStringDecoder gb("GB2312");
    for (int hi = 0xB0; hi <= 0xF7; ++hi) {
        QByteArray bytes;
        for (int lo = 0xA1; lo <= (hi == 0xD7 ? 0xF9 : 0xFE); ++lo)
            bytes.append(char(hi)).append(char(lo));
        rows.append({hi - 0xA0, gb.decode(bytes)});
    }
    return rows;
}

const QStringList mixedLines{QStringLiteral("华为Mate60 Pro ALN-AL00 12+512G"),
                             QStringLiteral("雅川青 VIP01 门店 客户 第2页 iPhone 15 Pro Max 256G")};

QString withoutBlanks(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// A document of one wide column, every band in the named face.
ReportTemplate linesTemplate(const QString& family)
{
    const QString json = QStringLiteral(
        R"({"title":"GB2312","page":{"size":"A4","margins":[10,10,10,10]},"font":{"family":"%1","size":9},)"
        R"("bands":{"title":{"height":10,"items":[{"text":"GB2312 汉字","x":0,"y":0,"w":190,"h":8,"font":{"size":14,"bold":true}}]},)"
        R"("lines":{"rowHeight":6,"headerHeight":7,"border":true,"columns":[{"field":"hz","title":"汉字","width":190}]},)"
        R"("pageFooter":{"height":8,"items":[{"text":"第[Page]页/共[Pages]页","x":0,"y":1,"w":190,"h":6,"align":"center"}]}}})")
        .arg(family);
    return ReportTemplate::fromJson(json.toUtf8(), QStringLiteral("gb2312"));
}

} // namespace

class TestPrintedText : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    // The printouts: what each reads back as, and the fonts in it.
    struct Printout {
        QString text;
        QStringList fonts;
        QString face;   // the face it was asked to print in
    };
    QMap<QString, Printout> printouts_;

    void addPrintout(const QString& name, const QString& file, const QString& face)
    {
        printouts_.insert(name, {pdfText(file), pdfFonts(file), face});
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        const auto rows = gb2312Rows();
        QCOMPARE(rows.size(), 72);
        int count = 0;
        for (const auto& r : rows) {
            QVERIFY2(!r.second.contains(QChar::ReplacementCharacter), qPrintable(QString::number(r.first)));
            count += r.second.size();
        }
        QCOMPARE(count, 6763);

        // The documents: the GB2312 table as the lines of a document in each
        // face the templates ask for.
        QStandardItemModel lines(0, 1);
        lines.setHorizontalHeaderLabels({QStringLiteral("hz")});
        for (const auto& r : rows)
            lines.appendRow(new QStandardItem(r.second));
        for (const QString& l : mixedLines)
            lines.appendRow(new QStandardItem(l));
        for (const QString& family : {QStringLiteral("宋体"), QStringLiteral("楷体_GB2312")}) {
            const ReportTemplate t = linesTemplate(family);
            QVERIFY2(t.isValid(), qPrintable(t.errorString()));
            Report rep(t);
            rep.setLines(&lines);
            const QString file = dir_.filePath(family + QStringLiteral(".pdf"));
            QVERIFY(rep.toPdf(file));
            addPrintout(QStringLiteral("document in ") + family, file, family);
        }

        // The list: the same table as the rows of a grid, printed as every
        // list prints.
        TestWorld w;
        QString sql;
        QVariantList params;
        for (const auto& r : rows) {
            sql += sql.isEmpty() ? QStringLiteral("select ? as qh, ? as hz") : QStringLiteral(" union all select ?, ?");
            params << r.first << r.second;
        }
        for (const QString& l : mixedLines) {
            sql += QStringLiteral(" union all select ?, ?");
            params << 0 << l;
        }
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL(sql, params);
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("hz", QStringLiteral("汉字"), 600);
        GridPrinter p(&g);
        p.PageHeader = QStringLiteral("GB2312 汉字一览");
        const QString file = dir_.filePath(QStringLiteral("list.pdf"));
        QVERIFY(p.PrintToPdf(file));
        QCOMPARE(p.PrintedRows(), rows.size() + mixedLines.size());
        addPrintout(QStringLiteral("list"), file, QStringLiteral("宋体"));
    }

    // Each row of GB2312 reads back whole, in order, from every printout.
    void everyHanziReadsBackAsItself_data()
    {
        QTest::addColumn<QString>("hanzi");
        for (const auto& r : gb2312Rows())
            QTest::newRow(qPrintable(QStringLiteral("row %1").arg(r.first))) << r.second;
    }
    void everyHanziReadsBackAsItself()
    {
        QFETCH(QString, hanzi);
        QVERIFY(!printouts_.isEmpty());
        QStringList failed;
        for (auto it = printouts_.cbegin(); it != printouts_.cend(); ++it) {
            const QString text = withoutBlanks(it->text);
            if (text.contains(hanzi))
                continue;
            QString lost;
            for (QChar c : hanzi)
                if (!text.contains(c))
                    lost += c;
            failed << it.key() + QStringLiteral(": ") + (lost.isEmpty() ? QStringLiteral("out of order") : lost);
        }
        QVERIFY2(failed.isEmpty(), qPrintable(failed.join(QStringLiteral("; ")) + QStringLiteral(" do not read back")));
    }

    // A goods line, Latin, digits and Chinese, reads back as it stands,
    // blanks and all, from a printout set in one face.
    void mixedLinesReadBackWholeInOneFace()
    {
        for (auto it = printouts_.cbegin(); it != printouts_.cend(); ++it) {
            for (const QString& l : mixedLines)
                QVERIFY2(it->text.contains(l), qPrintable(it.key() + QStringLiteral(": ") + l));
            QVERIFY(!it->fonts.isEmpty());
            for (const QString& f : it->fonts)
                QVERIFY2(pdfFontOf(f, PrintFamily(it->face)),
                         qPrintable(it.key() + QStringLiteral(": ") + it->fonts.join(QStringLiteral(", "))));
        }
    }
};

QTEST_MAIN(TestPrintedText)
#include "tst_printedtext.moc"
