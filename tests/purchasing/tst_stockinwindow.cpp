#include "BaseSet.h"
#include "ChineseCapitals.h"
#include "ComputerName.h"
#include "Report.h"
#include "ScratchCandidates.h"
#include "StockInSelection.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmaddckxx.h"
#include "Tfrmcgrk.h"
#include "Tfrmcgrk_new_add.h"
#include "Tfrmrksp_select.h"
#include "Tfrmrksp_select_add.h"
#include "Tfrmzhifubufen.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QtTest>
#include <memory>

// The stock-in window against a fresh database, messages scripted; dialogs the
// window opens are driven from a timer while they run.
namespace {
const QString kFirst = QStringLiteral("RK202601200001");

void shop()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, jj) values ('华为Mate60','ALN','黑色','台','深圳',4000)");
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd) values ('手机壳','通用','透明','个','东莞')");
    TestWorld::exec("insert into ghsxx (ghsmc, pyjm) values ('华为代理','HWDL'), ('二级批发','EJPF')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    TestWorld::exec("insert into splb (id, lb_name, pyjm, pid, gdtc, sjtc, lrtc) values (3,'手机','sj',1,5,1.5,10)");
    TestWorld::exec("update baseset set gs_name='砚澜通讯器材店'");
}

// Picks goods through the selection's headless path, as its OK does.
void pick(Tfrmcgrk& w, const QString& name, const QString& price, qint64 qty, const QString& serials = {})
{
    StockInLine l;
    l.goods = {name, name == "手机壳" ? "通用" : "ALN", name == "手机壳" ? "透明" : "黑色"};
    l.dw = "台";
    l.jhj = MoneyValue(price);
    l.sl = qty;
    l.zje = l.jhj * qty;
    l.ch = serials;
    StockInSelection::AddCandidate(l);
    StockInSelection::CopySelectedLines(w.number());
    w.ReopenLines();
}

void fillHeader(Tfrmcgrk& w, const QString& supplier = "华为代理")
{
    w.Cmbgys->setEditText(supplier);
    w.Cmbshck->setCurrentIndex(w.Cmbshck->findText("总店"));
    w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText("李四"));
}

}

class TestStockInWindow : public QObject {
    Q_OBJECT

private slots:
    // Lines outlive a cancelled close and a crash, and come back for the same
    // number on the same computer only.
    void unsavedLinesComeBack_data()
    {
        QTest::addColumn<bool>("crash");
        QTest::newRow("cancel on close") << false;
        QTest::newRow("window gone without the question") << true;
    }
    void unsavedLinesComeBack()
    {
        QFETCH(bool, crash);
        TestWorld world;
        shop();
        {
            auto w = std::make_unique<Tfrmcgrk>();
            QCOMPARE(w->number(), kFirst);
            pick(*w, "华为Mate60", "4000", 2, "A1\r\nB1");
            if (!crash) {
                world.messages.answers << Mb::IdCancel;
                QVERIFY(!w->FormCloseQuery());
                QCOMPARE(world.messages.lastText(), QStringLiteral("当前入库单据还未保存，是否要保存？"));
                QCOMPARE(world.messages.shown.last().flags, 35);
            }
        }
        Tfrmcgrk again;
        QCOMPARE(again.number(), kFirst);
        QCOMPARE(again.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), QStringLiteral("A1\r\nB1"));
        again.FormClose();

        SetComputerNameForTests("OTHERPC");
        Tfrmcgrk elsewhere;
        QCOMPARE(elsewhere.number(), kFirst);
        QCOMPARE(elsewhere.DBGridEh1->RowCount(), 0);
        QVERIFY(elsewhere.FormCloseQuery());          // an empty grid asks nothing
        SetComputerNameForTests("TESTPC");
        VERIFY_BOOKS();
    }

    void noOnCloseDeletesOnlyThisComputersLines()
    {
        TestWorld world;
        shop();
        StockInSave::AddUnsavedLine(kFirst, StockInLine{0, {"手机壳", "通用", "透明"}, "个", "", Money::fromInt(5), 1,
                                                         Money::fromInt(5), ""},
                                    "OTHERPC");
        Tfrmcgrk w;
        pick(w, "手机壳", "5", 3);
        world.messages.answers << Mb::IdNo;
        QVERIFY(w.FormCloseQuery());
        QCOMPARE(TestWorld::count("rkinfo", "rkid_bak=?", {kFirst + "TESTPC"}), qint64(0));
        QCOMPARE(TestWorld::count("rkinfo", "rkid_bak=?", {kFirst + "OTHERPC"}), qint64(1));
        VERIFY_BOOKS();
    }

    // Yes on close runs the completion: a failing check or a declined
    // confirmation keeps the window open with its lines; otherwise it saves.
    void yesOnCloseCompletes_data()
    {
        QTest::addColumn<QString>("supplier");
        QTest::addColumn<int>("confirm");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("closes");
        QTest::newRow("no supplier") << "" << 0 << "请选择供货商！" << false;
        QTest::newRow("unknown supplier") << "某某公司" << 0 << "所填写的供货商不存在！" << false;
        QTest::newRow("confirmation declined") << "华为代理" << int(Mb::IdNo)
                                               << "入库单：RK202601200001，保存后将不能再修改，是否确认？" << false;
        QTest::newRow("saved") << "华为代理" << int(Mb::IdYes) << "保存成功！如要查询请通过采购入库单管理查询。" << true;
    }
    void yesOnCloseCompletes()
    {
        QFETCH(QString, supplier);
        QFETCH(int, confirm);
        QFETCH(QString, message);
        QFETCH(bool, closes);
        TestWorld world;
        shop();
        Tfrmcgrk w;
        pick(w, "华为Mate60", "4000", 1, "A1");
        fillHeader(w, supplier);
        world.messages.answers << Mb::IdYes;
        if (confirm)
            world.messages.answers << confirm;
        QCOMPARE(w.FormCloseQuery(), closes);
        QCOMPARE(world.messages.lastText(), message);
        QCOMPARE(TestWorld::count("rkd"), qint64(closes ? 1 : 0));
        QCOMPARE(TestWorld::count("rkinfo", "rkid_bak=?", {kFirst + "TESTPC"}), qint64(1)); // saved or still unsaved
        QCOMPARE(TestWorld::count("spch"), qint64(closes ? 1 : 0));
        VERIFY_BOOKS();
    }

    // 完成 end to end: in full, in part through the partial-payment dialog, on account.
    void saveEndToEnd_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("partial");     // typed into the partial-payment dialog; empty for none
        QTest::addColumn<QString>("storedMode");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<int>("paymentRecords");
        QTest::newRow("in full") << "现付" << "" << "现付" << "8015" << "0" << 1;
        QTest::newRow("in part") << "现付" << "300" << "挂帐" << "300" << "7715" << 1;
        QTest::newRow("on account") << "挂帐" << "" << "挂帐" << "0" << "8015" << 0;
    }
    void saveEndToEnd()
    {
        QFETCH(QString, mode);
        QFETCH(QString, partial);
        QFETCH(QString, storedMode);
        QFETCH(QString, paid);
        QFETCH(QString, outstanding);
        QFETCH(int, paymentRecords);
        TestWorld world;
        shop();
        Tfrmcgrk w;
        pick(w, "华为Mate60", "4000", 2, "A1\r\nB1");
        pick(w, "手机壳", "5", 3);
        QCOMPARE(w.DBGridEh1->FooterText(7), MoneyDisplayText(8015));
        fillHeader(w);
        w.Cmbfkfs->setCurrentText(mode);
        w.Edtbz->setText("首批");
        if (!partial.isEmpty()) {
            QTimer::singleShot(0, [&] {
                QCOMPARE(frmzhifubufen->Lblyingfu->text(), QStringLiteral("8015.00"));
                frmzhifubufen->Edtbenci->setText(partial);
                QCOMPARE(frmzhifubufen->Lblweifu->text(), QStringLiteral("7715.00"));
                frmzhifubufen->BtnOKClick();
            });
            world.messages.answers << Mb::IdYes;
            w.BtnzhifubufenClick();
            QCOMPARE(w.Lblyifu->text(), partial);
            QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));
            QVERIFY(!w.Cmbfkfs->isEnabled());
        }
        world.messages.clear();
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.texts(),
                 QStringList({"入库单：RK202601200001，保存后将不能再修改，是否确认？",
                              "保存成功！如要查询请通过采购入库单管理查询。"}));
        QCOMPARE(TestWorld::scalar("select fkfs from rkd where rkid=?", {kFirst}).toString(), storedMode);
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select yf from rkd")), MoneyValue(paid));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select wfje from rkd")), MoneyValue(outstanding));
        QCOMPARE(TestWorld::count("ghsyfkinfo"), qint64(paymentRecords));
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp='华为Mate60'").toInt(), 2);
        QCOMPARE(TestWorld::count("rkinfo", "rkid=? and ghs='华为代理' and ck='总店'", {kFirst}), qint64(2));

        // Emptied and renumbered for the next document; the date stays.
        QCOMPARE(w.number(), QStringLiteral("RK202601200002"));
        QCOMPARE(w.DBGridEh1->RowCount(), 0);
        QCOMPARE(w.Cmbgys->currentText(), QString());
        QCOMPARE(w.Cmbshck->currentText(), QString());
        QCOMPARE(w.Cmbjsr->currentText(), QString());
        QCOMPARE(w.Edtbz->text(), QString());
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
        QVERIFY(w.Cmbfkfs->isEnabled());
        QCOMPARE(w.Lblyifu->text(), QStringLiteral("0"));
        QCOMPARE(w.DTrkrq->date(), QDate(2026, 1, 20));
        QCOMPARE(w.Cmbgys->count(), 2);
        QVERIFY(w.FormCloseQuery());
        VERIFY_BOOKS();
    }

    // A price typed with three or four decimals keeps them, but the line's amount
    // is whole fen, halves up, as a shop rounds: what the document is paid in
    // full at once is the total it shows.
    void lineAmountsInWholeFen_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<qint64>("qty");
        QTest::addColumn<QString>("amount");
        QTest::newRow("half a fen") << "1.235" << qint64(3) << "3.71";
        QTest::newRow("four decimals") << "0.3333" << qint64(3) << "1";
        QTest::newRow("below half a fen") << "2.0001" << qint64(4) << "8";
    }
    void lineAmountsInWholeFen()
    {
        QFETCH(QString, price);
        QFETCH(qint64, qty);
        QFETCH(QString, amount);
        TestWorld world;
        shop();
        Tfrmcgrk w;
        StockInNumber = w.number();
        {
            Tfrmrksp_select_add d(Tfrmrksp_select_add::Mode::Pick);
            d.LoadGoods({"手机壳", "通用", "透明"}, "个", "东莞", Money());
            d.Edtjhjg->setText(price);
            d.Edtjhsl->setText(QString::number(qty));
            d.BtnOKClick();
        }
        QCOMPARE(StockInSelection::Candidates().value(0).zje, MoneyValue(amount));
        StockInSelection::CopySelectedLines(w.number());
        w.ReopenLines();
        fillHeader(w);
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select jhj from rkinfo")), MoneyValue(price));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select zje from rkinfo")), MoneyValue(amount));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select yfje from rkd")), MoneyValue(amount));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select fkje from ghsyfkinfo")), MoneyValue(amount));
        VERIFY_BOOKS();
    }

    // A line of older books reopened in the line dialog: OK with nothing changed
    // keeps its amount as stored; a changed quantity makes it afresh in whole fen.
    void reopenedLineKeepsItsAmount_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        QTest::newRow("document line, nothing changed") << "line" << "3" << "3.705";
        QTest::newRow("document line, quantity changed") << "line" << "2" << "2.47";
        QTest::newRow("candidate, nothing changed") << "candidate" << "3" << "3.705";
        QTest::newRow("candidate, quantity changed") << "candidate" << "2" << "2.47";
    }
    void reopenedLineKeepsItsAmount()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        TestWorld world;
        shop();
        const StockInLine old{0, {"手机壳", "通用", "透明"}, "个", "东莞", MoneyValue("1.235"), 3, MoneyValue("3.705"), ""};
        if (dialog == "line")
            StockInSave::AddUnsavedLine(kFirst, old);
        else
            StockInSelection::AddCandidate(old);
        StockInNumber = kFirst;
        Tfrmrksp_select_add d(dialog == "line" ? Tfrmrksp_select_add::Mode::Document : Tfrmrksp_select_add::Mode::Selection);
        d.LoadLine(dialog == "line" ? StockInSave::Lines(kFirst).value(0) : StockInSelection::Candidates().value(0));
        QCOMPARE(d.Edtjhjg->text(), QStringLiteral("1.235"));
        d.Edtjhsl->setText(quantity);
        d.BtnOKClick();
        QVERIFY(world.messages.shown.isEmpty());
        const StockInLine now = dialog == "line" ? StockInSave::Lines(kFirst).value(0) : StockInSelection::Candidates().value(0);
        QCOMPARE(now.jhj, MoneyValue("1.235"));
        QCOMPARE(now.zje, MoneyValue(amount));
        VERIFY_BOOKS();
    }

    // The partial-payment dialog takes money in whole fen: an amount typed with
    // a fraction of a fen is asked about, and saved, as whole fen, halves up.
    void partialPaymentInWholeFen_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<QString>("outstanding");
        QTest::addColumn<QString>("mode");
        QTest::newRow("half a fen up") << "300.005" << "300.01" << "7714.99" << "挂帐";
        QTest::newRow("under half a fen") << "300.0049" << "300.00" << "7715.00" << "挂帐";
        QTest::newRow("up to the total") << "8014.995" << "8015.00" << "0.00" << "现付";
        QTest::newRow("long decimals, rounded once") << "300.00495" << "300.00" << "7715.00" << "挂帐";
    }
    void partialPaymentInWholeFen()
    {
        QFETCH(QString, typed);
        QFETCH(QString, taken);
        QFETCH(QString, outstanding);
        QFETCH(QString, mode);
        TestWorld world;
        shop();
        Tfrmcgrk w;
        pick(w, "华为Mate60", "4000", 2, "A1\r\nB1");
        pick(w, "手机壳", "5", 3);
        fillHeader(w);
        QString left;
        QTimer::singleShot(0, [&] {
            frmzhifubufen->Edtbenci->setText(typed);
            frmzhifubufen->BtnOKClick();
            left = frmzhifubufen->Edtbenci->text();
            if (frmzhifubufen->isVisible())
                frmzhifubufen->reject();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(left, taken);
        QCOMPARE(world.messages.lastText(),
                 "应付金额【8015.00】元，本次实付〖" + taken + "〗元，还有〖" + outstanding + "〗元未付，是否确认？");
        QCOMPARE(w.Cmbfkfs->currentText(), mode);
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select yf from rkd")), MoneyValue(taken));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select wfje from rkd")), MoneyValue(outstanding));
        VERIFY_BOOKS();
    }

    // Lines left behind as the books held them before amounts were made in whole
    // fen may add up to a fraction of a fen: the partial-payment dialog takes the
    // total as it shows it, and paying that settles the document in full.
    void partialPaymentOfTheShownTotal_data()
    {
        QTest::addColumn<QString>("left");    // the line's amount as it was stored
        QTest::addColumn<QString>("shown");
        QTest::newRow("half a fen, shown up") << "3207.475" << "3207.48";
        QTest::newRow("half a fen above an even fen, shown up") << "3207.465" << "3207.47";
        QTest::newRow("four decimals") << "0.9999" << "1.00";
    }
    void partialPaymentOfTheShownTotal()
    {
        QFETCH(QString, left);
        QFETCH(QString, shown);
        TestWorld world;
        shop();
        StockInSave::AddUnsavedLine(kFirst, StockInLine{0, {"手机壳", "通用", "透明"}, "个", "东莞", MoneyValue(left), 1,
                                                         MoneyValue(left), ""});
        Tfrmcgrk w;
        QCOMPARE(w.DBGridEh1->RowCount(), 1);
        fillHeader(w);
        QString refusedWith, due;
        QTimer::singleShot(0, [&] {
            due = frmzhifubufen->Lblyingfu->text();
            frmzhifubufen->Edtbenci->setText(shown);
            QCOMPARE(frmzhifubufen->Lblweifu->text(), QStringLiteral("0.00"));
            frmzhifubufen->BtnOKClick();
            if (frmzhifubufen->isVisible()) {
                refusedWith = world.messages.lastText();
                frmzhifubufen->reject();
            }
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(due, shown);
        QCOMPARE(refusedWith, QString());
        QCOMPARE(world.messages.lastText(), "应付金额【" + shown + "】元，本次实付〖" + shown + "〗元，还有〖0.00〗元未付，是否确认？");
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(TestWorld::scalar("select fkfs || ' ' || wfje || ' ' || (yf = yfje) from rkd").toString(),
                 QStringLiteral("现付 0.0 1"));
        QCOMPARE(TestWorld::scalar("select wfje from ghsyfyt").toDouble(), 0.0);
        VERIFY_BOOKS();
    }

    void completionRefusals()
    {
        TestWorld world;
        shop();
        TestWorld::exec("insert into spch (spmc, ch) values ('华为Mate60', 'OLD1')");
        Tfrmcgrk w;
        fillHeader(w);
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("还没有选择入库明细商品！"));
        pick(w, "华为Mate60", "4000", 1, "A1");
        pick(w, "华为Mate60", "4000", 2, "old1\r\nA1");
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("选择的入库商品中有重复串号：A1，请检查！"));
        w.DBGridEh1->selectRow(0);
        DM->AQR1->setRecNo(0);
        world.messages.answers << Mb::IdYes;
        w.BtnDeleteSPClick();
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("串号：old1与数据库中已有串号重复！请检查。"));
        QCOMPARE(TestWorld::count("rkd"), qint64(0));

        // A partial payment above a total that shrank reopens the dialog; deleting
        // every line undoes the partial payment.
        w.SetPartialPayment(Money::fromInt(9000), true);
        QTimer::singleShot(0, [] { frmzhifubufen->reject(); });
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("部分付款金额不能大于总应付金额！"));
        world.messages.answers << Mb::IdYes;
        w.SubMenu_DeleteAllClick();
        QCOMPARE(w.DBGridEh1->RowCount(), 0);
        QCOMPARE(w.Lblyifu->text(), QStringLiteral("0"));
        QVERIFY(w.Cmbfkfs->isEnabled());
    }

    void supplierTypedByItsCode()
    {
        TestWorld world;
        shop();
        Tfrmcgrk w;
        w.Cmbgys->setEditText("jp");
        w.CmbgysExit();
        QCOMPARE(w.Cmbgys->currentText(), QStringLiteral("二级批发"));
        w.Cmbgys->setEditText("zz");
        w.CmbgysExit();
        QCOMPARE(w.Cmbgys->currentText(), QStringLiteral("zz"));
    }

    // The goods list of the selection shows the warranty in months, as the goods list does.
    void selectionShowsWarrantyInMonths()
    {
        TestWorld world;
        shop();
        TestWorld::exec("update kcxx set bxsj = 12 where pp = '华为Mate60'");
        Tfrmrksp_select s;
        const int col = s.DBGridEh1->columnOfField("bxsj");
        auto* d = qobject_cast<QStyledItemDelegate*>(s.DBGridEh1->itemDelegateForColumn(col));
        QVERIFY(d);
        const int row = s.DBGridEh1->ViewRow(0);
        const QVariant v = s.DBGridEh1->model()->index(row, col).data();
        QCOMPARE(d->displayText(v, QLocale()), QStringLiteral("12个月"));
    }

    // A line the books cannot hold, alone or with the rest of the document, is
    // refused by every stock-in line dialog with the message, and nothing is stored.
    void lineAmountsBeyondTheBooks_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("stored");   // a line amount written before amounts were checked
        // The document holds a line of 60,000,000,000 and a candidate of 1.
        QTest::newRow("picked: price × quantity") << "pick" << "99999999999" << "100000" << true << "";
        QTest::newRow("picked: the document with it") << "pick" << "50000000000" << "1" << true << "";
        QTest::newRow("picked: just within") << "pick" << "39999999998" << "1" << false << "";
        QTest::newRow("candidate edited") << "candidate" << "99999999999" << "2" << true << "";
        QTest::newRow("document line edited") << "line" << "99999999999" << "2" << true << "";
        QTest::newRow("new goods") << "new goods" << "99999999999" << "100000" << true << "";
        QTest::newRow("picked onto amounts stored beyond") << "pick" << "1" << "1" << true << "776627963045224.25";
    }
    void lineAmountsBeyondTheBooks()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, price);
        QFETCH(QString, quantity);
        QFETCH(bool, refused);
        QFETCH(QString, stored);
        TestWorld world;
        shop();
        if (!stored.isEmpty())
            TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, sl, zje) values (?, ?, '旧机', 1, ?)",
                            {kFirst, kFirst + "TESTPC", stored.toDouble()});
        const Money big = Money::fromInt(60000000000);
        StockInSave::AddUnsavedLine(
            kFirst, StockInLine{0, {"华为Mate60", "ALN", "黑色"}, "台", "深圳", big, 1, big, ""});
        StockInSelection::AddCandidate(
            StockInLine{0, {"手机壳", "通用", "透明"}, "个", "东莞", Money::fromInt(1), 1, Money::fromInt(1), ""});
        StockInNumber = kFirst;
        if (dialog == "new goods") {
            Tfrmcgrk_new_add d;
            d.Edtspmc->setText("荣耀X50");
            d.Edtlb->setEditText("手机");
            d.Edtjhjg->setText(price);
            d.Edtjhsl->setText(quantity);
            d.BtnSaveClick();
        } else {
            using Mode = Tfrmrksp_select_add::Mode;
            Tfrmrksp_select_add d(dialog == "pick" ? Mode::Pick : dialog == "candidate" ? Mode::Selection : Mode::Document);
            if (dialog == "pick")
                d.LoadGoods({"手机壳", "通用", "透明"}, "个", "东莞", Money());
            else
                d.LoadLine(dialog == "line" ? StockInSave::Lines(kFirst).value(0) : StockInSelection::Candidates().value(0));
            d.Edtjhjg->setText(price);
            d.Edtjhsl->setText(quantity);
            d.BtnOKClick();
        }
        QCOMPARE(world.messages.lastText() == MoneyOverflow::text(), refused);
        QCOMPARE(StockInSelection::CandidateCount(), qint64(refused || dialog != "pick" ? 1 : 2));
        QCOMPARE(TestWorld::count("rkinfo"), qint64(stored.isEmpty() ? 1 : 2));
        QCOMPARE(Money::fromVariant(TestWorld::scalar("select zje from rkinfo where spmc='华为Mate60'")), big);
        QCOMPARE(StockInSelection::Candidates().value(0).zje, Money::fromInt(1));
        QCOMPARE(TestWorld::count("kcxx"), qint64(2));
    }

    // The selection shows and copies its own candidates only: a sales candidate
    // left behind, or another computer's, stays where it is.
    void selectionKeepsToItsOwnCandidates()
    {
        TestWorld world;
        shop();
        auto goods = [](const QString& name) {
            GoodsLine g;
            g.goods = {name, "X", "黑色"};
            g.price = Money::fromInt(1);
            g.sl = 1;
            g.zje = Money::fromInt(1);
            return g;
        };
        ScratchCandidates(ScratchCandidates::StockIn).add(goods("华为Mate60"));
        ScratchCandidates(QStringLiteral("xsck")).add(goods("销售候选"));
        ScratchCandidates(ScratchCandidates::StockIn, "OTHERPC").add(goods("别台电脑"));
        Tfrmcgrk w;
        int shown = -1;
        QString handed;
        QTimer::singleShot(0, [&] {
            shown = frmrksp_select->DBGridEh2->RowCount();
            handed = StockInNumber;
            frmrksp_select->BtnOKClick();
        });
        w.BtnAddSPClick();
        QCOMPARE(shown, 1);
        // The number is the selection's while it is open, and nobody's after.
        QCOMPARE(handed, w.Lblrkdh->text());
        QVERIFY(StockInNumber.isEmpty());
        QCOMPARE(w.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQR1->Value(0, "spmc").toString(), QStringLiteral("华为Mate60"));
        QCOMPARE(TestWorld::count("templssp", {}, {}, true), qint64(2));
        QCOMPARE(TestWorld::count("templssp", "spmc='华为Mate60'", {}, true), qint64(0));
    }

    void newGoodsFromTheWindow()
    {
        TestWorld world;
        shop();
        world.login();
        TestWorld::exec("update operator set cgtl_cgrk_addnew=0 where czy=?", {CurrentOperator});
        Tfrmcgrk w;
        w.BtnAddNewClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("对不起，您没有这个权限！"));
        TestWorld::exec("update operator set cgtl_cgrk_addnew=1 where czy=?", {CurrentOperator});
        QString caption;
        QTimer::singleShot(0, [&] {
            Tfrmcgrk_new_add* d = frmcgrk_new_add;
            caption = d->windowTitle();
            d->Edtspmc->setText("荣耀X50");
            d->Edtlb->setEditText("sj");
            d->EdtlbExit();
            d->Edtjj->setText("1500");
            d->EdtjjExit();
            d->MeoCh->setPlainText("H1\nH2\n");
            d->BtnSaveClick();
        });
        w.BtnAddNewClick();
        QCOMPARE(caption, QStringLiteral("添加商品明细"));
        QCOMPARE(TestWorld::scalar("select gdtc from kcxx where pp='荣耀X50'").toDouble(), 5.0);
        QCOMPARE(w.DBGridEh1->RowCount(), 1);
        QCOMPARE(DM->AQR1->Value(0, "sl").toInt(), 2);
        QCOMPARE(Money::fromVariant(DM->AQR1->Value(0, "zje")), Money::fromInt(3000));
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), QStringLiteral("H1\r\nH2"));
        world.messages.answers << Mb::IdNo;
        QVERIFY(w.FormCloseQuery());
        QCOMPARE(TestWorld::count("kcxx", "pp='荣耀X50'"), qint64(1));   // the goods row stays
        VERIFY_BOOKS();
    }

    void quickAddWarehouseFillsTheBox()
    {
        TestWorld world;
        shop();
        Tfrmcgrk w;
        QTimer::singleShot(0, [] {
            frmaddckxx->Edtckmc->setText("二号仓");
            frmaddckxx->BtnSaveClick();
            frmaddckxx->reject();
        });
        w.Btnck_addClick();
        QCOMPARE(w.Cmbshck->count(), 2);
        QCOMPARE(w.Cmbshck->currentText(), QStringLiteral("二号仓"));
    }

    void printedDocumentHoldsCompanyLinesAndCapitals()
    {
        TestWorld world;
        shop();
        world.login();
        Tfrmcgrk w;
        w.BtnPrintSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择供货商！"));
        fillHeader(w);
        w.BtnPrintSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("没有要打印的入库明细数据！"));
        pick(w, "华为Mate60", "1999.5", 2, "86001A01\r\n86001A02");
        pick(w, "手机壳", "5", 3);
        w.SetPartialPayment(Money::fromInt(1000), false);
        QTemporaryDir dir;
        const QString file = dir.filePath("cgrk.pdf");
        QString capitals;
        Report::setPreviewHandler([&](Report& r) {
            capitals = r.memoText("Meo_Hj");
            QVERIFY(r.toPdf(file));
        });
        w.BtnPrintSPClick();
        Report::setPreviewHandler({});
        QCOMPARE(capitals, AmountToChineseCapitals(Money::fromInt(4014)));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        for (const QString& s : {QStringLiteral("砚澜通讯器材店"), kFirst, QStringLiteral("华为代理"),
                                 QStringLiteral("总店"), QStringLiteral("挂帐"), QStringLiteral("华为Mate60"),
                                 QStringLiteral("手机壳"), QStringLiteral("86001A02"), QStringLiteral("1999.50"),
                                 QStringLiteral("4014.00"), QStringLiteral("3014.00"), QStringLiteral("李四"),
                                 capitals})
            QVERIFY2(text.contains(s), qPrintable(s));
    }
};

QTEST_MAIN(TestStockInWindow)
#include "tst_stockinwindow.moc"
