// The counter without windows: the receipt's bytes and layout, the drawer's
// control texts, the ports and their devices (a file for a printer port, a
// pseudo-terminal for a serial one), the lines of a sale, holding and recalling,
// the checkout into the books with its receipt and drawer after the commit, a
// checkout killed between the books' commit and the counter's, and renames of
// names the counter keeps.
#include "CashDrawer.h"
#include "ChildProcess.h"
#include "Clock.h"
#include "ComPort.h"
#include "ComputerName.h"
#include "DataFolder.h"
#include "GoodsStore.h"
#include "HeldSales.h"
#include "PartnerStore.h"
#include "PosCheckout.h"
#include "PosDevices.h"
#include "PosLines.h"
#include "PosReceipt.h"
#include "PosSettings.h"
#include "PseudoTerminal.h"
#include "SalesShop.h"
#include "Sql.h"
#include "StaffStore.h"
#include "StopPoint.h"
#include "TestSupport.h"
#include "WarehouseStore.h"
#include "share.h"
#include "yldata.h"
#include <QFile>
#include <QSettings>
#include <QStringEncoder>
#include <QtTest>
#include <csignal>
#include <unistd.h>

using namespace SalesShop;

namespace {
const QString kDrawer = QStringLiteral("Chr(27)+'p'+Chr(0)+Chr(60)+Chr(255)");
const QByteArray kDrawerBytes("\x1bp\x00\x3c\xff", 5);

QByteArray gbk(const QString& s)
{
    QStringEncoder e("GBK");
    return e.encode(s);
}

void setDevice(const QString& port, const QString& path)
{
    QSettings s(AppSettings::filePath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("pos/") + port, path);
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString emptyFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return path;
}

PosStockRow phone(const QString& serial)
{
    const QList<PosStockRow> rows = PosLines::FindSerial(serial, QStringLiteral("总店"));
    return rows.isEmpty() ? PosStockRow{} : rows.first();
}

void scan(const QString& number, const QString& serial)
{
    QVERIFY(!PosLines::Add(number, phone(serial), true, QStringLiteral("王五"), CurrentOperator));
}

void hold(const QString& number)
{
    HeldSale h;
    h.xsid = number;
    h.xsrq = QStringLiteral("2026-01-20 10:00:00");
    h.khmc = QStringLiteral("张三");
    h.ck = QStringLiteral("总店");
    h.jsr = QStringLiteral("王五");
    h.czy = CurrentOperator;
    QVERIFY(HeldSales::CanHold(number));
    HeldSales::Hold(h);
}

PosSettings serialSettings(bool drawer)
{
    PosSettings s;
    s.dk = 4;   // COM1
    s.btl = 9600;
    s.kzf = kDrawer;
    s.ismoneybox = drawer;
    s.printtitle = QStringLiteral("砚澜通讯");
    s.printend1 = QStringLiteral("谢谢惠顾");
    s.printend2 = QStringLiteral("电话 8888");
    s.Write();
    return s;
}

qint64 counter(const QString& name) { return TestWorld::scalar("select " + name + " from baseset").toLongLong(); }

// The master's table and name column.
QPair<QString, QString> masterColumn(const QString& master)
{
    if (master == "warehouse") return {"ckxx", "ckmc"};
    if (master == "staff") return {"ygxx", "xm"};
    if (master == "goods") return {"kcxx", "pp"};
    if (master == "customer") return {"khxx", "khmc"};
    return {"ghsxx", "ghsmc"};
}

// A master modified as its entry dialog saves it; goods also take a new price.
void renameMaster(const QString& master, const QString& from, const QString& to)
{
    if (master == "warehouse") {
        WarehouseStore::modify(from, {to, "", "", ""});
    } else if (master == "staff") {
        StaffRecord s{"002", to, "", "男", "", "", "", "", kDay, {}, {}};   // 002 is 王五
        StaffStore::modify("002", from, s);
    } else if (master == "goods") {
        GoodsRecord g = *GoodsStore::byName(from);
        g.pp = to;
        g.sj = MoneyValue("1300");
        GoodsStore::modify({from, kPhone.xhgg, kPhone.ys}, g);
    } else {
        PartnerRecord p;
        p.name = to;
        PartnerStore(master == "customer" ? PartnerStore::Customer : PartnerStore::Supplier).modify(from, p);
    }
}

// Work this program does as a child process (see main()).
int childWork(const QString& work)
{
    if (work == "checkout") {
        // The checkout of the held sale kNumber, killed at the point the parent names.
        Clock::setFixed(QDateTime(SalesShop::kDay, QTime(10, 5, 0)));
        SetComputerNameForTests("TESTPC");
        CreateDataModule();
        CurrentOperator = "收银员";
        const QByteArray stopAt = qgetenv("YL_STOP_AT");
        StopPoint::setHandler([&](const char* name) {
            if (stopAt == name)
                ::kill(::getpid(), SIGKILL);
        });
        PosCheckout::Save(counterSale(kNumber), MoneyValue("2400"));
        return 0;
    }
    return 1;
}
}

class TestPos : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { com_rest(); }

    // --- the receipt --------------------------------------------------------
    void titleIndent_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("blanks");
        QTest::newRow("6 bytes") << "手机店" << 10;
        QTest::newRow("8 bytes") << "砚澜通讯" << 8;
        QTest::newRow("10 bytes") << "砚澜通讯店" << 6;
        QTest::newRow("12 bytes") << "砚澜通讯器材" << 4;
        QTest::newRow("13 bytes") << "砚澜通讯器材A" << 0;
        QTest::newRow("14 bytes") << "砚澜通讯器材店" << 0;
        QTest::newRow("7 letters") << "YL Shop" << 8;
    }
    void titleIndent()
    {
        QFETCH(QString, title);
        QFETCH(int, blanks);
        PosReceipt r;
        r.title = title;
        QCOMPARE(r.Lines().first(), QString(blanks, ' ') + title);
    }

    void goodsLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("line");
        QTest::newRow("6 bytes") << "手机壳" << qint64(1) << "1999" << "手机壳" + QString(14, ' ') + "1  1999.00";
        QTest::newRow("mixed 10 bytes") << "华为Mate60" << qint64(2) << "1200.55"
                                        << "华为Mate60" + QString(10, ' ') + "2  1200.55";
        QTest::newRow("20 bytes") << "华为Mate60 Pro 5GABC" << qint64(1) << "0.04"
                                  << "华为Mate60 Pro 5GABC1   0.04";
        QTest::newRow("21 bytes") << "华为Mate60 Pro 5G ABC" << qint64(1) << "6999.95"
                                  << "华为Mate60 Pro 5G ABC 1 6999.95";
        // The line stays within the rule's 30 bytes down to one blank before the price.
        QTest::newRow("price of five digits") << "手机壳" << qint64(1) << "12999.99"
                                              << "手机壳" + QString(14, ' ') + "1 12999.99";
        QTest::newRow("price of six digits") << "手机壳" << qint64(1) << "129999.99"
                                             << "手机壳" + QString(14, ' ') + "1 129999.99";
        // A price of more decimals prints as a piece is charged: whole fen, halves up.
        QTest::newRow("three decimals") << "手机壳" << qint64(1) << "1.245" << "手机壳" + QString(14, ' ') + "1   1.25";
        // A character GBK does not hold prints as "?" and takes one byte.
        QTest::newRow("outside GBK") << QString::fromUtf8("手机\U0001F4F1") << qint64(1) << "5"
                                     << QString::fromUtf8("手机\U0001F4F1") + QString(15, ' ') + "1   5.00";
    }
    void goodsLine()
    {
        QFETCH(QString, name);
        QFETCH(qint64, quantity);
        QFETCH(QString, price);
        QFETCH(QString, line);
        QCOMPARE(PosReceipt::GoodsLine(name, quantity, MoneyValue(price)), line);
    }

    void countGap_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<int>("gap");
        QTest::newRow("1 digit") << qint64(2) << 4;
        QTest::newRow("2 digits") << qint64(12) << 3;
        QTest::newRow("3 digits") << qint64(123) << 2;
        QTest::newRow("4 digits") << qint64(1234) << 1;
        QTest::newRow("5 digits") << qint64(12345) << 1;
    }
    void countGap()
    {
        QFETCH(qint64, count);
        QFETCH(int, gap);
        PosReceipt r;
        r.lines << PosReceiptLine{QStringLiteral("手机壳"), count, MoneyValue("1"), MoneyValue("1.5") * count, {}, {}};
        QVERIFY(r.Lines().contains("数量共：" + QString::number(count) + QString(gap, ' ') + "金额共：" +
                                   (MoneyValue("1.5") * count).text2()));
    }

    void receiptBytes()
    {
        PosReceipt r;
        r.title = QStringLiteral("砚澜通讯");
        r.number = QStringLiteral("XS202601200001");
        r.time = QStringLiteral("2026-01-20 10:00:00");
        r.lines << PosReceiptLine{QStringLiteral("华为Mate60"), 1, MoneyValue("1200"), MoneyValue("1200"),
                                  QStringLiteral("A01"), QStringLiteral("黑色")}
                << PosReceiptLine{QStringLiteral("华为Mate60 Pro 5G ABC"), 1, MoneyValue("999.5"),
                                  MoneyValue("899.55"), QStringLiteral("B02"), QStringLiteral("白色"), MoneyValue("90")};
        r.customer = QStringLiteral("张三");
        r.handler = QStringLiteral("王五");
        r.due = QStringLiteral("2099.55");
        r.cash = QStringLiteral("2100.00");
        r.change = QStringLiteral("0.45");
        r.cashier = QStringLiteral("收银员");
        r.end1 = QStringLiteral("谢谢惠顾");
        r.end2 = QString();
        const QString rule(30, '-');
        const QStringList expected{
            QString(8, ' ') + "砚澜通讯",
            "销售单号：XS202601200001",
            "交易时间：2026-01-20 10:00:00",
            rule,
            "商品名称          数量  单价",
            "华为Mate60" + QString(10, ' ') + "1  1200.00",
            "串号:A01(黑色)",
            "华为Mate60 Pro 5G ABC 1 999.50",
            "折扣:90%  金额:899.55",
            "串号:B02(白色)",
            rule,
            "数量共：2    金额共：2099.55",
            "客户名：张三",
            "经手人：王五",
            "应收款：2099.55",
            "实收款：2100.00",
            "找零款：0.45",
            "经手人：收银员",
            rule,
            "谢谢惠顾",
            "",
        };
        QCOMPARE(r.Lines(), expected);
        QByteArray bytes;
        for (const QString& l : expected)
            bytes += gbk(l) + "\r\n";
        QCOMPARE(r.Bytes(), bytes);
        QCOMPARE(PosReceipt::ByteLength(QStringLiteral("商品名称          数量  单价")), 28);
    }

    // --- the drawer's control text and the ports ----------------------------
    void controlBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("offered") << kDrawer << kDrawerBytes;
        QTest::newRow("three parts") << "Chr(27)+'p'+Chr(7)" << QByteArray("\x1bp\x07");
        QTest::newRow("blanks around") << " chr( 27 ) + 'p' + Chr(0) " << QByteArray("\x1bp\x00", 3);
        // Not the notation: sent character for character.
        QTest::newRow("plain text") << "OPEN" << QByteArray("OPEN");
        QTest::newRow("above a byte") << "Chr(256)" << QByteArray("Chr(256)");
        QTest::newRow("trailing plus") << "Chr(27)+" << QByteArray("Chr(27)+");
    }
    void controlBytes()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QCOMPARE(PosDevices::ControlBytes(text), bytes);
    }

    void baudRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rate");   // 0: refused
        QTest::newRow("offered") << "9600" << 9600;
        QTest::newRow("blanks") << " 19200 " << 19200;
        QTest::newRow("letters") << "96OO" << 0;
        QTest::newRow("decimal") << "9600.5" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("negative") << "-9600" << 0;
        QTest::newRow("empty") << "" << 0;
    }
    void baudRate()
    {
        QFETCH(QString, text);
        QFETCH(int, rate);
        QCOMPARE(PosSettings::BaudRate(text).value_or(0), rate);
    }

    // Each port of the list is stored as its position and read back as the same
    // port, and the receipt, the drawer key and the drawer test all reach the
    // device kept for it.
    void portRoundTrip_data()
    {
        QTest::addColumn<int>("dk");
        for (int dk = 0; dk < PosDevices::Ports().size(); ++dk)
            QTest::newRow(qPrintable(PosDevices::Ports()[dk])) << dk;
    }
    void portRoundTrip()
    {
        QFETCH(int, dk);
        TestWorld world;
        const QString port = PosDevices::Ports()[dk];
        PseudoTerminal pty;
        QVERIFY(pty.isOpen());
        const QString file = emptyFile(world.folder() + "/" + port + ".out");
        // Every port points somewhere else, so a wrong numbering shows.
        for (const QString& p : PosDevices::Ports())
            setDevice(p, emptyFile(world.folder() + "/" + p + ".other"));
        const bool serial = PosDevices::IsSerial(dk);
        setDevice(port, serial ? pty.device() : file);
        auto got = [&] {
            if (serial)
                return pty.read();
            const QByteArray b = fileBytes(file);
            emptyFile(file);
            return b;
        };

        PosSettings s = serialSettings(true);
        s.dk = dk;
        s.btl = 4800;
        s.Write();
        const PosSettings back = PosSettings::Read();
        QCOMPARE(back.dk, dk);
        QCOMPARE(back.btl, 4800);
        QCOMPARE(PosDevices::PortName(back.dk), port);

        PosReceipt r;
        r.title = QStringLiteral("砚澜通讯");
        QVERIFY(PosDevices::Write(back.dk, back.btl, r.Bytes()));
        QCOMPARE(got(), r.Bytes());
        QVERIFY(CashDrawer::Open(back.dk, back.btl, back.kzf, CashDrawer::Caller::Key));
        QCOMPARE(got(), kDrawerBytes);
        QVERIFY(CashDrawer::Open(dk, 4800, back.kzf, CashDrawer::Caller::Test, port));
        QCOMPARE(got(), kDrawerBytes);
        for (const QString& p : PosDevices::Ports())
            QVERIFY2(fileBytes(world.folder() + "/" + p + ".other").isEmpty(), qPrintable(p));
        if (serial)
            QCOMPARE(world.messages.texts(), QStringList({"开钱箱指令发送成功！", "开钱箱指令发送成功！"}));
        else
            QVERIFY(world.messages.shown.isEmpty());
    }

    void portDefaults()
    {
        TestWorld world;
        const QStringList expected{"/dev/usb/lp0", "/dev/lp0",  "/dev/usb/lp1", "/dev/lp1",
                                   "/dev/ttyS0",   "/dev/ttyS1", "/dev/ttyUSB0", "/dev/ttyUSB1"};
        for (int dk = 0; dk < PosDevices::Ports().size(); ++dk)
            QCOMPARE(PosDevices::DevicePath(PosDevices::PortName(dk)), expected[dk]);
        QCOMPARE(PosDevices::PortName(-1), QString());
        QCOMPARE(PosDevices::PortName(8), QString());
    }

    void drawerFailures_data()
    {
        QTest::addColumn<int>("dk");
        QTest::addColumn<int>("caller");
        QTest::addColumn<QString>("message");
        const int key = int(CashDrawer::Caller::Key), checkout = int(CashDrawer::Caller::Checkout),
                  test = int(CashDrawer::Caller::Test);
        // %1: the port's device, which each failure names.
        QTest::newRow("key, printer port") << 1 << key << "未能打开LPT2端口【%1】，钱箱打开失败！";
        QTest::newRow("key, serial port") << 5 << key << "未能打开串口【%1】，钱箱打开失败！";
        QTest::newRow("checkout, serial port") << 5 << checkout << "未能打开串口【%1】，钱箱打开失败！";
        QTest::newRow("test, serial port") << 5 << test << "未能打开COM2端口【%1】，钱箱打开失败！";
        QTest::newRow("key, no port") << -1 << key << CashDrawer::NoPortText();
    }
    void drawerFailures()
    {
        QFETCH(int, dk);
        QFETCH(int, caller);
        QFETCH(QString, message);
        TestWorld world;
        // Devices that are not there; a printer port never becomes a new file.
        for (const QString& p : PosDevices::Ports())
            setDevice(p, world.folder() + "/missing/" + p);
        QVERIFY(!CashDrawer::Open(dk, 9600, kDrawer, CashDrawer::Caller(caller), PosDevices::PortName(dk)));
        QCOMPARE(world.messages.shown.size(), 1);
        const QString shown = world.messages.lastText();
        if (message.contains("%1")) {
            QCOMPARE(shown.section(u'\n', 0, 0), message.arg(world.folder() + "/missing/" + PosDevices::PortName(dk)));
            QVERIFY(shown.section(u'\n', 1).contains("ylmobile.ini"));   // where the device is set
        } else {
            QCOMPARE(shown, message);
        }
        QVERIFY(!QFile::exists(world.folder() + "/missing"));
    }

    // --- the lines of a sale ------------------------------------------------
    void findingPhones()
    {
        TestWorld world;
        seed();
        QCOMPARE(PosLines::FindSerial("a01", "总店").size(), 1);
        // A scanner behind an input method in full-width mode: the phone as it is kept.
        QCOMPARE(PosLines::FindSerial("Ａ０１", "总店").value(0).ch, QStringLiteral("A01"));
        QCOMPARE(phone("A01").sj, MoneyValue("1200"));
        QCOMPARE(phone("A01").ghs, QStringLiteral("供A"));
        QVERIFY(PosLines::FindSerial("A01", "分店").isEmpty());
        auto found = [](const QString& text, const QString& warehouse) {
            const BoundSql b = PosLines::SearchSql(text, warehouse);
            return Sql::rows(b.sql, b.params).size();
        };
        QCOMPARE(found("AL00", "总店"), 8);    // by model, anywhere in it
        QCOMPARE(found("Mate", "总店"), 8);    // by name
        QCOMPARE(found("Mate", "分店"), 0);
        QCOMPARE(found("%", "总店"), 0);       // a wildcard typed is a character
        QCOMPARE(found("手机壳", "总店"), 0);  // goods without serials are not sold here
        VERIFY_BOOKS();
    }

    // A scan looks its phone up by the serial, not through every phone of the
    // warehouse: the main store of a shop of some years holds most of them.
    void aScanReadsOnlyItsSerial()
    {
        TestWorld world;
        seed();
        const BoundSql b = PosLines::FindSql(QStringLiteral("A01"), QStringLiteral("总店"));
        QSqlQuery q = Sql::exec(QStringLiteral("explain query plan ") + b.sql, b.params);
        QStringList plan;
        while (q.next())
            plan << q.value("detail").toString();
        QVERIFY2(plan.filter(QStringLiteral("SEARCH s USING INDEX ix_spch_serial_key")).size() == 1, qPrintable(plan.join(" / ")));
    }

    void serialEnteredOnce()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        hold(kNumber);
        const QString next = HeldSales::NextNumber(kNumber);
        QCOMPARE(next, QStringLiteral("XS202601200002"));
        const auto again = PosLines::Add(next, phone("A01"), true, "王五", "收银员");
        QVERIFY(again);
        QCOMPARE(again->text, QStringLiteral("该串号的商品已经输入了！"));
        // Deleting the held sale leaves its lines: the serial stays entered.
        HeldSales::Delete(kNumber);
        QCOMPARE(PosLines::Add(next, phone("A01"), false, "王五", "收银员")->text,
                 QStringLiteral("该商品已经输入过了，请重新输入！"));
        QCOMPARE(PosLines::Count(next), 0);
        VERIFY_BOOKS();
    }

    void typedValues_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");   // empty: accepted
        QTest::addColumn<QString>("textAfter");
        QTest::newRow("discount 50") << "zk" << "50" << "" << "";
        QTest::newRow("discount above 100") << "zk" << "120" << "" << "";
        QTest::newRow("discount 0.5") << "zk" << "0.5" << "折扣不能小于1" << "100";
        QTest::newRow("discount letters") << "zk" << "5O" << "输入的是非数字字符！" << "100";
        QTest::newRow("price 0") << "dj" << "0" << "" << "";
        QTest::newRow("price negative") << "dj" << "-1" << "商品售价不能为负数！" << "";
        QTest::newRow("price letters") << "dj" << "abc" << "输入的是非货币数据！" << "";
        QTest::newRow("quantity 1") << "sl" << "1" << "" << "";
        QTest::newRow("quantity 0") << "sl" << "0" << "商品数量不能为零！" << "1";
        QTest::newRow("quantity negative") << "sl" << "-2" << "商品数量不能小于零！" << "1";
        QTest::newRow("quantity decimal") << "sl" << "1.5" << "输入的是非数字字符！" << "";
    }
    void typedValues()
    {
        QFETCH(QString, edit);
        QFETCH(QString, text);
        QFETCH(QString, message);
        QFETCH(QString, textAfter);
        std::optional<DocumentProblem> p;
        QString after;
        bool accepted = false;
        if (edit == "zk") {
            const auto t = PosLines::Discount(text);
            p = t.problem, after = t.textAfter, accepted = bool(t.value);
        } else if (edit == "dj") {
            const auto t = PosLines::Price(text);
            p = t.problem, after = t.textAfter, accepted = bool(t.value);
        } else {
            const auto t = PosLines::Quantity(text);
            p = t.problem, after = t.textAfter, accepted = bool(t.value);
        }
        QCOMPARE(accepted, message.isEmpty());
        QCOMPARE(p ? p->text : QString(), message);
        QCOMPARE(after, textAfter);
    }

    void lineChanges()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        const qint64 id = PosLines::Of(kNumber).first().id;
        PosLines::SetPrice(id, MoneyValue("1000"));
        PosLines::SetDiscount(id, MoneyValue("50"));
        QCOMPARE(PosLines::Total(kNumber), MoneyValue("500"));
        PosLines::SetDiscount(id, MoneyValue("33.33"));
        QCOMPARE(PosLines::Total(kNumber), MoneyValue("333.3"));
        // One phone per serial: more is refused and the line goes back to 1.
        const auto p = PosLines::SetQuantity(id, 2);
        QVERIFY(p);
        QCOMPARE(p->text, QStringLiteral("该串号的商品数量超过库存！"));
        QCOMPARE(PosLines::Of(kNumber).first().sl, qint64(1));
        QCOMPARE(PosLines::Total(kNumber), MoneyValue("333.3"));
        PosLines::Remove(id);
        QCOMPARE(PosLines::Total(kNumber), Money());
        VERIFY_BOOKS();
    }

    // --- checkout -------------------------------------------------------------
    void checkoutChecks_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("message");
        QTest::newRow("no customer") << "customer=" << "请选择或填写客户名称！";
        QTest::newRow("unknown customer") << "customer=李雷"
                                          << "所填写的客户名称未登记，请在下拉列表中选取或点击“新增”按钮录入！";
        QTest::newRow("no warehouse") << "warehouse=" << "请选择出货仓库！";
        QTest::newRow("no salesperson") << "handler=" << "请选择经手人！";
        QTest::newRow("no lines") << "lines=" << "没有要销售的商品记录！";
        QTest::newRow("serial twice") << "twice" << "选择的销售商品中有重复串号：A01，请检查！";
        QTest::newRow("phone gone") << "gone" << "";
    }
    void checkoutChecks()
    {
        QFETCH(QString, what);
        QFETCH(QString, message);
        TestWorld world;
        world.login("收银员");
        seed();
        PosSale s = counterSale(kNumber);
        if (what != "lines=")
            scan(kNumber, "A01");
        if (what == "customer=")
            s.customer = "  ";
        else if (what == "customer=李雷")
            s.customer = "李雷";
        else if (what == "warehouse=")
            s.warehouse.clear();
        else if (what == "handler=")
            s.handler.clear();
        else if (what == "twice")
            TestWorld::exec("insert into temp_xsinfo (xsid, spmc, xhgg, ys, sl, ch, ghs) select xsid, spmc, xhgg, ys, "
                            "sl, ch, ghs from temp_xsinfo",
                            {}, true);
        else if (what == "gone")
            TestWorld::exec("update spch set ck = '分店' where ch = 'A01'");
        const auto p = PosCheckout::Check(s);
        QVERIFY(p);
        if (message.isEmpty())
            QVERIFY2(p->text.contains("A01"), qPrintable(p->text));
        else
            QCOMPARE(p->text, message);
        if (what == "gone")
            TestWorld::exec("update spch set ck = '总店' where ch = 'A01'");   // the phone moved by hand, back
        VERIFY_BOOKS();
    }

    void cashChecks_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("change");
        QTest::newRow("empty") << " " << "请输入实收金额！" << "";
        QTest::newRow("not an amount") << "12a" << "输入的数据不合法！请检查。" << "";
        QTest::newRow("too little") << "1199.99" << "实收金额不能少于应收款！" << "-0.01";
        QTest::newRow("exact") << "1200" << "" << "0.00";
        QTest::newRow("more") << "1500.5" << "" << "300.50";
    }
    void cashChecks()
    {
        QFETCH(QString, cash);
        QFETCH(QString, message);
        QFETCH(QString, change);
        const Money due = MoneyValue("1200");
        const auto p = PosCheckout::CheckCash(cash, due);
        QCOMPARE(p ? p->text : QString(), message);
        const auto c = PosCheckout::Change(cash, due);
        QCOMPARE(c ? c->text2() : QString(), change);
    }

    // Scan, checkout: the sale is in the books as the sales window stores it, the
    // receipt and then the drawer's command reach the serial port.
    void checkoutToBooksAndDevices()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        PseudoTerminal pty;
        QVERIFY(pty.isOpen());
        setDevice("COM1", pty.device());
        const PosSettings settings = serialSettings(true);
        scan(kNumber, "A01");
        scan(kNumber, "B02");
        const QList<PosLine> lines = PosLines::Of(kNumber);
        PosLines::SetDiscount(lines[1].id, MoneyValue("90"));   // 1080
        const PosSale s = counterSale(kNumber);
        QVERIFY(!PosCheckout::Check(s));
        QCOMPARE(PosCheckout::Due(kNumber), MoneyValue("2280"));

        PosCheckoutResult r;
        QVERIFY(PosCheckout::Run(s, "2300", true, settings, &r));
        QCOMPARE(r.number, kNumber);
        QCOMPARE(r.receiptNumber, kReceipt);
        QCOMPARE(r.change, MoneyValue("20"));
        QCOMPARE(r.nextNumber, QStringLiteral("XS202601200002"));
        QCOMPARE(r.nextReceiptNumber, QStringLiteral("SK202601200002"));
        QCOMPARE(world.messages.texts(), QStringList{"保存成功！如要查询请通过销售出库单管理查询。"});

        const QVariantList head = Sql::row("select kh, chck, xsrq, fkfs, xslx, jsr, bz, czy, ysje, ys from xsd");
        QCOMPARE(head, QVariantList({"张三", "总店", "2026-01-20", "现付", "零售", "王五", "会员", "收银员", 2280.0, 2280.0}));
        QCOMPARE(TestWorld::count("xsinfo", "czy = '收银员' and jsr = '王五' and xsid_bak like 'XS202601200001%'"), 2);
        QCOMPARE(TestWorld::scalar("select zje from xsinfo where ch = 'B02'").toDouble(), 1080.0);
        QCOMPARE(TestWorld::scalar("select ghs from xsinfo where ch = 'B02'").toString(), QStringLiteral("供B"));
        // The goods' unit goes with the sale into the queries' tables, as a sales document's does.
        for (const char* table : {"xsinfo", "spzhd", "xsjl"})
            QCOMPARE(TestWorld::scalar(QStringLiteral("select group_concat(distinct dw) from %1 where ch in ('A01','B02')")
                                           .arg(QLatin1String(table))).toString(),
                     QStringLiteral("台"));
        QCOMPARE(TestWorld::count("xsspinfo"), 2);
        QCOMPARE(TestWorld::count("ygz_tc_info"), 2);
        QCOMPARE(TestWorld::count("spch", "ch in ('A01','B02')"), 0);
        QCOMPARE(TestWorld::scalar("select skje from khyskinfo where xsid = ?", {kNumber}).toDouble(), 2280.0);
        QCOMPARE(TestWorld::count("temp_xsinfo", {}, {}, true), 0);

        const QByteArray sent = pty.read();
        const QByteArray receipt = r.receipt.Bytes();
        QCOMPARE(sent, receipt + kDrawerBytes);
        QVERIFY(receipt.contains(gbk("销售单号：XS202601200001\r\n")));
        QVERIFY(receipt.contains(gbk("实收款：2300.00\r\n找零款：20.00\r\n经手人：收银员\r\n")));
        QVERIFY(receipt.startsWith(gbk(QString(8, ' ') + "砚澜通讯\r\n")));
        VERIFY_BOOKS();
    }

    // Without the receipt ticked neither the receipt nor the drawer runs; a
    // receipt printer that is not there is reported after the sale is stored.
    void devicesAfterTheCommit_data()
    {
        QTest::addColumn<bool>("printReceipt");
        QTest::addColumn<QStringList>("messages");
        const QString saved = "保存成功！如要查询请通过销售出库单管理查询。";
        // %1: the printer's device, named so the shop knows what to mend.
        const QString where = "\n请检查该设备是否存在、是否允许写入（打印到文件时，文件必须已经存在）。"
                              "各端口对应的设备在数据文件夹的 ylmobile.ini 中 [pos] 一节设置，例如 LPT1=/dev/usb/lp0。";
        QTest::newRow("receipt not ticked") << false << QStringList{saved};
        QTest::newRow("printer missing") << true
                                         << QStringList{"未能打开LPT1端口【%1】，小票打印失败！" + where,
                                                        "未能打开LPT1端口【%1】，钱箱打开失败！" + where, saved};
    }
    void devicesAfterTheCommit()
    {
        QFETCH(bool, printReceipt);
        QFETCH(QStringList, messages);
        TestWorld world;
        world.login("收银员");
        seed();
        const QString device = world.folder() + "/no-printer/lp0";
        setDevice("LPT1", device);
        PosSettings settings = serialSettings(true);
        settings.dk = 0;
        scan(kNumber, "A01");
        QVERIFY(PosCheckout::Run(counterSale(kNumber), "1200", printReceipt, settings));
        for (QString& m : messages)
            m.replace("%1", device);
        QCOMPARE(world.messages.texts(), messages);
        QCOMPARE(TestWorld::count("xsd"), 1);
        VERIFY_BOOKS();
    }

    // A sale that cannot be committed prints nothing, opens no drawer and leaves
    // the counter as it was.
    void commitFailure()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        PseudoTerminal pty;
        setDevice("COM1", pty.device());
        const PosSettings settings = serialSettings(true);
        scan(kNumber, "A01");
        hold(kNumber);
        const qint64 xsMax = counter("XS_Max"), skMax = counter("SK_Max");
        TestWorld::exec("create trigger full_disk before insert on khyskinfo begin select raise(abort, '磁盘已满'); end");

        QVERIFY(!PosCheckout::Run(counterSale(kNumber), "1200", true, settings));
        QVERIFY2(world.messages.lastText().contains("磁盘已满"), qPrintable(world.messages.lastText()));
        QCOMPARE(world.messages.shown.size(), 1);
        QVERIFY(pty.read().isEmpty());
        QCOMPARE(TestWorld::count("xsd"), 0);
        QCOMPARE(TestWorld::count("xsinfo"), 0);
        QCOMPARE(TestWorld::count("spch", "ch = 'A01'"), 1);
        QCOMPARE(counter("XS_Max"), xsMax);
        QCOMPARE(counter("SK_Max"), skMax);
        QCOMPARE(PosLines::Count(kNumber), 1);
        QVERIFY(HeldSales::Of(kNumber));

        // Once the cause is gone the same sale goes through.
        TestWorld::exec("drop trigger full_disk");
        world.messages.clear();
        QVERIFY(PosCheckout::Run(counterSale(kNumber), "1200", false, settings));
        QCOMPARE(HeldSales::Count(), 0);
        VERIFY_BOOKS();
    }

    // Hold two, sell the second first, then the first: each sale is numbered at
    // its checkout, no number twice, the counter never goes back, the held list
    // empties, and a sold held sale cannot come back.
    void holdRecallSell()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        const QString first = kNumber;
        scan(first, "A01");
        hold(first);
        QVERIFY(!HeldSales::CanHold(first));   // held already
        const QString second = HeldSales::NextNumber(first);
        scan(second, "A02");
        scan(second, "A03");
        hold(second);
        const QString onScreen = HeldSales::NextNumber(second);
        QCOMPARE(onScreen, QStringLiteral("XS202601200003"));
        QVERIFY(!HeldSales::CanHold(onScreen));   // nothing to hold
        QCOMPARE(HeldSales::Count(), 2);
        QCOMPARE(HeldSales::Of(second)->spmcinfo, kPhone.spmc + "  " + kPhone.spmc + "  ");

        // The second is recalled and sold first.
        PosCheckoutResult r2;
        QVERIFY(PosCheckout::Run(counterSale(second), "2400", false, {}, &r2));
        QCOMPARE(r2.number, second);
        QCOMPARE(counter("XS_Max"), 202601200002);
        QVERIFY(!HeldSales::Of(second));
        QCOMPARE(PosLines::Count(second), 0);
        QCOMPARE(r2.nextNumber, onScreen);

        // The first keeps its proposal only as one: it is numbered after the
        // counter, and the counter does not go back.
        PosCheckoutResult r1;
        QVERIFY(PosCheckout::Run(counterSale(first), "1200", false, {}, &r1));
        QCOMPARE(r1.number, QStringLiteral("XS202601200003"));
        QCOMPARE(counter("XS_Max"), 202601200003);
        QCOMPARE(HeldSales::Count(), 0);
        QCOMPARE(TestWorld::count("temp_xsinfo", {}, {}, true), 0);
        QCOMPARE(TestWorld::count("gdjz"), 0);   // temp.db followed the books
        QCOMPARE(TestWorld::count("xsd"), 2);
        QCOMPARE(TestWorld::count("xsd", "xsid = ?", {first}), 0);

        // Recalling the sold sale finds nothing to sell.
        const auto again = PosCheckout::Check(counterSale(first));
        QVERIFY(again);
        QCOMPARE(again->text, QStringLiteral("没有要销售的商品记录！"));
        VERIFY_BOOKS();
    }

    // The counter and the sales window number one XS series: a sale the window
    // stores under an earlier day's number leaves XS_Max and SK_Max where the
    // counter sale put them, and both go on after the highest number.
    void counterAndWindowShareTheSeries()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        QVERIFY(PosCheckout::Run(counterSale(kNumber), "1200", false, {}));
        SalesDocument back = document();
        back.date = kDay.addDays(-1);
        back.number = NextDocumentNumber("XS", "xsd", "xsid", back.date);
        back.receiptNumber = NextDocumentNumber("SK", "khyskinfo", "skid", back.date);
        QCOMPARE(back.number, QStringLiteral("XS202601190001"));
        SalesSave::AddUnsavedLine(back.number, line(kPhone, "1200", 1, "A02", "供A"));
        SalesSave::Save(back);
        QCOMPARE(counter("XS_Max"), 202601200001);
        QCOMPARE(counter("SK_Max"), 202601200001);
        QCOMPARE(NextDocumentNumber("XS", "xsd", "xsid", kDay), QStringLiteral("XS202601200002"));
        QCOMPARE(NextDocumentNumber("SK", "khyskinfo", "skid", kDay), QStringLiteral("SK202601200002"));
        VERIFY_BOOKS();
    }

    // A counter that did not close (the program ended abnormally) leaves lines
    // and held sales behind. Opening again, the sale that was on screen comes back
    // under the proposal, a held sale stays held and the proposal passes its
    // number; lines no screen would show go, and their phones can be entered.
    void openingAfterACrash_data()
    {
        QTest::addColumn<QString>("proposal");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("onScreen");   // the serial of the sale shown
        QTest::addColumn<QString>("freed");      // the serial of the lines that went
        QTest::newRow("the sale on screen under the proposal") << "XS202601200003" << "XS202601200003" << "A03"
                                                               << "A02";
        // after a hold the screen went on under the next number
        QTest::newRow("the proposal is the held sale's number") << "XS202601200001" << "XS202601200002" << "A02"
                                                                << "A03";
    }
    void openingAfterACrash()
    {
        QFETCH(QString, proposal);
        QFETCH(QString, shown);
        QFETCH(QString, onScreen);
        QFETCH(QString, freed);
        TestWorld world;
        world.login("收银员");
        seed();
        scan("XS202601200001", "A01");
        hold("XS202601200001");
        scan("XS202601200002", "A02");
        scan("XS202601200003", "A03");
        QCOMPARE(PosLines::OpenCounter(proposal), shown);
        const QList<PosLine> lines = PosLines::Of(shown);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].ch, onScreen);
        QCOMPARE(HeldSales::Count(), 1);
        QCOMPARE(PosLines::Count("XS202601200001"), 1);
        QCOMPARE(TestWorld::count("temp_xsinfo", {}, {}, true), 2);
        QVERIFY(!PosLines::Add(shown, phone(freed), true, QStringLiteral("王五"), CurrentOperator));
        const auto held = PosLines::Add(shown, phone("A01"), true, QStringLiteral("王五"), CurrentOperator);
        QVERIFY(held);
        QCOMPARE(held->text, QStringLiteral("该串号的商品已经输入了！"));
    }

    // A checkout killed between the books' commit and the counter's own (temp.db):
    // the sale is stored once, and the counter opening again no longer holds it,
    // while another held sale stays held and sells.
    void checkoutKilledBetweenTheCommits()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        scan(kNumber, "A02");
        hold(kNumber);
        const QString other = HeldSales::NextNumber(kNumber);
        scan(other, "A03");
        hold(other);
        delete DM;

        const ChildOutcome child = ChildProcess::runChild(
            "checkout", {{"YLMOBILE_HOME", world.folder()}, {"YL_STOP_AT", "checkout: books committed"}});
        QVERIFY2(child.killed, qPrintable(child.output + child.errors));

        CreateDataModule();
        QCOMPARE(TestWorld::count("xsd"), 1);
        QCOMPARE(TestWorld::count("xsspinfo", "xsid = ?", {kNumber}), 2);
        QCOMPARE(HeldSales::Count(), 2);   // as the kill left temp.db
        QCOMPARE(TestWorld::count("gdjz", "jsjm = 'TESTPC' and xsid = ? and jzxsid = ?", {kNumber, kNumber}), 1);
        const QString shown = PosLines::OpenCounter(SalesSave::Frame().kind().proposedNumber(Clock::today()));
        QCOMPARE(shown, QStringLiteral("XS202601200003"));
        QVERIFY(!HeldSales::Of(kNumber));
        QCOMPARE(PosLines::Count(kNumber), 0);
        QCOMPARE(TestWorld::count("gdjz"), 0);
        QVERIFY(HeldSales::Of(other));
        QCOMPARE(PosLines::Count(other), 1);
        QVERIFY(!HeldSales::PhoneGone(*HeldSales::Of(other)));

        QVERIFY(PosCheckout::Run(counterSale(other), "1200", false, {}));
        QCOMPARE(TestWorld::count("xsd"), 2);
        QCOMPARE(HeldSales::Count(), 0);
        VERIFY_BOOKS();
    }

    // A held sale whose phones a 销售出库 sold meanwhile at the held prices was not
    // stored by the counter: the counter opening again keeps it held, customer
    // and note with it; taking it up names the first phone that is gone, and the
    // checkout refuses it.
    void heldSaleWhosePhoneAnotherSaleTook_data()
    {
        QTest::addColumn<QStringList>("held");
        QTest::addColumn<QStringList>("sold");
        QTest::addColumn<QString>("gone");
        QTest::newRow("its phones, at their prices") << QStringList{"A01", "A02"} << QStringList{"A01", "A02"} << "A01";
        QTest::newRow("one of its phones") << QStringList{"A01", "A02"} << QStringList{"A02"} << "A02";
    }
    void heldSaleWhosePhoneAnotherSaleTook()
    {
        QFETCH(QStringList, held);
        QFETCH(QStringList, sold);
        QFETCH(QString, gone);
        TestWorld world;
        world.login("收银员");
        seed();
        for (const QString& serial : held)
            scan(kNumber, serial);
        HeldSales::Hold({kNumber, "2026-01-20 10:00:00", "张三", "总店", "王五", "留给老客户", CurrentOperator, {}});
        QList<DocumentLine> lines;
        for (const QString& serial : sold)
            lines << line(kPhone, "1200", 1, serial, "供A");
        SalesShop::sell(lines);

        PosLines::OpenCounter(SalesSave::Frame().kind().proposedNumber(Clock::today()));
        const auto stillHeld = HeldSales::Of(kNumber);
        QVERIFY(stillHeld);
        QCOMPARE(stillHeld->khmc, QStringLiteral("张三"));
        QCOMPARE(stillHeld->bz, QStringLiteral("留给老客户"));
        QCOMPARE(PosLines::Count(kNumber), held.size());
        const auto taken = HeldSales::PhoneGone(*stillHeld);
        QVERIFY(taken);
        QCOMPARE(taken->problem.text, "串号：" + gone + "已不在仓库【总店】的库存中，该挂单不能结账！请删除该商品。");
        QCOMPARE(taken->problem.title, QStringLiteral("提醒"));
        QCOMPARE(taken->lineId, PosLines::Of(kNumber)[held.indexOf(gone)].id);

        const auto refused = PosCheckout::Check(counterSale(kNumber));
        QVERIFY(refused);
        QVERIFY2(refused->text.contains(gone), qPrintable(refused->text));
        QCOMPARE(TestWorld::count("xsd"), 1);
        VERIFY_BOOKS();
    }

    // The books busy when the checkout would remove its row of a held sale: the
    // sale is stored all the same, and the row, naming the sale's first line,
    // drops no sale held later under the same number; the counter's next look at
    // the held sales removes it.
    void rowLeftByACheckout()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        hold(kNumber);
        TestWorld::exec("create trigger busy before delete on gdjz begin select raise(abort, 'database is locked'); end");
        QVERIFY(PosCheckout::Run(counterSale(kNumber), "1200", false, {}));
        TestWorld::exec("drop trigger busy");
        QCOMPARE(world.messages.texts(), QStringList{"保存成功！如要查询请通过销售出库单管理查询。"});
        QCOMPARE(TestWorld::count("gdjz", "xsid = ?", {kNumber}), 1);

        scan(kNumber, "A02");
        hold(kNumber);
        PosLines::OpenCounter(SalesSave::Frame().kind().proposedNumber(Clock::today()));
        QVERIFY(HeldSales::Of(kNumber));
        QCOMPARE(PosLines::Of(kNumber).first().ch, QStringLiteral("A02"));
        QCOMPARE(TestWorld::count("gdjz"), 0);
        VERIFY_BOOKS();
    }

    // A name the counter keeps for a sale (held, or on its screen when it did not
    // close) is not renamed under it: the rename is refused naming those sales and
    // writes nothing, the held sale comes back as it was and sells, and after the
    // counter closes the rename goes through. A modification that keeps the names,
    // or a name the counter does not keep, goes through at once.
    void renamesWhileTheCounterKeepsASale_data()
    {
        QTest::addColumn<QString>("master");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("sales");   // the sales the refusal names; empty: not refused
        const QString held = "XS202601200001", both = "XS202601200001、XS202601200002";
        QTest::newRow("warehouse") << "warehouse" << "总店" << "总仓" << held;
        QTest::newRow("staff") << "staff" << "王五" << "王五一" << both;
        QTest::newRow("goods") << "goods" << kPhone.spmc << "华为Mate60 Pro" << both;
        QTest::newRow("customer") << "customer" << "张三" << "张三丰" << held;
        QTest::newRow("supplier") << "supplier" << "供A" << "供甲" << both;
        QTest::newRow("customer, its details only") << "customer" << "张三" << "张三" << QString();
        QTest::newRow("goods, the price only") << "goods" << kPhone.spmc << kPhone.spmc << QString();
        QTest::newRow("another warehouse") << "warehouse" << "分店" << "分部" << QString();
        QTest::newRow("another supplier") << "supplier" << "供B" << "供乙" << QString();
    }
    void renamesWhileTheCounterKeepsASale()
    {
        QFETCH(QString, master);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, sales);
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        hold(kNumber);
        scan(HeldSales::NextNumber(kNumber), "A02");
        const auto [table, column] = masterColumn(master);

        if (!sales.isEmpty()) {
            QString refusal;
            try {
                renameMaster(master, from, to);
            } catch (const DbError& e) {
                refusal = e.message();
            }
            QVERIFY2(refusal.startsWith("POS 销售中还有未结账的销售单【" + sales + "】"), qPrintable(refusal));
            QVERIFY2(refusal.contains("“" + from + "”"), qPrintable(refusal));
            QCOMPARE(TestWorld::count(table, column + " = ?", {to}), 0);
            QCOMPARE(TestWorld::count(table, column + " = ?", {from}), 1);
        } else {
            renameMaster(master, from, to);
        }

        QVERIFY(PosCheckout::Run(counterSale(kNumber), "1200", false, {}));
        QCOMPARE(TestWorld::count("xsd"), 1);
        PosLines::ClearAll();   // the counter closes
        if (!sales.isEmpty())
            renameMaster(master, from, to);
        QCOMPARE(TestWorld::count(table, column + " = ?", {to}), 1);
        VERIFY_BOOKS();
    }

    // A held sale whose phone was sold elsewhere meanwhile is refused inside
    // the checkout, and nothing is stored.
    void phoneSoldMeanwhile()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        scan(kNumber, "A01");
        SalesSave::AddUnsavedLine("XS202601200009", line(kPhone, "1200", 1, "A01", "供A"));
        SalesDocument d = document();
        d.number = "XS202601200009";
        SalesSave::Save(d);
        world.messages.clear();
        QVERIFY(!PosCheckout::Run(counterSale(kNumber), "1200", false, {}));
        QVERIFY2(world.messages.lastText().contains("A01"), qPrintable(world.messages.lastText()));
        QCOMPARE(TestWorld::count("xsd"), 1);
        QCOMPARE(PosLines::Count(kNumber), 1);
        VERIFY_BOOKS();
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet("YL_CHILD"))
        return childWork(qEnvironmentVariable("YL_CHILD"));
    TestPos tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_pos.moc"
