// The shared list pieces: grid sorting and formats, the search condition,
// the export to a workbook and the grid printer.
#include "GridActions.h"
#include "ChildProcess.h"
#include "ColumnSortKeys.h"
#include "FileSizeLimit.h"
#include "GridPrinter.h"
#include "PrintFont.h"
#include "PrintPreview.h"
#include "SearchFilter.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TDBGridToExcel.h"
#include "TSearchDialog.h"
#include "TestSupport.h"
#include "Tfrmygxx.h"
#include "yldata.h"
#include <QtTest>
#include <QToolTip>
#include <QPainter>
#include <QScrollBar>
#include <QCollator>
#include <QHeaderView>
#include <QLineEdit>
#include <QComboBox>
#include <QDateEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QXmlStreamReader>
#include <cerrno>
#include <cstring>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {
QByteArray unzipEntry(const QString& file, const QString& entry)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, entry});
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

// A small reader of what the export wrote: the cell texts of one sheet (shared
// strings resolved), its merged ranges, its column formats and the number
// format id of each cell's style.
struct Sheet {
    QMap<QString, QString> cells;
    QMap<QString, bool> isString;
    QMap<QString, int> numFmt;
    QMap<QString, QString> formatCode;   // of the cell's number format; "General" for the default
    QStringList merges;
    int rows = 0;
};

Sheet readSheet(const QString& file, int n)
{
    QStringList shared;
    {
        QXmlStreamReader x(unzipEntry(file, QStringLiteral("xl/sharedStrings.xml")));
        QString cur;
        bool in = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"si") { in = true; cur.clear(); }
            else if (x.isStartElement() && x.name() == u"t" && in) cur += x.readElementText();
            else if (x.isEndElement() && x.name() == u"si") { shared << cur; in = false; }
        }
    }
    QList<int> xfFmt;
    QMap<int, QString> codes{{0, QStringLiteral("General")}, {49, QStringLiteral("@")}};
    {
        QXmlStreamReader x(unzipEntry(file, QStringLiteral("xl/styles.xml")));
        bool inXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement() && x.name() == u"cellXfs") inXfs = true;
            else if (x.isEndElement() && x.name() == u"cellXfs") inXfs = false;
            else if (inXfs && x.isStartElement() && x.name() == u"xf")
                xfFmt << x.attributes().value(QLatin1String("numFmtId")).toInt();
            else if (x.isStartElement() && x.name() == u"numFmt")
                codes[x.attributes().value(QLatin1String("numFmtId")).toInt()] =
                    x.attributes().value(QLatin1String("formatCode")).toString();
        }
    }
    Sheet s;
    QXmlStreamReader x(unzipEntry(file, QStringLiteral("xl/worksheets/sheet%1.xml").arg(n)));
    QString ref, type;
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"row") {
            s.rows = std::max(s.rows, x.attributes().value(QLatin1String("r")).toInt());
        } else if (x.name() == u"c") {
            ref = x.attributes().value(QLatin1String("r")).toString();
            type = x.attributes().value(QLatin1String("t")).toString();
            s.numFmt[ref] = xfFmt.value(x.attributes().value(QLatin1String("s")).toInt());
            s.formatCode[ref] = codes.value(s.numFmt[ref]);
            s.cells[ref] = QString();
        } else if (x.name() == u"v") {
            const QString v = x.readElementText();
            s.cells[ref] = type == u"s" ? shared.value(v.toInt()) : v;
            s.isString[ref] = type == u"s";
        } else if (x.name() == u"mergeCell") {
            s.merges << x.attributes().value(QLatin1String("ref")).toString();
        }
    }
    return s;
}

// How a list's columns take its grid: all fit, the text gives up its
// declared width for them to fit, or they scroll sideways.
enum Fit { Fits, GivesUp, Scrolls };
}

// Work this program does as a child process (see main()).
int childWork(const QString& work)
{
    if (work == "export on a small disk") {
        // A list exported into a temporary folder on the small disk YL_FOLDER,
        // once for every room left on it from none to YL_ROOM bytes, a page at a
        // time. One line per export: "written" for a workbook whole and shown,
        // "refused" for the full disk told, naming the workbook, with nothing
        // left behind; anything else says what was seen.
        const QString disk = qEnvironmentVariable("YL_FOLDER");
        const qint64 most = qEnvironmentVariable("YL_ROOM").toLongLong();
        QTextStream out(stdout);
        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        const int rows = 300;
        q.setSQL(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                "select printf('86%013d', i * 7919) as ch, '华为 Mate60 Pro 雅川青 第' || i || '台' as mc from n")
                     .arg(rows));
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ch", "串号");
        g.addColumn("mc", "商品名称");
        qputenv("TMPDIR", disk.toLocal8Bit());
        const QString folder = TDBGridToExcel::ExportFolder();
        const QRegularExpression full(
            "^磁盘空间已满，无法写入文件【" + QRegularExpression::escape(QDir::toNativeSeparators(folder)) +
            "/ylmobile_\\w+\\.xlsx】！\n请清理磁盘空间后再试。\n详细信息：No space left on device$");
        for (qint64 room = 0; room <= most; room += 4096) {
            ChildProcess::fillSmallDisk(disk, room);
            w.messages.shown.clear();
            open.files.clear();
            TDBGridToExcel x;
            const int exported = x.ExportGrid(&g);
            const QStringList left = QDir(folder).entryList(QDir::Files);
            QString seen;
            if (exported == rows && w.messages.shown.isEmpty() && open.files == QStringList{x.LastFile()}
                && left.size() == 1) {
                const Sheet s = readSheet(x.LastFile(), 1);
                seen = s.rows == rows + 1 && s.cells["B301"] == "华为 Mate60 Pro 雅川青 第300台"
                    ? QStringLiteral("written")
                    : QStringLiteral("reported written, with %1 of %2 rows").arg(s.rows - 1).arg(rows);
            } else if (exported == 0 && w.messages.shown.size() == 1 && full.match(w.messages.lastText()).hasMatch()
                       && w.messages.shown[0].title == "错误" && w.messages.shown[0].flags == 16
                       && open.files.isEmpty() && left.isEmpty()) {
                seen = QStringLiteral("refused");
            } else {
                seen = QStringLiteral("exported %1, told %2, left %3").arg(exported).arg(w.messages.texts().join(" / "),
                                                                                      left.join(" "));
            }
            out << seen << "\n";
            for (const QString& f : left)
                QFile::remove(QDir(folder).filePath(f));
            QFile::remove(disk + "/filler");
        }
        return 0;
    }
    if (work == "export past the file-size limit") {
        // A list of 20,000 rows exported twice into the folder YL_FOLDER, as the
        // program sets itself up, with its files limited to YL_FILE_LIMIT bytes
        // (ulimit -f) while it exports. Per export a line: "written" for a
        // workbook whole and shown; else what the clerk was told (the workbook
        // named as "%1"), then, where anything else is left in the folder, what.
        LetWritesPastTheFileSizeLimitFail();
        const QString folder = qEnvironmentVariable("YL_FOLDER");
        QTextStream out(stdout);
        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        const int rows = 20000;
        q.setSQL(QStringLiteral("with recursive n(i) as (select 1 union all select i + 1 from n where i < %1) "
                                "select printf('86%013d', i * 7919) as ch, '华为 Mate60 Pro 雅川青 第' || i || '台' as mc from n")
                     .arg(rows));
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ch", "串号");
        g.addColumn("mc", "商品名称");
        qputenv("TMPDIR", folder.toLocal8Bit());
        const QString exports = TDBGridToExcel::ExportFolder();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        const rlim_t unlimited = limit.rlim_cur;
        limit.rlim_cur = rlim_t(qEnvironmentVariable("YL_FILE_LIMIT").toLongLong());
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 2;
        const QRegularExpression workbook(QRegularExpression::escape(QDir::toNativeSeparators(exports)) +
                                          "/ylmobile_\\w+\\.xlsx");
        for (int i = 0; i < 2; ++i) {
            w.messages.shown.clear();
            open.files.clear();
            TDBGridToExcel x;
            const int exported = x.ExportGrid(&g);
            if (exported == rows && w.messages.shown.isEmpty() && open.files == QStringList{x.LastFile()})
                out << (readSheet(x.LastFile(), 1).rows == rows + 1 ? "written" : "reported written, rows missing");
            else
                out << "exported " << exported << ", told " << QString(w.messages.texts().join(" / ")).replace(workbook, "%1")
                    << " (" << (w.messages.shown.isEmpty() ? QString() : w.messages.shown.last().title) << ")";
            const QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                                   + QDir(exports).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
            if (left != QStringList{QFileInfo(exports).fileName()} + QStringList(open.files).replaceInStrings(QRegularExpression(".*/"), QString()))
                out << ", left " << left.join(" ");
            out << "\n";
            for (const QString& f : QDir(exports).entryList(QDir::Files | QDir::Hidden | QDir::System))
                QFile::remove(QDir(exports).filePath(f));
        }
        limit.rlim_cur = unlimited;
        return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : 3;
    }
    return 1;
}

// The order the rows of a list of serials are read in: the serial of row i.
enum Read { Scattered, InOrder, Reversed, ReversedWithEquals };
int serialOf(int read, int i)
{
    switch (read) {
    case InOrder: return i;
    case Reversed: return 100000 - i;
    case ReversedWithEquals: return (100000 - i) / 3;
    default: return (i * 7919) % 10007;
    }
}

class TestListGrid : public QObject {
    Q_OBJECT
private slots:
    void titleClickSortsInTurnPinyinAndNumbers()
    {
        TestWorld w;
        for (auto [name, n, pay] : {std::tuple{"张三", "10", 30.0}, {"阿明", "9", 1999.5}, {"李四", "100", -2.0},
                                   {"王五", "2", 0.25}})
            TestWorld::exec("insert into ygxx (gh, xm, jbgz) values (?, ?, ?)", {n, name, pay});
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select * from ygxx");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("xm", "姓名");
        g.addColumn("gh", "工号").number();
        g.addColumn("jbgz", "基本工资").money().footerSum();
        auto column = [&](int c) {
            QStringList l;
            for (int r = 0; r < g.RowCount(); ++r)
                l << g.DisplayText(r, c);
            return l;
        };
        g.SortByColumnTitle(0);
        QCOMPARE(column(0), (QStringList{"阿明", "李四", "王五", "张三"}));
        g.SortByColumnTitle(0);
        QCOMPARE(column(0), (QStringList{"张三", "王五", "李四", "阿明"}));
        g.SortByColumnTitle(1);
        QCOMPARE(column(1), (QStringList{"2", "9", "10", "100"}));
        QCOMPARE(column(2), (QStringList{"￥0.25", "￥1999.50", "￥30.00", "-￥2.00"}));
        QCOMPARE(g.FooterText(2), QStringLiteral("￥2027.75"));
        // the dataset's current row follows the grid's selection
        g.setCurrentIndex(g.model()->index(3, 0));
        QCOMPARE(q.FieldByName("xm").toString(), QStringLiteral("李四"));

        // The footer sits under the rows without taking the place of the column titles.
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QVERIFY(g.horizontalHeader()->isVisible());
        QVERIFY(g.horizontalHeader()->height() > 0);
        QVERIFY(g.viewport()->geometry().top() >= g.horizontalHeader()->geometry().bottom());
        QVERIFY(g.viewport()->geometry().bottom() < g.height() - g.fontMetrics().height());
    }

    // A column of so many decimals (a rate, a discount) rounds as money does
    // to the fen, halves away from zero, by the decimal value stored, once
    // from its own digits. A money figure shown as zero carries no sign, in
    // the cells as in the footer and the print's row texts.
    void figuresOfOneValue_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("money");   // a money column, else one of two decimals
        QTest::addColumn<QString>("text");
        QTest::newRow("half above an even fen") << 0.125 << false << "0.13";
        QTest::newRow("half held below it in binary") << 1.005 << false << "1.01";
        QTest::newRow("negative half") << -12.345 << false << "-12.35";
        QTest::newRow("under half") << 33.3349 << false << "33.33";
        // Its own digits rounded once, not to four decimals first (0.1250).
        QTest::newRow("long decimals under half") << 0.12495 << false << "0.12";
        QTest::newRow("just under half") << 2.67499999 << false << "2.67";
        QTest::newRow("negative, shown as zero") << -0.0049 << false << "0.00";
        QTest::newRow("money, a ten-thousandth below zero") << -0.0001 << true << "￥0.00";
        QTest::newRow("money, under half a fen below zero") << -0.0049 << true << "￥0.00";
        QTest::newRow("money, half a fen below zero") << -0.005 << true << "-￥0.01";
        QTest::newRow("money, under half a fen above zero") << 0.0049 << true << "￥0.00";
    }
    void figuresOfOneValue()
    {
        QFETCH(double, value);
        QFETCH(bool, money);
        QFETCH(QString, text);
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL(QStringLiteral("select ? as v"), {value});
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        if (money)
            g.addColumn("v", "金额").money().footerSum();
        else
            g.addColumn("v", "折扣 %").decimals(2);
        QCOMPARE(g.DisplayText(0, 0), text);
        if (money)
            QCOMPARE(g.FooterText(0), text);
        GridRowTexts row(&g, {0});
        row.setRow(0);
        QCOMPARE(row.text(0).toString(), text);
    }

    // The print reads its texts a row at a time into a buffer kept from cell to
    // cell; they must be the grid's own texts for every kind of stored value in
    // every kind of column, in the order shown.
    void rowTextsAreTheDisplayTexts()
    {
        TestWorld w;
        const QString longText = QStringLiteral("广东省深圳市福田区华强北路赛格电子市场三楼3A018号 ").repeated(60);
        const QList<std::pair<const char*, QVariant>> values{
            {"null", QVariant(QMetaType::fromType<QString>())},
            {"empty", QStringLiteral("")},
            {"ascii", QStringLiteral("IMEI 8612340")},
            {"chinese", QStringLiteral("华为 Mate60 Pro 12+512GB 雅川青")},
            {"long", longText},
            {"beyond the basic plane", QStringLiteral("手机📱壳")},
            {"byte order mark first", QStringLiteral("\uFEFFabc")},
            {"number as text", QStringLiteral("3.5")},
            {"zero", qlonglong(0)},
            {"negative", qlonglong(-7)},
            {"large", qlonglong(12345678901)},
            {"real", 1999.5},
            {"negative real", -2.25},
            {"rounds to minus nothing", -0.004},
            {"real with many digits", 0.1 + 0.2},
            {"blob", QByteArray("\xe4\xb8\xad\x01")},
        };
        QStringList selects;
        QVariantList params;
        for (const auto& [name, v] : values) {
            selects << QStringLiteral("select ? as v, ? as k");
            params << v << QString::fromUtf8(name);
        }
        // Bytes that are no UTF-8 (a bad byte, an overlong form, a noncharacter)
        // come as they are stored.
        for (const char* hex : {"ff41", "c0af", "efbfbe", "e4b8"}) {
            selects << QStringLiteral("select cast(? as text), ?");
            params << QByteArray::fromHex(hex) << QString::fromLatin1(hex);
        }
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL(selects.join(u" union all "), params);
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("v", "文本");
        g.addColumn("v", "金额").money();
        g.addColumn("v", "数量").number();
        g.addColumn("v", "单价").decimals(2);
        g.addColumn("absent", "无此字段");
        g.addColumn("k", "名称");
        g.SortByColumnTitle(5);
        QList<int> columns;
        for (int c = 0; c < g.Columns().size(); ++c)
            columns << c;
        GridRowTexts texts(&g, columns);
        QCOMPARE(g.RowCount(), values.size() + 4);
        for (int r = 0; r < g.RowCount(); ++r) {
            texts.setRow(r);
            for (int c : columns) {
                const QString where = g.DisplayText(r, 5) + QStringLiteral(", column ") + g.Columns()[c].Title;
                QVERIFY2(texts.text(c) == g.DisplayText(r, c), qPrintable(where));
                // A text claimed to be shown as stored is its bytes' text.
                std::string_view bytes;
                if (texts.storedText(c, bytes))
                    QVERIFY2(QString::fromUtf8(bytes.data(), qsizetype(bytes.size())) == g.DisplayText(r, c), qPrintable(where));
            }
        }
    }

    void rowNumbersFitAndFollowTheShownOrder()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 30) "
                 "select i, 31 - i as j from n");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("j", "倒序").number();
        g.resize(300, 400);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QHeaderView* h = g.verticalHeader();
        // The column holds "30" between the header's margins on both sides.
        const int margins = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        QVERIFY(h->width() >= h->fontMetrics().horizontalAdvance("30") + margins);
        QVERIFY(h->width() < h->fontMetrics().horizontalAdvance("30000") + margins);
        g.SortByColumnTitle(0);
        QCOMPARE(g.DisplayText(0, 0), QStringLiteral("1"));
        QCOMPARE(g.model()->headerData(0, Qt::Vertical).toInt(), 1);
        QCOMPARE(g.model()->headerData(29, Qt::Vertical).toInt(), 30);

        const int narrow = h->width();
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 12000) select i as j from n");
        q.Open();
        QVERIFY(h->width() > narrow);
        QVERIFY(h->width() >= h->fontMetrics().horizontalAdvance("12000") + margins);
    }

    // Text columns widen to their values: within the grid while the list fits
    // it (the longest held, the shorter whole); where it does not, they give
    // up their declared width down to their titles before an amount leaves
    // the grid; only a list wider than the grid even then scrolls sideways,
    // its text whole up to half the grid. The money column shows its figure
    // whole, and a text cut off shows its whole text as its tooltip.
    void columnsWidenToTheirValues_data()
    {
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<int>("declaredName");
        QTest::addColumn<int>("fit");
        QTest::newRow("a list that fits the grid") << 520 << 80 << int(Fits);
        QTest::newRow("a list that fits at its titles") << 300 << 200 << int(GivesUp);
        QTest::newRow("a list wider than the grid") << 200 << 200 << int(Scrolls);
    }
    void columnsWidenToTheirValues()
    {
        QFETCH(int, gridWidth);
        QFETCH(int, declaredName);
        QFETCH(int, fit);
        TestWorld w;
        const QString name = QStringLiteral("华为 Mate 60 Pro 12GB+256GB 雅川青 全网通 5G 官方标配 赠品套装");
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select ? as pp, 'ALN-AL00 12+256GB' as xh, '系统管理员' as czy, 7128.85 as sj", {name});
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("pp", "商品名称", declaredName);
        g.addColumn("xh", "型号规格", 60);
        g.addColumn("czy", "操作员", 50);
        g.addColumn("sj", "售价", 60).money();
        g.setToolTip(QStringLiteral("单击列表头可以排序"));
        g.resize(gridWidth, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const int margin = 2 * (g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1);
        auto whole = [&](int c) { return g.columnWidth(c) - margin >= QFontMetricsF(g.font()).horizontalAdvance(g.DisplayText(0, c)); };
        QVERIFY(g.columnWidth(3) >= 60);                 // money keeps its width, or more for its figure
        QVERIFY(whole(3));
        const int room = g.viewport()->width();
        const int right = g.columnViewportPosition(3) + g.columnWidth(3);
        switch (fit) {
        case Fits:
            QVERIFY(whole(1));
            QVERIFY(whole(2));
            QVERIFY(!whole(0));
            QVERIFY(g.columnWidth(0) > declaredName);    // the rest of the room
            QVERIFY(right <= room);
            break;
        case GivesUp:
            QVERIFY2(right <= room, qPrintable(QString("售价 ends at %1 of %2 px").arg(right).arg(room)));
            QCOMPARE(g.horizontalScrollBar()->maximum(), 0);
            QVERIFY(g.columnWidth(0) < declaredName);
            QVERIFY(g.columnWidth(0) >= g.horizontalHeader()->sectionSizeHint(0));   // its title whole
            break;
        case Scrolls:
            QVERIFY(whole(1));
            QVERIFY(whole(2));
            QVERIFY(g.columnWidth(0) >= declaredName);
            QVERIFY(g.columnWidth(0) <= std::max(declaredName, room / 2));
            break;
        }
        // The name, cut off, shows whole as its tooltip; a cell shown whole
        // leaves the grid's own hint.
        QVERIFY(!whole(0));
        QCOMPARE(CellTooltip(&g, 0, 0), name);
        g.scrollTo(g.model()->index(0, 3));
        QCOMPARE(CellTooltip(&g, 0, 3), QStringLiteral("单击列表头可以排序"));
    }

    // A document's lines in a window of fixed size: the amounts stay in sight
    // whole however long the model; the model takes what they and the other
    // columns' values leave, up to all it needs, and is cut where that is less.
    void amountsStayInSightBesideALongModel()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select '华为Mate60 Pro' as spmc, 'ALN-AL00 12+512G 雅川青 典藏版 全网通5G' as xhgg, '雅川青' as ys, "
                 "'台' as dw, '深圳' as cd, 15000.0 as dj, 1 as sl, 15000.0 as zje");
        q.Open();
        QWidget window;
        auto* g = new TDBGrid(&window);
        g->setDataSet(&q);
        g->addColumn("spmc", "商品名称", 130);
        g->addColumn("xhgg", "型号规格", 110);
        g->addColumn("ys", "颜色", 60);
        g->addColumn("dw", "单位", 50);
        g->addColumn("cd", "产地", 70);
        g->addColumn("dj", "单价", 90).money();
        g->addColumn("sl", "数量", 60).number().footerSum();
        g->addColumn("zje", "总金额", 100).money().footerSum();
        g->setGeometry(0, 0, 720, 260);
        window.setFixedSize(720, 260);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.width(), 720);
        const int room = g->viewport()->width();
        for (int c : {5, 6, 7})
            QVERIFY2(g->columnViewportPosition(c) >= 0 && g->columnViewportPosition(c) + g->columnWidth(c) <= room,
                     qPrintable(QString("%1 ends at %2 of %3").arg(g->Columns()[c].Title)
                                    .arg(g->columnViewportPosition(c) + g->columnWidth(c)).arg(room)));
        // The model, cut here, has every pixel the others leave.
        const int margin = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
        QVERIFY(g->columnWidth(1) - margin < QFontMetricsF(g->font()).horizontalAdvance(g->DisplayText(0, 1)));
        QVERIFY(g->columnWidth(1) > 110);
        QCOMPARE(g->horizontalHeader()->length(), room);
    }

    // A figure at the right edge of a list wider than its grid is never shown
    // cut, which reads as another number ("￥25" of ￥254.00), nor left out,
    // which reads as no amount at all: in the part of its cell in sight it
    // shows whole, at the edge, or as "###", its whole figure as the cell's
    // tooltip; so does the total under it.
    void figureAtTheEdgeShowsWholeOrMarked_data()
    {
        QTest::addColumn<int>("spare");   // the cell's part in sight less the figure's width
        QTest::newRow("room for the figure") << 12;
        QTest::newRow("room for part of it") << -12;
    }
    void figureAtTheEdgeShowsWholeOrMarked()
    {
        QFETCH(int, spare);
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select '华为Mate60 Pro' as pp, 25400.0 as zje union all select '荣耀Magic V2', 25400.0");
        q.Open();
        TDBGrid g;
        const QFontMetrics fm(g.font());
        const int margin = g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
        const int figure = fm.horizontalAdvance(QStringLiteral("￥25400.00"));
        const int total = fm.horizontalAdvance(QStringLiteral("￥50800.00"));
        // The ink of a figure shown whole, drawn as the grid draws it (a thin
        // stroke at the edge of a CJK face's ￥ may stay lighter than the
        // threshold, which the face's own bounds do not tell).
        auto inkOf = [&g](const QString& text) {
            QImage img(400, 60, QImage::Format_RGB32);
            img.fill(Qt::white);
            QPainter p(&img);
            p.setFont(g.font());
            p.setPen(Qt::black);
            p.drawText(img.rect(), Qt::AlignCenter, text);
            p.end();
            int first = -1, last = -1;
            for (int x = 0; x < img.width(); ++x)
                for (int y = 0; y < img.height(); ++y)
                    if (qGray(img.pixel(x, y)) < 128) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
            return last - first + 1;
        };
        const int figureInk = inkOf(QStringLiteral("￥25400.00"));
        const int totalInk = inkOf(QStringLiteral("￥50800.00"));
        const int markInk = inkOf(QStringLiteral("###"));
        g.setDataSet(&q);
        g.addColumn("pp", "商品名称", 100);
        // A little wider than its figures, which stand at its right.
        g.addColumn("zje", "总金额", std::max(figure, total) + 2 * margin + 20).money().footerSum();
        g.resize(360, 200);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.DisplayText(1, 1), QStringLiteral("￥25400.00"));
        QCOMPARE(g.FooterText(1), QStringLiteral("￥50800.00"));
        // The amount's column begins where the part of it in sight holds the
        // figure with that much to spare (its margins kept).
        const int room = g.viewport()->width();
        g.setColumnWidth(0, room - (figure + 2 * margin + spare));
        QCoreApplication::processEvents();
        QCOMPARE(g.horizontalScrollBar()->value(), 0);
        QVERIFY(g.columnViewportPosition(1) + g.columnWidth(1) > room);

        // The ink in the amount's cell of the second row (not the current one)
        // and in the footer under it: where it begins and ends.
        const QImage shot = g.grab().toImage();
        const QRect vp = g.viewport()->geometry();
        auto ink = [&](int top, int bottom, int width) {
            int first = -1, last = -1;
            for (int x = vp.left() + g.columnViewportPosition(1) + 1; x < vp.right() - 1; ++x)
                for (int y = top; y <= bottom; ++y)
                    if (qGray(shot.pixel(x, y)) < 128) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
            QVERIFY2(first >= 0, "nothing shown");
            const int shown = last - first + 1;
            if (spare >= 0)
                QVERIFY2(shown >= width - 2, qPrintable(QString("%1 of %2 px shown").arg(shown).arg(width)));
            else
                QVERIFY2(std::abs(shown - markInk) <= 2,
                         qPrintable(QString("%1 px shown where \"###\" takes %2 px").arg(shown).arg(markInk)));
        };
        const int rowTop = vp.top() + g.rowViewportPosition(1);
        ink(rowTop + 2, rowTop + g.rowHeight(1) - 3, figureInk);
        const int footerTop = vp.bottom() + 3;
        ink(footerTop, vp.bottom() + g.fontMetrics().height() + 6, totalInk);

        // A mark tells its figure as its tooltip; a figure shown whole leaves
        // the grid's own hint.
        g.setToolTip(QStringLiteral("单击列表头可以排序"));
        QCOMPARE(CellTooltip(&g, 1, 1), spare >= 0 ? g.toolTip() : QStringLiteral("￥25400.00"));
        QWidget* footer = g.childAt(vp.right() - 4, footerTop + 2);
        QVERIFY(footer && footer != g.viewport());
        const QPoint at(footer->width() - 4, footer->height() / 2);
        QToolTip::hideText();
        QHelpEvent e(QEvent::ToolTip, at, footer->mapToGlobal(at));
        QApplication::sendEvent(footer, &e);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(),
                 spare >= 0 ? g.toolTip() : QStringLiteral("￥50800.00"));
        QToolTip::hideText();
    }

    void sortSurvivesChangesOfTheRows()
    {
        TestWorld w;
        for (auto [n, pay] : {std::pair{"张三", 30.0}, {"阿明", 10.0}, {"李四", 20.0}})
            TestWorld::exec("insert into ygxx (gh, xm, jbgz) values (?, ?, ?)", {QString(n), QString(n), pay});
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select * from ygxx order by rowid");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("xm", "姓名");
        g.addColumn("jbgz", "基本工资").money().footerSum();
        auto names = [&] {
            QStringList l;
            for (int r = 0; r < g.RowCount(); ++r)
                l << g.DisplayText(r, 0);
            return l;
        };
        g.SortByColumnTitle(0);
        QCOMPARE(names(), (QStringList{"阿明", "李四", "张三"}));
        QCOMPARE(g.FooterText(1), QStringLiteral("￥60.00"));
        // Deleting the shown second row removes 李四, whatever the dataset's order.
        q.setRecNo(g.SourceRow(1));
        q.RemoveRow(q.RecNo());
        QCOMPARE(names(), (QStringList{"阿明", "张三"}));
        QCOMPARE(g.FooterText(1), QStringLiteral("￥40.00"));
        QCOMPARE(g.ViewRow(g.SourceRow(1)), 1);
        // An entry dialog's change moves the row to its sorted place; the sum follows.
        const int amin = g.SourceRow(0);
        q.SetValue(amin, "xm", "赵六");
        q.SetValue(amin, "jbgz", 5.5);
        QCOMPARE(names(), (QStringList{"张三", "赵六"}));
        QCOMPARE(g.FooterText(1), QStringLiteral("￥35.50"));
        // Read again: still in the chosen order.
        q.Open();
        QCOMPARE(names(), (QStringList{"阿明", "李四", "张三"}));
        QCOMPARE(g.FooterText(1), QStringLiteral("￥60.00"));
        g.SortByColumnTitle(1);
        g.SortByColumnTitle(1);
        QCOMPARE(names(), (QStringList{"张三", "李四", "阿明"}));
    }

    // A list read on in steps: the footers take in each step's rows, a title
    // click while it is read sorts the rows read so far, and the rows read on
    // go into their places; rows equal in the clicked column keep their order
    // both ways.
    void footersAndSortFollowTheRowsReadOn()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        // 3,000 rows: five names in turn, amounts of a quarter each, every
        // seventh row without a number.
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
                 "select i, case i % 5 when 0 then '张三' when 1 then '阿明' when 2 then '李四' when 3 then '甲10' "
                 "else '甲9' end as xm, i * 0.25 as je, case when i % 7 = 0 then '' else i % 11 end as fz from n");
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("xm", "姓名").footerCount();
        g.addColumn("je", "金额").money().footerSum();
        g.addColumn("fz", "分组").number();
        auto sum = [](int rows) { return MoneyDisplayText(rows * (rows + 1) / 2 * 0.25); };
        const QStringList names{"阿明", "甲9", "甲10", "李四", "张三"};   // numbers within the text as numbers
        // Each name's rows together, in name order, each in the order of the rows.
        auto sortedByName = [&](int rows) {
            const int each = rows / 5;
            for (int k = 0; k < 5; ++k)
                for (int r = each * k; r < each * (k + 1); ++r) {
                    if (g.DisplayText(r, 0) != names[k])
                        return false;
                    if (r > each * k && g.RawValue(r - 1, 1).toDouble() >= g.RawValue(r, 1).toDouble())
                        return false;
                }
            return true;
        };

        q.OpenFirst(300);
        QCOMPARE(g.FooterText(0), QStringLiteral("300"));
        QCOMPARE(g.FooterText(1), sum(300));
        QCOMPARE(q.FetchMore(700), 700);
        QCOMPARE(g.FooterText(1), sum(1000));
        g.SortByColumnTitle(0);
        QVERIFY(sortedByName(1000));
        for (int step = 0; step < 3; ++step)
            q.FetchMore(500);
        QCOMPARE(g.FooterText(1), sum(2500));
        QVERIFY(sortedByName(2500));
        q.FetchAll();
        QCOMPARE(g.FooterText(0), QStringLiteral("3000"));
        QCOMPARE(g.FooterText(1), sum(3000));
        QVERIFY(sortedByName(3000));
        g.SortByColumnTitle(0);
        QCOMPARE(g.DisplayText(0, 0), QStringLiteral("张三"));
        QCOMPARE(g.RawValue(0, 1).toDouble(), 5 * 0.25);
        QCOMPARE(g.RawValue(1, 1).toDouble(), 10 * 0.25);
        QCOMPARE(g.DisplayText(2999, 0), QStringLiteral("阿明"));

        // Numbers: empty values before every number ascending, after them
        // descending; equal numbers in the order of the rows.
        g.SortByColumnTitle(2);
        QCOMPARE(g.DisplayText(0, 2), QString());
        QCOMPARE(g.RawValue(0, 1).toDouble(), 7 * 0.25);
        QCOMPARE(g.DisplayText(427, 2), QString());
        QCOMPARE(g.DisplayText(428, 2), QStringLiteral("0"));
        QCOMPARE(g.RawValue(428, 1).toDouble(), 11 * 0.25);
        g.SortByColumnTitle(2);
        QCOMPARE(g.DisplayText(0, 2), QStringLiteral("10"));
        QCOMPARE(g.RawValue(0, 1).toDouble(), 10 * 0.25);
        QCOMPARE(g.DisplayText(2999, 2), QString());
        QCOMPARE(g.RawValue(2999, 1).toDouble(), 2996 * 0.25);

        // A row removed comes off the sum.
        q.RemoveRow(2999);
        QCOMPARE(g.FooterText(1), MoneyDisplayText(3000 * 3001 / 2 * 0.25 - 750));

        // Read again in steps, the numbers sorted descending as chosen: the
        // rows of each step go into their places.
        q.OpenFirst(300);
        QCOMPARE(g.DisplayText(0, 2), QStringLiteral("10"));
        q.FetchMore(1200);
        for (int r = 1; r < 1500; ++r)
            QVERIFY(g.RawValue(r - 1, 2).toString().isEmpty() ? g.RawValue(r, 2).toString().isEmpty()
                                                             : g.RawValue(r, 2).toString().isEmpty()
                        || g.RawValue(r - 1, 2).toDouble() >= g.RawValue(r, 2).toDouble());
        q.FetchAll();
        QCOMPARE(g.DisplayText(0, 2), QStringLiteral("10"));
        QCOMPARE(g.RawValue(0, 1).toDouble(), 10 * 0.25);
        QCOMPARE(g.RawValue(2999, 1).toDouble(), 2996 * 0.25);
    }

    // Serials sorted while a long list is read end in the order a click on the
    // whole list gives: ascending and descending, equal serials in the order
    // of the rows, keys that agree in their first sixteen bytes, and more rows
    // than one block of keys holds (and than one large piece of memory holds
    // blocks); rows read in any order, in the order clicked or against it
    // (equal serials among them).
    void serialsSortedWhileReadMatchASortOfTheWholeList_data()
    {
        QTest::addColumn<bool>("descending");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("read");
        QTest::newRow("ascending") << false << 12000 << int(Scattered);
        QTest::newRow("descending") << true << 12000 << int(Scattered);
        QTest::newRow("ascending, keys in several large pieces") << false << 100000 << int(Scattered);
        QTest::newRow("ascending, read in that order") << false << 12000 << int(InOrder);
        QTest::newRow("descending, read in that order") << true << 12000 << int(Reversed);
        QTest::newRow("ascending, read the other way") << false << 12000 << int(Reversed);
        QTest::newRow("ascending, read the other way, equal serials") << false << 12000 << int(ReversedWithEquals);
        QTest::newRow("descending, read that way, equal serials") << true << 12000 << int(ReversedWithEquals);
    }
    void serialsSortedWhileReadMatchASortOfTheWholeList()
    {
        QFETCH(bool, descending);
        QFETCH(int, rows);
        QFETCH(int, read);
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < ?) "
                 "select i, 'X8600000000' || substr('00000' || (case ? when 1 then i when 2 then 100000 - i "
                 "when 3 then (100000 - i) / 3 else (i * 7919) % 10007 end), -5) as ch from n",
                 {rows, read});
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("i", "序号").number();
        g.addColumn("ch", "串号");
        QList<QPair<QString, int>> expected;
        for (int i = 1; i <= rows; ++i)
            expected << qMakePair(QStringLiteral("X8600000000%1").arg(serialOf(read, i), 5, 10, QLatin1Char('0')), i);
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            return descending ? a.first > b.first : a.first < b.first;
        });
        auto inOrder = [&] {
            for (int r = 0; r < rows; ++r)
                if (g.RawValue(r, 0).toInt() != expected[r].second)
                    return false;
            return true;
        };

        q.OpenFirst(300);
        g.SortByColumnTitle(1);
        if (descending)
            g.SortByColumnTitle(1);
        while (q.CanFetchMore())
            q.FetchMore(1700);
        QCOMPARE(g.RowCount(), rows);
        QVERIFY(inOrder());
        // The same keys sorted at once, the other way and back.
        g.SortByColumnTitle(1);
        g.SortByColumnTitle(1);
        QVERIFY(inOrder());
    }

    // Rows read on below a full screen leave the rows in sight as painted; rows
    // that come into sight (a short list, a sorted one) are painted.
    void rowsReadOutOfSightAreNotPaintedAgain()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
                 "select i, 'n' || (i * 7919 % 2000) as xm from n");
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("i", "序").number();
        g.addColumn("xm", "名称");
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        struct Paints : QObject {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    ++count;
                return false;
            }
        } paints;
        g.viewport()->installEventFilter(&paints);
        auto settle = [&] {
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            QTest::qWait(20);
            QCoreApplication::processEvents();
        };

        q.OpenFirst(3);   // fewer rows than the grid holds: the new ones show
        settle();
        paints.count = 0;
        q.FetchMore(300);
        settle();
        QVERIFY(paints.count > 0);
        paints.count = 0;
        q.FetchMore(300);
        settle();
        QCOMPARE(paints.count, 0);
        QCOMPARE(g.RowCount(), 603);
        QVERIFY(g.verticalScrollBar()->maximum() > 500);

        g.SortByColumnTitle(1);   // sorted: rows read on may come into sight
        settle();
        const QString top = g.DisplayText(0, 1);
        paints.count = 0;
        q.FetchAll();
        settle();
        QVERIFY(paints.count > 0);
        QVERIFY(g.DisplayText(0, 1) <= top);
    }

    // Names first met in the rows read after a title click go into their
    // places among the names met before, as a sort of the whole list puts them.
    void namesMetWhileReadingGoIntoTheirPlaces()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        // The first rows hold two names; each later step brings names that
        // sort before, between and after them.
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 600) "
                 "select i, case when i <= 100 then (case i % 2 when 0 then '李四' else '张三' end) "
                 "when i <= 300 then (case i % 3 when 0 then '阿明' when 1 then '王五' else '李四' end) "
                 "else (case i % 4 when 0 then '赵六' when 1 then '白七' when 2 then '甲10' else '甲9' end) end as xm "
                 "from n");
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("xm", "姓名");
        g.addColumn("i", "序").number();
        auto shown = [&] {
            QStringList out;
            for (int r = 0; r < g.RowCount(); ++r)
                out << g.DisplayText(r, 0) + u'/' + g.DisplayText(r, 1);
            return out;
        };
        // Each row shown is found again where it is shown.
        auto placesKept = [&] {
            for (int v = 0; v < g.RowCount(); ++v)
                if (g.ViewRow(g.SourceRow(v)) != v)
                    return false;
            return true;
        };
        // By the names, and by the numbers, in whose order the rows are read:
        // each step's rows then all go behind the others, or before them.
        for (const int column : {0, 1}) {
            for (const bool descending : {false, true}) {
                q.OpenFirst(100);
                g.SortByColumnTitle(column);
                if (descending != (g.SortOrder() == Qt::DescendingOrder))
                    g.SortByColumnTitle(column);
                q.FetchMore(200);
                QVERIFY(placesKept());
                q.FetchMore(150);
                QVERIFY(placesKept());
                q.FetchAll();
                QVERIFY(placesKept());
                const QStringList merged = shown();
                // the same rows sorted at once
                g.SortByColumnTitle(column);
                g.SortByColumnTitle(column);
                QCOMPARE(merged, shown());
                QCOMPARE(merged.size(), 600);
                if (column == 0)
                    QCOMPARE(merged.first().section(u'/', 0, 0), descending ? QStringLiteral("赵六") : QStringLiteral("阿明"));
                else
                    QCOMPARE(merged.first().section(u'/', 1, 1), descending ? QStringLiteral("600") : QStringLiteral("1"));
            }
        }
    }

    // Serials and document numbers are sorted by keys worked out from their
    // letters and digits; their order must be the collator's, pair by pair.
    void plainKeysOrderAsTheCollator()
    {
        QCollator collator{QLocale(QLocale::Chinese, QLocale::China)};
        collator.setNumericMode(true);
        QStringList texts{"", "0", "00", "000", "1", "01", "001", "9", "10", "010", "a", "A", "b", "B", "z", "Z",
                          "a0", "a00", "a1", "A1", "a01", "a1b", "a1B", "A1b", "a10", "a9", "aa", "aA", "Aa", "AA",
                          "ab", "abc", "x9y", "x10y", "XS202101200001", "xs202101200001", "XS202101200001A",
                          "XS2021012000010", "TH202601080001", "KJB202601080001", "86012345678901234567890123",
                          "860123456789012345678901230", "9999999999999999999999", "10000000000000000000000"};
        // and random ones: runs of digits with leading zeros, letters of both cases
        quint32 seed = 20260120;
        auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
        const QString alphabet = QStringLiteral("0000123456789abcxyzABCXYZ");
        for (int i = 0; i < 3000; ++i) {
            QString t;
            const int n = int(next() % 12);
            for (int k = 0; k < n; ++k)
                t += alphabet[int(next() % alphabet.size())];
            texts << t;
        }
        std::vector<std::string> keys(size_t(texts.size()));
        for (int i = 0; i < texts.size(); ++i)
            QVERIFY(ColumnSortKeys::PlainKey(texts[i].toStdString(), keys[size_t(i)]));
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i; j < std::min<int>(texts.size(), i + (i < 60 ? int(texts.size()) : 40)); ++j) {
                const int expected = sign(collator.compare(texts[i], texts[j]));
                const int got = sign(keys[size_t(i)].compare(keys[size_t(j)]));
                if (expected != got)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": the collator says %3, the key %4")
                                         .arg(texts[i], texts[j]).arg(expected).arg(got)));
            }
        // anything else goes to the collator
        std::string key;
        for (const char* other : {"2025-06-01", "a b", "华为", "Mate60 Pro", "x_1"})
            QVERIFY(!ColumnSortKeys::PlainKey(QByteArray(other).toStdString(), key));
    }

    // A list read again with a new statement resets its grid once, keeping the
    // rows shown until the new ones take their place; a statement that fails
    // leaves the list closed and empty.
    void aReadingResetsTheGridOnce()
    {
        TestWorld w;
        TestWorld::exec("insert into ygxx (gh, xm) values ('1', '张三'), ('2', '李四'), ('3', '王五')");
        TADOQuery q(&DM->ADOC1, "q");
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("xm", "姓名").footerCount();
        int resets = 0;
        connect(g.model(), &QAbstractItemModel::modelReset, &g, [&] { ++resets; });
        q.setSQL("select * from ygxx order by gh");
        q.Open();
        QCOMPARE(resets, 1);
        QCOMPARE(g.RowCount(), 3);
        q.setSQL("select * from ygxx where gh > ? order by gh", {"1"});
        QCOMPARE(g.RowCount(), 3);   // until the reading
        q.Open();
        QCOMPARE(resets, 2);
        QCOMPARE(g.RowCount(), 2);
        QCOMPARE(g.DisplayText(0, 0), QStringLiteral("李四"));
        QCOMPARE(g.FooterText(0), QStringLiteral("2"));

        q.setSQL("select * from no_such_table");
        QVERIFY_THROWS_EXCEPTION(DbError, q.Open());
        QVERIFY(!q.Active());
        QCOMPARE(q.RecordCount(), 0);
        QCOMPARE(g.RowCount(), 0);
        QCOMPARE(g.FooterText(0), QStringLiteral("0"));
    }

    // A list read again (刷新, 查询) keeps the row the clerk chose, found by
    // its key among the new rows, also where it comes only with rows read on
    // after the first screen, the list sorted by a title or closed before it
    // is read again; it is current, in sight and highlighted. Where it is gone,
    // or its values changed in a list without a key, the first row read is
    // current, in sight; a row the clerk chooses while the list is read stays,
    // the first row read too (which is current while the chosen one is looked
    // for), however the clerk chooses it.
    void aListReadAgainKeepsTheChosenRow_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<int>("chosen");        // the number of the chosen row
        QTest::addColumn<bool>("keyed");        // the grid knows the rows' key
        QTest::addColumn<QString>("again");     // the second reading: same, gone, changed
        QTest::addColumn<bool>("closedFirst");
        // What the clerk does while the list is read: a click on the second
        // row in sight, or the first row chosen by a click, by Ctrl+Home or by Up.
        QTest::addColumn<QString>("whileRead");
        QTest::addColumn<bool>("kept");
        QTest::newRow("in the first screen") << false << 120 << true << "same" << false << "" << true;
        QTest::newRow("read on later") << false << 1700 << true << "same" << false << "" << true;
        QTest::newRow("sorted, read on later") << true << 1700 << true << "same" << false << "" << true;
        QTest::newRow("closed, then read again") << false << 1700 << true << "same" << true << "" << true;
        QTest::newRow("told by all its values") << true << 1700 << false << "same" << false << "" << true;
        QTest::newRow("its amount changed, keyed") << false << 1700 << true << "changed" << false << "" << true;
        QTest::newRow("its amount changed, no key") << false << 1700 << false << "changed" << false << "" << false;
        QTest::newRow("gone") << false << 1700 << true << "gone" << false << "" << false;
        QTest::newRow("gone, sorted") << true << 1700 << true << "gone" << false << "" << false;
        QTest::newRow("another chosen while read") << true << 1700 << true << "same" << false << "click" << false;
        for (const char* how : {"click first", "ctrl+home", "up"})
            QTest::newRow(qPrintable(QStringLiteral("the first chosen while read, %1").arg(how)))
                << false << 1700 << true << "same" << false << how << false;
    }
    void aListReadAgainKeepsTheChosenRow()
    {
        QFETCH(bool, sorted);
        QFETCH(int, chosen);
        QFETCH(bool, keyed);
        QFETCH(QString, again);
        QFETCH(bool, closedFirst);
        QFETCH(QString, whileRead);
        QFETCH(bool, kept);
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        const QString rows = QStringLiteral(
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < 2000) "
            "select 'XS' || substr('0000' || i, -4) as djh, 'n' || (i * 7919 % 2003) as xm, i * %1 as je from n "
            "where i <> ?");
        TDBGrid g;
        g.setDataSet(&q);
        if (keyed)
            g.setRowKey({QStringLiteral("djh")});
        g.addColumn("djh", "单据号", 90);
        g.addColumn("xm", "名称", 60);
        g.addColumn("je", "金额").money();
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QString number = QStringLiteral("XS%1").arg(chosen, 4, 10, QLatin1Char('0'));
        auto currentNumber = [&] { return q.FieldByName(QStringLiteral("djh")).toString(); };
        auto shownChosen = [&] {
            const int v = g.CurrentViewRow();
            const int y = g.rowViewportPosition(v);
            return v >= 0 && v == g.ViewRow(q.RecNo()) && g.selectionModel()->isRowSelected(v) && y >= 0
                && y + g.rowHeight(v) <= g.viewport()->height();
        };

        q.setSQL(rows.arg(QStringLiteral("0.5")), {0});
        q.OpenFirst(300);
        q.FetchAll();
        if (sorted)
            g.SortByColumnTitle(1);
        g.scrollTo(g.model()->index(g.ViewRow(chosen - 1), 0));
        QTest::qWait(20);
        const QRect cell = g.visualRect(g.model()->index(g.ViewRow(chosen - 1), 0));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(currentNumber(), number);

        if (closedFirst)
            q.Close();
        q.setSQL(rows.arg(again == u"changed" ? QStringLiteral("0.75") : QStringLiteral("0.5")),
                 {again == u"gone" ? chosen : 0});
        q.OpenFirst(300);
        QCoreApplication::processEvents();
        QVERIFY(shownChosen());
        if (whileRead == u"click") {
            const QRect second = g.visualRect(g.model()->index(std::max(0, g.rowAt(0)) + 1, 0));
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, second.center());
        } else if (whileRead == u"click first") {
            QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(0, 0)).center());
        } else if (whileRead == u"ctrl+home") {
            QTest::keyClick(&g, Qt::Key_Home, Qt::ControlModifier);
        } else if (whileRead == u"up") {
            QTest::keyClick(&g, Qt::Key_Up);
        }
        if (!whileRead.isEmpty() && whileRead != u"click")
            QCOMPARE(q.RecNo(), 0);   // the row current already, chosen
        const QString chosenWhileRead = currentNumber();
        while (q.CanFetchMore()) {
            q.FetchMore(500);
            QCoreApplication::processEvents();
        }
        QTest::qWait(20);
        if (kept)
            QCOMPARE(currentNumber(), number);
        else if (!whileRead.isEmpty())
            QCOMPARE(currentNumber(), chosenWhileRead);
        else
            QCOMPARE(q.RecNo(), 0);
        QVERIFY(shownChosen());
    }

    // Rows read on behind a sorted list move its current row; one in sight
    // stays in sight and highlighted once the batches of a turn of the event
    // loop are laid out, however many came in it.
    void aSortedListReadOnKeepsItsCurrentRowInSight()
    {
        TestWorld w;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 4000) "
                 "select i, 'n' || (i * 7919 % 4003) as xm from n");
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("i", "序").number();
        g.addColumn("xm", "名称");
        g.resize(400, 300);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        q.OpenFirst(300);
        g.SortByColumnTitle(1);
        q.setRecNo(g.SourceRow(g.rowAt(g.viewport()->height() / 2)));
        const int record = q.RecNo();
        for (const int batches : {1, 1, 3, 2}) {
            const int before = g.ViewRow(record);
            for (int b = 0; b < batches; ++b)
                q.FetchMore(250);
            QCoreApplication::processEvents();
            const int v = g.ViewRow(record);
            QVERIFY(v != before);   // the rows read on came before it
            QCOMPARE(g.CurrentViewRow(), v);
            QVERIFY(g.selectionModel()->isRowSelected(v));
            QVERIFY(g.rowViewportPosition(v) >= 0);
            QVERIFY(g.rowViewportPosition(v) + g.rowHeight(v) <= g.viewport()->height());
        }
    }

    void searchConditionMatchesTypedTextLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("found");
        QTest::newRow("percent") << "%" << false << QStringList{"100%仓"};
        QTest::newRow("underscore") << "_" << false << QStringList{"A_B仓"};
        QTest::newRow("quote") << "'s" << false << QStringList{"张's仓"};
        QTest::newRow("backslash") << "\\" << false << QStringList{"C\\D仓"};
        QTest::newRow("empty fuzzy matches all") << "" << false << QStringList{"100%仓", "A_B仓", "AxB仓", "C\\D仓", "张's仓"};
        QTest::newRow("exact") << "A_B仓" << true << QStringList{"A_B仓"};
        QTest::newRow("exact needs all") << "A_B" << true << QStringList{};
        QTest::newRow("exact ignores letter case") << "axb仓" << true << QStringList{"AxB仓"};
    }
    void searchConditionMatchesTypedTextLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(bool, exact);
        QFETCH(QStringList, found);
        TestWorld w;
        for (const char* n : {"100%仓", "A_B仓", "AxB仓", "C\\D仓", "张's仓"})
            TestWorld::exec("insert into ckxx (ckmc) values (?)", {QString::fromUtf8(n)});
        SearchFilter f;
        f.match("ckmc", typed, exact);
        QSqlQuery q = Sql::exec(f.appendTo("select ckmc from ckxx") + " order by ckmc", f.params());
        QStringList got;
        while (q.next())
            got << q.value(0).toString();
        QCOMPARE(got, found);
    }

    void criterionSearchDialogFuzzyExactAndDateRange()
    {
        TestWorld w;
        TestWorld::exec("insert into ygxx (gh, xm, rzrq) values ('1', '张三', '2026-01-12')");
        TestWorld::exec("insert into ygxx (gh, xm, rzrq) values ('2', '张三丰', '2026-01-13')");
        TestWorld::exec("insert into ygxx (gh, xm, rzrq) values ('3', '李四', '2026-01-20')");
        TADOQuery q(&DM->ADOC1, "q");
        auto run = [&](auto setup) {
            TSearchDialog d(nullptr, &q, "select * from ygxx", TSearchDialog::Criterion);
            d.OrderBy = " order by gh";
            d.addCriterion("姓名", "xm", TSearchDialog::TextCriterion);
            d.addCriterion("入职日期", "rzrq", TSearchDialog::DateCriterion);
            d.FormShow();
            setup(d);
            d.BtnSearchClick();
            QStringList got;
            for (int r = 0; r < q.RecordCount(); ++r)
                got << q.Value(r, "gh").toString();
            return got;
        };
        QCOMPARE(run([](TSearchDialog& d) { d.SearchStrEdt->setText("张三"); }), QStringList{});
        QCOMPARE(w.messages.texts(), QStringList{"请选择查询依据！"});
        QCOMPARE(run([](TSearchDialog& d) { d.TiaoJianCmb->setCurrentIndex(0); d.SearchStrEdt->setText(" 张三 "); }),
                 (QStringList{"1", "2"}));
        QCOMPARE(run([](TSearchDialog& d) {
                     d.TiaoJianCmb->setCurrentIndex(0);
                     d.Opt2->setChecked(true);
                     d.SearchStrEdt->setText("张三");
                 }),
                 QStringList{"1"});
        // the last seven days by default: 2026-01-13 to 2026-01-20, both included
        QCOMPARE(run([](TSearchDialog& d) {
                     d.TiaoJianCmb->setCurrentIndex(1);
                     QCOMPARE(d.DTP1->date(), QDate(2026, 1, 13));
                     QVERIFY(d.DTP1->isVisibleTo(&d) && !d.SearchStrEdt->isVisibleTo(&d));
                 }),
                 (QStringList{"2", "3"}));
    }

    void exportWritesTwoLevelHeaderTextColumnsAndVisibleColumnsOnly()
    {
        TestWorld w;
        WorkbookOpener open;
        TestWorld::exec("insert into ckxx (ckmc, fzr, lxdh) values ('总仓', '王五', '0755001')");
        TestWorld::exec("insert into ckxx (ckmc, fzr, lxdh) values ('分仓', '', '013800138000')");
        TestWorld::exec("insert into ygxx (gh, xm, jbgz) values ('007', '张三', 1999.5)");
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select ckxx.*, 12.5 as je, null as kong from ckxx order by rowid");
        q.Open();
        QWidget owner;
        owner.resize(600, 400);
        TDBGrid g(&owner);
        g.setDataSet(&q);
        g.addColumn("ckmc", "仓库|名称", 140);
        g.addColumn("lxdh", "仓库|电话", 70);
        g.addColumn("fzr", "负责人", 70);
        g.addColumn("pyjm", "拼音简码");
        g.setColumnVisible(3, false);
        g.addColumn("", "无字段");
        g.addColumn("je", "金额").money();
        g.addColumn("kong", "空");
        TDBGridToExcel x(&owner);
        QCOMPARE(x.ExportGrid(&g), 2);
        QCOMPARE(open.files.size(), 1);
        QVERIFY(open.files[0].startsWith(TDBGridToExcel::ExportFolder()));
        QVERIFY(open.files[0].endsWith(".xlsx"));
        QVERIFY(x.Panel()->isHidden());

        const Sheet s = readSheet(open.files[0], 1);
        QCOMPARE(s.cells["A1"], QStringLiteral("仓库"));
        QCOMPARE(s.cells["A2"], QStringLiteral("名称"));
        QCOMPARE(s.cells["B2"], QStringLiteral("电话"));
        QCOMPARE(s.cells["C1"], QStringLiteral("负责人"));
        QCOMPARE(s.cells["D1"], QStringLiteral("金额"));
        QCOMPARE(s.cells["E1"], QStringLiteral("空"));
        QVERIFY(!s.cells.contains("F1"));
        QVERIFY(s.merges.contains("A1:B1"));
        QVERIFY(s.merges.contains("C1:C2"));
        QCOMPARE(s.cells["A3"], QStringLiteral("总仓"));
        QCOMPARE(s.cells["B3"], QStringLiteral("0755001"));
        QVERIFY(s.isString["B3"]);
        QCOMPARE(s.numFmt["B3"], 49); // "@": the digits stay text
        QCOMPARE(s.cells["B4"], QStringLiteral("013800138000"));
        QCOMPARE(s.cells["D3"].toDouble(), 12.5);
        QVERIFY(!s.isString["D3"]);
        QVERIFY(s.cells.contains("E3") && s.cells["E3"].isEmpty()); // null: an empty cell with its border
        QCOMPARE(s.rows, 4);
    }

    // Each exported cell keeps the value as the books hold it under its
    // column's number format, so the spreadsheet shows the grid's figures:
    // money with the yuan sign and two decimals, a column of two decimals
    // with two; a count and a text as they were.
    void exportCarriesTheGridsNumberFormats()
    {
        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select -0.005 as je, 0.12495 as zk, 3 as sl, 'A01' as ch union all "
                 "select 2.675, 12.5, 4, 'A02' union all select 1.0049, null, 5, 'A03'");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("je", "金额").money();
        g.addColumn("zk", "折扣 %").decimals(2);
        g.addColumn("sl", "数量").number();
        g.addColumn("ch", "串号");
        TDBGridToExcel x;
        QCOMPARE(x.ExportGrid(&g), 3);
        const Sheet s = readSheet(open.files.value(0), 1);
        const QString money = QStringLiteral("\"￥\"0.00");
        for (const char* cell : {"A2", "A3", "A4"})
            QCOMPARE(s.formatCode[cell], money);
        QCOMPARE(s.cells["A2"].toDouble(), -0.005);
        QCOMPARE(s.cells["A3"].toDouble(), 2.675);
        QCOMPARE(s.cells["A4"].toDouble(), 1.0049);
        QCOMPARE(s.formatCode["B2"], QStringLiteral("0.00"));
        QCOMPARE(s.cells["B2"].toDouble(), 0.12495);
        QCOMPARE(s.formatCode["B4"], QStringLiteral("0.00"));   // empty, formatted as its column
        QCOMPARE(s.formatCode["C2"], QStringLiteral("General"));
        QCOMPARE(s.cells["C2"], QStringLiteral("3"));
        QCOMPARE(s.formatCode["D2"], QStringLiteral("@"));
        QCOMPARE(s.formatCode["A1"], QStringLiteral("General"));   // the titles as before
        // What the grid showed, which a spreadsheet shows by these formats.
        QCOMPARE(QStringList({g.DisplayText(0, 0), g.DisplayText(1, 0), g.DisplayText(2, 0), g.DisplayText(0, 1)}),
                 QStringList({"-￥0.01", "￥2.68", "￥1.00", "0.12"}));
    }

    void exportContinuesOnNewSheetsWithTheHeaderAgain()
    {
        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("with recursive n(i) as (select 1 union all select i + 1 from n where i < 65537) "
                 "select printf('%06d', i) as ch, i as sl from n");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ch", "串号");
        g.addColumn("sl", "数量").number();
        TDBGridToExcel x;
        int begin = 0, last = 0;
        x.OnWorkBegin = [&](int n) { begin = n; };
        x.OnWork = [&](int n) { last = n; };
        QCOMPARE(x.ExportGrid(&g), 65537);
        QCOMPARE(begin, 65537);
        QCOMPARE(last, 65537);
        const Sheet one = readSheet(open.files[0], 1);
        QCOMPARE(one.rows, 65536);
        QCOMPARE(one.cells["A65536"], QStringLiteral("065535"));
        const Sheet two = readSheet(open.files[0], 2);
        QCOMPARE(two.cells["A1"], QStringLiteral("串号"));
        QCOMPARE(two.cells["B1"], QStringLiteral("数量"));
        QCOMPARE(two.cells["A2"], QStringLiteral("065536"));
        QCOMPARE(two.cells["A3"], QStringLiteral("065537"));
        QCOMPARE(two.rows, 3);
    }

    void exportRefusalsAndSettings()
    {
        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select 1 as a");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        for (int i = 0; i < 255; ++i)
            g.addColumn("a", "A");
        TDBGridToExcel x;
        x.setDataBeginCol(2);
        QCOMPARE(x.ExportGrid(&g), 0);
        QCOMPARE(w.messages.texts(), QStringList{"字段太多或者字段开始行太大"});
        QCOMPARE(w.messages.shown.last().flags, 16);
        QVERIFY(open.files.isEmpty());
        x.setDataBeginCol(1);
        // Nothing here opens a workbook: it is written all the same, and the user
        // is told where.
        open.opens = false;
        QCOMPARE(x.ExportGrid(&g), 1);
        QCOMPARE(open.files.size(), 1);
        QVERIFY(QFile::exists(open.files[0]));
        QVERIFY(open.files[0].startsWith(TDBGridToExcel::ExportFolder()));
        QCOMPARE(w.messages.lastText(), "数据已导出到文件【" + QDir::toNativeSeparators(open.files[0]) +
                                            "】，但没有找到能打开它的电子表格程序（如 LibreOffice Calc）。\n"
                                            "请用电子表格程序打开这个文件，并另存到需要的地方：临时文件夹里的文件可能会被清除。");
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("提示"));
        QCOMPARE(w.messages.shown.last().flags, 64);

        x.setMAX_VAR_ONCE(50);
        QCOMPARE(x.MAX_VAR_ONCE(), 1000);
        x.setMAX_VAR_ONCE(6000);
        QCOMPARE(x.MAX_VAR_ONCE(), 1000);
        x.setDataBeginCol(0);
        QCOMPARE(x.DataBeginCol(), 1);
        x.setTitle("标题");
        QCOMPARE(x.TitleRow(), 1);
        QCOMPARE(x.DataBeginRow(), 3);
        x.setTitle("");
        QCOMPARE(x.TitleRow(), 0);
        QCOMPARE(x.DataBeginRow(), 1);

        q.Close();
        QCOMPARE(x.ExportGrid(&g), 0); // a closed list exports nothing, silently
    }

    // A cell holds 32,767 characters as the spreadsheet counts them (UTF-16
    // code units): a longer text keeps its first ones, never half of a
    // character beyond the basic plane, and the clerk is told which columns
    // were cut, and in how many cells.
    void exportCutsTextLongerThanACellHolds()
    {
        TestWorld w;
        WorkbookOpener open;
        const QString phone = QStringLiteral("📱");
        const QList<QStringList> rows{
            {QString(32767, u'x'), QStringLiteral("屏幕闪烁")},
            {QString(32768, u'修'), QString()},
            {QString(32766, u'a') + phone + "b", phone.repeated(20000)},
            {QStringLiteral("备注"), QString(70000, u'z')},
        };
        QStringList selects;
        QVariantList params;
        for (const QStringList& r : rows) {
            selects << QStringLiteral("select ? as bz, ? as gzxx");
            params << r[0] << (r[1].isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(r[1]));
        }
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL(selects.join(u" union all "), params);
        q.Open();
        QWidget owner;
        owner.resize(600, 400);
        TDBGrid g(&owner);
        g.setDataSet(&q);
        g.addColumn("bz", "备注");
        g.addColumn("gzxx", "故障现象");
        TDBGridToExcel x(&owner);
        // The message stands over the list painted again, the progress gone.
        QList<bool> clearedFirst;
        w.messages.onShow = [&](const MessageRecord&) { clearedFirst << (x.Panel()->isHidden() && g.updatesEnabled()); };
        QCOMPARE(x.ExportGrid(&g), 4);
        QCOMPARE(clearedFirst, QList<bool>{true});
        QCOMPARE(w.messages.texts(),
                 QStringList{"电子表格的一个单元格最多能放32767个字符，以下各列中更长的内容只导出了前32767个字符：\n"
                             "【备注】2个单元格\n【故障现象】2个单元格"});
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("提示"));
        QCOMPARE(w.messages.shown[0].flags, 48);
        QCOMPARE(open.files.size(), 1);
        const Sheet s = readSheet(open.files[0], 1);
        QCOMPARE(s.cells["A2"], QString(32767, u'x'));
        QCOMPARE(s.cells["B2"], QStringLiteral("屏幕闪烁"));
        QCOMPARE(s.cells["A3"], QString(32767, u'修'));
        QCOMPARE(s.cells["A4"], QString(32766, u'a'));
        QCOMPARE(s.cells["B4"], phone.repeated(16383));
        QCOMPARE(s.cells["B5"], QString(32767, u'z'));
    }

    // On a disk short of room the workbook is either written whole or refused,
    // saying the disk is full and naming the workbook, and nothing of it is
    // left behind: the library writes each part through a temporary file and
    // does not hear every failed write of it.
    void exportOnAFullDiskIsToldAndLeavesNothing()
    {
        if (!ChildProcess::ownMountsAvailable())
            QSKIP("this system gives a test process no mount namespace of its own");
        QTemporaryDir disk;
        const ChildOutcome child = ChildProcess::runChildOnSmallDisk(
            "export on a small disk", disk.path(), 512, {{"YL_FOLDER", disk.path()}, {"YL_ROOM", "65536"}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        const QStringList seen = child.output.split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(seen.size(), 17);
        QVERIFY2(seen.count("written") + seen.count("refused") == seen.size(), qPrintable(child.output));
        QVERIFY2(seen.contains("written") && seen.contains("refused"), qPrintable(child.output));
    }

    // A workbook past the system's limit on the size of the program's files
    // (ulimit -f) is told as that limit, as a save or a backup is, however the
    // spreadsheet library's writes failed under it, and nothing of it is left;
    // a limit above the workbook leaves it written.
    void exportPastTheFileSizeLimitIsToldAsTheLimit_data()
    {
        QTest::addColumn<QString>("fileLimit");   // bytes
        QTest::addColumn<QString>("told");        // for each of two exports
        QTest::newRow("below the workbook")
            << QString::number(64 * 1024)
            << QStringLiteral("exported 0, told 文件【%1】超出了系统允许的文件大小，无法写入！\n"
                              "请放宽系统对文件大小的限制后再试。\n详细信息：") + QString::fromLocal8Bit(std::strerror(EFBIG)) +
                   QStringLiteral(" (错误)");
        QTest::newRow("far above the workbook") << QString::number(64 << 20) << QStringLiteral("written");
    }
    void exportPastTheFileSizeLimitIsToldAsTheLimit()
    {
        QFETCH(QString, fileLimit);
        QFETCH(QString, told);
        QTemporaryDir folder;
        const ChildOutcome child =
            ChildProcess::runChild("export past the file-size limit", {{"YL_FOLDER", folder.path()}, {"YL_FILE_LIMIT", fileLimit}});
        QVERIFY2(child.exitCode == 0 && !child.killed, qPrintable(child.errors));
        QCOMPARE(child.output, told + "\n" + told + "\n");
    }

    // The workbooks go into a folder of the user's own in the temporary folder,
    // made private; where another user took its name first, into the temporary
    // folder itself, and nothing is made through that name.
    void exportsGoWhereOnlyTheUserWrites_data()
    {
        QTest::addColumn<QString>("what");   // under the folder's name before the export
        QTest::addColumn<bool>("used");      // whether the workbook goes into that folder
        QTest::newRow("nothing") << "none" << true;
        QTest::newRow("the user's folder, open to others") << "open folder" << true;
        QTest::newRow("a file") << "file" << false;
        QTest::newRow("a link to a folder") << "link" << false;
        QTest::newRow("another user's folder") << "other's folder" << false;
    }
    void exportsGoWhereOnlyTheUserWrites()
    {
        QFETCH(QString, what);
        QFETCH(bool, used);
        const passwd* other = ::getpwnam("nobody");
        if (what == "other's folder" && (::geteuid() != 0 || !other))
            QSKIP("another user's folder needs the test to run as root");
        QTemporaryDir dir;
        const QString temp = dir.filePath("tmp");
        QVERIFY(QDir().mkdir(temp));
        QCOMPARE(::chmod(QFile::encodeName(temp).constData(), 01777), 0);
        const auto tempSet = settingFor("TMPDIR", QFile::encodeName(temp));
        const QString name = temp + QStringLiteral("/ylmobile-export-%1").arg(::geteuid());
        const QByteArray named = QFile::encodeName(name);
        const QString elsewhere = dir.filePath("elsewhere");
        QVERIFY(QDir().mkdir(elsewhere));
        if (what == "file") {
            QFile f(name);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("another user's file");
        } else if (what == "link") {
            QVERIFY(QFile::link(elsewhere, name));
        } else if (what != "none") {
            QCOMPARE(::mkdir(named.constData(), 0777), 0);
            QCOMPARE(::chmod(named.constData(), 0777), 0);
            if (what == "other's folder")
                QCOMPARE(::chown(named.constData(), other->pw_uid, other->pw_gid), 0);
        }
        struct stat before = {};
        ::lstat(named.constData(), &before);

        TestWorld w;
        WorkbookOpener open;
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select '总仓' as ckmc");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ckmc", "仓库");
        TDBGridToExcel x;
        QCOMPARE(x.ExportGrid(&g), 1);
        QCOMPARE(w.messages.shown.size(), 0);
        QCOMPARE(open.files.size(), 1);
        QCOMPARE(QFileInfo(open.files[0]).path(), used ? name : temp);
        QCOMPARE(readSheet(open.files[0], 1).cells["A2"], QStringLiteral("总仓"));
        struct stat st = {};
        QCOMPARE(::stat(QFile::encodeName(open.files[0]).constData(), &st), 0);
        QCOMPARE(st.st_mode & 077, mode_t(0));
        QCOMPARE(::lstat(named.constData(), &st), 0);
        if (used) {
            QVERIFY(S_ISDIR(st.st_mode));
            QCOMPARE(st.st_uid, ::geteuid());
            QCOMPARE(st.st_mode & 07777, mode_t(0700));
            return;
        }
        // Left as it was; nothing made through the link.
        QCOMPARE(st.st_ino, before.st_ino);
        QCOMPARE(st.st_uid, before.st_uid);
        QCOMPARE(st.st_mode, before.st_mode);
        QVERIFY(QDir(elsewhere).isEmpty());
    }

    void staffListPrintsEveryValueWhole_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("wider than the page upright") << "广东省深圳市福田区华强北路赛格电子市场三楼3A018号" << false;
        QTest::newRow("too wide even in a small font")
            << QString("广东省深圳市福田区华强北路赛格电子市场三楼3A018号").repeated(3) << true;
    }
    void staffListPrintsEveryValueWhole()
    {
        QFETCH(QString, address);
        QFETCH(bool, wraps);
        TestWorld w;
        const QStringList names{"张伟", "王芳", "李娜", "欧阳晓明", "司马相如", "刘洋"};
        for (int i = 0; i < 40; ++i)
            TestWorld::exec("insert into ygxx (gh, xm, pyjm, xb, sfzh, zw, lxdh, zz, rzrq, jbgz, btgz) "
                            "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {QString("YG%1").arg(i + 1, 4, 10, QChar('0')), names[i % 6] + QString::number(i),
                             "ZW", i % 2 ? "女" : "男", "4403011990" + QString::number(i % 12 + 1).rightJustified(2, '0') + "07123X",
                             i ? "营业员" : "店长", QString("138%1").arg(i, 8, 10, QChar('0')),
                             i == 7 ? address : "深圳市福田区华强北路1号", "2025-03-01", 3000 + i * 125.5, 450.5});
        Tfrmygxx list;
        list.FormShow();
        GridPrinter p(list.DBGridEh1);
        p.PageHeader = "员工信息一览";
        QTemporaryDir dir;
        const QString file = dir.filePath("staff.pdf");
        QVERIFY(p.PrintToPdf(file));
        QCOMPARE(p.PrintedRows(), 40);
        QCOMPARE(p.TextWrapped(), wraps);
        QVERIFY(p.PrintedFontSize() >= p.SmallestFontSize || wraps);

        // Every value stands whole on one line of the printed page.
        const QString text = pdfText(file, true);
        const QStringList lines = text.split('\n');
        auto whole = [&](const QString& v) {
            return std::any_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(v); });
        };
        for (const char* v : {"2025-03-01", "13800000007", "44030119900807123X", "￥3000.00", "￥3878.50", "￥450.50",
                              "YG0040", "欧阳晓明39"})
            QVERIFY2(whole(QString::fromUtf8(v)), v);
        if (wraps) {
            // The long address takes several lines, broken between Chinese characters only.
            QVERIFY(!whole(address));
            QVERIFY(whole("3A018号") || whole("3A018"));
        } else {
            QVERIFY(whole(address));
        }
        // Wider than the page upright: landscape.
        QPrinter pr(QPrinter::HighResolution);
        pr.setPageSize(QPageSize(QPageSize::A4));
        p.FitToPaper(&pr);
        QCOMPARE(pr.pageLayout().orientation(), QPageLayout::Landscape);
    }

    void printerWritesTitlePagesAndFooter()
    {
        TestWorld w;
        for (int i = 1; i <= 150; ++i)
            TestWorld::exec("insert into ckxx (ckmc, fzr) values (?, '王五')", {QStringLiteral("仓库%1").arg(i)});
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select * from ckxx order by rowid");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ckmc", "仓库名称", 160);
        g.addColumn("fzr", "负责人", 100);
        GridPrinter p(&g);
        p.PageHeader = "仓库信息一览";
        QTemporaryDir dir;
        const QString file = dir.filePath("list.pdf");
        QVERIFY(p.PrintToPdf(file));
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setPageSize(QPageSize(QPageSize::A4));
        pr.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        const int pages = p.PageCount(&pr);
        QVERIFY(pages >= 2);
        const QString text = pdfText(file, true);
        QVERIFY2(text.contains("仓库信息一览"), qPrintable(text.left(400)));
        QVERIFY(text.contains("仓库150"));
        QVERIFY(text.contains("第1页"));
        QVERIFY(text.contains(QStringLiteral("第%1页").arg(pages)));
        QVERIFY(text.contains(QStringLiteral("共%1页").arg(pages)));
        QVERIFY(text.contains("打印日期: 2026年1月20日"));
        QVERIFY(text.contains("10:00:00"));
        // Title, rows and footer mix digits with Chinese (仓库150, 2026年1月20日):
        // all of it in the one face of the printouts, never a Latin face beside a CJK one.
        const QStringList fonts = pdfFonts(file);
        QVERIFY(!fonts.isEmpty());
        for (const QString& f : fonts)
            QVERIFY2(pdfFontOf(f, PrintFamily()), qPrintable(fonts.join(", ")));
        QCOMPARE(GridPrinter::ExpandFooter(GridPrinter::DefaultFooter, 2, 5, QDateTime(QDate(2026, 1, 5), QTime(9, 3, 4))),
                 QStringLiteral("　　　　第2页      共5页     打印日期: 2026年1月5日    9:03:04"));
    }

    // The grid's footer prints under the last row, as the screen shows it (合计,
    // the count, the sums); when the last page is full it goes on a page of its own.
    void printedListEndsWithTheFooter_data()
    {
        QTest::addColumn<bool>("lastPageFull");
        QTest::newRow("under the last row") << false;
        QTest::newRow("last page full") << true;
    }
    void printedListEndsWithTheFooter()
    {
        QFETCH(bool, lastPageFull);
        TestWorld w;
        for (int i = 1; i <= 200; ++i)
            TestWorld::exec("insert into ckxx (ckmc, fzr) values (?, '王五')", {QStringLiteral("仓库%1").arg(i)});
        TADOQuery q(&DM->ADOC1, "q");
        auto grid = [&](int rows, bool footer) {
            q.setSQL("select ckmc, fzr, 12.5 as je from ckxx order by rowid limit ?", {rows});
            q.Open();
            auto* g = new TDBGrid;
            g->setDataSet(&q);
            g->addColumn("ckmc", "仓库名称", 160);
            g->addColumn("fzr", "负责人", 100);
            g->addColumn("je", "金额", 100).money();
            if (footer) {
                g->Column(0).footerText("合计：");
                g->Column(1).footerCount();
                g->Column(2).footerSum();
            }
            return std::unique_ptr<TDBGrid>(g);
        };
        QPrinter pr(QPrinter::HighResolution);
        pr.setOutputFormat(QPrinter::PdfFormat);
        pr.setPageSize(QPageSize(QPageSize::A4));
        pr.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        int rows = 150;
        if (lastPageFull) {
            // The most rows one page holds without a footer.
            rows = 1;
            while (GridPrinter(grid(rows + 1, false).get()).PageCount(&pr) == 1)
                ++rows;
        }
        auto g = grid(rows, true);
        GridPrinter p(g.get());
        p.PageHeader = "仓库信息一览";
        QTemporaryDir dir;
        const QString file = dir.filePath("footer.pdf");
        QVERIFY(p.PrintToPdf(file));
        QCOMPARE(p.PrintedRows(), rows);
        QStringList pages = pdfText(file, true).split(QLatin1Char('\f'));
        while (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        QVERIFY(pages.size() >= 2);
        const QString last = pages.last();
        QVERIFY2(last.contains(QStringLiteral("合计：")), qPrintable(last.left(300)));
        QVERIFY(last.contains(QStringLiteral("￥%1").arg(rows * 12.5, 0, 'f', 2)));
        QVERIFY(QRegularExpression(QStringLiteral("合计：\\s+%1\\s").arg(rows)).match(last).hasMatch());
        QCOMPARE(pdfText(file).count(QStringLiteral("合计：")), 1);
        // Alone on its page when the rows filled the one before.
        QCOMPARE(last.contains(QStringLiteral("仓库%1").arg(rows)), !lastPageFull);
        QVERIFY(pages[pages.size() - 2].contains(QStringLiteral("仓库%1").arg(rows)) || !lastPageFull);
    }

    // A list's preview opens over the whole screen like a document's, and its
    // PDF is named after the list.
    void listPreviewOpensMaximisedNamedAfterTheList()
    {
        TestWorld w;
        for (int i = 1; i <= 30; ++i)
            TestWorld::exec("insert into ckxx (ckmc, fzr) values (?, '王五')", {QStringLiteral("仓库%1").arg(i)});
        TADOQuery q(&DM->ADOC1, "q");
        q.setSQL("select * from ckxx order by rowid");
        q.Open();
        TDBGrid g;
        g.setDataSet(&q);
        g.addColumn("ckmc", "仓库名称", 160);
        bool maximised = false;
        QString docName;
        int pages = 0;
        QTimer::singleShot(0, [&] {
            if (auto* d = qobject_cast<PrintPreviewDialog*>(QApplication::activeModalWidget())) {
                maximised = d->isMaximized();
                docName = d->printer()->docName();
                QTRY_VERIFY(d->laidOut());
                pages = d->pageCount();
                d->close();
            }
        });
        PrintGridWithPreview(&g, "仓库信息一览", "表格内没有要打印的仓库信息数据！", nullptr);
        QVERIFY(maximised);
        QCOMPARE(docName, QStringLiteral("仓库信息一览"));
        QCOMPARE(pages, 1);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestListGrid tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_listgrid.moc"
