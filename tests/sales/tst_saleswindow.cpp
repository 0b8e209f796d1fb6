// The sales window as the salesperson uses it: picking goods from a warehouse's
// stock with their serials, the line dialogs' refusals, a partial receipt, the
// printed document, completion and the window ready for the next sale.
#include "ChineseCapitals.h"
#include "Report.h"
#include "SalesSelection.h"
#include "SalesShop.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmaddkhxx.h"
#include "Tfrmshoukuanbufen.h"
#include "Tfrmxsck.h"
#include "Tfrmxssp_select.h"
#include "Tfrmxssp_select_add.h"
#include "Tfrmxssp_select_edit.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace SalesShop;

namespace {
void fillHeader(Tfrmxsck& w, const QString& warehouse = "总店")
{
    w.Cmbkhmc->setEditText("张三");
    w.Cmbchck->setCurrentIndex(w.Cmbchck->findText(warehouse));
    w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText("王五"));
}

// Moves the selection's goods grid to the row of the goods and supplier.
void goToRow(const GoodsKey& goods, const QString& supplier)
{
    for (int r = 0; r < DM->AQRTemp->RecordCount(); ++r)
        if (DM->AQRTemp->Value(r, "spmc").toString() == goods.spmc && DM->AQRTemp->Value(r, "ghs").toString() == supplier) {
            DM->AQRTemp->setRecNo(r);
            return;
        }
    QFAIL("no such stock row");
}

struct Pick {
    GoodsKey goods;
    QString supplier;
    QStringList serials;     // ticked
    QString quantity;        // typed after the ticks; empty: as the ticks set it
    QString price;           // empty: as proposed
};
struct Seen {
    QString stockLeft, price;
};

// Picks each row in the selection dialog through the add dialog, then OK.
QList<Seen> pick(Tfrmxsck& w, const QList<Pick>& picks)
{
    QList<Seen> seen;
    QTimer::singleShot(0, [&] {
        for (const Pick& p : picks) {
            goToRow(p.goods, p.supplier);
            QTimer::singleShot(0, [&] {
                Tfrmxssp_select_add* d = frmxssp_select_add;
                seen << Seen{d->Lbldqkc->text(), d->Edtxsjg->text()};
                for (int i = 0; i < d->CheckList->count(); ++i)
                    if (p.serials.contains(d->CheckList->item(i)->text()))
                        d->CheckList->item(i)->setCheckState(Qt::Checked);
                if (!p.quantity.isEmpty())
                    d->Edtxssl->setText(p.quantity);
                if (!p.price.isEmpty())
                    d->Edtxsjg->setText(p.price);
                d->BtnokClick();
                if (d->isVisible())
                    d->reject();
            });
            frmxssp_select->PickSalesGoods();
        }
        frmxssp_select->BtnokClick();
        if (frmxssp_select->isVisible())
            frmxssp_select->BtncloseClick();
    });
    w.BtnAddSPClick();
    return seen;
}
}

class TestSalesWindow : public QObject {
    Q_OBJECT
private slots:
    // From an empty window to a saved sale with a partial receipt, and the window
    // ready for the next one.
    void saleEndToEnd()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        Tfrmxsck w;
        QCOMPARE(w.Lblxsdh->text(), kNumber);
        QCOMPARE(w.Lblskdh->text(), kReceipt);
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择出货仓库！"));
        fillHeader(w, "分店");
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("出货仓库“分店”中没有库存商品！请重新选择仓库。"));
        fillHeader(w);
        w.Cmbxslx->setCurrentIndex(1);   // 批发: the wholesale price is proposed

        const QList<Seen> seen = pick(w, {{kPhone, "供B", {"B01", "B03"}, {}, {}}, {kCase, "供A", {}, "3", "20"}});
        QCOMPARE(seen.size(), 2);
        QCOMPARE(seen[0].stockLeft, QStringLiteral("3"));
        QCOMPARE(seen[0].price, QStringLiteral("1080"));
        QCOMPARE(DM->AQR1->RecordCount(), 2);
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), QStringLiteral("B01\r\nB03"));
        QCOMPARE(DM->AQR1->Value(0, "ghs").toString(), QStringLiteral("供B"));
        QVERIFY(!w.Cmbchck->isEnabled() && !w.Cmbxslx->isEnabled());

        QTimer::singleShot(0, [] {
            QCOMPARE(frmshoukuanbufen->Lblyingshou->text(), QStringLiteral("2220.00"));
            frmshoukuanbufen->Edtbenci->setText("1000");
            QCOMPARE(frmshoukuanbufen->Lblweishou->text(), QStringLiteral("1220.00"));
            frmshoukuanbufen->BtnokClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(world.messages.lastText(),
                 QStringLiteral("应收金额【2220.00】元，本次实收〖1000.00〗元，还有〖1220.00〗元未收，是否确认？"));
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));
        QVERIFY(!w.Cmbfkfs->isEnabled());

        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.shown.at(world.messages.shown.size() - 2).text,
                 QStringLiteral("销售出库单：XS202601200001，保存后将不能再修改，是否确认？"));
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"));
        QCOMPARE(TestWorld::count("xsd", "xsid=? and kh='张三' and xslx='批发' and fkfs='挂帐' and ysje=2220 and ys=1000 "
                                         "and wsje=1220", {kNumber}),
                 qint64(1));
        QCOMPARE(TestWorld::count("xsspinfo"), qint64(2));
        QCOMPARE(TestWorld::count("khyskinfo", "skje=1000"), qint64(1));
        // Ready for the next sale, on the same date.
        QCOMPARE(w.Lblxsdh->text(), QStringLiteral("XS202601200002"));
        QCOMPARE(w.Lblskdh->text(), QStringLiteral("SK202601200002"));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QCOMPARE(w.Cmbkhmc->currentText(), QString());
        QCOMPARE(w.Cmbchck->currentIndex(), -1);
        QCOMPARE(w.Cmbjsr->currentIndex(), -1);
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
        QCOMPARE(w.Cmbxslx->currentText(), QStringLiteral("零售"));
        QVERIFY(w.Cmbchck->isEnabled() && w.Cmbxslx->isEnabled() && w.Cmbfkfs->isEnabled());
        QCOMPARE(w.Lblyishou->text(), QStringLiteral("0"));
        VERIFY_BOOKS();
    }

    // A price typed with three decimals: the line's amount, what is received in
    // full at once and the salesperson's commission are whole fen, halves up, as
    // a shop rounds; the price keeps its decimals.
    void saleInWholeFen()
    {
        TestWorld world;
        seed();
        Tfrmxsck w;
        fillHeader(w);
        pick(w, {{kPhone, "供A", {"A01"}, {}, "3207.465"}});
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"));
        const auto amounts = [](const char* sql) {
            QStringList out;
            for (const QVariant& v : Sql::row(QString::fromUtf8(sql)))
                out << Money::fromVariant(v).text();
            return out;
        };
        QCOMPARE(amounts("select dj, zje from xsinfo"), QStringList({"3207.465", "3207.47"}));
        QCOMPARE(amounts("select ysje, ys, wsje from xsd"), QStringList({"3207.47", "3207.47", "0"}));
        QCOMPARE(amounts("select skje from khyskinfo"), QStringList({"3207.47"}));
        QCOMPARE(amounts("select zje from xsjl"), QStringList({"3207.47"}));
        // gdtc 20, sjtc 1 %, lrtc 10 % on a phone that cost 1000: 20 + 32.0747 + 220.747.
        QCOMPARE(amounts("select gdtcje, sjtcje, lrtcje, ztcje from ygz_tc_info"),
                 QStringList({"20", "32.07", "220.75", "272.82"}));
        VERIFY_BOOKS();
    }

    // A partial receipt of the whole total shows 现付; a line added after it leaves
    // part of the sale open, and the locked box says 挂帐, as the save stores it;
    // with that line deleted again it is 现付 once more.
    void partialReceiptFollowsTheLines()
    {
        TestWorld world;
        seed();
        Tfrmxsck w;
        fillHeader(w);
        pick(w, {{kCase, "供A", {}, "2", "20"}});
        QTimer::singleShot(0, [] {
            frmshoukuanbufen->Edtbenci->setText("40");
            frmshoukuanbufen->BtnokClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
        pick(w, {{kCase, "供A", {}, "1", "20"}});
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));
        QVERIFY(!w.Cmbfkfs->isEnabled());
        DM->AQR1->setRecNo(1);
        world.messages.answers << Mb::IdYes;
        w.BtnDeleteSPClick();
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
        pick(w, {{kCase, "供A", {}, "1", "20"}});
        QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"));
        QCOMPARE(TestWorld::count("xsd", "xsid=? and fkfs='挂帐' and ysje=60 and ys=40 and wsje=20", {kNumber}), qint64(1));
        VERIFY_BOOKS();
    }

    // The add dialog: serials ticked must match the quantity of phones, the
    // quantity stays within what is left of the row.
    void addDialogRefusals_data()
    {
        QTest::addColumn<QStringList>("serials");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("more serials than phones") << QStringList{"A01", "A02", "A03"} << "2"
                                                  << "选取销售的手机串号数量与销售手机数量不相等！";
        QTest::newRow("fewer serials than phones") << QStringList{"A01"} << "2"
                                                   << "选取销售的手机串号数量与销售手机数量不相等！";
        QTest::newRow("no serial ticked") << QStringList{} << "1" << "请选择要售出的手机串号！";
        QTest::newRow("more than the row holds") << QStringList{"A01"} << "6" << "销售数量不能大于库存数量！";
    }
    void addDialogRefusals()
    {
        QFETCH(QStringList, serials);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        TestWorld world;
        seed();
        Tfrmxsck w;
        fillHeader(w);
        pick(w, {{kPhone, "供A", serials, quantity, {}}});
        QVERIFY(world.messages.texts().contains(message));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QCOMPARE(SalesSelection::Scratch().count(), qint64(0));
        VERIFY_BOOKS();
    }

    // Editing a line of the window: a serial moved back lowers the quantity; a
    // count that no longer matches the serials is refused and the line stays.
    void editLineInTheWindow()
    {
        TestWorld world;
        seed();
        Tfrmxsck w;
        fillHeader(w);
        pick(w, {{kPhone, "供A", {"A01", "A02"}, {}, {}}});
        QTimer::singleShot(0, [] {
            Tfrmxssp_select_edit* d = frmxssp_select_edit;
            QCOMPARE(d->Lbldqkc->text(), QStringLiteral("5"));
            QCOMPARE(d->CheckList->count(), 3);   // A03–A05 on offer; 供B's phones are another row
            d->ListBox1->item(0)->setSelected(true);
            d->BitBtn2Click();
            QCOMPARE(d->Edtxssl->text(), QStringLiteral("1"));
            d->Edtxssl->setText("2");
            d->BtnokClick();
            QVERIFY(d->isVisible());
            d->Edtxssl->setText("1");
            d->Edtxsjg->setText("1150");
            d->BtnokClick();
        });
        w.BtnEdtSPClick();
        QVERIFY(world.messages.texts().contains(QStringLiteral("已选手机串号数量与销售数量不相等！")));
        QCOMPARE(DM->AQR1->Value(0, "ch").toString(), QStringLiteral("A02"));
        QCOMPARE(DM->AQR1->Value(0, "zje").toDouble(), 1150.0);
        VERIFY_BOOKS();
    }

    // Lines left behind come back with the warehouse they were picked from, which
    // stays locked while they exist; closing with No drops them.
    void linesLeftBehindKeepTheirWarehouse()
    {
        TestWorld world;
        seed();
        {
            Tfrmxsck w;
            fillHeader(w);
            pick(w, {{kPhone, "供B", {"B02"}, {}, {}}});
        }   // gone without the closing question
        Tfrmxsck again;
        QCOMPARE(again.DBGridEh1->RowCount(), 1);
        QCOMPARE(again.Cmbchck->currentText(), QStringLiteral("总店"));
        QVERIFY(!again.Cmbchck->isEnabled());
        world.messages.answers << Mb::IdNo;
        QVERIFY(again.FormCloseQuery());
        QCOMPARE(world.messages.lastText(), QStringLiteral("当前销售出库单据还未保存，是否要保存？"));
        QCOMPARE(TestWorld::count("xsinfo"), qint64(0));
        VERIFY_BOOKS();
    }

    // The customer box: a mnemonic code typed turns into the name; a name that is
    // not registered is refused at completion; 新增 adds the name typed and puts
    // the new customer in.
    void customerBox()
    {
        TestWorld world;
        seed();
        Tfrmxsck w;
        fillHeader(w);
        w.Cmbkhmc->setEditText("zs");
        w.CmbkhmcExit();
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("张三"));
        pick(w, {{kCase, "供A", {}, "1", {}}});
        w.Cmbkhmc->setEditText("李雷");
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(),
                 QStringLiteral("所填写的客户名称未登记，请在下拉列表中选取或点击“新增”按钮录入！"));
        QCOMPARE(world.messages.shown.last().title, QStringLiteral("提醒"));
        // 新增 opens on the name typed, ready to save.
        QString opened, focus;
        QTimer::singleShot(0, [&] {
            opened = frmaddkhxx->Edtkhmc->text();
            focus = frmaddkhxx->focusWidget() ? frmaddkhxx->focusWidget()->objectName() : QString();
            if (opened.isEmpty())
                frmaddkhxx->reject();
            else
                frmaddkhxx->BtnSaveClick();
        });
        w.Btnkh_addClick();
        QCOMPARE(opened, QStringLiteral("李雷"));
        QCOMPARE(focus, QStringLiteral("Edtkhmc"));
        QCOMPARE(w.Cmbkhmc->currentText(), QStringLiteral("李雷"));
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过销售出库单管理查询。"));
        QCOMPARE(TestWorld::count("xsd", "kh='李雷'"), qint64(1));
        VERIFY_BOOKS();
    }

    // The printed document of the lines being entered: the memos by the mode, the
    // total in capitals, the agreement when the settings ask for it.
    void printTheDocument()
    {
        TestWorld world;
        world.login("收银员");
        seed();
        TestWorld::exec("update baseset set IsPrintSell = 1, Sellxyinfo = '手机自售出之日起七日内包退'");
        Tfrmxsck w;
        w.BtnPrintSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择或填写客户名称！"));
        fillHeader(w);
        w.BtnPrintSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("没有要打印的销售明细数据！"));
        pick(w, {{kPhone, "供A", {"A05"}, {}, "1999.5"}});
        w.Cmbfkfs->setCurrentText("挂帐");
        w.Edtbz->setText("送贴膜");

        QTemporaryDir dir;
        const QString file = dir.filePath("xsck.pdf");
        QStringList memos;
        QString name;
        Report::setPreviewHandler([&](Report& r) {
            name = r.documentName();   // what its PDF is named after
            for (const char* m : {"Meo_xsdh", "Meo_khmc", "Meo_chck", "Meo_fkfs", "Meo_xslx", "Meo_ysje", "Meo_ys",
                                  "Meo_wsje", "Meo_jsr", "Meo_czy", "Meo_Bz", "Meo_Hj", "Meosellxy"})
                memos << r.memoText(QString::fromLatin1(m));
            QVERIFY(r.toPdf(file));
        });
        w.BtnPrintSPClick();
        Report::setPreviewHandler({});
        QCOMPARE(name, QStringLiteral("销售出库单 ") + kNumber);
        QCOMPARE(memos, QStringList({kNumber, "张三", "总店", "挂帐", "零售", "1999.50", "0.00", "1999.50", "王五",
                                     "收银员", "送贴膜", AmountToChineseCapitals(MoneyValue("1999.5")),
                                     "手机自售出之日起七日内包退"}));
        const QString text = pdfText(file);
        for (const QString& s : {QStringLiteral("销售出库单"), QStringLiteral("砚澜通讯器材店"), kNumber,
                                 QStringLiteral("华为Mate60"), QStringLiteral("A05"), QStringLiteral("1999.50"),
                                 QStringLiteral("手机自售出之日起七日内包退")})
            QVERIFY2(text.contains(s), qPrintable(s));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestSalesWindow)
#include "tst_saleswindow.moc"
