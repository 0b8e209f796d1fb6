// The price-protection and rebate windows as a user drives them: lines picked in
// the selection and line dialogs, the partial refund or payment, the save and
// the window made ready for the next document, the closing questions, lines
// left behind, and the printed documents of all four kinds.
#include "ChineseCapitals.h"
#include "RebateLineDialog.h"
#include "RebateShop.h"
#include "Report.h"
#include "TDBGrid.h"
#include "Tfrmghsfl.h"
#include "Tfrmghsjb.h"
#include "Tfrmghsjb_bufentuikuan.h"
#include "Tfrmghsjb_select.h"
#include "Tfrmghsjb_select_add.h"
#include "Tfrmkhfl.h"
#include "Tfrmkhfl_bufenzhifu.h"
#include "Tfrmkhfl_select.h"
#include "Tfrmkhfl_select_add.h"
#include "Tfrmkhjb.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace RebateShop;
using K = RebateDocumentKind;
Q_DECLARE_METATYPE(RebateDocumentKind)

namespace {
// Picks the candidate of row `row` in the supplier's protection selection with a
// quantity and an amount per unit; what the line dialog showed comes back.
struct Shown {
    QString stock, quantity, before, amount, refusal;
    bool written = false;   // the line dialog closed on OK
};
Shown pickProtection(Tfrmghsjb& w, int row, const QString& quantity, const QString& unit, const QString& tooMany = {})
{
    Shown s;
    QTimer::singleShot(0, [&] {
        DM->AQRTemp->setRecNo(row);
        QTimer::singleShot(0, [&] {
            Tfrmghsjb_select_add* d = frmghsjb_select_add;
            s.stock = d->Lbldqkc->text();
            s.quantity = d->Edtjbsl->text();
            s.before = d->Lblyjj->text();
            if (!tooMany.isEmpty()) {
                d->Edtjbsl->setText(tooMany);
                if (!d->EdtjbslExit())
                    s.refusal = QStringLiteral("refused");
            }
            d->Edtjbsl->setText(quantity);
            d->EdtjbslExit();
            d->Edtfhdj->setText(unit);
            d->EdtfhdjExit();
            s.amount = d->Lblzje->text();
            d->BtnokClick();
            s.written = !d->isVisible();
            if (!s.written)
                d->reject();
        });
        frmghsjb_select->SubMenu_SelectClick();
        frmghsjb_select->BtnokClick();
    });
    w.BtnAddSPClick();
    return s;
}

// Picks the customer's cases in the rebate selection; the selection then closes
// by 确定 (confirm) or by 取消 with the answer given to its question.
void pickRebate(Tfrmkhfl& w, const QString& quantity, const QString& unit, bool confirm = true)
{
    QTimer::singleShot(0, [=] {
        DM->AQRTemp->setRecNo(0);
        QTimer::singleShot(0, [=] {
            Tfrmkhfl_select_add* d = frmkhfl_select_add;
            d->Edtflsl->setText(quantity);
            d->Edtfldj->setText(unit);
            d->BtnokClick();
            if (d->isVisible()) {   // refused: a quantity that will do
                d->Edtflsl->setText("1");
                d->BtnokClick();
            }
        });
        frmkhfl_select->SubMenu_SelectClick();
        if (confirm)
            frmkhfl_select->BtnokClick();
        else
            frmkhfl_select->BtncloseClick();
    });
    w.BtnAddSPClick();
}

Money cost(const GoodsKey& g)
{
    return Money::fromVariant(TestWorld::scalar("select cbj from kcxx where pp=? and xh=? and ys=?", {g.spmc, g.xhgg, g.ys}));
}
}

class TestRebateWindows : public QObject {
    Q_OBJECT
private slots:
    // From an empty window to a saved price protection: the partner looked up by
    // its code, a quantity above the stock refused, a partial refund of the whole
    // total before a line more came, the cost prices lowered, the window ready again.
    void supplierProtectionEndToEnd()
    {
        TestWorld world;
        world.login(QStringLiteral("张三"));
        open();
        Tfrmghsjb w;
        QCOMPARE(w.Lbljbdh->text(), QStringLiteral("GJB202601200001"));
        QCOMPARE(w.Lbltkdh->text(), QStringLiteral("TK202601200001"));
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择供货商！"));
        w.Cmbghs->setEditText(" 三级代理 ");
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("从供货商“ 三级代理 ”中没有进货有商品！请重新选择供货商。"));
        w.Cmbghs->setEditText("hwdl");
        w.CmbghsExit();
        QCOMPARE(w.Cmbghs->currentText(), QStringLiteral("华为代理"));
        w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText("李四"));

        const Shown phone = pickProtection(w, 0, "2", "150", "5");
        QCOMPARE(phone.stock, QStringLiteral("4"));        // every supplier's phones
        QCOMPARE(phone.quantity, QStringLiteral("4"));
        QCOMPARE(phone.before, QStringLiteral("1800"));
        QCOMPARE(phone.refusal, QStringLiteral("refused"));
        QVERIFY(world.messages.texts().contains(QStringLiteral("价保数量不能大于库存数量！")));
        QCOMPARE(phone.amount, QStringLiteral("300.00"));
        pickProtection(w, 1, "20", "0.5");
        QCOMPARE(w.DBGridEh1->RowCount(), 2);
        QVERIFY(!w.Cmbghs->isEnabled());
        QCOMPARE(TestWorld::scalar("select xjj from ghsjbinfo where djc=150").toDouble(), 1650.0);

        QTimer::singleShot(0, [] {
            QCOMPARE(frmghsjb_bufentuikuan->Lblyingtui->text(), QStringLiteral("310.00"));
            frmghsjb_bufentuikuan->Edtbenci->setText("310");
            frmghsjb_bufentuikuan->BtnokClick();
        });
        world.messages.answers << Mb::IdYes;
        w.BtnzhifubufenClick();
        QCOMPARE(w.Cmbtkfs->currentText(), QStringLiteral("现付"));
        QVERIFY(!w.Cmbtkfs->isEnabled());
        pickProtection(w, 1, "10", "1");   // the total grows to 320 after the refund was settled

        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过供货商价保返利综合记录查询。"));
        QCOMPARE(TestWorld::count("ghsjbfldtemp", "djid='GJB202601200001' and tkfs='挂帐' and ytje=320 and yt=310 and wtje=10"),
                 qint64(1));
        QCOMPARE(TestWorld::count("ghsytkinfo", "tkid='TK202601200001' and tkje=310"), qint64(1));
        QCOMPARE(cost(kPhone), MoneyValue("1625"));   // 1775 − 150
        QCOMPARE(cost(kCase), MoneyValue("23.5"));    // 25 − 0.5 − 1

        QCOMPARE(w.Lbljbdh->text(), QStringLiteral("GJB202601200002"));
        QCOMPARE(w.Lbltkdh->text(), QStringLiteral("TK202601200002"));
        QCOMPARE(w.DBGridEh1->RowCount(), 0);
        QVERIFY(w.Cmbghs->isEnabled() && w.Cmbtkfs->isEnabled());
        QVERIFY(w.Cmbghs->currentText().isEmpty() && w.Cmbjsr->currentIndex() < 0);
        QCOMPARE(w.Cmbtkfs->currentText(), QStringLiteral("现付"));
        QCOMPARE(w.Lblyitui->text(), QStringLiteral("0"));
        VERIFY_BOOKS();
    }

    // The line dialog refuses an amount per unit that would take the phones' cost
    // price (1775) below 0 with the document's other lines of them; a line
    // changed counts the others only, so it may take the whole cost.
    void protectionLineKeepsTheCostAboveZero()
    {
        TestWorld world;
        world.login(QStringLiteral("张三"));
        open();
        Tfrmghsjb w;
        w.Cmbghs->setEditText(QStringLiteral("华为代理"));
        w.Cmbjsr->setCurrentIndex(w.Cmbjsr->findText("李四"));
        QVERIFY(pickProtection(w, 0, "1", "1000").written);
        QVERIFY(!pickProtection(w, 0, "1", "800").written);
        QCOMPARE(world.messages.lastText(), QStringLiteral("商品“华为Mate60 ALN-AL00 雅川青”的成本价为1775.00元，"
                                                           "本单价保单价合计1800.00元，价保后成本价将小于0！"));
        QCOMPARE(w.DBGridEh1->RowCount(), 1);

        QTimer::singleShot(0, [] {
            Tfrmghsjb_select_add* d = frmghsjb_select_add;
            d->Edtfhdj->setText("1775");
            d->EdtfhdjExit();
            d->BtnokClick();
            if (d->isVisible())
                d->reject();
        });
        w.BtnEdtSPClick();
        QCOMPARE(TestWorld::scalar("select djc from ghsjbinfo").toDouble(), 1775.0);
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过供货商价保返利综合记录查询。"));
        QCOMPARE(cost(kPhone), Money());
        VERIFY_BOOKS();
    }

    // The selection's closing question: No drops every unsaved line of the
    // document, also those kept before, and the window is free again. Lines left
    // behind come back with their customer, who stays locked until none is left.
    void customerRebateSelectionAndLinesLeftBehind()
    {
        TestWorld world;
        open();
        sell("张先生", kDay, 3, "15");
        {
            Tfrmkhfl w;
            w.Cmbkhmc->setEditText(" 李女士 ");
            w.BtnAddSPClick();
            QCOMPARE(world.messages.lastText(), QStringLiteral("客户“ 李女士 ”没有购买过商品！请重新选择客户。"));
            w.Cmbkhmc->setEditText("张先生");
            pickRebate(w, "5", "1.5");
            QCOMPARE(w.DBGridEh1->RowCount(), 1);
            QCOMPARE(DM->AQR1->FieldByName("zje").toDouble(), 7.5);
            QVERIFY(!w.Cmbkhmc->isEnabled());
            QTimer::singleShot(0, [] {
                frmkhfl_bufenzhifu->Edtbenci->setText("3");
                frmkhfl_bufenzhifu->BtnokClick();
            });
            world.messages.answers << Mb::IdYes;
            w.BtnzhifubufenClick();
            QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("挂帐"));

            world.messages.answers << Mb::IdOk << Mb::IdNo;   // the refused quantity, then the question
            pickRebate(w, "00", "2", false);
            QVERIFY(world.messages.texts().contains(QStringLiteral("返利手机数量不能为0！")));
            QVERIFY(world.messages.texts().contains(QStringLiteral("表格内所选要返利的手机是否保存？")));
            QCOMPARE(TestWorld::count("khflinfo"), qint64(0));
            QCOMPARE(w.DBGridEh1->RowCount(), 0);
            QVERIFY(w.Cmbkhmc->isEnabled() && w.Cmbfkfs->isEnabled());
            QCOMPARE(w.Cmbfkfs->currentText(), QStringLiteral("现付"));
            QCOMPARE(w.Lblyifu->text(), QStringLiteral("0"));

            pickRebate(w, "2", "1");
        }   // gone without the closing question
        Tfrmkhfl again;
        QCOMPARE(again.DBGridEh1->RowCount(), 1);
        QCOMPARE(again.Cmbkhmc->currentText(), QStringLiteral("张先生"));
        QVERIFY(!again.Cmbkhmc->isEnabled());
        world.messages.answers << Mb::IdYes;
        again.SubMenu_DeleteAllClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("确实要删除所有返利明细商品？"));
        QCOMPARE(again.DBGridEh1->RowCount(), 0);
        QVERIFY(again.Cmbkhmc->isEnabled());
        VERIFY_BOOKS();
    }

    // 修改 on a line and OK with nothing changed leaves the line as it was: the
    // amount per unit comes back with its every decimal and the line amount as
    // stored, for a line made now and for one of the books kept before amounts
    // were whole fen. Price protection shares the dialog.
    void reopenedLineUnchangedByOk_data()
    {
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("stored");   // the line amount as stored; empty: as the line is made now
        QTest::newRow("customer rebate made now") << K::CustomerRebate << "";
        QTest::newRow("customer rebate of older books") << K::CustomerRebate << "3.70";
        QTest::newRow("supplier protection made now") << K::SupplierProtection << "";
        QTest::newRow("supplier protection of older books") << K::SupplierProtection << "3.70";
    }
    void reopenedLineUnchangedByOk()
    {
        QFETCH(K, kind);
        QFETCH(QString, stored);
        TestWorld world;
        open();
        const bool protection = kind == K::SupplierProtection;
        const QString partner = protection ? QStringLiteral("华为代理") : QStringLiteral("张先生");
        if (!protection)
            sell(partner, kDay, 3, "15");
        const RebateDocument d = document(kind, partner);
        addLine(d, kCase, 3, "1.235", "5");
        if (!stored.isEmpty())
            TestWorld::exec(QStringLiteral("update %1 set zje = ?").arg(RebateLines::LineTable(kind)),
                            {MoneyValue(stored).toVariant()});
        const QString line = QStringLiteral("select %1 || '/' || zje from %2")
                                 .arg(RebateLines::PriceColumn(kind), RebateLines::LineTable(kind));
        const QString before = TestWorld::scalar(line).toString();
        QString unit, amount;
        const auto edit = [&](TDocumentWindow& w) {
            QCOMPARE(w.DBGridEh1->RowCount(), 1);
            QTimer::singleShot(0, [&] {
                auto* dialog = qobject_cast<RebateLineDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                unit = dialog->AmountEdit->text();
                amount = dialog->Lblzje->text();
                dialog->BtnokClick();
                if (dialog->isVisible())
                    dialog->reject();
            });
            w.BtnEdtSPClick();
        };
        if (protection) {
            Tfrmghsjb w;
            edit(w);
        } else {
            Tfrmkhfl w;
            edit(w);
        }
        QCOMPARE(unit, QStringLiteral("1.235"));
        QCOMPARE(amount, Money::fromVariant(TestWorld::scalar(
                             QStringLiteral("select zje from %1").arg(RebateLines::LineTable(kind)))).text2());
        QCOMPARE(TestWorld::scalar(line).toString(), before);
        QCOMPARE(before.section('/', 0, 0), QStringLiteral("1.235"));
        QVERIFY(world.messages.shown.isEmpty());
        VERIFY_BOOKS();
    }

    // Every kind prints its template with every memo filled: partner, number,
    // mode, the triple as it will be saved, the total in capitals.
    void printedDocuments_data()
    {
        QTest::addColumn<K>("kind");
        QTest::addColumn<QString>("heading");   // or what tells the kind apart where a glyph would not read back
        QTest::addColumn<QString>("partner");
        QTest::newRow("supplier protection") << K::SupplierProtection << "供货商价保单" << "华为代理";
        QTest::newRow("customer protection") << K::CustomerProtection << "原售价" << "张先生";
        QTest::newRow("supplier rebate") << K::SupplierRebate << "供货商返利单" << "华为代理";
        QTest::newRow("customer rebate") << K::CustomerRebate << "支付方式" << "张先生";
    }
    void printedDocuments()
    {
        QFETCH(K, kind);
        QFETCH(QString, heading);
        QFETCH(QString, partner);
        TestWorld world;
        world.login(QStringLiteral("张三"));
        open();
        std::unique_ptr<RebateDocumentWindow> w;
        switch (kind) {
        case K::SupplierProtection: w.reset(new Tfrmghsjb); break;
        case K::CustomerProtection: w.reset(new Tfrmkhjb); break;
        case K::SupplierRebate: w.reset(new Tfrmghsfl); break;
        case K::CustomerRebate: w.reset(new Tfrmkhfl); break;
        }
        w->PartnerBox->setEditText(partner);
        w->Cmbjsr->setCurrentIndex(w->Cmbjsr->findText("李四"));
        w->BtnPrintSPClick();
        QCOMPARE(world.messages.lastText(), RebateDocumentSave::Frame(kind).texts().noLinesToPrint);
        RebateLines::AddLine(kind, w->number(), partner,
                             RebateLine{kPhone, "台", "深圳", 4, MoneyValue("120.25"), MoneyValue("481"), MoneyValue("1800")});
        w->SetPartialAmount(MoneyValue("100"), false);

        QTemporaryDir dir;
        const QString file = dir.filePath("doc.pdf");
        QStringList missing;
        Report::setPreviewHandler([&](Report& r) {
            for (const DocumentColumn& m : RebateDocumentSave::Frame(kind).form().memos)
                if (!r.hasMemo(m.name))
                    missing << m.name;
            QVERIFY(r.toPdf(file));
        });
        w->BtnPrintSPClick();
        Report::setPreviewHandler({});
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(' ')));
        const QString text = pdfText(file);
        QVERIFY2(!text.isEmpty(), "pdftotext gave nothing");
        QStringList expected{heading, "砚澜通讯器材店", w->number(), partner, "挂帐", kPhone.spmc, "120.25",
                             "481.00", "100.00", "381.00", "李四", "张三", AmountToChineseCapitals(MoneyValue("481"))};
        if (RebateDocumentSave::IsProtection(kind))
            expected << "1679.75";   // the price after the protection
        for (const QString& s : expected)
            QVERIFY2(text.contains(s), qPrintable(s));
        QCOMPARE(TestWorld::count(RebateDocumentSave::Frame(kind).kind().header), qint64(0));   // printing writes nothing
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRebateWindows)
#include "tst_rebatewindows.moc"
