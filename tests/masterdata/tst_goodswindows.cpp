/*
 * Drives the goods windows (the Tfrmspzl list, its search and alert windows) and the customer and
 * supplier lists against a seeded TestWorld. shop() lays out a category tree and three goods; each
 * test logs in when rights matter, opens a window and acts through its widgets or click handlers.
 * Results are read from DM->AQR1 or DM->AQRTemp and from w.messages, whose queued answers are
 * handed to the window's confirmation prompts. Some slots measure the shown widgets instead,
 * checking layout margins and how column widths fit their values.
 */
#include "CategoryStore.h"
#include "Sql.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmghsxx.h"
#include "Tfrmkhxx.h"
#include "Tfrmkhxx_search.h"
#include "Tfrmspzl.h"
#include "Tfrmspzl_alert.h"
#include "Tfrmspzl_alert_search.h"
#include "Tfrmspzl_search.h"
#include "yldata.h"
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>
#include <memory>

namespace {
// 手机 (3) with the sub-category 智能机 (4); 电池 (5) under 配件类; a row whose
// parent does not exist (id 6 under 8) is not shown.
void shop()
{
    CategoryStore::add(CategoryStore::RootName, {0, "手机", "SJ", 0, {}, {}, {}});
    CategoryStore::add("手机", {0, "智能机", "ZNJ", 0, {}, {}, {}});
    CategoryStore::add(CategoryStore::AccessoriesName, {0, "电池", "DC", 0, {}, {}, {}});
    // Raw inserts bypass CategoryStore: id 6 names a parent that does not exist, and id 7 sits
    // under pid 1, which the tree shows last under the root.
    TestWorld::exec("insert into splb (id, lb_name, pid) values (6, '孤儿', 8), (7, '后来', 1)");
    // One goods row in 手机 (lbid 3), one in 智能机 (lbid 4) with no stock, and one in 电池 (lbid 5) with
    // an empty model and colour.
    TestWorld::exec("insert into kcxx (pp, xh, ys, lbid, kcsl) values ('N73','RM','黑',3,5), ('iPhone','A1','白',4,0), ('BL-5C','','',5,20)");
}
// Walks the tree in pre-order and prefixes each label with its parent's label and "/", so one list
// compares both the order and the parentage; the root shows bare.
QStringList captions(QTreeWidget* t)
{
    QStringList r;
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        r << QString((*it)->parent() ? (*it)->parent()->text(0) + "/" : "") + (*it)->text(0);
    return r;
}
// Makes every item with that label current, so the last match wins; the tests after each call show
// that the window requeries on this change.
void select(Tfrmspzl& f, const QString& name)
{
    for (QTreeWidgetItemIterator it(f.TreeView1); *it; ++it)
        if ((*it)->text(0) == name)
            f.TreeView1->setCurrentItem(*it);
}
}

class TestGoodsWindows : public QObject {
    Q_OBJECT
private slots:
    void treeAndCategorySelection()
    {
        TestWorld w;
        w.login();
        shop();
        Tfrmspzl f;
        // Opening reads the goods once: the tree taking the focus with its
        // root selected reads nothing more.
        int readings = 0;
        // Each modelReset of DM->AQR1 is one reading; the count must be exactly 1 after showing,
        // so the tree taking the focus with its root selected must not requery.
        connect(DM->AQR1, &QAbstractItemModel::modelReset, &f, [&] { ++readings; });
        f.show();
        f.activateWindow();
        // The window must really be active before the focus and selection checks mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&f));
        QCOMPARE(readings, 1);
        QVERIFY(f.TreeView1->hasFocus());
        QCOMPARE(f.SelectedCategory(), QString("所有类别"));
        QCOMPARE(captions(f.TreeView1),
                 QStringList({"所有类别", "所有类别/配件类", "配件类/电池", "所有类别/手机", "手机/智能机", "所有类别/后来"}));
        // With the root selected, all three goods are listed.
        QCOMPARE(DM->AQR1->RecordCount(), 3);
        select(f, "手机");
        QCOMPARE(DM->AQR1->RecordCount(), 1);       // its own goods, not the sub-category's
        // Typing a code selects the category whose code matches without regard to case (dc finds
        // DC) and narrows the list to its goods.
        f.Edtsearch->setText("dc");
        QCOMPARE(f.TreeView1->currentItem()->text(0), QString("电池"));
        QCOMPARE(DM->AQR1->FieldByName("pp").toString(), QString("BL-5C"));
        select(f, "所有类别");
        QCOMPARE(DM->AQR1->RecordCount(), 3);
    }

    void goodsToolbarAndWarrantyColumn()
    {
        TestWorld w;
        w.login();
        shop();
        Tfrmspzl f;
        f.show();
        QStringList order;
        // Collects the buttons of visible actions in toolbar order by object name, so the list is
        // what the user sees.
        for (QAction* a : f.ToolBar1->actions())
            if (QWidget* b = f.ToolBar1->widgetForAction(a); b && a->isVisible())
                order << b->objectName();
        QCOMPARE(order, QStringList({"TBtnAdd", "TBtnModify", "TBtnDelete", "TBtnSearch", "TBtnRefresh", "TBtnPrint",
                                     "TBtnExcel", "TBtnTiaoJia", "TBtnch", "TBtnClose"}));
        QVERIFY(f.TBtnPrint->isVisibleTo(&f));
        // Column 5 is bound to bxsj; the loop below finds the N73 row by its first column.
        const int col = 5;
        QCOMPARE(f.DBGridEh1->Columns()[col].FieldName, QString("bxsj"));
        QAbstractItemModel* m = f.DBGridEh1->model();
        QModelIndex i;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == "N73")
                i = m->index(r, col);
        QVERIFY(i.isValid());
        // That column has its own delegate, which shows the stored 12 as a month count; shop()
        // never sets bxsj, so the 12 comes from the table.
        auto* months = qobject_cast<QStyledItemDelegate*>(f.DBGridEh1->itemDelegateForColumn(col));
        QVERIFY(months);
        QCOMPARE(months->displayText(i.data(), QLocale()), QString("12个月"));
    }

    void categoryButtonsGuardDeletes()
    {
        TestWorld w;
        w.login();
        shop();
        Tfrmspzl f;
        f.show();
        // The built-in categories refuse both delete and edit, each with its own message.
        select(f, "配件类");
        f.BtndeleteClick();
        QCOMPARE(w.messages.lastText(), QString("【配件类】为系统默认类别，不能被删除！"));
        select(f, "所有类别");
        f.BtneditClick();
        QCOMPARE(w.messages.lastText(), QString("【所有类别】为系统默认类别，不能被修改！"));
        select(f, "手机");
        f.BtndeleteClick();
        // 手机 still has 智能机 under it, so the child check refuses it first.
        QCOMPARE(w.messages.lastText(), QString("所删除的类别下还有子类别，不能被删除！"));
        select(f, "电池");
        // A Yes is queued in case a confirmation is asked; the last message must still be the
        // refusal titled as a delete error, because 电池 holds BL-5C.
        w.messages.answers << Mb::IdYes;
        f.BtndeleteClick();
        QCOMPARE(w.messages.lastText(), QString("该类别下还有商品信息，不能删除！"));
        QCOMPARE(w.messages.shown.last().title, QString("删除错误"));
        // 后来 has neither children nor goods, so the confirmation is shown, the row is deleted and
        // the tree loses it.
        select(f, "后来");
        w.messages.answers << Mb::IdYes;
        f.BtndeleteClick();
        QCOMPARE(w.messages.shown.last().text, QString("确实要删除商品类别【后来】吗？"));
        QVERIFY(!CategoryStore::byName("后来"));
        QVERIFY(!captions(f.TreeView1).contains("所有类别/后来"));
        // The tree built again selects its root, and the list shows all goods.
        QCOMPARE(f.SelectedCategory(), QString("所有类别"));
        QCOMPARE(DM->AQR1->RecordCount(), 3);
    }

    void goodsActionsNeedRightsAndDeleteIsGuarded()
    {
        TestWorld w;
        shop();
        // This operator has only ckgl_spzl and ckgl_spzl_delete set, so add and price change are
        // refused while delete is allowed.
        TestWorld::exec("insert into operator (czy, pass, ckgl_spzl, ckgl_spzl_delete) values ('店员', '', 1, 1)");
        w.login("店员");
        // The journal row naming N73, RM, 黑 marks N73 as used, so its delete is refused.
        TestWorld::exec("insert into spzhd (bj, spmc, xhgg, ys) values ('xs', 'N73', 'RM', '黑')");
        Tfrmspzl f;
        f.show();
        f.TBtnAddClick();
        QCOMPARE(w.messages.lastText(), QString("对不起，您没有这个权限！"));
        f.TBtnTiaoJiaClick();
        QCOMPARE(w.messages.lastText(), QString("对不起，您没有这个权限！"));
        QVERIFY(LocateRow(DM->AQR1, "pp", "N73"));
        f.TBtnDeleteClick();
        QCOMPARE(w.messages.lastText(), QString("该商品已产生过业务，不能被删除！"));
        QVERIFY(LocateRow(DM->AQR1, "pp", "iPhone"));
        w.messages.answers << Mb::IdYes;
        // iPhone has no journal rows, so after Yes it is deleted and two kcxx rows remain.
        f.TBtnDeleteClick();
        QCOMPARE(w.messages.lastText(), QString("确实要删除商品〖iPhone〗吗？"));
        QCOMPARE(TestWorld::count("kcxx"), 2);
        f.TBtnchClick();
        // Only the start of the message is compared; the rest depends on the row that is current
        // after the delete.
        QVERIFY(w.messages.lastText().startsWith("没有手机〖"));
    }

    // A blank-only name counts as empty (all 3 rows); 智能机 alone finds iPhone; "7" matches only N73
    // when fuzzy; "N7" matches nothing when exact; "%" is matched literally, so nothing.
    void goodsSearch_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("rows");
        QTest::newRow("blanks only") << "  " << "" << false << 3;
        QTest::newRow("category only") << "" << "智能机" << false << 1;
        QTest::newRow("fuzzy name") << "7" << "" << false << 1;
        QTest::newRow("exact name") << "N7" << "" << true << 0;
        QTest::newRow("percent is literal") << "%" << "" << false << 0;
    }
    void goodsSearch()
    {
        QFETCH(QString, name);
        QFETCH(QString, category);
        QFETCH(bool, exact);
        QFETCH(int, rows);
        TestWorld w;
        shop();
        Tfrmspzl_search s;
        s.Edtspmc->setText(name);
        s.Edtlb->setEditText(category);
        s.Opt2->setChecked(exact);
        s.BtnSearchClick();
        QCOMPARE(DM->AQR1->RecordCount(), rows);
    }

    // A category typed by its code becomes its name when the box is left with
    // the keyboard, and the search then finds that category's goods.
    void goodsSearchCompletesTypedCategory()
    {
        TestWorld w;
        shop();
        Tfrmspzl_search s;
        s.show();
        // The window has to be active for focus changes to reach Edtlb, which completes the
        // category on leaving.
        QApplication::setActiveWindow(&s);
        QVERIFY(QTest::qWaitForWindowActive(&s));
        s.Edtlb->setFocus();
        QTest::keyClicks(s.Edtlb, "sj");
        QCOMPARE(s.Edtlb->currentText(), QString("sj"));
        // Moving the focus away completes "sj" to 手机, whose code is SJ.
        s.Edtys->setFocus();
        QCOMPARE(s.Edtlb->currentText(), QString("手机"));
        s.BtnSearchClick();
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        QCOMPARE(DM->AQR1->FieldByName("pp").toString(), QString("N73"));
    }

    void goodsSearchRefusesOneDate()
    {
        TestWorld w;
        Tfrmspzl_search s;
        // Only the start date is set; the search refuses a range with one end missing before it
        // queries.
        s.DT1->setDate(QDate(2026, 1, 1));
        s.BtnSearchClick();
        QCOMPARE(w.messages.lastText(), QString("最近进货日期起始或结束日期不能为空！"));
    }

    void alertWindowListsAndNarrows()
    {
        TestWorld w;
        w.login();
        shop();
        TestWorld::exec("update kcxx set kcsx=10, kcxx=2 where pp='N73'");   // 5 between 2 and 10
        Tfrmspzl_alert f;
        f.show();
        // iPhone and BL-5C are listed because both limits are 0, while N73 at 5 lies strictly
        // between 2 and 10.
        QCOMPARE(DM->AQRTemp->RecordCount(), 2);
        QVERIFY(!f.TBtnAdd->isVisible());
        // Answering No stops the export after its confirmation.
        w.messages.answers << Mb::IdNo;
        f.TBtnExportClick();
        QCOMPARE(w.messages.lastText(), QString("确实要导出库存报警商品数据到EXCEL文件吗？"));
        Tfrmspzl_alert_search s;
        s.Edtspmc->setText("N73");
        s.BtnSearchClick();
        QCOMPARE(DM->AQRTemp->RecordCount(), 0);        // the search never leaves the alert list
        s.Edtspmc->setText("BL");
        s.BtnSearchClick();
        // "BL" matches BL-5C, which is already in the alert list.
        QCOMPARE(DM->AQRTemp->RecordCount(), 1);
    }

    void partnerListsGuardDeletesAndSearch()
    {
        TestWorld w;
        w.login();
        // The second customer's name holds an escaped quote, which the "'s" search below must
        // match literally.
        TestWorld::exec("insert into khxx (khmc, lxr) values ('老王', '王'), ('老李''s', '')");
        // A rebate-summary row naming 老王 marks him as used, so his delete is refused.
        TestWorld::exec("insert into khjbfldtemp (djid, khmc) values ('KJB1', '老王')");
        Tfrmkhxx f;
        f.show();
        QVERIFY(!f.TBtnBuyinfo->isEnabled());
        QVERIFY(!f.TBtnBill->isEnabled());
        QVERIFY(LocateRow(DM->AQR1, "khmc", "老王"));
        f.TBtnDeleteClick();
        QCOMPARE(w.messages.lastText(), QString("该客户已产生过业务，暂时不能删除！"));
        QCOMPARE(w.messages.shown.last().title, QString("删除错误"));
        Tfrmkhxx_search s;
        // The button object-named BtnSave carries the query label; clicking it with every box
        // empty lists both customers.
        QCOMPARE(s.findChild<QPushButton*>("BtnSave"), s.BtnSave);
        QCOMPARE(s.BtnSave->text(), QString("查询(&S)"));
        s.BtnSaveClick();
        QCOMPARE(DM->AQR1->RecordCount(), 2);             // empty boxes match every row
        s.Edtkhmc->setText("'s");
        s.BtnSearchClick();
        QCOMPARE(DM->AQR1->RecordCount(), 1);

        // The supplier window is checked without being shown: its title and a disabled button.
        Tfrmghsxx g;
        QCOMPARE(g.windowTitle(), QString("供货商设置"));
        QVERIFY(!g.TBtnGhinfo->isEnabled());
    }

    // The group boxes, and so their titles, keep off the window's edges.
    void goodsWindowGroupsKeepOffTheEdge()
    {
        TestWorld w;
        w.login();
        Tfrmspzl f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (QGroupBox* g : {f.GroupBox1, f.GroupBox2}) {
            // The box rectangle is mapped into window coordinates; QRect::right() is left + width
            // - 1, so right() <= width - 5 leaves at least 4 pixels on the right, matching the 4
            // on the left and top.
            const QRect r(g->mapTo(&f, QPoint(0, 0)), g->size());
            QVERIFY2(r.left() >= 4 && r.top() >= 4 && r.right() <= f.width() - 5, qPrintable(g->title()));
        }
    }

    // Long models, phone numbers and bank accounts show whole in the lists.
    void listColumnsFitTheirValues_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("goods model") << "goods" << "xh" << "ALN-AL00 12+256GB 全网通";
        QTest::newRow("supplier phone") << "supplier" << "dh" << "0755-88886666 13912345678";
        QTest::newRow("supplier bank account") << "supplier" << "yhzh" << "6222 0212 3456 7890 123 工商银行";
    }
    void listColumnsFitTheirValues()
    {
        QFETCH(QString, list);
        QFETCH(QString, field);
        QFETCH(QString, value);
        TestWorld w;
        w.login();
        // Only the first goods row carries the long value, and only when the goods list is tested;
        // the second row keeps every column short.
        TestWorld::exec("insert into kcxx (pp, xh, ys, lbid) values ('华为', ?, '黑', 0), ('N73', 'RM', '白', 0)",
                        {list == "goods" ? value : QString("RM-1")});
        // The long value goes only into the supplier field under test, and all other supplier
        // values stay one character long.
        TestWorld::exec("insert into ghsxx (ghsmc, dh, yhzh) values ('深圳通讯', ?, ?), ('小店', '1', '2')",
                        {field == "dh" ? value : QString("1"), field == "yhzh" ? value : QString("2")});
        std::unique_ptr<TListWindow> f;
        if (list == "goods")
            f.reset(new Tfrmspzl);
        else
            f.reset(new Tfrmghsxx);
        // A fixed window size makes the half-viewport limit below predictable.
        f->resize(1000, 560);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        TDBGrid* g = f->DBGridEh1;
        const int c = g->columnOfField(field);
        QVERIFY(c >= 0);
        const int declared = g->Columns()[c].Width;
        // The cell loses the focus-frame margin plus 1 pixel on each side, so the column minus
        // twice that must still fit the text's advance.
        const int margin = g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1;
        QVERIFY2(g->columnWidth(c) - 2 * margin >= QFontMetricsF(g->font()).horizontalAdvance(value),
                 qPrintable(QString::number(g->columnWidth(c))));
        // Short values leave the other columns as declared, and none grows past half the grid.
        for (int k = 0; k < g->Columns().size(); ++k) {
            // Every column stays at least its declared width and grows to at most half the
            // viewport, unless it was declared wider.
            QVERIFY(g->columnWidth(k) >= g->Columns()[k].Width);
            QVERIFY(g->columnWidth(k) <= std::max(g->Columns()[k].Width, g->viewport()->width() / 2));
        }
        // The tested column must actually have been widened past its declared width for the value.
        QVERIFY(declared < g->columnWidth(c));
    }
};

// Full application main, since the windows need widgets and focus.
QTEST_MAIN(TestGoodsWindows)
#include "tst_goodswindows.moc"
