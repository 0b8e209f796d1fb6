/*
 * Tests for the goods master-data dialogs: the category dialog for adding and changing, the batch
 * commission dialog, the goods entry dialog and the stock alert editor. Each test builds a fresh
 * TestWorld. Where needed it adds 手机 (id 3, code SJ, fixed amount 5, sale rate 1.5, profit rate
 * 10) under the root and 电池 (id 4, code DC, fixed amount 2) under accessories. It fills the
 * dialog's edits directly, calls the button handlers, and reads the answers from the recorded
 * messages and the tables. Questions are answered from w.messages.answers in the order they are
 * queued.
 */
#include "CategoryStore.h"
#include "GoodsStore.h"
#include "MnemonicCode.h"
#include "Sql.h"
#include "TestSupport.h"
#include "Tfrmspzl_add.h"
#include "Tfrmspzl_alert_edit.h"
#include "Tfrmspzl_lb_add.h"
#include "Tfrmspzl_tj.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

namespace {
void categories()
{
    CategoryStore::add(CategoryStore::RootName, {0, "手机", "SJ", 0, MoneyValue("5"), MoneyValue("1.5"), MoneyValue("10")}); // 3
    CategoryStore::add(CategoryStore::AccessoriesName, {0, "电池", "DC", 0, MoneyValue("2"), {}, {}});                    // 4
}
}

class TestGoodsDialogs : public QObject {
    Q_OBJECT
private slots:
    void categoryDialogAddsUnderParentAndRefusesDuplicates()
    {
        TestWorld w;
        categories();
        // The label holds the parent's name, and the new category goes under it, so here it goes
        // under accessories with pid 2.
        Tfrmspzl_lb_add d(true);
        int saved = 0;
        connect(&d, &Tfrmspzl_lb_add::Saved, [&] { ++saved; });
        d.Lbllbname->setText("配件类");
        d.show();
        QCOMPARE(d.windowTitle(), QString("新增商品类别及提成"));
        d.Edtsplb->setText("手机");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("所填写的商品类别已经存在！请检查。"));
        QCOMPARE(w.messages.shown.last().title, QString("重复"));
        // Surrounding spaces are trimmed and the quote is stored as it is, so the saved name is
        // "耳机's".
        d.Edtsplb->setText(" 耳机's ");
        d.Edtgdtcje->setText("1..5");            // pasted past the key filter
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("输入的不是货币型数据！请检查。"));
        // Four rows (two fixed, two added): neither refused save wrote anything.
        QCOMPARE(TestWorld::count("splb"), 4);
        d.Edtgdtcje->setText("1.5");
        d.BtnSaveClick();
        QCOMPARE(saved, 1);
        auto c = CategoryStore::byName("耳机's");
        QVERIFY(c);
        QCOMPARE(c->id, 5);
        QCOMPARE(c->pid, 2);
        QCOMPARE(c->gdtc.text(), QString("1.5"));
    }

    void categoryDialogAsksInOrder_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fixed");
        QTest::addColumn<QString>("sale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // The name is checked before any amount, so an empty name is reported even when the fixed
        // amount is also bad. A rate holding only a space counts as empty. Focus goes to the edit
        // that was refused.
        QTest::newRow("name before a bad amount") << "" << "1..5" << "0" << "请填写商品类别名称！" << "Edtsplb";
        QTest::newRow("emptied fixed amount") << "耳机" << "" << "0" << "请填写此商品类别的固定提成金额！" << "Edtgdtcje";
        QTest::newRow("emptied sale rate") << "耳机" << "0" << " " << "请填写此商品类别的售价提成率！" << "Edtsjtcl";
        QTest::newRow("bad amount of a named category") << "耳机" << "1..5" << "0" << "输入的不是货币型数据！请检查。" << "Edtgdtcje";
    }

    void categoryDialogAsksInOrder()
    {
        QFETCH(QString, name);
        QFETCH(QString, fixed);
        QFETCH(QString, sale);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        TestWorld w;
        Tfrmspzl_lb_add d(true);
        d.Lbllbname->setText("所有类别");
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        d.Edtsplb->setText(name);
        d.Edtgdtcje->setText(fixed);    // the save button taken by its accelerator: no edit was left
        d.Edtsjtcl->setText(sale);
        d.BtnSaveClick();
        QCOMPARE(w.messages.shown.size(), 1);
        QCOMPARE(w.messages.lastText(), text);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), focus);
        // Only the two fixed rows: no case saves anything, and exactly one message is shown.
        QCOMPARE(TestWorld::count("splb"), 2);
    }

    void categoryDialogModifiesByOldName()
    {
        TestWorld w;
        categories();
        Tfrmspzl_lb_add d(false);
        // OldName picks the row to change, so keeping the same name in the edit does not count as
        // a duplicate.
        d.OldName = "手机";
        d.Edtsplb->setText("手机");
        for (QLineEdit* e : {d.Edtgdtcje, d.Edtsjtcl, d.Edtlrtcl}) e->setText("3");
        d.show();
        QCOMPARE(d.windowTitle(), QString("修改商品类别及提成"));
        // Showing the dialog does not overwrite the values its caller has set.
        QCOMPARE(d.Edtgdtcje->text(), QString("3"));   // the opener's values stay
        d.Edtsplb->setText("电池");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("所填写的商品类别已经存在！请检查。"));
        d.Edtsplb->setText("手机");                    // its own name is not a duplicate
        d.BtnSaveClick();
        // Only the earlier duplicate refusal was shown; the second save went through without a
        // message.
        QVERIFY(w.messages.shown.size() == 1);
        QCOMPARE(CategoryStore::byId(3)->gdtc.text(), QString("3"));
    }

    void batchDialogAsksForSubCategoryOfAccessories()
    {
        TestWorld w;
        categories();
        TestWorld::exec("insert into kcxx (pp, lbid) values ('N73', 3), ('电板', 4), ('线', 2)");
        Tfrmspzl_tj d;
        // Only the top-level categories 手机 and 配件类 are listed; the root is not.
        QCOMPARE(d.Cmbsplb->count(), 2);
        d.BtnokClick();
        QCOMPARE(w.messages.lastText(), QString("请选择要设置提成率的商品类别！"));
        d.Cmbsplb->setCurrentText("配件类");
        // Choosing the accessories class asks at once for a subclass and resets the fixed amount
        // to "0.00", before any button is pressed.
        QCOMPARE(w.messages.lastText(), QString("请再选择小类！"));
        QCOMPARE(d.Edtgdtcje->text(), QString("0.00"));
        d.BtnokClick();
        QCOMPARE(w.messages.lastText(), QString("请再选择配件类的小类！"));
        d.Cmbsplb_xl->setCurrentText("电池");
        QCOMPARE(d.Edtgdtcje->text(), QString("2.00"));
        d.Edtsjtcl->setText("4");
        w.messages.answers << Mb::IdNo;
        d.BtnokClick();
        QVERIFY(w.messages.lastText().startsWith("确实要调整商品类别【配件类】，小类【电池】的售价提成率"));
        // Answering No to the question leaves the goods unchanged.
        QCOMPARE(TestWorld::scalar("select sjtc from kcxx where pp='电板'").toDouble(), 0.0);
        w.messages.answers << Mb::IdYes;
        d.BtnokClick();
        QCOMPARE(w.messages.lastText(), QString("商品类别【电池】提成率批量调整成功！"));
        QCOMPARE(TestWorld::scalar("select sjtc from kcxx where pp='电板'").toDouble(), 4.0);
        QCOMPARE(TestWorld::scalar("select gdtc from kcxx where pp='电板'").toDouble(), 2.0);
        // Only goods with the subclass's lbid (4) change. 线, held directly in accessories (lbid
        // 2), keeps its rate.
        QCOMPARE(TestWorld::scalar("select sjtc from kcxx where pp='线'").toDouble(), 0.0);
        QCOMPARE(d.Cmbsplb->currentIndex(), -1);        // ready for the next category
    }

    void goodsEntryPrefillsCommission_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("gdtc");
        QTest::addColumn<QString>("sjtc");
        QTest::newRow("category") << "手机" << "手机" << "5" << "1.5";
        // The root, the accessories class or no selection leaves the category empty and both rates
        // at zero.
        QTest::newRow("root") << "所有类别" << "" << "0" << "0";
        QTest::newRow("accessories") << "配件类" << "" << "0" << "0";
        QTest::newRow("nothing selected") << "" << "" << "0" << "0";
    }
    void goodsEntryPrefillsCommission()
    {
        QFETCH(QString, selected);
        QFETCH(QString, category);
        QFETCH(QString, gdtc);
        QFETCH(QString, sjtc);
        TestWorld w;
        categories();
        Tfrmspzl_add d(true);
        d.PrefillCategory(selected);
        d.show();
        QCOMPARE(d.Edtlb->currentText(), category);
        QCOMPARE(d.Edtgdtcje->text(), gdtc);
        QCOMPARE(d.Edtsjtcl->text(), sjtc);
        QCOMPARE(d.Edtlrtcl->text().isEmpty(), false);
        // The edit Edtbxsj starts at 12 whatever is selected.
        QCOMPARE(d.Edtbxsj->text(), QString("12"));
    }

    void goodsEntryAddsAndKeepsCategoryForTheNext()
    {
        TestWorld w;
        categories();
        Tfrmspzl_add d(true);
        d.PrefillCategory("手机");
        d.show();
        d.Edtspmc->setText("诺基亚 100%'N73");
        d.Edtjj->setText("1500");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("商品添加成功！"));
        auto g = GoodsStore::byName("诺基亚 100%'N73");
        QVERIFY(g);
        QCOMPARE(g->lbid, 3);
        QCOMPARE(g->gdtc.text(), QString("5"));
        QCOMPARE(g->lrtc.text(), QString("10"));
        QCOMPARE(g->jj.text(), QString("1500"));
        // After a save the name is cleared and the price reset to "0". The category and its rates
        // stay, so the next item of the same category needs only a name.
        QCOMPARE(d.Edtspmc->text(), QString());
        QCOMPARE(d.Edtjj->text(), QString("0"));
        QCOMPARE(d.Edtlb->currentText(), QString("手机"));
        QCOMPARE(d.Edtgdtcje->text(), QString("5"));
        d.Edtspmc->setText("诺基亚 100%'N73");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("该商品名称信息已存在！请重新输入。"));
        QCOMPARE(w.messages.shown.last().title, QString("商品名称重复"));
        d.Edtspmc->setText("N95");
        // Lower-case "dc" is taken as the code DC of 电池 when the field is left, and the fixed
        // amount follows the category.
        d.Edtlb->setEditText("dc");                      // the code of a category, recognised on leaving
        d.EdtlbExit();
        QCOMPARE(d.Edtlb->currentText(), QString("电池"));
        QCOMPARE(d.Edtgdtcje->text(), QString("2"));
        d.Edtsj->setText("9.9.9");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("输入的不是货币型数据！请检查。"));
        // The bad price refused the whole save, so N95 was never stored.
        QVERIFY(!GoodsStore::byName("N95"));
    }

    // A new shop has no category yet: the refusal says where categories are made.
    void goodsEntryOnANewShopSaysWhereCategoriesAreMade()
    {
        TestWorld w;
        Tfrmspzl_add d(true);
        d.PrefillCategory(QString());
        d.show();
        // The root and accessories rows are not offered, so a shop with only them has an empty
        // list.
        QCOMPARE(d.Edtlb->count(), 0);
        d.Edtspmc->setText("诺基亚N73");
        d.BtnSaveClick();
        const QString text = w.messages.lastText();
        QVERIFY2(text.startsWith("所属类别不能为空！") && text.contains("商品资料") && text.contains("新建类别"),
                 qPrintable(text));
        QCOMPARE(TestWorld::count("kcxx"), qint64(0));

        // Once a category exists, choosing it is all that is missing.
        categories();
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("所属类别不能为空！"));
    }

    void goodsEntryModifiesWithRename()
    {
        TestWorld w;
        categories();
        GoodsRecord g;
        g.pp = "N73"; g.xh = "RM-133"; g.ys = "黑"; g.lbid = 3;
        GoodsStore::add(g);
        TestWorld::exec("update kcxx set kcsl=4");
        TestWorld::exec("insert into spzhd (bj, spmc, xhgg, ys) values ('xs','N73','RM-133','黑')");
        Tfrmspzl_add d(false);
        d.LoadGoods({"N73", "RM-133", "黑"});
        d.show();
        QCOMPARE(d.windowTitle(), QString("修改商品"));
        QCOMPARE(d.Edtlb->currentText(), QString("手机"));
        d.Edtspmc->setText("N73i");
        d.Edtys->setEditText("白");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("商品修改成功！"));
        // The rename and the new colour reach the spzhd row that named the old goods.
        QCOMPARE(TestWorld::count("spzhd", "spmc='N73i' and ys='白'"), 1);
        // The stock count 4 stays with the renamed goods.
        QCOMPARE(TestWorld::scalar("select kcsl from kcxx where pp='N73i'").toInt(), 4);
    }

    // A real phone's name and its code show whole in the goods entry, as the
    // user types and checks them.
    void goodsEntryShowsARealNameWhole()
    {
        TestWorld w;
        categories();
        GoodsRecord g;
        g.pp = "叠屏 12GB+256GB 幻影紫"; g.xh = "V2303A"; g.ys = "幻影紫"; g.lbid = 3;
        g.pyjm = MnemonicCode(g.pp, MnemonicMode::PinyinInitials);
        GoodsStore::add(g);
        Tfrmspzl_add d(false);
        d.LoadGoods({g.pp, g.xh, g.ys});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QCOMPARE(d.windowTitle(), QString("修改商品"));
        for (QLineEdit* e : {d.Edtspmc, d.Edtpyjm}) {
            QVERIFY(!e->text().isEmpty());
            // The text's room: the edit less its frame, its margins and the
            // two pixels the edit keeps on each side.
            const QMargins m = e->textMargins();
            // Example: an edit 200 px wide with a 1 px frame leaves 200 − 2 − 4 = 194 px, less any
            // text margins, and the text's width must fit in that.
            const int room = e->width() - 2 * e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e) - 4
                - m.left() - m.right();
            const qreal text = QFontMetricsF(e->font()).horizontalAdvance(e->text());
            QVERIFY2(room >= text, qPrintable(QString("%1 \"%2\": %3 px for %4").arg(e->objectName(), e->text()).arg(room).arg(text)));
        }
    }

    void alertLimitsSaveAndStayInList()
    {
        TestWorld w;
        TestWorld::exec("insert into kcxx (pp, xh, kcsl) values ('N73', 'x', 3)");
        // The alert list holds N73 (stock 3) as long as its limits leave it in alarm.
        DM->AQRTemp->setSQL(GoodsStore::alertSelect());
        DM->AQRTemp->Open();
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);
        Tfrmspzl_alert_edit d;
        d.List = DM->AQRTemp;
        d.Lblspmc->setText("N73");
        d.Edtkcsx->setText("");
        d.Edtkcxx->setText("2");
        d.BtnSaveClick();
        // With the upper limit empty, the lower limit 2 is not saved either: the save is refused
        // first.
        QCOMPARE(w.messages.lastText(), QString("库存上限数值不能为空！"));
        d.Edtkcsx->setText("10");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("库存警戒数值修改成功！"));
        QCOMPARE(TestWorld::scalar("select kcsx from kcxx").toInt(), 10);
        // The open list is not reloaded by the save, but its current row already shows the new
        // upper limit.
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);        // until refreshed
        QCOMPARE(DM->AQRTemp->FieldByName("kcsx").toInt(), 10);
        DM->AQRTemp->Open();
        // Once reopened, N73 (stock 3, limits 2 to 10) no longer appears in the list.
        QCOMPARE(DM->AQRTemp->RecordCount(), 0);
    }
};

QTEST_MAIN(TestGoodsDialogs)
#include "tst_goodsdialogs.moc"
