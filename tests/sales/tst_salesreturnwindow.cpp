// The sales-return window with its goods selection and line dialogs, offscreen:
// the customer first, a phone picked from its sales records, paid back in part
// and saved; the price proposed is what the sale charged; lines left behind
// keep their customer; what a record still holds bounds a second pick of it.
#include "ComputerName.h"
#include "PosCheckout.h"
#include "PosLines.h"
#include "SalesReturnSave.h"
#include "SalesReturnSelection.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TSerialCheckList.h"
#include "TestSupport.h"
#include "Tfrmxsth.h"
#include "Tfrmxsth_select.h"
#include "Tfrmxsth_select_add.h"
#include "Tfrmxsthbufentuikuan.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace SalesShop;

namespace {
const QString kFirst = QStringLiteral("TS202601200001");

struct Shown {
    QString listed;   // 总金额 of the record in the selection's list
    QString returnable, price;
    QStringList serials, ticked;
};

// 总金额 of the sales records as the selection open lists them.
QStringList listedAmounts()
{
    const TDBGrid* g = frmxsth_select->DBGridEh1;
    QStringList out;
    for (int r = 0; r < g->RowCount(); ++r)
        out << g->DisplayText(r, g->columnOfField(QStringLiteral("zje")));
    return out;
}

// The same with the selection opened and closed again.
QStringList listedAmounts(Tfrmxsth& w)
{
    QStringList out;
    QTimer::singleShot(0, [&] {
        out = listedAmounts();
        frmxsth_select->reject();
    });
    w.BtnAddSPClick();
    return out;
}

// Picks the sales record on row `row` of the selection, sets price and quantity
// (empty: as proposed), OKs the line dialog and then the selection. Gives what
// the list and the line dialog showed.
Shown pick(Tfrmxsth& w, int row, const QString& price = {}, const QString& quantity = {})
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        shown.listed = listedAmounts().value(row);
        DM->AQRTemp->setRecNo(row);
        QTimer::singleShot(0, [&] {
            Tfrmxsth_select_add* d = frmxsth_select_add;
            shown.returnable = d->Lblxssl->text();
            shown.price = d->Edttsdj->text();
            for (int i = 0; i < d->CheckList->count(); ++i) {
                shown.serials << d->CheckList->item(i)->text();
                if (d->CheckList->item(i)->checkState() == Qt::Checked)
                    shown.ticked << d->CheckList->item(i)->text();
            }
            if (!price.isEmpty())
                d->Edttsdj->setText(price);
            if (!quantity.isEmpty())
                d->Edttssl->setText(quantity);
            d->BtnokClick();
            if (d->isVisible())
                d->reject();
        });
        frmxsth_select->PickSalesReturnGoods();
        frmxsth_select->BtnokClick();
        if (frmxsth_select && frmxsth_select->isVisible())
            frmxsth_select->reject();
    });
    w.BtnAddSPClick();
    return shown;
}

void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// A sale of phone A01 at the counter, priced and discounted there.
void sellAtTheCounter(const QString& price, const QString& discount)
{
    const QString number = PosLines::OpenCounter(kNumber);
    QVERIFY(!PosLines::Add(number, PosLines::FindSerial("A01", "总店").first(), true, "王五", CurrentOperator));
    const qint64 id = PosLines::Of(number).first().id;
    PosLines::SetPrice(id, MoneyValue(price));
    PosLines::SetDiscount(id, MoneyValue(discount));
    PosCheckout::Save(counterSale(number), PosCheckout::Due(number));
}
}

class TestSalesReturnWindow : public QObject {
    Q_OBJECT
private slots:
    // Lines come only from a known customer's sales.
    void customerComesFirst_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("message");
        QTest::newRow("none") << "  " << "请选择要退货的客户名称！也可以输入客户的拼音简码来快速定位。";
        QTest::newRow("unknown") << "王小二" << "填写的客户名称不存在，请在下拉框中选取！";
        QTest::newRow("bought nothing") << "李六" << "客户“李六”中没有购买有商品！请重新选择客户。";
    }
    void customerComesFirst()
    {
        QFETCH(QString, customer);
        QFETCH(QString, message);
        TestWorld world;
        seed();
        TestWorld::exec("insert into khxx (khmc, pyjm) values ('李六', 'LL')");
        sell();
        Tfrmxsth w;
        w.Cmbkhmc->setEditText(customer);
        w.BtnAddSPClick();
        QCOMPARE(world.messages.texts(), QStringList{message});
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        VERIFY_BOOKS();
    }

    // The second of two identical phones, returned for less and paid back in
    // part: only its own sales record falls, and the window is ready for the next.
    void returnEndToEnd()
    {
        TestWorld world;
        world.login(QStringLiteral("收银员"));
        seed();
        sell();
        Tfrmxsth w;
        QCOMPARE(w.Lbltsdh->text(), kFirst);
        // the shop's stock-ins paid FK202601200001 and 0002: the customer is paid after them
        QCOMPARE(w.Lblfkdh->text(), QStringLiteral("FK202601200003"));
        w.Cmbkhmc->setEditText(QStringLiteral("ZS"));
        w.CmbkhmcExit();
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("张三"));

        const Shown shown = pick(w, 1, QStringLiteral("1150"));
        QCOMPARE(shown.returnable, QStringLiteral("1"));
        QCOMPARE(shown.price, QStringLiteral("1200"));
        QCOMPARE(shown.serials, QStringList{"A02"});
        QCOMPARE(shown.ticked, QStringList{"A02"});   // the only phone of the record
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        QVERIFY(!w.Cmbkhmc->isEnabled());

        QTimer::singleShot(0, [] {
            frmxsthbufentuikuan->Edtbenci->setText("500");
            frmxsthbufentuikuan->BtnokClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(world.messages.lastText(),
                 QStringLiteral("应付金额【1150.00】元，本次实付〖500.00〗元，还有〖650.00〗元未付，是否确认？"));
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));
        QVERIFY(!w.Cmbfkfs->isEnabled());

        world.messages.clear();
        w.BtnSureClick();
        QCOMPARE(world.messages.texts(), QStringList{"请选择收货仓库！"});
        choose(w.Cmbshck, QStringLiteral("分店"));
        choose(w.Cmbjsr, QStringLiteral("李四"));
        world.messages.clear();
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.texts(),
                 QStringList({"销售退货单：" + kFirst + "，保存后将不能再修改，是否确认？",
                              "保存成功！如要查询请通过销售退货单管理查询。"}));
        QCOMPARE(Sql::rows("select sl, zje, ch from xsjl where spmc = ? order by ID", {kPhone.spmc}),
                 QList<QVariantList>({{1, 1200, "A01"}, {0, 50, ""}}));
        QCOMPARE(Sql::row("select ck, ghs from spch where ch = 'A02'"), QVariantList({"分店", "供A"}));
        QCOMPARE(Sql::row("select fkfs, yfje, yf, wfje from khyfk"), QVariantList({"挂帐", 1150, 500, 650}));
        QCOMPARE(w.Lbltsdh->text(), QStringLiteral("TS202601200002"));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QVERIFY(w.Cmbkhmc->isEnabled() && w.Cmbfkfs->isEnabled());
        QCOMPARE(w.Cmbkhmc->currentText(), QString());
        QCOMPARE(w.Lblyifu->text(), QStringLiteral("0"));
        VERIFY_BOOKS();
    }

    // A return proposes what the customer was charged for a piece of the sales
    // record: a counter line's discounted amount, a line charged below its price
    // piece by piece, and after an earlier return the sale's own charge, whatever
    // that return paid back. OK as proposed makes a line of exactly that.
    void returnProposesWhatWasCharged_data()
    {
        QTest::addColumn<QString>("sold");       // "counter", or the amount charged for three cases at 20
        QTest::addColumn<QString>("earlier");    // the price of one case returned first, or empty
        QTest::addColumn<QString>("quantity");   // returned now
        QTest::addColumn<QString>("proposed");
        QTest::addColumn<QString>("amount");     // of the return line made
        QTest::newRow("counter line at 90%") << "counter" << "" << "1" << "3207.47" << "3207.47";
        QTest::newRow("charged 54 for three, one back") << "54" << "" << "1" << "18" << "18";
        QTest::newRow("charged 54 for three, all back") << "54" << "" << "3" << "18" << "54";
        QTest::newRow("charged 50 for three, one back") << "50" << "" << "1" << "16.6667" << "16.67";
        QTest::newRow("charged 50 for three, all back") << "50" << "" << "3" << "16.6667" << "50";
        QTest::newRow("charged 50, after one back at 16.67") << "50" << "16.67" << "2" << "16.6667" << "33.33";
        QTest::newRow("charged 54, after one back at 10") << "54" << "10" << "2" << "18" << "36";
        QTest::newRow("at the price, after one back at 15") << "60" << "15" << "2" << "20" << "40";
    }
    void returnProposesWhatWasCharged()
    {
        QFETCH(QString, sold);
        QFETCH(QString, earlier);
        QFETCH(QString, quantity);
        QFETCH(QString, proposed);
        QFETCH(QString, amount);
        TestWorld world;
        world.login(QStringLiteral("收银员"));
        seed();
        if (sold == "counter") {
            sellAtTheCounter("3563.85", "90");
        } else {
            DocumentLine cases = line(kCase, "20", 3, {}, "供A");
            cases.zje = MoneyValue(sold);
            SalesShop::sell({cases});
        }
        const qint64 record = Sql::scalar("select ID from xsjl").toLongLong();
        if (!earlier.isEmpty())
            giveBack({{record, earlier, 1}});
        Tfrmxsth w;
        w.Cmbkhmc->setEditText(QStringLiteral("张三"));
        QCOMPARE(pick(w, 0, {}, quantity).price, proposed);
        QCOMPARE(Money::fromVariant(Sql::scalar("select zje from xsthinfo where tsrq = ''")).text(), amount);

        choose(w.Cmbshck, QStringLiteral("总店"));
        choose(w.Cmbjsr, QStringLiteral("李四"));
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售退货单管理查询。"));
        VERIFY_BOOKS();
    }

    // A line given back piece by piece at the price proposed gives back what it
    // was charged, whatever the split: each part its share of the charge, the
    // part that takes the last pieces what remains of it, and the sales record
    // ends at 0. Three cases charged 3.71 at 1.235, 1.00 at 0.3333 and 50.00
    // for 20 each, returned in separate returns or in one. Where older books
    // gave a piece back with a fraction of a fen (the exact product), every
    // amount made now is still whole fen, the last what remains of the charge
    // after the older part as it was paid, in fen, and the record keeps less
    // than a fen. Either way the customer gets back what he paid. The list of
    // records shows what a part that takes every piece left gives back, and
    // the record given back in full as ￥0.00.
    void piecesGiveBackWhatWasCharged_data()
    {
        QTest::addColumn<QString>("price");     // of the sale's line of three cases
        QTest::addColumn<QString>("charged");   // for the three
        QTest::addColumn<QString>("older");     // what older books gave back for one piece; empty: nothing
        QTest::addColumn<QString>("parts");     // the quantities given back, in order
        QTest::addColumn<bool>("apart");        // each part a return of its own, or all in one
        QTest::addColumn<QString>("amounts");   // the return lines' amounts
        QTest::addColumn<QString>("kept");      // what the record keeps at the end
        QTest::newRow("1.235, one at a time apart") << "1.235" << "3.71" << "" << "1 1 1" << true << "1.24 1.23 1.24"
                                                    << "0";
        QTest::newRow("0.3333, one at a time apart") << "0.3333" << "1" << "" << "1 1 1" << true << "0.33 0.34 0.33"
                                                     << "0";
        QTest::newRow("50 for three, one at a time in one return") << "20" << "50" << "" << "1 1 1" << false
                                                                   << "16.67 16.66 16.67" << "0";
        QTest::newRow("1.235, one then two") << "1.235" << "3.71" << "" << "1 2" << true << "1.24 2.47" << "0";
        QTest::newRow("0.3333, two then one in one return") << "0.3333" << "1" << "" << "2 1" << false << "0.67 0.33"
                                                            << "0";
        QTest::newRow("older books' 3.705, 1.235 back") << "1.235" << "3.705" << "1.235" << "2" << true << "2.47" << "0";
        QTest::newRow("older books' 3.705, 1.235 back, then one at a time")
            << "1.235" << "3.705" << "1.235" << "1 1" << true << "1.23 1.24" << "0";
        QTest::newRow("older books' 0.9999, 0.3333 back") << "0.3333" << "0.9999" << "0.3333" << "2" << true << "0.67"
                                                          << "-0.0034";
        QTest::newRow("older books' 9622.395, 3207.465 back") << "3207.465" << "9622.395" << "3207.465" << "2" << true
                                                              << "6414.93" << "0";
        QTest::newRow("3.71, 1.235 back by older books") << "1.235" << "3.71" << "1.235" << "2" << true << "2.47"
                                                         << "0.005";
    }
    void piecesGiveBackWhatWasCharged()
    {
        QFETCH(QString, price);
        QFETCH(QString, charged);
        QFETCH(QString, older);
        QFETCH(QString, parts);
        QFETCH(bool, apart);
        QFETCH(QString, amounts);
        QFETCH(QString, kept);
        TestWorld world;
        world.login(QStringLiteral("收银员"));
        seed();
        DocumentLine cases = line(kCase, price, 3, {}, "供A");
        cases.zje = MoneyValue(charged);
        SalesShop::sell({cases});
        if (!older.isEmpty())
            giveBackAsOlderBooks(Sql::scalar("select ID from xsjl").toLongLong(), price, 1, older);
        const qint64 before = Sql::scalar("select coalesce(max(ID), 0) from xsthinfo").toLongLong();
        Tfrmxsth w;
        const QStringList quantities = parts.split(u' ');
        for (int i = 0; i < quantities.size(); ++i) {
            w.Cmbkhmc->setEditText(QStringLiteral("张三"));
            const Shown shown = pick(w, 0, {}, quantities[i]);
            if ((apart || i == 0) && shown.returnable == quantities[i])
                QCOMPARE(shown.listed, MoneyDisplayText(Sql::scalar("select zje from xsthinfo where tsrq = ''")));
            if (!apart && i + 1 < quantities.size())
                continue;
            choose(w.Cmbshck, QStringLiteral("总店"));
            choose(w.Cmbjsr, QStringLiteral("李四"));
            world.messages.answers << Mb::IdYes;
            w.BtnSureClick();
            QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售退货单管理查询。"));
        }
        QStringList given;
        Money back = MoneyValue(older), paid = MoneyValue(older).fen();
        for (const QVariantList& r : Sql::rows("select zje from xsthinfo where ID > ? order by ID", {before})) {
            given << Money::fromVariant(r[0]).text();
            back += Money::fromVariant(r[0]);
            paid += Money::fromVariant(r[0]).fen();
        }
        QCOMPARE(given.join(u' '), amounts);
        QCOMPARE(paid, MoneyValue(charged).fen());
        const QVariantList record = Sql::row("select sl, zje from xsjl");
        QCOMPARE(record.value(0).toLongLong(), 0);
        QCOMPARE(Money::fromVariant(record.value(1)), MoneyValue(kept));
        QCOMPARE(back + MoneyValue(kept), MoneyValue(charged));
        w.Cmbkhmc->setEditText(QStringLiteral("张三"));
        QCOMPARE(listedAmounts(w), QStringList{QStringLiteral("￥0.00")});
        VERIFY_BOOKS();
    }

    // Lines left behind by an interrupted run come back with the customer they
    // were picked for, and the box stays locked to it while any line is left:
    // another customer cannot return (and be paid for) that customer's phones.
    void linesLeftBehindKeepTheirCustomer()
    {
        TestWorld world;
        seed();
        TestWorld::exec("insert into khxx (khmc, pyjm) values ('李六', 'LL')");
        sell();
        {
            Tfrmxsth w;
            w.Cmbkhmc->setEditText(QStringLiteral("张三"));
            pick(w, 0);
        }   // gone without the closing question
        Tfrmxsth again;
        QCOMPARE(again.DBGridEh1->RowCount(), 1);
        QCOMPARE(again.Cmbkhmc->currentText(), QStringLiteral("张三"));
        QVERIFY(!again.Cmbkhmc->isEnabled());
        choose(again.Cmbshck, QStringLiteral("总店"));
        choose(again.Cmbjsr, QStringLiteral("李四"));
        world.messages.answers << Mb::IdYes;
        again.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售退货单管理查询。"));
        QCOMPARE(TestWorld::count("xsthd", "kh = '张三'"), qint64(1));
        QVERIFY(again.Cmbkhmc->isEnabled());
        VERIFY_BOOKS();
    }

    // The line dialogs' refusals of a count of serials that differs from the
    // quantity, each side in its own words (the add dialog ticks, the edit
    // dialog moves serials over).
    void serialCountRefusals_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<int>("serials");   // ticked or chosen
        QTest::addColumn<int>("offered");   // on offer in the list
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focus");
        QTest::newRow("more ticked") << false << "1" << 2 << 2 << "选取的退售手机串号数大于退售数量！" << "提醒"
                                     << "CheckList";
        QTest::newRow("fewer ticked") << false << "2" << 1 << 2 << "选取的退售手机串号数小于退售数量！" << "提示"
                                      << "Edttssl";
        QTest::newRow("more chosen") << true << "1" << 2 << 0 << "已选手机串号数量大于退售数量！" << "提醒" << "Edttssl";
        QTest::newRow("fewer chosen, more on offer") << true << "2" << 1 << 1 << "请将右侧表格内的待选串号添加到左边！"
                                                     << "提示" << "CheckList";
        QTest::newRow("fewer chosen, none on offer") << true << "2" << 1 << 0 << "已选手机串号数量小于退售数量！"
                                                     << "提示" << "Edttssl";
    }
    void serialCountRefusals()
    {
        QFETCH(bool, edit);
        QFETCH(QString, quantity);
        QFETCH(int, serials);
        QFETCH(int, offered);
        QFETCH(QString, text);
        QFETCH(QString, title);
        QFETCH(QString, focus);
        const StockLineChecks& c = SalesReturnSelection::LineChecks();
        const auto p = edit ? c.CheckEdit(quantity, 3, serials, offered, 0, 0)
                            : c.CheckAdd(quantity.toLongLong(), 3, offered, serials);
        QVERIFY(p);
        QCOMPARE(p->text, text);
        QCOMPARE(p->title, title);
        QCOMPARE(p->focus, focus);
    }

    // A record picked twice: the second pick offers what the first left of it.
    void secondPickOfARecordSeesTheFirst_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("lines");
        QTest::newRow("within what is left") << "1" << "" << 2;
        QTest::newRow("beyond it with the first") << "2" << "本次退售数量与已退售数量之和不能大于销售数量！" << 1;
        QTest::newRow("beyond the sale") << "4" << "退售数量不能大于销售数量！" << 1;
    }
    void secondPickOfARecordSeesTheFirst()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(int, lines);
        TestWorld world;
        seed();
        sell();
        Tfrmxsth w;
        w.Cmbkhmc->setEditText(QStringLiteral("张三"));
        QCOMPARE(pick(w, 2, {}, QStringLiteral("2")).returnable, QStringLiteral("3"));
        world.messages.clear();
        QCOMPARE(pick(w, 2, {}, quantity).returnable, QStringLiteral("1"));
        QCOMPARE(world.messages.texts().value(0), message);
        QCOMPARE(DM->AQR1->RecordCount(), lines);
        world.messages.answers << Mb::IdNo;
        QVERIFY(w.FormCloseQuery());
        QCOMPARE(TestWorld::count("xsthinfo"), qint64(0));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSalesReturnWindow)
#include "tst_salesreturnwindow.moc"
