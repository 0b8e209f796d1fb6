// The counter screen as the cashier works it from the keyboard: scanning and
// picking phones, changing a line by key, holding and recalling, the checkout
// dialog with its receipt and drawer, amounts charged in whole fen and paid as
// shown, a checkout that cannot be committed, one stored whose held sale temp.db
// kept, the settings dialog and its drawer test, and closing.
#include "ComPort.h"
#include "DataFolder.h"
#include "HeldSales.h"
#include "PosDevices.h"
#include "PosLines.h"
#include "PosSettings.h"
#include "SalesShop.h"
#include "Sql.h"
#include "StopPoint.h"
#include "TDBGrid.h"
#include "TestSeeds.h"
#include "TestSupport.h"
#include "Tfrmgdinfo.h"
#include "Tfrmxsck_pos.h"
#include "Tfrmxsck_pos_jz.h"
#include "Tfrmxsck_pos_select.h"
#include "Tfrmxsck_pos_sz.h"
#include "share.h"
#include "yldata.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStringDecoder>
#include <QTimer>
#include <QtTest>
#include <QAbstractButton>
#include <functional>
#include <memory>

using namespace SalesShop;

namespace {
const QString kSaved = QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。");

void setDevice(const QString& port, const QString& path)
{
    QSettings s(AppSettings::filePath(), QSettings::IniFormat);
    s.setValue(QStringLiteral("pos/") + port, path);
}

QString emptyFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    return path;
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A shop with the counter's receipt printer on LPT1 (a file) and the drawer
// opening after each receipt.
struct Counter {
    TestWorld world;
    std::unique_ptr<Tfrmxsck_pos> w;
    QString printer;

    // leftBehind: what the scratch tables hold before the screen opens.
    explicit Counter(const std::function<void()>& leftBehind = {})
    {
        world.login("收银员");
        TestWorld::exec("insert into operator (czy, pass) values ('收银员', '')");
        seed();
        if (leftBehind)
            leftBehind();
        printer = emptyFile(world.folder() + "/lp0");
        setDevice("LPT1", printer);
        PosSettings s;
        s.dk = 0;
        s.kzf = "Chr(27)+'p'+Chr(0)+Chr(60)+Chr(255)";
        s.ismoneybox = true;
        s.printtitle = "砚澜通讯";
        s.Write();
        w = std::make_unique<Tfrmxsck_pos>();
        w->show();
        QApplication::setActiveWindow(w.get());
        if (!QTest::qWaitForWindowActive(w.get()))
            qWarning("the counter screen did not become active");
    }
    ~Counter()
    {
        world.messages.defaultAnswer = Mb::IdYes;
        if (w && w->isVisible())
            w->reject();
        com_rest();
    }

    void header(const QString& customer = "张三")
    {
        w->Cmbkhmc->setEditText(customer);
        w->Cmbchck->setCurrentIndex(w->Cmbchck->findText("总店"));
        w->Cmbjsr->setCurrentIndex(w->Cmbjsr->findText("王五"));
    }
    void type(QLineEdit* e, const QString& text)
    {
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void scan(const QString& code) { type(w->Edtch, code); }
    int rows() const { return w->DBGridEh1->RowCount(); }

    // Scans the phone and types the line's discount (F2) and price, Enter after each.
    void sellLine(const QString& serial, const QString& discount, const QString& price)
    {
        scan(serial);
        QTest::keyClick(w->Edtch, Qt::Key_F2);
        type(w->Edtzhekou, discount);
        type(w->Edtdj, price);
    }

    // F8, 实收 typed exactly as the checkout shows 应收 (or as cash gives it),
    // F5. Gives what it showed, before F5 and at F5.
    struct Paid {
        QString due, change;
        QString cashAtOk, changeAtOk;
    };
    Paid payAsShown(const QString& cash = {})
    {
        Paid p;
        // A timer of this call's own: when F8 opens no dialog, it goes with the call.
        QTimer checkout;
        checkout.setSingleShot(true);
        QObject::connect(&checkout, &QTimer::timeout, [&] {
            QVERIFY(frmxsck_pos_jz);
            p.due = frmxsck_pos_jz->Lblyingshou->text();
            frmxsck_pos_jz->Edtshishou->setText(cash.isEmpty() ? p.due : cash);
            frmxsck_pos_jz->EdtshishouChange();
            p.change = frmxsck_pos_jz->Lblzhaoling->text();
            QTest::keyClick(frmxsck_pos_jz->Edtshishou, Qt::Key_F5);
            if (frmxsck_pos_jz) {
                p.cashAtOk = frmxsck_pos_jz->Edtshishou->text();
                p.changeAtOk = frmxsck_pos_jz->Lblzhaoling->text();
            }
            if (frmxsck_pos_jz && frmxsck_pos_jz->isVisible())
                frmxsck_pos_jz->reject();   // refused: the test reads the message
        });
        checkout.start(0);
        QTest::keyClick(w->Edtch, Qt::Key_F8);
        // The screen gets the keyboard back once the dialog's close has run its course.
        if (!QTest::qWaitFor([&] { return QApplication::focusWidget() != nullptr; }))
            qWarning("the counter screen did not get the keyboard back");
        return p;
    }
};

// A receipt the printer got, as its lines (the drawer's command after it left off).
QStringList receiptLines(const QByteArray& printed)
{
    QByteArray bytes = printed;
    const QByteArray drawer("\x1bp\x00\x3c\xff", 5);
    if (bytes.endsWith(drawer))
        bytes.chop(drawer.size());
    QStringDecoder gbk("GBK");
    QStringList lines = QString(gbk.decode(bytes)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// What a receipt's goods lines come to, read as a customer reads them: each
// line's quantity times its price, or the amount printed under it; and its
// 金额共 and 应收款 as printed.
struct ReceiptSums {
    Money lines;
    QString total, due;
};
ReceiptSums receiptSums(const QStringList& receipt)
{
    ReceiptSums s;
    const qsizetype first = receipt.indexOf(QStringLiteral("商品名称          数量  单价")) + 1;
    const QString rule(30, '-');
    Money pending;   // the last goods line's quantity × price, until its amount line
    for (qsizetype i = first; i > 0 && i < receipt.size() && receipt[i] != rule; ++i) {
        const QString& l = receipt[i];
        if (l.startsWith(QStringLiteral("串号:")))
            continue;
        if (const qsizetype at = l.indexOf(QStringLiteral("金额:")); at >= 0) {
            s.lines -= pending;
            s.lines += MoneyValue(l.mid(at + 3));
            pending = Money();
            continue;
        }
        const QStringList words = l.split(u' ', Qt::SkipEmptyParts);
        pending = MoneyValue(words.value(words.size() - 1)) * words.value(words.size() - 2).toLongLong();
        s.lines += pending;
    }
    for (const QString& l : receipt) {
        if (const qsizetype at = l.indexOf(QStringLiteral("金额共：")); at >= 0)
            s.total = l.mid(at + 4);
        if (l.startsWith(QStringLiteral("应收款：")))
            s.due = l.mid(4);
    }
    return s;
}

// The money of a stored sale in whole ten-thousandths: xsd's due, received and
// outstanding, the receipt's amount, and the lines' and sales records' sums.
QList<qint64> storedMoney(const QString& number)
{
    auto units = [&](const QString& sql) {
        return Money::fromVariant(TestWorld::scalar(sql, {number})).units();
    };
    return {units("select ysje from xsd where xsid = ?"), units("select ys from xsd where xsid = ?"),
            units("select wsje from xsd where xsid = ?"), units("select skje from khyskinfo where xsid = ?"),
            units("select sum(zje) from xsinfo where xsid = ?"), units("select sum(zje) from xsjl where xsid = ?")};
}
}

class TestPosWindow : public QObject {
    Q_OBJECT
private slots:
    void scanAndChangeLines()
    {
        Counter c;
        auto& w = *c.w;
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));
        QCOMPARE(w.Lblsyy->text(), QStringLiteral("收银员"));
        c.scan("A01");
        QCOMPARE(c.world.messages.texts(), QStringList{"请选择出货仓库！"});
        c.header();
        c.world.messages.clear();
        c.scan("a01");
        QCOMPARE(c.rows(), 1);
        // The row numbers stand under their title 序号, which fits above them.
        auto* corner = w.DBGridEh1->findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly);
        QVERIFY(corner && corner->isVisible());
        QCOMPARE(corner->text(), QStringLiteral("序号"));
        QVERIFY(corner->width() >= w.DBGridEh1->fontMetrics().horizontalAdvance(QStringLiteral("序号")));
        QCOMPARE(w.Edtch->text(), QString());
        QCOMPARE(w.Lblzje->text(), QStringLiteral("1200.00"));
        QCOMPARE(w.Edtsl->text(), QStringLiteral("1"));
        c.scan("A01");
        c.scan("没有这个");
        QCOMPARE(c.world.messages.texts(), QStringList({"该串号的商品已经输入了！", "没有找到该串号的手机信息！"}));
        QCOMPARE(c.rows(), 1);

        // F2 discount, then Enter leads on to the price and the quantity.
        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_F2);
        QCOMPARE(QApplication::focusWidget(), w.Edtzhekou);
        c.type(w.Edtzhekou, "50");
        QCOMPARE(w.Lblzje->text(), QStringLiteral("600.00"));
        QCOMPARE(QApplication::focusWidget(), w.Edtdj);
        c.type(w.Edtdj, "1000");
        QCOMPARE(w.Lblzje->text(), QStringLiteral("500.00"));
        c.type(w.Edtsl, "0");
        QCOMPARE(c.world.messages.texts(), QStringList{"商品数量不能为零！"});
        QCOMPARE(w.Edtsl->text(), QStringLiteral("1"));

        // Numpad + is the quantity (refused by the stock of one phone); the main
        // + key is only a character.
        c.world.messages.clear();
        w.Edtch->setFocus();
        QTest::keyClick(w.Edtch, Qt::Key_Plus);
        QCOMPARE(w.Edtch->text(), QStringLiteral("+"));
        QVERIFY(c.world.messages.shown.isEmpty());
        QTest::keyClick(w.Edtch, Qt::Key_Plus, Qt::KeypadModifier);
        QCOMPARE(c.world.messages.texts(), QStringList{"该串号的商品数量超过库存！"});
        QCOMPARE(PosLines::Of(w.number()).first().sl, qint64(1));
        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_Minus, Qt::KeypadModifier);   // not below 1
        QVERIFY(c.world.messages.shown.isEmpty());
        w.Edtch->clear();

        // A search that finds several phones offers the pick list; Enter picks.
        QTimer::singleShot(0, [] {
            QVERIFY(frmxsck_pos_select);
            QCOMPARE(frmxsck_pos_select->DBGrid1->RowCount(), 8);   // A01 among them: entered already
            DM->AQRTemp->setRecNo(3);
            QTest::keyClick(frmxsck_pos_select->DBGrid1, Qt::Key_Return);
        });
        c.scan("AL00");
        QCOMPARE(c.rows(), 2);
        QCOMPARE(w.Edtch->text(), QString());
        QCOMPARE(PosLines::Of(w.number()).last().ch, QStringLiteral("A04"));
        QCOMPARE(PosLines::Of(w.number()).last().dw, QStringLiteral("台"));   // the goods' unit, picked as scanned

        // Delete asks for the current line, End for all of them.
        c.world.messages.clear();
        c.world.messages.answers << Mb::IdYes << Mb::IdYes;
        QTest::keyClick(w.DBGridEh1, Qt::Key_Delete);
        QTest::keyClick(w.DBGridEh1, Qt::Key_End);
        QCOMPARE(c.world.messages.texts(),
                 QStringList({"确实要删除当前明细商品“华为Mate60”吗？", "确实要删除当前的所有明细商品吗？"}));
        QCOMPARE(c.rows(), 0);
        QCOMPARE(w.Lblzje->text(), QStringLiteral("0.00"));
        VERIFY_BOOKS();
    }

    // Space typed in the note opens the checkout; the cash, F5: the sale is stored,
    // the receipt and the drawer's command reach the printer, the screen is ready
    // for the next sale and shows this one's amounts.
    void checkoutFromTheKeyboard()
    {
        Counter c;
        auto& w = *c.w;
        c.header();
        c.scan("A01");
        c.scan("B02");
        QString seenDue;
        QTimer::singleShot(0, [&] {
            QVERIFY(frmxsck_pos_jz);
            seenDue = frmxsck_pos_jz->Lblyingshou->text();
            frmxsck_pos_jz->Edtshishou->setText("2500");
            frmxsck_pos_jz->EdtshishouChange();
            QCOMPARE(frmxsck_pos_jz->Lblzhaoling->text(), QStringLiteral("100.00"));
            QTest::keyClick(frmxsck_pos_jz->Edtshishou, Qt::Key_F5);
        });
        w.Edtbz->setFocus();
        QTest::keyClick(w.Edtbz, Qt::Key_Space);
        QCOMPARE(seenDue, QStringLiteral("2400.00"));
        QCOMPARE(c.world.messages.texts(), QStringList{kSaved});
        QCOMPARE(TestWorld::count("xsd", "xsid = 'XS202601200001' and czy = '收银员' and ysje = 2400"), 1);
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200002"));
        QCOMPARE(w.Lblyinfu->text(), QStringLiteral("2400.00"));
        QCOMPARE(w.Lblshifu->text(), QStringLiteral("2500.00"));
        QCOMPARE(w.Lblzhaoling->text(), QStringLiteral("100.00"));
        QCOMPARE(w.Cmbkhmc->currentText(), QString());
        QCOMPARE(c.rows(), 0);
        const QByteArray printed = fileBytes(c.printer);
        QVERIFY(printed.contains("XS202601200001\r\n"));
        QVERIFY(printed.endsWith(QByteArray("\x1bp\x00\x3c\xff", 5)));
        VERIFY_BOOKS();
    }

    // A line discounted or priced to fractions of a fen is charged in whole fen,
    // halves up: the due shown is what is taken when paid exactly, with change
    // 0.00, and what the books record as received.
    void exactPaymentOfTheDueShown_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QString>("due");
        QTest::newRow("90% of 3563.85, half a fen up") << "3563.85" << "90" << "3207.47";
        QTest::newRow("85.5% of 3563.85, down") << "3563.85" << "85.5" << "3047.09";
        QTest::newRow("a price of three decimals") << "1.235" << "100" << "1.24";
        QTest::newRow("a price of four decimals") << "0.3333" << "100" << "0.33";
        QTest::newRow("a half fen, up and not to even") << "2.125" << "100" << "2.13";
    }
    void exactPaymentOfTheDueShown()
    {
        QFETCH(QString, price);
        QFETCH(QString, discount);
        QFETCH(QString, due);
        Counter c;
        auto& w = *c.w;
        c.header();
        c.sellLine("A01", discount, price);
        QCOMPARE(w.Lblzje->text(), due);
        c.world.messages.clear();
        const Counter::Paid paid = c.payAsShown();
        QCOMPARE(paid.due, due);
        QCOMPARE(paid.change, QStringLiteral("0.00"));
        QCOMPARE(c.world.messages.texts(), QStringList{kSaved});
        const qint64 units = MoneyValue(due).units();
        QCOMPARE(storedMoney("XS202601200001"), QList<qint64>({units, units, 0, units, units, units}));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select ysje - ys from khysyf where kh = '张三'")), Money());
        QCOMPARE(w.Lblyinfu->text(), due);
        QCOMPARE(w.Lblzhaoling->text(), QStringLiteral("0.00"));
        VERIFY_BOOKS();
    }

    // The receipt prints what was charged to the fen: prices with their second
    // decimal, a discounted line's discount and amount under it, 金额共 as 应收款.
    void receiptAsCharged()
    {
        Counter c;
        c.header();
        c.sellLine("A01", "100", "1033.85");
        c.sellLine("A02", "90", "3563.85");
        c.sellLine("B01", "85.5", "12999.99");
        const Counter::Paid paid = c.payAsShown();
        QCOMPARE(paid.due, QStringLiteral("15356.31"));   // 1033.85 + 3207.47 + 11114.99
        const QString name = QStringLiteral("华为Mate60") + QString(10, ' ');
        const QString rule(30, '-');
        const QStringList expected{
            QString(8, ' ') + "砚澜通讯",
            "销售单号：XS202601200001",
            "交易时间：2026-01-20 10:00:00",
            rule,
            "商品名称          数量  单价",
            name + "1  1033.85",
            "串号:A01(黑色)",
            name + "1  3563.85",
            "折扣:90%  金额:3207.47",
            "串号:A02(黑色)",
            name + "1 12999.99",
            "折扣:85.5%  金额:11114.99",
            "串号:B01(黑色)",
            rule,
            "数量共：3    金额共：15356.31",
            "客户名：张三",
            "经手人：王五",
            "应收款：15356.31",
            "实收款：15356.31",
            "找零款：0.00",
            "经手人：收银员",
            rule,
            "",
            "",
        };
        const QStringList printed = receiptLines(fileBytes(c.printer));
        QCOMPARE(printed, expected);
        const ReceiptSums sums = receiptSums(printed);
        QCOMPARE(sums.lines.text2(), sums.total);
        QCOMPARE(sums.total, sums.due);
        VERIFY_BOOKS();
    }

    // Cash typed with a fraction of a fen is taken in whole fen at 确定: the
    // dialog, the screen and the receipt show what was taken, and 实收款 less
    // 应收款 is 找零款.
    void cashInWholeFen_data()
    {
        QTest::addColumn<QString>("cash");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("change");
        QTest::newRow("half a fen up") << "3207.475" << "3207.48" << "0.01";
        QTest::newRow("under half a fen") << "3207.4749" << "3207.47" << "0.00";
        QTest::newRow("whole fen as typed") << "3300" << "3300" << "92.53";
        QTest::newRow("long decimals, rounded once") << "3207.47495" << "3207.47" << "0.00";
    }
    void cashInWholeFen()
    {
        QFETCH(QString, cash);
        QFETCH(QString, taken);
        QFETCH(QString, change);
        Counter c;
        auto& w = *c.w;
        c.header();
        c.sellLine("A02", "90", "3563.85");
        const Counter::Paid paid = c.payAsShown(cash);
        QCOMPARE(paid.due, QStringLiteral("3207.47"));
        QCOMPARE(paid.change, change);   // as typed, before 确定
        QCOMPARE(paid.cashAtOk, taken);
        QCOMPARE(paid.changeAtOk, change);
        QCOMPARE(c.world.messages.texts(), QStringList{kSaved});
        QCOMPARE(w.Lblshifu->text(), MoneyValue(taken).text2());
        QCOMPARE(w.Lblzhaoling->text(), change);
        const QStringList printed = receiptLines(fileBytes(c.printer));
        for (const QString& line : QStringList{"应收款：3207.47", "实收款：" + MoneyValue(taken).text2(), "找零款：" + change})
            QVERIFY2(printed.contains(line), qPrintable(line));
        VERIFY_BOOKS();
    }

    // The price entry shows a price of more than two decimals as it is kept, so
    // Enter on it as shown leaves the line as it was.
    void enterOnTheShownPriceKeepsIt()
    {
        Counter c;
        TestWorld::exec("update kcxx set sj = 1033.8567 where pp = ?", {kPhone.spmc});
        c.header();
        c.scan("A01");
        QTest::keyClick(c.w->Edtch, Qt::Key_F2);
        c.type(c.w->Edtzhekou, "90");
        QCOMPARE(QApplication::focusWidget(), c.w->Edtdj);
        QCOMPARE(c.w->Edtdj->text(), QStringLiteral("1033.8567"));
        QTest::keyClick(c.w->Edtdj, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), c.w->Edtsl);
        const PosLine l = PosLines::Of(c.w->number()).first();
        QCOMPARE(l.dj, MoneyValue("1033.8567"));
        QCOMPARE(l.zje, MoneyValue("930.47"));   // 930.47103
        // A price typed is taken as typed.
        c.type(c.w->Edtdj, "1033.86");
        QCOMPARE(PosLines::Of(c.w->number()).first().dj, MoneyValue("1033.86"));
    }

    // Lines a counter left in temp.db before its amounts were whole fen (the
    // program ended with the screen open): the sale on screen and a held sale
    // come back in whole fen, and each is taken paid exactly as shown.
    void linesLeftFromBeforeComeBackInWholeFen()
    {
        Counter c([] {
            for (const auto& [number, serial] : {std::pair{"XS202601200001", "A01"}, std::pair{"XS202601200002", "A02"}})
                TestWorld::exec("insert into temp_xsinfo (xsid, spmc, xhgg, ys, cd, dw, dj, sl, zk, zje, ch, ghs, jsr, czy) "
                                "values (?, ?, ?, ?, '深圳', '台', 3563.85, 1, 90, 3207.465, ?, '供A', '王五', '收银员')",
                                {number, kPhone.spmc, kPhone.xhgg, kPhone.ys, serial}, true);
            HeldSales::Hold({"XS202601200001", "2026-01-20 09:00:00", "张三", "总店", "王五", {}, "收银员", {}});
        });
        auto& w = *c.w;
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200002"));
        QCOMPARE(w.Lblzje->text(), QStringLiteral("3207.47"));
        c.header();
        Counter::Paid paid = c.payAsShown();
        QCOMPARE(paid.change, QStringLiteral("0.00"));
        QCOMPARE(c.world.messages.lastText(), kSaved);

        QTimer::singleShot(0, [&] { QTest::keyClick(frmgdinfo->DBGridEh1, Qt::Key_Return); });
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));
        QCOMPARE(w.Lblzje->text(), QStringLiteral("3207.47"));
        c.world.messages.clear();
        paid = c.payAsShown();
        QCOMPARE(paid.change, QStringLiteral("0.00"));
        QCOMPARE(c.world.messages.texts(), QStringList{kSaved});
        const qint64 units = MoneyValue("3207.47").units();
        for (const QString& number : {QStringLiteral("XS202601200002"), QStringLiteral("XS202601200003")})
            QCOMPARE(storedMoney(number), QList<qint64>({units, units, 0, units, units, units}));
        VERIFY_BOOKS();
    }

    // Sales of random prices (up to four decimals) and discounts, one to three
    // phones each, paid exactly as the checkout shows the due: each is taken with
    // change 0.00, the books record the due shown as received and leave nothing
    // open, and the receipt's lines add up to its 金额共, which is the due.
    // Each seed is a row (TestSeeds.h).
    void anyCounterSalePaidAsShown_data()
    {
        QTest::addColumn<quint32>("seed");
        for (quint32 s : TestSeeds({20260120u, 3141592653u, 2718281828u}))
            QTest::newRow(qPrintable(SeedName(s))) << s;
    }
    void anyCounterSalePaidAsShown()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random = SeededRandom(seed);
        Counter c([] {
            QStringList serials;
            for (int i = 1; i <= 60; ++i)
                serials << QStringLiteral("P%1").arg(i, 3, 10, QLatin1Char('0'));
            stockIn(QStringLiteral("供A"), QStringLiteral("总店"), {line(kPhone, "1000", 60, serials.join("\r\n"))});
        });
        auto& w = *c.w;
        auto amount = [&](int maxWhole, int maxDecimals) {
            const int decimals = random.bounded(maxDecimals + 1);
            QString t = QString::number(random.bounded(maxWhole));
            if (decimals > 0) {
                t += u'.';
                for (int d = 0; d < decimals; ++d)
                    t += QChar(u'0' + random.bounded(10));
            }
            return t;
        };
        const QStringList discounts{"100", "90", "85.5", "95", "88.8", "33.3333"};
        Money received;
        int phone = 0;
        for (int sale = 0; phone < 58; ++sale) {
            const QString number = w.Lblxsdh->text();
            emptyFile(c.printer);
            c.world.messages.clear();
            c.header();
            QStringList typed;
            for (int n = 1 + random.bounded(3); n > 0; --n) {
                const QString discount = random.bounded(3) == 0 ? QString::number(1 + random.bounded(100)) + "." +
                                                                      QString::number(random.bounded(100))
                                                                : discounts[random.bounded(discounts.size())];
                const QString price = amount(20000, 4);
                typed << price + "@" + discount;
                c.sellLine(QStringLiteral("P%1").arg(++phone, 3, 10, QLatin1Char('0')), discount, price);
            }
            const QString what = QStringLiteral("seed %1, sale %2: %3").arg(seed).arg(sale).arg(typed.join(", "));
            const Counter::Paid paid = c.payAsShown();
            QVERIFY2(c.world.messages.texts() == QStringList{kSaved},
                     qPrintable(what + ": " + c.world.messages.texts().join(" / ")));
            QVERIFY2(paid.change == "0.00", qPrintable(what));
            const qint64 units = MoneyValue(paid.due).units();
            QVERIFY2(storedMoney(number) == QList<qint64>({units, units, 0, units, units, units}), qPrintable(what));
            const ReceiptSums sums = receiptSums(receiptLines(fileBytes(c.printer)));
            QVERIFY2(sums.lines.text2() == paid.due && sums.total == paid.due && sums.due == paid.due,
                     qPrintable(what + ": " + sums.lines.text2() + " / " + sums.total + " / " + sums.due));
            received += MoneyValue(paid.due);
        }
        const QVariantList ledger = Sql::row("select ysje, ys, wsje from khysyf where kh = '张三'");
        QCOMPARE(Money::fromVariant(ledger[0]), received);
        QCOMPARE(Money::fromVariant(ledger[1]), received);
        QCOMPARE(Money::fromVariant(ledger[2]), Money());
        VERIFY_BOOKS();
    }

    // A checkout that cannot be committed prints nothing and leaves the screen
    // and the dialog as they were.
    void commitFailureLeavesTheScreen()
    {
        Counter c;
        auto& w = *c.w;
        c.header();
        c.scan("A01");
        TestWorld::exec("create trigger full_disk before insert on xsd begin select raise(abort, '磁盘已满'); end");
        bool stillOpen = false;
        QTimer::singleShot(0, [&] {
            frmxsck_pos_jz->Edtshishou->setText("1200");
            frmxsck_pos_jz->Button1->click();
            stillOpen = frmxsck_pos_jz->isVisible();
            frmxsck_pos_jz->reject();
        });
        QTest::keyClick(w.Edtch, Qt::Key_F8);
        QVERIFY(stillOpen);
        QVERIFY(c.world.messages.lastText().contains("磁盘已满"));
        QVERIFY(fileBytes(c.printer).isEmpty());
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("张三"));
        QCOMPARE(c.rows(), 1);
        QCOMPARE(w.Lblyinfu->text(), QStringLiteral("0.00"));
        QCOMPARE(TestWorld::count("xsd"), 0);
        VERIFY_BOOKS();
    }

    // F6 holds, the next number is proposed, F7 lists the held sales and Enter
    // takes one up again; the sold held sale leaves the list.
    void holdAndRecall()
    {
        Counter c;
        auto& w = *c.w;
        QTest::keyClick(w.Edtch, Qt::Key_F6);   // nothing to hold
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(c.world.messages.texts(), QStringList{"系统之前没有挂单！"});
        c.header();
        c.scan("A01");
        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_F6);
        QCOMPARE(c.world.messages.texts(), QStringList({"确实要挂单吗？", "挂单成功！"}));
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200002"));
        QCOMPARE(c.rows(), 0);
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("张三"));   // the header stays
        c.scan("A02");

        int listed = 0;
        QTimer::singleShot(0, [&] {
            listed = frmgdinfo->DBGridEh1->RowCount();
            QTest::keyClick(frmgdinfo->DBGridEh1, Qt::Key_Return);
        });
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(listed, 1);
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));
        QCOMPARE(PosLines::Of(w.number()).first().ch, QStringLiteral("A01"));
        QCOMPARE(w.Lblzje->text(), QStringLiteral("1200.00"));
        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_F6);   // held already
        QVERIFY(c.world.messages.shown.isEmpty());

        QTimer::singleShot(0, [&] {
            frmxsck_pos_jz->Edtshishou->setText("1200");
            frmxsck_pos_jz->CheckBox1->setChecked(false);
            frmxsck_pos_jz->SavePosSale();
        });
        QTest::keyClick(w.Edtch, Qt::Key_F8);
        QCOMPARE(c.world.messages.lastText(), kSaved);
        QCOMPARE(HeldSales::Count(), 0);
        QVERIFY(fileBytes(c.printer).isEmpty());   // no receipt asked for
        VERIFY_BOOKS();
    }

    // temp.db's commit fails after the books committed a recalled held sale: the
    // sale is stored, and F7 no longer offers it, only the other held sale.
    void storedSaleLeavesTheHeldList()
    {
        Counter c;
        auto& w = *c.w;
        c.header();
        for (const char* serial : {"A01", "A02"}) {
            c.scan(serial);
            c.world.messages.answers << Mb::IdYes;
            QTest::keyClick(w.Edtch, Qt::Key_F6);
        }
        QTimer::singleShot(0, [&] { QTest::keyClick(frmgdinfo->DBGridEh1, Qt::Key_Return); });
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));

        // The books commit; temp.db's transaction is gone by the time it commits.
        StopPoint::setHandler([](const char* name) {
            if (QByteArray(name) == "checkout: books committed")
                DM->ADOC2.RollbackTrans();
        });
        QTimer::singleShot(0, [&] {
            frmxsck_pos_jz->Edtshishou->setText("1200");
            frmxsck_pos_jz->CheckBox1->setChecked(false);
            frmxsck_pos_jz->SavePosSale();
        });
        QTest::keyClick(w.Edtch, Qt::Key_F8);
        StopPoint::setHandler(nullptr);
        QCOMPARE(c.world.messages.lastText(), kSaved);
        QCOMPARE(TestWorld::count("xsd"), 1);
        QVERIFY(HeldSales::Of("XS202601200001"));   // temp.db kept it

        QStringList offered;
        QTimer::singleShot(0, [&] {
            for (int r = 0; r < DM->AQRlssp3->RecordCount(); ++r)
                offered << DM->AQRlssp3->Value(r, "xsid").toString();
            frmgdinfo->reject();
        });
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(offered, QStringList{"XS202601200002"});
        VERIFY_BOOKS();
    }

    // A held sale whose phone a 销售出库 sold meanwhile at its price stays held
    // when the counter opens again. Taking it up shows it with its customer and
    // note and says which phone is gone; the checkout refuses it.
    void heldSaleWhosePhoneWasSold()
    {
        Counter c([] {
            QVERIFY(!PosLines::Add("XS202601200001", PosLines::FindSerial("A01", "总店").first(), true, "王五", "收银员"));
            HeldSales::Hold({"XS202601200001", "2026-01-20 09:00:00", "张三", "总店", "王五", "留给老客户", "收银员", {}});
            sell({line(kPhone, "1200", 1, "A01", "供A")});
        });
        auto& w = *c.w;
        c.world.messages.clear();
        QTimer::singleShot(0, [&] { QTest::keyClick(frmgdinfo->DBGridEh1, Qt::Key_Return); });
        QTest::keyClick(w.Edtch, Qt::Key_F7);
        QCOMPARE(c.world.messages.texts(),
                 QStringList{"串号：A01已不在仓库【总店】的库存中，该挂单不能结账！请删除该商品。"});
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200001"));
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("张三"));
        QCOMPARE(w.Edtbz->text(), QStringLiteral("留给老客户"));
        QCOMPARE(w.DBGridEh1->RowCount(), 1);

        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_F8);
        QCOMPARE(c.world.messages.texts().size(), 1);
        QVERIFY2(c.world.messages.lastText().startsWith("串号：A01不在仓库【总店】"), qPrintable(c.world.messages.lastText()));
        QVERIFY(!frmxsck_pos_jz);
        QCOMPARE(TestWorld::count("xsd"), 1);
        QVERIFY(HeldSales::Of("XS202601200001"));
        VERIFY_BOOKS();
    }

    // The port chosen is stored as its place in the list and read back; the drawer
    // test writes to the device kept for the port, never to a path typed in.
    void settingsAndDrawerTest()
    {
        Counter c;
        auto& w = *c.w;
        const QString com2 = emptyFile(c.world.folder() + "/ttyS1");
        setDevice("COM2", com2);   // a plain file stands in for the port: it cannot be set up
        c.world.messages.clear();
        w.Button2->click();
        QCOMPARE(c.world.messages.texts(), QStringList{"对不起，您没有这个权限！"});
        TestWorld::exec("update operator set xsgl_xsck_pos_sz = 1 where czy = '收银员'");
        c.world.messages.clear();

        const QString typed = c.world.folder() + "/typed";
        QTimer::singleShot(0, [&] {
            Tfrmxsck_pos_sz& d = *frmxsck_pos_sz;
            QCOMPARE(d.Cmbdk->currentText(), QStringLiteral("LPT1"));
            QCOMPARE(d.Edtsh->text(), QStringLiteral("砚澜通讯"));
            // A path typed as the port is no port.
            d.Cmbdk->setEditText(typed);
            d.BtnTestqx->click();
            d.Cmbdk->setCurrentIndex(d.Cmbdk->findText("COM2"));
            d.Cmbbtl->setEditText("96OO");
            d.BtnSave->click();
            d.Cmbbtl->setEditText(" 19200 ");
            d.Cmbkzf->setEditText("  Chr(27)+'p'+Chr(7)  ");
            d.Edtdh_1->setText(" 谢谢惠顾 ");
            d.BtnSave->click();
        });
        w.Button2->click();
        QStringList firstLines;
        for (const QString& t : c.world.messages.texts())
            firstLines << t.section(u'\n', 0, 0);
        QCOMPARE(firstLines, QStringList({"未能打开" + typed + "端口，钱箱打开失败！",
                                          "波特率必须是大于0的整数！", "相关参数保存成功！"}));
        QVERIFY(!QFile::exists(typed));
        const PosSettings s = PosSettings::Read();
        QCOMPARE(s.dk, 5);
        QCOMPARE(PosDevices::PortName(s.dk), QStringLiteral("COM2"));
        QCOMPARE(s.btl, 19200);
        QCOMPARE(s.kzf, QStringLiteral("Chr(27)+'p'+Chr(7)"));
        QCOMPARE(s.printend1, QStringLiteral("谢谢惠顾"));

        // F9 goes to the same port: COM2's device, which is no serial port here.
        c.world.messages.clear();
        QTest::keyClick(w.Edtch, Qt::Key_F9);
        QCOMPARE(c.world.messages.texts().size(), 1);
        QCOMPARE(c.world.messages.lastText().section(u'\n', 0, 0), "未能打开串口【" + com2 + "】，钱箱打开失败！");
        QCOMPARE(ComPort::Device(), com2);
        VERIFY_BOOKS();
    }

    // The program ended with the counter open: a held sale, the sale on screen
    // after it, and yesterday's sale that never closed. Opening again shows the
    // sale that was on screen, keeps the held one, and frees yesterday's phone.
    void openingAfterACrash()
    {
        const auto add = [](const QString& number, const QString& serial) {
            QVERIFY(!PosLines::Add(number, PosLines::FindSerial(serial, "总店").first(), true, "王五", "收银员"));
        };
        Counter c([&] {
            add("XS202601200001", "A01");
            HeldSales::Hold({"XS202601200001", "2026-01-20 09:00:00", "张三", "总店", "王五", {}, "收银员", {}});
            add("XS202601200002", "A02");
            add("XS202601190004", "A03");
        });
        auto& w = *c.w;
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200002"));
        QCOMPARE(c.rows(), 1);
        QCOMPARE(PosLines::Of(w.number()).first().ch, QStringLiteral("A02"));
        c.header();
        c.scan("A03");
        QVERIFY(c.world.messages.shown.isEmpty());
        QCOMPARE(c.rows(), 2);
        c.scan("A01");
        QCOMPARE(c.world.messages.texts(), QStringList{"该串号的商品已经输入了！"});
        QCOMPARE(HeldSales::Count(), 1);
    }

    void closingEmptiesTheCounter()
    {
        Counter c;
        auto& w = *c.w;
        c.header();
        c.scan("A01");
        c.world.messages.answers << Mb::IdYes;
        QTest::keyClick(w.Edtch, Qt::Key_F6);
        c.world.messages.clear();
        c.world.messages.answers << Mb::IdNo;
        QTest::keyClick(w.Edtch, Qt::Key_Escape);
        QVERIFY(w.isVisible());
        c.world.messages.answers << Mb::IdYes;
        QTest::keyClick(w.Edtch, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(c.world.messages.texts(), QStringList({"确实要退出吗？", "确实要退出吗？"}));
        QCOMPARE(TestWorld::count("temp_xsinfo", {}, {}, true), 0);
        QCOMPARE(TestWorld::count("gdinfo", {}, {}, true), 0);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestPosWindow)
#include "tst_poswindow.moc"
