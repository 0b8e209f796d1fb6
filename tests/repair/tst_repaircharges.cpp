#include "RepairCharges.h"
#include "RepairOrders.h"
#include "RepairSettlement.h"
#include "RepairShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmwxsl.h"
#include "Tfrmwxsl_js.h"
#include "Tfrmwxsl_sf.h"
#include "Tfrmwxsl_sl.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

// Charges while an order is in repair, the pick-up settlement and deleting an
// order, through the orders window as the counter uses them.
namespace {
const QString kNoRight = QStringLiteral("对不起，您没有这个权限！");

struct Line {
    QString fee, repairer, item, czy;
};

QList<Line> lines(const QString& number)
{
    QList<Line> out;
    for (const RepairCharge& c : RepairCharges::OfOrder(number))
        out << Line{c.fee.text(), c.repairer, c.item, c.operatorName};
    return out;
}

QString orderField(const QString& number, const QString& field)
{
    return Sql::scalar("select " + field + " from wxd where wxdh = ?", {number}).toString();
}
}

class TestRepairCharges : public QObject {
    Q_OBJECT
private slots:
    // Adding, changing and deleting a charge all need the charge right: an
    // operator barred from recording charges cannot rewrite one to 0 either.
    void chargeActionsNeedTheChargeRight_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("granted");
        for (const char* a : {"add", "change", "delete"}) {
            QTest::addRow("%s with the right", a) << QString::fromLatin1(a) << true;
            QTest::addRow("%s without it", a) << QString::fromLatin1(a) << false;
        }
    }
    void chargeActionsNeedTheChargeRight()
    {
        QFETCH(QString, action);
        QFETCH(bool, granted);
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString number = RepairShop::takeIn();
        RepairShop::charge(number, "80");
        QStringList rights = {"sjwx_sljs"};
        if (granted)
            rights << "sjwx_sljs_wxsf";
        RepairShop::loginWith(w, rights);
        Tfrmwxsl win;
        QString shownFee, shownRepairer, feeAfterFirst, itemAfterFirst;

        if (action == "add") {
            if (granted) {
                w.messages.answers << Mb::IdYes << Mb::IdOk << Mb::IdYes;
                QTimer::singleShot(0, [&] {
                    Tfrmwxsl_sf* d = frmwxsl_sf;
                    d->Edtwxfy->setText("30");
                    d->Cmbjsr->setEditText("王五");
                    d->Edtwxxm->setText("换电池");
                    d->BtnokClick();
                    feeAfterFirst = d->Edtwxfy->text();
                    itemAfterFirst = d->Edtwxxm->text();
                    d->Edtwxxm->setText("检测");
                    d->BtnokClick();   // a fee of 0 is a charge too
                    d->reject();
                });
            }
            win.TBtnWxsfClick();
        } else if (action == "change") {
            if (granted) {
                w.messages.answers << Mb::IdYes;
                QTimer::singleShot(0, [&] {
                    Tfrmwxsl_sf* d = frmwxsl_sf;
                    shownFee = d->Edtwxfy->text();
                    shownRepairer = d->Cmbjsr->currentText();
                    d->Edtwxfy->setText("0");
                    d->BtnokClick();
                });
            }
            win.EditChargeClick();
        } else {
            w.messages.answers << Mb::IdYes;
            win.DeleteChargeClick();
        }

        const QList<Line> now = lines(number);
        if (!granted) {
            QCOMPARE(w.messages.texts(), QStringList{kNoRight});
            QCOMPARE(now.size(), 1);
            QCOMPARE(now[0].fee, QStringLiteral("80"));
            QCOMPARE(now[0].czy, QStringLiteral("系统管理员"));
        } else if (action == "add") {
            QCOMPARE(now.size(), 3);
            QCOMPARE(now[1].fee + now[1].item + now[1].repairer + now[1].czy, QStringLiteral("30换电池王五张三"));
            QCOMPARE(now[2].fee + now[2].item, QStringLiteral("0检测"));
            QCOMPARE(feeAfterFirst, QStringLiteral("0"));
            QCOMPARE(itemAfterFirst, QString());
            QCOMPARE(w.messages.texts().count("该笔维修收费记录保存完毕！"), 2);
            QCOMPARE(DM->AQRTemp2->RecordCount(), 3);
        } else if (action == "change") {
            QCOMPARE(shownFee, QStringLiteral("80"));
            QCOMPARE(shownRepairer, QStringLiteral("王五"));
            QCOMPARE(now.size(), 1);
            QCOMPARE(now[0].fee + now[0].czy, QStringLiteral("0张三"));
            QCOMPARE(w.messages.lastText(), QStringLiteral("该笔维修收费记录修改完毕！"));
        } else {
            QVERIFY(now.isEmpty());
            QCOMPARE(DM->AQRTemp2->RecordCount(), 0);
        }
        VERIFY_BOOKS();
    }

    // Once settled, an order's charges are history: the window refuses, and so
    // do the writes themselves should the window have been passed by.
    void settledOrderTakesNoMoreCharges()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString number = RepairShop::takeIn();
        const qint64 id = RepairShop::charge(number, "80");
        QCOMPARE(RepairOrders::Settle(number, QDate(2026, 1, 22), "王五", MoneyValue("80")), RepairOrders::Settled);
        Tfrmwxsl win;
        win.TBtnWxsfClick();
        win.EditChargeClick();
        w.messages.answers << Mb::IdYes;
        win.DeleteChargeClick();
        QCOMPARE(w.messages.texts(), QStringList({"该维修单客户已取机结算，不能再收费！",
                                                  "该维修单客户已取机结算，不能再修改！",
                                                  "该维修单客户已取机结算，不能再删除！"}));
        QCOMPARE(RepairShop::charge(number, "10"), 0);
        RepairCharge c = RepairCharges::OfOrder(number).value(0);
        c.fee = Money();
        QVERIFY(!RepairCharges::Change(c));
        QVERIFY(!RepairCharges::Remove(id));
        QCOMPARE(lines(number).size(), 1);
        QCOMPARE(lines(number)[0].fee, QStringLiteral("80"));
        VERIFY_BOOKS();
    }

    // An older order may hold the advance and the charges with a fraction of a
    // fen: each is shown to the fen, halves up, and what is asked is the
    // difference of the amounts shown.
    void olderOrderAsksTheDifferenceShown_data()
    {
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("question");
        QTest::newRow("12.345 against 10.015") << "10.015" << "12.345" << "-2.33"
                                               << "总维修费【12.35】元，预收维修费〖10.02〗元，需再补交〖2.33〗元，是否确认？";
        QTest::newRow("0.015 against 0.005") << "0.005" << "0.015" << "-0.01"
                                             << "总维修费【0.02】元，预收维修费〖0.01〗元，需再补交〖0.01〗元，是否确认？";
        QTest::newRow("0.015 against 0.004") << "0.004" << "0.015" << "-0.02"
                                             << "总维修费【0.02】元，预收维修费〖0.00〗元，需再补交〖0.02〗元，是否确认？";
        QTest::newRow("a refund") << "10.005" << "5.004" << "5.01"
                                  << "总维修费【5.00】元，预收维修费〖10.01〗元，需退还顾客〖5.01〗元，是否确认？";
    }
    void olderOrderAsksTheDifferenceShown()
    {
        QFETCH(QString, advance);
        QFETCH(QString, total);
        QFETCH(QString, balance);
        QFETCH(QString, question);
        const RepairSettlement s(MoneyValue(advance), MoneyValue(total));
        QCOMPARE(s.BalanceText(), balance);
        QCOMPARE(s.Question(), question);
        QCOMPARE(s.Hint(), (s.Refund() ? "需退还〖" : "需再补交〖") + QString(balance).remove(u'-') + "〗元！");
    }

    void settlement_data()
    {
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QStringList>("fees");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("balance");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("question");
        QTest::newRow("refund") << "100" << QStringList{"50", "30"} << "80.00" << "20.00" << "需退还〖20.00〗元！"
                                << "总维修费【80.00】元，预收维修费〖100.00〗元，需退还顾客〖20.00〗元，是否确认？";
        QTest::newRow("further payment") << "50" << QStringList{"80"} << "80.00" << "-30.00" << "需再补交〖30.00〗元！"
                                         << "总维修费【80.00】元，预收维修费〖50.00〗元，需再补交〖30.00〗元，是否确认？";
        QTest::newRow("exact balance") << "80" << QStringList{"30", "50"} << "80.00" << "0.00" << "需再补交〖0.00〗元！"
                                       << "总维修费【80.00】元，预收维修费〖80.00〗元，需再补交〖0.00〗元，是否确认？";
        QTest::newRow("no charges") << "20" << QStringList{} << "0.00" << "20.00" << "需退还〖20.00〗元！"
                                    << "总维修费【0.00】元，预收维修费〖20.00〗元，需退还顾客〖20.00〗元，是否确认？";
        QTest::newRow("cents add up exactly") << "0" << QStringList{"0.1", "0.2"} << "0.30" << "-0.30"
                                              << "需再补交〖0.30〗元！"
                                              << "总维修费【0.30】元，预收维修费〖0.00〗元，需再补交〖0.30〗元，是否确认？";
    }
    void settlement()
    {
        QFETCH(QString, advance);
        QFETCH(QStringList, fees);
        QFETCH(QString, total);
        QFETCH(QString, balance);
        QFETCH(QString, hint);
        QFETCH(QString, question);
        TestWorld w;
        w.login();
        RepairShop::seed();
        RepairShop::takeIn("甲");
        const QString number = RepairShop::takeIn("孙八", advance);
        for (const QString& f : fees)
            RepairShop::charge(number, f);
        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", number));
        if (fees.isEmpty())
            w.messages.answers << Mb::IdYes;
        w.messages.answers << Mb::IdOk << Mb::IdYes;
        QString shownTotal, shownBalance, shownHint, shownAdvance;
        QTimer::singleShot(0, [&] {
            Tfrmwxsl_js* d = frmwxsl_js;
            shownTotal = d->Lblzwxf->text();
            shownBalance = d->Lbljyje->text();
            shownHint = d->Lblhint->text();
            shownAdvance = d->Lblysfy->text();
            d->BtnokClick();   // no pick-up staff yet
            d->Cmbqjjsr->setCurrentIndex(d->Cmbqjjsr->findText("王五"));
            d->DTqjrq->setDate(QDate(2026, 1, 22));
            d->BtnokClick();
        });
        win.TBtnQjjsClick();
        QCOMPARE(shownTotal, total);
        QCOMPARE(shownBalance, balance);
        QCOMPARE(shownHint, hint);
        QCOMPARE(shownAdvance, MoneyValue(advance).text2());
        QStringList expected;
        if (fees.isEmpty())
            expected << "该笔维修单还没有进行维修收费，现在就要取机结算吗？";
        expected << "请选择取机经手人！" << question << "取机结算完毕！";
        QCOMPARE(w.messages.texts(), expected);
        QCOMPARE(orderField(number, "wxzt"), QStringLiteral("取机"));
        QCOMPARE(orderField(number, "qjrq"), QStringLiteral("2026-01-22"));
        QCOMPARE(orderField(number, "qjjsr"), QStringLiteral("王五"));
        QCOMPARE(Money::fromVariant(Sql::scalar("select wxzfy from wxd where wxdh = ?", {number})).text2(), total);
        QCOMPARE(DM->AQRTemp->FieldByName("wxdh").toString(), number);
        QCOMPARE(orderField(RepairShop::takeIn("乙"), "wxzt"), QStringLiteral("在修"));

        // Settlement is once only.
        w.messages.clear();
        win.TBtnQjjsClick();
        QCOMPARE(w.messages.texts(), QStringList{"该维修单已经修完，客户已取机结算！"});
        QCOMPARE(RepairOrders::Settle(number, QDate(2026, 1, 23), "李四", MoneyValue(total)), RepairOrders::NotInRepair);
        QCOMPARE(orderField(number, "qjjsr"), QStringLiteral("王五"));
        VERIFY_BOOKS();
    }

    // Repair money is handed over in whole fen: an advance and a charge typed
    // with a fraction of a fen are asked, kept and settled rounded half up,
    // once from the digits typed.
    void feesInWholeFen_data()
    {
        QTest::addColumn<QString>("advance");
        QTest::addColumn<QString>("advanceTaken");
        QTest::addColumn<QString>("fee");
        QTest::addColumn<QString>("feeTaken");
        QTest::addColumn<QString>("balance");
        QTest::newRow("half a fen up") << "50.005" << "50.01" << "12.345" << "12.35" << "37.66";
        QTest::newRow("long decimals, rounded once") << "50.00495" << "50.00" << "12.34499" << "12.34" << "37.66";
    }
    void feesInWholeFen()
    {
        QFETCH(QString, advance);
        QFETCH(QString, advanceTaken);
        QFETCH(QString, fee);
        QFETCH(QString, feeTaken);
        QFETCH(QString, balance);
        TestWorld w;
        w.login();
        RepairShop::seed();
        {
            Tfrmwxsl_sl dlg;
            dlg.RzPageControl1->setCurrentIndex(1);
            dlg.Edtqtch->setText("IP15X");
            dlg.Edtqtname->setText("孙八");
            dlg.Edtqtspmc->setText("iPhone 15");
            dlg.Cmbqtjsr->setCurrentIndex(dlg.Cmbqtjsr->findText("李四"));
            dlg.Edtqtysfy->setText(advance);
            w.messages.answers << Mb::IdYes;
            dlg.BtnqtokClick();
            QCOMPARE(w.messages.shown.at(0).text, "确实要受理本次维修记录吗？预收维修费用【" + advanceTaken + "】元，是否确认？");
        }
        const QString number = Sql::scalar("select wxdh from wxd").toString();
        QCOMPARE(Money::fromVariant(Sql::scalar("select yswxfy from wxd")), MoneyValue(advanceTaken));

        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", number));
        w.messages.clear();
        w.messages.answers << Mb::IdYes << Mb::IdOk;
        QTimer::singleShot(0, [&] {
            Tfrmwxsl_sf* d = frmwxsl_sf;
            d->Edtwxfy->setText(fee);
            d->Cmbjsr->setEditText("王五");
            d->BtnokClick();
            d->reject();
        });
        win.TBtnWxsfClick();
        QCOMPARE(w.messages.texts().value(0), "本次维修收费【" + feeTaken + "】元，是否确认？");
        QCOMPARE(lines(number).value(0).fee, feeTaken);

        QString shownBalance;
        w.messages.answers << Mb::IdYes << Mb::IdOk;
        QTimer::singleShot(0, [&] {
            Tfrmwxsl_js* d = frmwxsl_js;
            shownBalance = d->Lbljyje->text();
            d->reject();
        });
        win.TBtnQjjsClick();
        QCOMPARE(shownBalance, balance);
        VERIFY_BOOKS();
    }

    // A charge recorded at the counter while the settlement is open is not
    // settled unseen: OK writes nothing, the dialog shows the new figures, and
    // the next OK asks and settles on them.
    void chargeAddedWhileSettling()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString number = RepairShop::takeIn("孙八", "100");
        RepairShop::charge(number, "80");
        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", number));
        w.messages.answers << Mb::IdYes << Mb::IdOk << Mb::IdYes << Mb::IdOk;
        QString state;
        QStringList figures;
        QTimer::singleShot(0, [&] {
            Tfrmwxsl_js* d = frmwxsl_js;
            d->Cmbqjjsr->setCurrentIndex(d->Cmbqjjsr->findText("王五"));
            RepairShop::charge(number, "50");
            d->BtnokClick();
            state = orderField(number, "wxzt");
            figures << d->Lblzwxf->text() << d->Lbljyje->text() << d->Lblhint->text();
            d->BtnokClick();
            if (d->isVisible())
                d->reject();
        });
        win.TBtnQjjsClick();
        QCOMPARE(state, QStringLiteral("在修"));
        QCOMPARE(figures, QStringList({"130.00", "-30.00", "需再补交〖30.00〗元！"}));
        QCOMPARE(w.messages.texts(),
                 QStringList({"总维修费【80.00】元，预收维修费〖100.00〗元，需退还顾客〖20.00〗元，是否确认？",
                              "该维修单的收费已有变动，总维修费由【80.00】元变为【130.00】元，请核对后重新确认！",
                              "总维修费【130.00】元，预收维修费〖100.00〗元，需再补交〖30.00〗元，是否确认？",
                              "取机结算完毕！"}));
        QCOMPARE(orderField(number, "wxzt"), QStringLiteral("取机"));
        QCOMPARE(Money::fromVariant(Sql::scalar("select wxzfy from wxd where wxdh = ?", {number})), MoneyValue("130"));
        VERIFY_BOOKS();
    }

    // A settled order is still deleted as a whole, with its charges only.
    void orderIsDeletedWithItsCharges()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString kept = RepairShop::takeIn("甲");
        RepairShop::charge(kept, "10");
        const QString gone = RepairShop::takeIn("乙");
        RepairShop::charge(gone, "20");
        RepairShop::charge(gone, "30");
        QCOMPARE(RepairOrders::Settle(gone, QDate(2026, 1, 22), "王五", MoneyValue("50")), RepairOrders::Settled);
        Tfrmwxsl win;
        QVERIFY(LocateRow(DM->AQRTemp, "wxdh", gone));
        w.messages.answers << Mb::IdYes;
        win.TBtnDeletewsdClick();
        QCOMPARE(w.messages.texts(), QStringList({"如果删除本维修单，此单附带的维修收费记录也会被删除，确认吗？",
                                                  "该维修单连同其维修收费记录删除成功！"}));
        QCOMPARE(TestWorld::count("wxd"), 1);
        QCOMPARE(TestWorld::count("wxdinfo", "wxdh = ?", {gone}), 0);
        QCOMPARE(lines(kept).size(), 1);
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);
        QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
        VERIFY_BOOKS();
    }

    // The order cannot be deleted after its charges were: the charges come
    // back with the rollback, and the failure is told, not a success.
    void failedDeleteLeavesOrderAndCharges()
    {
        TestWorld w;
        w.login();
        RepairShop::seed();
        const QString number = RepairShop::takeIn();
        RepairShop::charge(number, "20");
        RepairShop::charge(number, "30");
        TestWorld::exec("create trigger wxd_kept before delete on wxd begin select raise(abort, '维修单被锁定'); end");
        Tfrmwxsl win;
        w.messages.answers << Mb::IdYes;
        win.TBtnDeletewsdClick();
        QCOMPARE(w.messages.shown.size(), 2);
        QVERIFY(w.messages.lastText().contains("维修单被锁定"));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("错误"));
        QCOMPARE(TestWorld::count("wxd"), 1);
        QCOMPARE(lines(number).size(), 2);
        QVERIFY_THROWS_EXCEPTION(DbError, RepairOrders::Delete(number));
        QCOMPARE(lines(number).size(), 2);
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRepairCharges)
#include "tst_repaircharges.moc"
