#include "BaseSet.h"
#include "DocumentNumbers.h"
#include "RepairIntake.h"
#include "RepairShop.h"
#include "RepairWarranty.h"
#include "TestSupport.h"
#include "Tfrmwxsl_sl.h"
#include "Tfrmwxsl_sl_select.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TextUtil.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

// Taking phones in: the warranty rule, the order row of either kind of phone,
// the refusals and the intake dialog.
namespace {
const QString kFirst = QStringLiteral("WX202601200001");

QVariantList orderRow(const QString& number)
{
    QSqlQuery q = Sql::exec("select sxrq, sxjsr, kh, lxdh, spmc, xhgg, ys, sj, ch, gmrq, chck, gmjsr, sfgb, yswxfy, "
                            "gzxx, wxzt, sxqk, bz, wxzfy, qjrq, qjjsr from wxd where wxdh = ?",
                            {number});
    QVariantList row;
    if (q.next())
        for (int i = 0; i < 21; ++i)
            row << q.value(i);
    return row;
}

RepairIntakeOrder soldHere(const QString& serial, const QDate& intake)
{
    const std::optional<SoldPhone> s = RepairIntake::FindSoldSerial(serial);
    RepairIntakeOrder o;
    o.number = RepairIntake::ProposedNumber(intake);
    o.intakeDate = intake;
    o.intakeStaff = QStringLiteral("王五");
    o.phone = QStringLiteral("13900000000");
    o.advance = MoneyValue("50");
    o.faults = QStringLiteral("屏幕碎裂，\n摔过");
    if (s) {
        o.customer = s->kh;
        o.goods = s->goods;
        o.salePrice = s->dj;
        o.serial = s->ch;
        o.purchaseDate = s->xsrq;
        o.warehouse = s->chck;
        o.seller = s->jsr;
    }
    return o;
}
}

class TestRepairIntake : public QObject {
    Q_OBJECT
private slots:
    void warranty_data()
    {
        QTest::addColumn<QDate>("sale");
        QTest::addColumn<int>("months");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QDate>("intake");
        QTest::addColumn<QString>("verdict");
        const QString in = RepairWarranty::InWarranty, out = RepairWarranty::OutOfWarranty;
        QTest::newRow("31 Jan + 1 in a leap year, on 28 Feb") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29)
                                                               << QDate(2024, 2, 28) << in;
        QTest::newRow("31 Jan + 1 in a leap year, on 29 Feb") << QDate(2024, 1, 31) << 1 << QDate(2024, 2, 29)
                                                               << QDate(2024, 2, 29) << out;
        QTest::newRow("31 Jan + 1 in a common year") << QDate(2025, 1, 31) << 1 << QDate(2025, 2, 28)
                                                      << QDate(2025, 2, 27) << in;
        QTest::newRow("29 Feb + 12, day before") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28)
                                                 << QDate(2025, 2, 27) << in;
        QTest::newRow("29 Feb + 12, end day") << QDate(2024, 2, 29) << 12 << QDate(2025, 2, 28)
                                              << QDate(2025, 2, 28) << out;
        QTest::newRow("29 Feb + 48 lands on 29 Feb") << QDate(2024, 2, 29) << 48 << QDate(2028, 2, 29)
                                                     << QDate(2028, 2, 28) << in;
        QTest::newRow("31 Oct + 1 ends 30 Nov") << QDate(2025, 10, 31) << 1 << QDate(2025, 11, 30)
                                                << QDate(2025, 11, 30) << out;
        QTest::newRow("no warranty months") << QDate(2025, 1, 20) << 0 << QDate(2025, 1, 20)
                                            << QDate(2025, 1, 20) << out;
        QTest::newRow("unreadable sale date") << QDate() << 12 << QDate() << QDate(2025, 1, 20) << out;
    }
    void warranty()
    {
        QFETCH(QDate, sale);
        QFETCH(int, months);
        QFETCH(QDate, end);
        QFETCH(QDate, intake);
        QFETCH(QString, verdict);
        QCOMPARE(RepairWarranty::End(sale, months), end);
        QCOMPARE(RepairWarranty::Verdict(sale, months, intake), verdict);
    }

    // A phone sold here: the sale's data and the verdict of its intake date go
    // into the order, whatever verdict the caller brought along.
    void soldHereOrder_data()
    {
        QTest::addColumn<QString>("serial");
        QTest::addColumn<QDate>("intake");
        QTest::addColumn<QString>("verdict");
        QTest::newRow("last day of warranty") << "HW001" << QDate(2026, 1, 19) << RepairWarranty::InWarranty;
        QTest::newRow("first day out") << "HW001" << QDate(2026, 1, 20) << RepairWarranty::OutOfWarranty;
        QTest::newRow("looked up in lower case") << "hw001" << QDate(2025, 6, 1) << RepairWarranty::InWarranty;
        QTest::newRow("looked up in full width") << "ｈｗ００１" << QDate(2025, 6, 1) << RepairWarranty::InWarranty;
        QTest::newRow("goods no longer in the catalogue") << "OP001" << QDate(2025, 11, 2)
                                                          << RepairWarranty::OutOfWarranty;
    }
    void soldHereOrder()
    {
        QFETCH(QString, serial);
        QFETCH(QDate, intake);
        QFETCH(QString, verdict);
        TestWorld w;
        w.login();
        RepairShop::seed();
        RepairIntakeOrder o = soldHere(serial, intake);
        o.warranty = verdict == RepairWarranty::InWarranty ? RepairWarranty::OutOfWarranty : RepairWarranty::InWarranty;
        QVERIFY(!RepairIntake::Check(o));
        const QString number = RepairIntake::Save(o);
        QCOMPARE(number, o.number);
        const QVariantList row = orderRow(number);
        QCOMPARE(row.size(), 21);
        QCOMPARE(row[0].toString(), DateText(intake));
        QCOMPARE(row[1].toString(), QStringLiteral("王五"));
        QCOMPARE(row[12].toString(), verdict);
        QCOMPARE(row[14].toString(), QStringLiteral("屏幕碎裂，\n摔过"));
        QCOMPARE(row[15].toString(), QStringLiteral("在修"));
        QCOMPARE(row[16].toString(), QStringLiteral("售后维修"));
        QCOMPARE(Money::fromVariant(row[13]), MoneyValue("50"));
        QCOMPARE(Money::fromVariant(row[18]), Money());
        if (!serial.startsWith("OP")) {
            QCOMPARE(row[2].toString(), QStringLiteral("张三"));
            QCOMPARE(row[4].toString() + row[5].toString() + row[6].toString(), QStringLiteral("华为Mate60ALN黑色"));
            QCOMPARE(Money::fromVariant(row[7]), MoneyValue("5999"));
            QCOMPARE(row[8].toString(), QStringLiteral("HW001"));
            QCOMPARE(row[9].toString(), QStringLiteral("2025-01-20"));
            QCOMPARE(row[10].toString(), QStringLiteral("总店"));
            QCOMPARE(row[11].toString(), QStringLiteral("李四"));
        }
        QCOMPARE(BaseSet::value("WX_Max").toLongLong(), DocumentNumberDigits("WX", number));
        VERIFY_BOOKS();
    }

    // A phone of another shop needs only serial, customer, name and staff; what
    // is left out stays empty, and it has no sale price at all.
    void otherPhoneOrder()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        RepairIntakeOrder o;
        o.soldHere = false;
        o.number = RepairIntake::ProposedNumber(QDate(2026, 1, 20));
        o.intakeDate = QDate(2026, 1, 18);
        o.intakeStaff = QStringLiteral("李四");
        o.customer = QStringLiteral("　孙八 ");
        o.goods.spmc = QStringLiteral("iPhone 15");
        o.serial = QStringLiteral(" IP15Ｘ ");   // the last letter typed in full width
        o.faults = QStringLiteral("进水，\n");
        QVERIFY(!RepairIntake::Check(o));
        QCOMPARE(RepairIntake::Save(o), kFirst);
        const QVariantList row = orderRow(kFirst);
        QCOMPARE(row[0].toString(), QStringLiteral("2026-01-18"));
        QCOMPARE(row[2].toString(), QStringLiteral("孙八"));
        QVERIFY(row[7].isNull());
        QCOMPARE(row[8].toString(), QStringLiteral("IP15X"));
        for (int i : {3, 5, 6, 9, 10, 11, 12, 17, 19, 20})
            QVERIFY2(!row[i].isNull() && row[i].toString().isEmpty(), qPrintable(QString::number(i)));
        QCOMPARE(row[14].toString(), QStringLiteral("进水，"));
        QCOMPARE(row[16].toString(), QStringLiteral("客户送修"));
        QCOMPARE(BaseSet::value("WX_Max").toLongLong(), 202601200001LL);
        VERIFY_BOOKS();
    }

    void refusals_data()
    {
        QTest::addColumn<bool>("soldHere");
        QTest::addColumn<QString>("blank");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no phone looked up") << true << "serial" << "请先输入要维修的手机资料！" << "Edtch";
        QTest::newRow("no intake staff") << true << "staff" << "请选择送修受理经手人！" << "Cmbjsr";
        QTest::newRow("negative advance") << true << "advance" << "输入的不是货币型数据！请检查。" << "Edtysfy";
        QTest::newRow("other: no serial") << false << "serial" << "请先输入要维修的手机资料！" << "Edtqtch";
        QTest::newRow("other: no customer") << false << "customer" << "请输入要维修手机的客户姓名！" << "Edtqtname";
        QTest::newRow("other: blank goods") << false << "goods" << "请输入要维修的手机名称！" << "Edtqtspmc";
        QTest::newRow("other: no staff") << false << "staff" << "请选择送修受理经手人！" << "Cmbqtjsr";
        QTest::newRow("other: negative advance") << false << "advance" << "输入的不是货币型数据！请检查。"
                                                 << "Edtqtysfy";
    }
    void refusals()
    {
        QFETCH(bool, soldHere);
        QFETCH(QString, blank);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        RepairIntakeOrder o;
        o.soldHere = soldHere;
        o.serial = "S1";
        o.customer = "孙八";
        o.goods.spmc = "iPhone";
        o.intakeStaff = "李四";
        if (blank == "serial") o.serial = "　";
        if (blank == "customer") o.customer = " ";
        if (blank == "goods") o.goods.spmc = "";
        if (blank == "staff") o.intakeStaff = "";
        if (blank == "advance") o.advance = MoneyValue("-0.01");
        const std::optional<RepairProblem> p = RepairIntake::Check(o);
        QVERIFY(p);
        QCOMPARE(p->text, text);
        QCOMPARE(p->focus, focus);
    }

    // Two dialogs proposed the same number: the second intake gets the next
    // free one, and the counter follows what was stored.
    void takenNumberIsRaisedUntilFree()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString proposed = RepairIntake::ProposedNumber(QDate(2026, 1, 20));
        QCOMPARE(RepairShop::takeIn("甲"), kFirst);
        TestWorld::exec("insert into wxd (wxdh) values ('WX202601200002')");
        RepairIntakeOrder o = soldHere("HW001", QDate(2026, 1, 20));
        o.number = proposed;
        QCOMPARE(RepairIntake::Save(o), QStringLiteral("WX202601200003"));
        QCOMPARE(BaseSet::value("WX_Max").toLongLong(), 202601200003LL);
        QCOMPARE(RepairIntake::ProposedNumber(QDate(2026, 1, 20)), QStringLiteral("WX202601200004"));
        VERIFY_BOOKS();
    }

    // The dialog: a typed serial fills the sale; changing the intake date
    // afterwards changes the verdict shown and stored.
    void dialogFollowsTheIntakeDate()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        Tfrmwxsl_sl dlg;
        QCOMPARE(dlg.Lblwxdh->text(), kFirst);
        QCOMPARE(dlg.Lblqtwxdh->text(), kFirst);
        QCOMPARE(dlg.CheckListGz->count(), 3);
        dlg.Edtch->setText(" hw001 ");
        dlg.EdtchEnter();
        QCOMPARE(dlg.Lblkhmc->text(), QStringLiteral("张三"));
        QCOMPARE(dlg.Lblsj->text(), QStringLiteral("5999.00"));
        QCOMPARE(dlg.Lblgmrq->text(), QStringLiteral("2025-01-20"));
        QCOMPARE(dlg.Lblbxsj->text(), QStringLiteral("12"));
        QCOMPARE(dlg.Lblsfgb->text(), RepairWarranty::OutOfWarranty);   // today is 2026-01-20
        dlg.DTsxrq->setDate(QDate(2026, 1, 19));
        QCOMPARE(dlg.Lblsfgb->text(), RepairWarranty::InWarranty);

        dlg.CheckListGz->item(1)->setCheckState(Qt::Checked);
        dlg.CheckListGz->item(2)->setCheckState(Qt::Checked);
        dlg.MeoGZ->setPlainText("进水，");
        dlg.BitBtn1->click();
        QCOMPARE(dlg.MeoGZ->toPlainText(), QStringLiteral("进水，\n屏幕碎裂，"));
        dlg.Cmbjsr->setCurrentIndex(dlg.Cmbjsr->findText("王五"));
        dlg.Edtysfy->setText("");
        w.messages.answers << Mb::IdYes;
        dlg.BtnokClick();
        QCOMPARE(w.messages.texts(), QStringList({"确实要受理本次维修记录吗？预收维修费用【0】元，是否确认？",
                                                  "本店售出手机维修受理成功！"}));
        QCOMPARE(w.messages.shown[0].title, QStringLiteral("本店售出手机维修"));
        QCOMPARE(w.messages.shown[1].title, QStringLiteral("成功"));
        QCOMPARE(dlg.SavedNumber, kFirst);
        const QVariantList row = orderRow(kFirst);
        QCOMPARE(row[0].toString(), QStringLiteral("2026-01-19"));
        QCOMPARE(row[12].toString(), RepairWarranty::InWarranty);
        QCOMPARE(row[14].toString(), QStringLiteral("进水，\n屏幕碎裂，"));
        VERIFY_BOOKS();
    }

    void unknownSerialIsRefused()
    {
        TestWorld w;
        RepairShop::seed();
        Tfrmwxsl_sl dlg;
        dlg.Edtch->setText("NOPE");
        dlg.EdtchEnter();
        QCOMPARE(w.messages.lastText(), QStringLiteral("在销售商品中没有该符合该串号条件的商品！"));
        QVERIFY(dlg.Edtch->text().isEmpty());
        QVERIFY(dlg.Lblkhmc->text().isEmpty());
        dlg.Cmbjsr->setCurrentIndex(0);
        dlg.BtnokClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("请先输入要维修的手机资料！"));
        QCOMPARE(TestWorld::count("wxd"), 0);
        VERIFY_BOOKS();
    }

    // The picker's search takes the typed text literally; a pick fills the
    // sale and leaves the serial edit as it was.
    void pickerSearchesAndPicks()
    {
        TestWorld w;
        RepairShop::seed();
        TestWorld::exec("update xsspinfo set kh = '100%客户' where ch = 'MI001'");
        Tfrmwxsl_sl dlg;
        int listed = -1, found = -1;
        QTimer::singleShot(0, [&] {
            Tfrmwxsl_sl_select* s = frmwxsl_sl_select;
            listed = s->DBGridEh1->RowCount();
            s->EdtSearchStr->setText("100%");
            s->SearchBtnClick();
            found = s->DBGridEh1->RowCount();
            s->BtnOKClick();
        });
        dlg.SearchBtnClick();
        QCOMPARE(listed, 3);
        QCOMPARE(found, 1);
        QCOMPARE(dlg.Lblch->text(), QStringLiteral("MI001"));
        QCOMPARE(dlg.Lblkhmc->text(), QStringLiteral("100%客户"));
        QCOMPARE(dlg.Lblsfgb->text(), RepairWarranty::OutOfWarranty);
        QVERIFY(dlg.Edtch->text().isEmpty());
    }

    // Both advance edits take digits and a point only, so no negative or
    // non-numeric advance can be typed on either tab.
    void advanceEditsAreFiltered_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::newRow("sold here") << "Edtysfy";
        QTest::newRow("other phone") << "Edtqtysfy";
    }
    void advanceEditsAreFiltered()
    {
        QFETCH(QString, edit);
        TestWorld w;
        Tfrmwxsl_sl dlg;
        auto* e = dlg.findChild<QLineEdit*>(edit);
        QVERIFY(e);
        e->clear();
        QTest::keyClicks(e, "-1a2.5");
        QCOMPARE(e->text(), QStringLiteral("12.5"));
    }

    // Another phone through its tab; the dialog closes after one order.
    void otherPhoneThroughTheDialog()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        Tfrmwxsl_sl dlg;
        dlg.RzPageControl1->setCurrentIndex(1);
        dlg.Edtqtch->setText("IP15X");
        dlg.Edtqtname->setText("孙八");
        dlg.BtnqtokClick();
        QCOMPARE(w.messages.lastText(), QStringLiteral("请输入要维修的手机名称！"));
        dlg.Edtqtspmc->setText("iPhone 15");
        dlg.Cmbqtys->setEditText("黑色");
        dlg.Cmbqtjsr->setCurrentIndex(dlg.Cmbqtjsr->findText("李四"));
        dlg.Edtqtysfy->setText("30");
        w.messages.answers << Mb::IdYes;
        dlg.BtnqtokClick();
        QCOMPARE(w.messages.shown.last().text, QStringLiteral("其它手机维修受理成功！"));
        const QVariantList row = orderRow(kFirst);
        QCOMPARE(row[6].toString(), QStringLiteral("黑色"));
        QCOMPARE(row[12].toString(), QString());
        QCOMPARE(Money::fromVariant(row[13]), MoneyValue("30"));
        QCOMPARE(row[16].toString(), QStringLiteral("客户送修"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRepairIntake)
#include "tst_repairintake.moc"
