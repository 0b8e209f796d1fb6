/*
 * Tests the purchase-return window Tfrmcgth end to end, driving its modal selection, line, edit
 * and partial-refund dialogs through the shared dialog globals. shop() seeds one supplier's
 * stock-in of three serialled phones into the first warehouse, and fillHeader sets the supplier,
 * warehouse and handler boxes by text. pickPhone queues nested zero-delay timers before a blocking
 * click, so each lambda runs inside the event loop of the dialog that the click opens. The tests
 * check the unsaved lines in DM->AQR1, the locking of the header boxes, the messages shown, and
 * the rows left in the tables. Each test ends with VERIFY_BOOKS.
 */
#include "DocumentNumbers.h"
#include "MessageService.h"
#include "PurchaseReturnSelection.h"
#include "ShopBuilder.h"
#include "StockInSave.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmcgth.h"
#include "Tfrmthsp_select.h"
#include "Tfrmthsp_select_add.h"
#include "Tfrmthsp_select_edit.h"
#include "share.h"
#include "Tfrmtuikuanbufen.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// kFirst is the return number a fresh window is expected to propose, and it is also the key the
// unsaved return lines are stored under.
const QDate kDay(2026, 1, 20);
const QString kFirst = QStringLiteral("TH202601200001");

// 华为代理 delivered three phones into 总店.
void shop()
{
    // The goods row starts at cost 0, so the stock-in below sets its cost.
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, cbj) values ('华为Mate60','ALN','黑色','台','深圳',0)");
    TestWorld::exec("insert into ghsxx (ghsmc, pyjm) values ('华为代理','HWDL')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    // One stock-in line of three phones at 1800, with the serials separated by CRLF as the window
    // stores them.
    ShopBuilder::StockIn({ShopBuilder::Line({"华为Mate60", "ALN", "黑色"}, "1800", 3, "A01\r\nA02\r\nA03", {}, "台", "")},
                         {.date = kDay, .partner = "华为代理"});
}

// Both combo boxes are chosen by their text, so a warehouse name the shop lacks gives findText -1,
// which leaves that box unselected.
void fillHeader(Tfrmcgth& w, const QString& warehouse = "总店")
{
    w.Cmbgys->setEditText("华为代理");
    w.Cmbthck->setCurrentIndex(w.Cmbthck->findText(warehouse));
    w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText("李四"));
}

// Picks the phone in the selection dialog with the given serials ticked and
// confirms; returns the stock left that the line dialog showed.
QString pickPhone(Tfrmcgth& w, const QStringList& serials)
{
    QString left;
    // BtnAddSPClick opens the selection dialog and blocks, so this timer fires inside that
    // dialog's loop. The inner timer is queued before PickReturnGoods so that it runs once the
    // line dialog that call opens is waiting.
    QTimer::singleShot(0, [serials, &left] {
        // Puts the selection dialog's candidate query on its first row, the one goods line this
        // shop holds.
        DM->AQRTemp->setRecNo(0);
        QTimer::singleShot(0, [serials, &left] {
            // The stock-left label is read before any serial is ticked, so it shows the stock
            // before this line.
            left = frmthsp_select_add->Lblkcsl->text();
            for (int i = 0; i < frmthsp_select_add->CheckList->count(); ++i)
                if (serials.contains(frmthsp_select_add->CheckList->item(i)->text()))
                    frmthsp_select_add->CheckList->item(i)->setCheckState(Qt::Checked);
            // With two serials ticked, 2 × 1999.5 makes the 3999 that returnEndToEnd expects as
            // the document total.
            frmthsp_select_add->Edtthjg->setText("1999.5");
            frmthsp_select_add->BtnokClick();
        });
        // The line dialog closes before this returns, and only then is the selection dialog
        // confirmed.
        frmthsp_select->PickReturnGoods();
        frmthsp_select->BtnokClick();
    });
    // Returns only after both dialogs have closed, so left has been filled by then.
    w.BtnAddSPClick();
    return left;
}
}

class TestPurchaseReturnWindow : public QObject {
    Q_OBJECT
private slots:
    // From an empty window to a saved return with a partial refund, and the
    // window ready for the next one.
    void returnEndToEnd()
    {
        TestWorld world;
        world.login("张三");
        shop();
        Tfrmcgth w;
        // A fresh window proposes the first return number and the first refund number.
        QCOMPARE(w.Lblthdh->text(), kFirst);
        QCOMPARE(w.Lbltkdh->text(), QStringLiteral("TK202601200001"));
        // No supplier has been chosen yet, so adding a line is refused with a message.
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择供货商！"));
        // The second warehouse holds none of this supplier's goods, so the selection is refused.
        fillHeader(w, "分店");
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("选中的仓库中找不到对应供货商的商品！请重新选择。"));
        fillHeader(w);

        // The label shows all three phones as stock, and two of them are then returned as one
        // line.
        QCOMPARE(pickPhone(w, {"A01", "A03"}), QStringLiteral("3"));
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        // Once a line exists, the supplier and warehouse boxes are locked to it.
        QVERIFY(!w.Cmbgys->isEnabled() && !w.Cmbthck->isEnabled());
        // The ticked serials are joined with CRLF in list order.
        QCOMPARE(DM->AQR1->FieldByName("ch").toString(), QStringLiteral("A01\r\nA03"));

        // The timer fills the partial-refund dialog with 1000 while BtntuikuanbufenClick waits on
        // it.
        QTimer::singleShot(0, [] {
            frmtuikuanbufen->Edtbenci->setText("1000");
            frmtuikuanbufen->BtnokClick();
        });
        // The queued Yes answers the confirmation that this step asks.
        world.messages.answers << Mb::IdYes;
        w.BtntuikuanbufenClick();
        QCOMPARE(w.Lblyitui->text(), QStringLiteral("1000"));
        // A partial refund forces the refund mode to the on-account choice and locks the box.
        QCOMPARE(w.Cmbtkfs->currentText(), QStringLiteral("挂帐"));
        QVERIFY(!w.Cmbtkfs->isEnabled());

        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。"));
        // The total is 3999 and the refund is 1000, leaving 3999 − 1000 = 2999 outstanding.
        QCOMPARE(TestWorld::count("thd", "thid=? and tkfs='挂帐' and ytje=3999 and yt=1000 and wtje=2999", {kFirst}),
                 qint64(1));
        // Three serials were stocked and two were returned, so one serial row remains.
        QCOMPARE(TestWorld::count("spch"), qint64(1));
        QCOMPARE(TestWorld::count("ghsytkinfo", "tkje=1000"), qint64(1));
        // After saving, the window moves to the next number and clears its lines, the locks and
        // the refund already paid.
        QCOMPARE(w.Lblthdh->text(), QStringLiteral("TH202601200002"));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QVERIFY(w.Cmbgys->isEnabled() && w.Cmbthck->isEnabled() && w.Cmbtkfs->isEnabled());
        QCOMPARE(w.Lblyitui->text(), QStringLiteral("0"));
        VERIFY_BOOKS();
    }

    // Closing with lines: No drops them, a serial picked twice stops completion.
    void closingAndDuplicates()
    {
        TestWorld world;
        shop();
        Tfrmcgth w;
        fillHeader(w);
        QCOMPARE(pickPhone(w, {"A01"}), QStringLiteral("3"));
        // The first line's A01 already counts against stock, so the label shows 2, and A01 ends up
        // picked twice.
        QCOMPARE(pickPhone(w, {"A01", "A02"}), QStringLiteral("2"));   // the first line counts against the stock
        world.messages.answers << Mb::IdYes;
        // Yes to saving on close runs the completion checks, which find the repeated A01, so the
        // close is refused.
        QVERIFY(!w.FormCloseQuery());
        QCOMPARE(world.messages.shown.at(world.messages.shown.size() - 2).text,
                 QStringLiteral("当前采购退货单据还未保存，是否要保存？"));
        QCOMPARE(world.messages.lastText(), QStringLiteral("选择的退货商品中有重复串号：A01，请检查！"));
        // No drops the unsaved lines and lets the window close with nothing stored.
        world.messages.answers << Mb::IdNo;
        QVERIFY(w.FormCloseQuery());
        QCOMPARE(TestWorld::count("thinfo"), qint64(0));
        QCOMPARE(TestWorld::count("thd"), qint64(0));
        VERIFY_BOOKS();
    }

    // Lines left behind by a crash come back with the supplier and warehouse
    // they were picked from, and the boxes stay locked to them until no line is left.
    void linesLeftBehindKeepSupplierAndWarehouse_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("every line deleted") << false;
    }
    void linesLeftBehindKeepSupplierAndWarehouse()
    {
        QFETCH(bool, save);
        TestWorld world;
        shop();
        TestWorld::exec("insert into ghsxx (ghsmc, pyjm) values ('二级批发','EJPF')");
        {
            // This scope destroys the window without FormCloseQuery, so its unsaved line stays in
            // the line table.
            Tfrmcgth w;
            fillHeader(w);
            pickPhone(w, {"A02"});
        }   // gone without the closing question
        // A new window reloads the leftover line under the same number and restores its supplier
        // and warehouse.
        Tfrmcgth again;
        QCOMPARE(again.DBGridEh1->RowCount(), 1);
        QCOMPARE(again.Cmbgys->currentText(), QStringLiteral("华为代理"));
        QCOMPARE(again.Cmbthck->currentText(), QStringLiteral("总店"));
        QVERIFY(!again.Cmbgys->isEnabled() && !again.Cmbthck->isEnabled());
        // One Yes is queued for whichever confirmation the chosen branch raises.
        world.messages.answers << Mb::IdYes;
        if (save) {
            again.Cmbjsr->setCurrentIndex(again.Cmbjsr->findText("李四"));
            again.BtnSureClick();
            QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。"));
            QCOMPARE(TestWorld::count("thd", "ghs='华为代理' and thck='总店'"), qint64(1));
            // Three phones were stocked and one was returned, leaving 2 in both the per-supplier
            // stock and the goods stock.
            QCOMPARE(TestWorld::scalar("select rksl from sprkinfo where ghs='华为代理' and ck='总店'").toInt(), 2);
            QCOMPARE(TestWorld::scalar("select kcsl from kcxx").toInt(), 2);
        } else {
            // Once the last line is deleted, the header boxes unlock again.
            again.SubMenu_DeleteAllClick();
            QCOMPARE(again.DBGridEh1->RowCount(), 0);
        }
        QVERIFY(again.Cmbgys->isEnabled() && again.Cmbthck->isEnabled());
        VERIFY_BOOKS();
    }

    // A phone line keeps exactly as many serials as its quantity: fewer is refused,
    // not asked about, and the line stays as it was.
    void editedLineKeepsOneSerialPerPhone_data()
    {
        QTest::addColumn<QString>("quantity");   // typed after A01 went back to the list
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("serials");    // of the line afterwards
        QTest::newRow("fewer serials than phones") << "2" << "已选手机串号数量与退货数量不相等！" << "A01\r\nA02";
        QTest::newRow("one serial a phone") << "1" << "" << "A02";
    }
    void editedLineKeepsOneSerialPerPhone()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        QFETCH(QString, serials);
        TestWorld world;
        shop();
        Tfrmcgth w;
        fillHeader(w);
        pickPhone(w, {"A01", "A02"});
        world.messages.clear();
        // In the edit dialog, the first serial is selected and BitBtn2Click sends it back to the
        // list before the quantity is typed.
        QTimer::singleShot(0, [&] {
            Tfrmthsp_select_edit* d = frmthsp_select_edit;
            d->ListBox1->item(0)->setSelected(true);
            d->BitBtn2Click();
            d->Edtthsl->setText(quantity);
            d->BtnokClick();
            // A refused OK leaves the dialog open, so reject ends its loop and lets BtnEdtSPClick
            // return.
            if (d->isVisible())
                d->reject();
        });
        w.BtnEdtSPClick();
        // The accepted row expects an empty text, because the message log was cleared before the
        // edit.
        QCOMPARE(world.messages.lastText(), message);
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), serials);
        VERIFY_BOOKS();
    }

    // A return line the books cannot hold, alone or with the document, is refused
    // by both line dialogs, and nothing is stored.
    void lineAmountsBeyondTheBooks_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("new candidate") << false;
        QTest::newRow("document line edited") << true;
    }
    void lineAmountsBeyondTheBooks()
    {
        QFETCH(bool, edit);
        TestWorld world;
        shop();
        const GoodsKey cover{"手机壳", "通用", "透明"};
        // The cover goods come into stock only through this per-supplier row of 100000, and no
        // goods row is added for them.
        TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, dw, rksl, ck, ghs) "
                        "values ('手机壳','通用','透明','个',100000,'总店','华为代理')");
        // The dialogs below work on the document held under this global number.
        PurchaseReturnNumber = kFirst;
        // The stored line has a total of 1, and the final checks prove that this total and the
        // line's id survive the refused edit.
        const qint64 id = PurchaseReturnSave::AddUnsavedLine(
            kFirst, PurchaseReturnLine{0, cover, "个", "", Money::fromInt(1), 1, Money::fromInt(1), ""});
        if (edit) {
            Tfrmthsp_select_edit d(true);
            d.LoadLine(PurchaseReturnSave::Lines(kFirst).value(0), 100000, {});
            // Price times quantity in both branches is far beyond every other amount in these
            // tests, and both dialogs must refuse it with MoneyOverflow's text.
            d.Edtthjg->setText("99999999999");
            d.Edtthsl->setText("100000");
            d.BtnokClick();
        } else {
            Tfrmthsp_select_add d;
            d.LoadGoods(cover, "个", "", Money(), 99999, {});
            d.Edtthjg->setText("99999999999");
            d.Edtthsl->setText("99999");
            d.BtnokClick();
        }
        QCOMPARE(world.messages.lastText(), MoneyOverflow::text());
        // The refusal adds no candidate and leaves the stored line unchanged.
        QCOMPARE(PurchaseReturnSelection::CandidateCount(), qint64(0));
        QCOMPARE(PurchaseReturnSave::Lines(kFirst).value(0).zje, Money::fromInt(1));
        QCOMPARE(PurchaseReturnSave::Lines(kFirst).value(0).id, id);
    }
};

// The window and its dialogs are widgets, so this test runs with a full GUI application.
QTEST_MAIN(TestPurchaseReturnWindow)
#include "tst_purchasereturnwindow.moc"
