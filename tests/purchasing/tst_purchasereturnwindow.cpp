#include "DocumentNumbers.h"
#include "MessageService.h"
#include "StockInSave.h"
#include "TestSupport.h"
#include "Tfrmcgth.h"
#include "Tfrmthsp_select.h"
#include "Tfrmthsp_select_add.h"
#include "Tfrmtuikuanbufen.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

namespace {
const QDate kDay(2026, 1, 20);
const QString kFirst = QStringLiteral("TH202601200001");

// 华为代理 delivered three phones into 总店.
void shop()
{
    TestWorld::exec("insert into kcxx (pp, xh, ys, dw, cd, cbj) values ('华为Mate60','ALN','黑色','台','深圳',0)");
    TestWorld::exec("insert into ghsxx (ghsmc, pyjm) values ('华为代理','HWDL')");
    TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
    TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
    StockInDocument d;
    d.number = NextDocumentNumber("RK", "rkd", "rkid", kDay);
    d.paymentNumber = NextDocumentNumber("FK", "ghsyfkinfo", "fkid", kDay);
    d.date = kDay;
    d.supplier = "华为代理";
    d.warehouse = "总店";
    d.handler = "李四";
    StockInLine l;
    l.goods = {"华为Mate60", "ALN", "黑色"};
    l.dw = "台";
    l.jhj = MoneyValue("1800");
    l.sl = 3;
    l.zje = MoneyValue("5400");
    l.ch = "A01\r\nA02\r\nA03";
    StockInSave::AddUnsavedLine(d.number, l);
    StockInSave::Save(d);
}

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
    QTimer::singleShot(0, [serials, &left] {
        DM->AQRTemp->setRecNo(0);
        QTimer::singleShot(0, [serials, &left] {
            left = frmthsp_select_add->Lblkcsl->text();
            for (int i = 0; i < frmthsp_select_add->CheckList->count(); ++i)
                if (serials.contains(frmthsp_select_add->CheckList->item(i)->text()))
                    frmthsp_select_add->CheckList->item(i)->setCheckState(Qt::Checked);
            frmthsp_select_add->Edtthjg->setText("1999.5");
            frmthsp_select_add->BtnokClick();
        });
        frmthsp_select->PickReturnGoods();
        frmthsp_select->BtnokClick();
    });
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
        QCOMPARE(w.Lblthdh->text(), kFirst);
        QCOMPARE(w.Lbltkdh->text(), QStringLiteral("TK202601200001"));
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择供货商！"));
        fillHeader(w, "分店");
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("选中的仓库中找不到对应供货商的商品！请重新选择。"));
        fillHeader(w);

        QCOMPARE(pickPhone(w, {"A01", "A03"}), QStringLiteral("3"));
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        QVERIFY(!w.Cmbgys->isEnabled() && !w.Cmbthck->isEnabled());
        QCOMPARE(DM->AQR1->FieldByName("ch").toString(), QStringLiteral("A01\r\nA03"));

        QTimer::singleShot(0, [] {
            frmtuikuanbufen->Edtbenci->setText("1000");
            frmtuikuanbufen->BtnokClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtntuikuanbufenClick();
        QCOMPARE(w.Lblyitui->text(), QStringLiteral("1000"));
        QCOMPARE(w.Cmbtkfs->currentText(), QStringLiteral("挂帐"));
        QVERIFY(!w.Cmbtkfs->isEnabled());

        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过采购退货单管理查询。"));
        QCOMPARE(TestWorld::count("thd", "thid=? and tkfs='挂帐' and ytje=3999 and yt=1000 and wtje=2999", {kFirst}),
                 qint64(1));
        QCOMPARE(TestWorld::count("spch"), qint64(1));
        QCOMPARE(TestWorld::count("ghsytkinfo", "tkje=1000"), qint64(1));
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
        QCOMPARE(pickPhone(w, {"A01", "A02"}), QStringLiteral("2"));   // the first line counts against the stock
        world.messages.answers << Mb::IdYes;
        QVERIFY(!w.FormCloseQuery());
        QCOMPARE(world.messages.shown.at(world.messages.shown.size() - 2).text,
                 QStringLiteral("当前采购退货单据还未保存，是否要保存？"));
        QCOMPARE(world.messages.lastText(), QStringLiteral("选择的退货商品中有重复串号：A01，请检查！"));
        world.messages.answers << Mb::IdNo;
        QVERIFY(w.FormCloseQuery());
        QCOMPARE(TestWorld::count("thinfo"), qint64(0));
        QCOMPARE(TestWorld::count("thd"), qint64(0));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestPurchaseReturnWindow)
#include "tst_purchasereturnwindow.moc"
