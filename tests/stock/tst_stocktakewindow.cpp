/*
 * Drives the stocktake window Tfrmkcpdd and its modal dialogs as a user would, checking the
 * messages shown, the draft grid DM->AQR1, the printed report and the posted stock. Modal dialogs
 * block the click that opens them, so each step inside them is queued with QTimer::singleShot(0)
 * before that click. The queued code runs in the dialog's event loop and must close the dialog, or
 * the test never returns. Answers to yes/no questions are queued in world.messages.answers before
 * the click that asks them.
 */
#include "MessageService.h"
#include "Report.h"
#include "StockShop.h"
#include "TDBGrid.h"
#include "Tfrmkcpd.h"
#include "Tfrmkcpd_pd.h"
#include "Tfrmkcpdd.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace StockShop;

namespace {
// The first number the window shows on a fresh database.
const QString kFirst = QStringLiteral("PD202601200001");

void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// In the open selection: picks the goods row and types the count; OK is pressed
// with the count still in its edit. Returns the book quantity the dialog showed.
QString countGoods(const QString& goods, const QString& counted)
{
    // LocateRow moves the selection's cursor to the goods row, and the count dialog opens for that
    // row.
    if (!LocateRow(DM->AQRTemp, "spmc", goods))
        return QStringLiteral("no row");
    QString booked;
    // Queued before StocktakePickGoods, which blocks in the count dialog; the lambda runs inside
    // that dialog and fills booked before the call returns.
    QTimer::singleShot(0, [&] {
        booked = frmkcpd_pd->Lblkcsl->text();
        frmkcpd_pd->Edtpdsl->setText(counted);
        frmkcpd_pd->BtnokClick();
        // A refused count leaves the dialog open, and rejecting it lets StocktakePickGoods return.
        if (frmkcpd_pd->isVisible())
            frmkcpd_pd->reject();
    });
    frmkcpd->StocktakePickGoods();
    return booked;
}
}

class TestStocktakeWindow : public QObject {
    Q_OBJECT
private slots:
    // Count a surplus of chargers, count them again, execute, print: the books stay whole.
    void stocktakeEndToEnd()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        // The charger cost is set to four places, so the grid and the report show it rounded to
        // 41.23.
        TestWorld::exec("update kcxx set cbj = 41.2345 where pp = '充电器'");
        Tfrmkcpdd w;
        QCOMPARE(w.Lblpddh->text(), kFirst);
        QCOMPARE(w.BtnSure->text(), QStringLiteral("执行盘点(&S)"));
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择要进行盘点的仓库！"));
        choose(w.Cmbpdck, "分店");
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("没有找到该仓库的商品！请重新选择仓库。"));
        choose(w.Cmbpdck, "总店");

        QString booked;
        // Runs once the selection window opened by BtnAddSPClick below is shown; BtnSureClick
        // closes that window.
        QTimer::singleShot(0, [&] {
            booked = countGoods(kCharger.spmc, "8");
            countGoods(kCharger.spmc, "12");          // the same line takes the new count
            countGoods(kPhone.spmc, "2");             // phones are counted by their serials
            // The phone count is refused, so only the charger line is held.
            QCOMPARE(DM->AQRTemp2->RecordCount(), 1);
            frmkcpd->BtnSureClick();
        });
        w.BtnAddSPClick();
        QCOMPARE(booked, QStringLiteral("9"));
        QVERIFY(world.messages.texts().contains(
            QStringLiteral("商品“华为Mate60”是有手机串号的商品，盘盈盘亏须按串号办理入库或退货，不能在盘点单中调整！")));
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        QVERIFY(!w.Cmbpdck->isEnabled());
        // A count of 12 against a book of 9 gives a difference of 3 and an amount of 3 × 41.23 =
        // 123.69.
        QCOMPARE(DM->AQR1->FieldByName("yksl").toInt(), 3);
        QCOMPARE(Money::fromVariant(DM->AQR1->FieldByName("ykje")), MoneyValue("123.69"));
        QCOMPARE(Money::fromVariant(DM->AQR1->FieldByName("cbj")), MoneyValue("41.23"));

        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择盘点人！"));
        choose(w.Cmbpdr, "李四");
        // The preview handler writes the report to a PDF instead of showing it, and is reset right
        // after so later prints preview normally.
        const QString file = QTemporaryDir().path() + ".pdf";
        Report::setPreviewHandler([&](Report& r) { QVERIFY(r.toPdf(file)); });
        w.BtnPrintSPClick();
        Report::setPreviewHandler({});
        const QString text = pdfText(file);
        for (const QString& s : {QStringLiteral("库存盘点单"), kFirst, QStringLiteral("总店"), QStringLiteral("充电器"),
                                 QStringLiteral("41.23"), QStringLiteral("123.69"), QStringLiteral("李四")})
            QVERIFY2(text.contains(s), qPrintable(s));
        QFile::remove(file);

        // Yes answers the confirmation that BtnSureClick asks before saving.
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过库存盘点单管理查询。"));
        // The surplus of 3 lands on one supplier row and brings it to 8, while the kcxx total
        // becomes the counted 12.
        QVERIFY(stockRows().contains("总店/华为代理/充电器=8"));
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp = '充电器'").toInt(), 12);
        // After saving, the window moves on to the next number and unlocks the warehouse box.
        QCOMPARE(w.Lblpddh->text(), QStringLiteral("PD202601200002"));
        QVERIFY(w.Cmbpdck->isEnabled());
        VERIFY_BOOKS();
    }

    // A count changed on the window's line is worked out again at OK; a count below
    // 0 is refused; No to the selection's closing question removes every line.
    void recountRefuseAndDrop()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        Tfrmkcpdd w;
        choose(w.Cmbpdck, "总店");
        QTimer::singleShot(0, [&] {
            // Counting 9 against a book of 9 gives no difference.
            countGoods(kCharger.spmc, "9");
            frmkcpd->BtnSureClick();
        });
        w.BtnAddSPClick();
        QCOMPARE(DM->AQR1->FieldByName("yksl").toInt(), 0);

        QTimer::singleShot(0, [&] {
            // The edit dialog opens with the line's current count. The -4 is refused and the
            // dialog stays open; the 5 that follows is accepted.
            QCOMPARE(frmkcpd_pd->Edtpdsl->text(), QStringLiteral("9"));
            frmkcpd_pd->Edtpdsl->setText("-4");
            frmkcpd_pd->BtnokClick();
            frmkcpd_pd->Edtpdsl->setText("5");
            frmkcpd_pd->BtnokClick();
        });
        w.BtnEdtSPClick();
        QVERIFY(world.messages.texts().contains(QStringLiteral("盘点数量不能小于0！")));
        QCOMPARE(DM->AQR1->FieldByName("pdsl").toInt(), 5);
        // A count of 5 against a book of 9 gives a difference of -4.
        QCOMPARE(DM->AQR1->FieldByName("yksl").toInt(), -4);

        QTimer::singleShot(0, [&] {
            // No to the closing question drops every line in the grid instead of keeping it.
            world.messages.answers << Mb::IdNo;
            frmkcpd->BtnCloseClick();
        });
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("表格内所选要盘点的商品是否保存？"));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QVERIFY(w.Cmbpdck->isEnabled());
        QCOMPARE(TestWorld::count("pddinfo"), qint64(0));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestStocktakeWindow)
#include "tst_stocktakewindow.moc"
