/*
 * Tests the dialog that lists a goods line's serials and the lookups behind it. Each test builds a
 * TestWorld and inserts lines into the document tables. It then opens a DM query and calls
 * ShowSerialList or ShowSerialListInWarehouse through whileOpen, which reads the modal dialog's
 * labels and serials and closes it so the call can return. Other tests check DocumentSerialText
 * for each document kind, and TSerialCheckList's matching and check-box layout.
 */
#include "Sql.h"
#include "TSerialCheckList.h"
#include "TestSupport.h"
#include "Tfrmkcdb_chinfo.h"
#include "yldata.h"
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// What the dialog showed while it was open.
struct Shown {
    bool opened = false;
    QString spmc, xhgg, ys, dw, cd, caption, captionStyle;
    QStringList serials;
    bool readOnly = false;
    QString title;
};

// Runs an opener; while its dialog is modal, reads it and closes it with its button.
template <typename F>
static Shown whileOpen(F opener)
{
    Shown s;
    // The zero-delay timer fires only once an event loop runs, which here is the modal dialog's
    // own loop started by opener. So the lambda sees the dialog while it is open. If
    // frmkcdb_chinfo is null, s stays default with opened false.
    QTimer::singleShot(0, [&] {
        Tfrmkcdb_chinfo* d = frmkcdb_chinfo;
        if (!d)
            return;
        s.opened = d->isVisible();
        s.title = d->windowTitle();
        s.spmc = d->Lblspmc->text();
        s.xhgg = d->Lblxhgg->text();
        s.ys = d->Lblys->text();
        s.dw = d->Lbldw->text();
        s.cd = d->Lblcd->text();
        s.caption = d->Lbl_ch->text();
        s.captionStyle = d->Lbl_ch->styleSheet();
        s.serials = d->serials();
        s.readOnly = d->MeoCh->isReadOnly();
        // Closing ends the modal loop, so opener returns and whileOpen hands back what was read.
        // The callers then expect frmkcdb_chinfo to be reset to nullptr.
        d->Btnclose->click();
    });
    opener();
    return s;
}

// Every line gets the same model, colour, unit and origin, so tests tell lines apart only by
// document id, spmc and serial text. An empty ch is the "no serials" case.
static void addStockInLine(const QString& rkid, const QString& spmc, const QString& ch)
{
    TestWorld::exec("insert into rkinfo (rkid, rkid_bak, spmc, xhgg, ys, dw, cd, jhj, sl, zje, ch) "
                    "values (?, ?, ?, 'N95', '黑色', '台', '芬兰', 1000, 1, 1000, ?)",
                    {rkid, rkid, spmc, Sql::text(ch)});
}

class TestSerialList : public QObject {
    Q_OBJECT
private slots:
    // The whole text is trimmed, so leading and trailing blanks and breaks vanish. The rest is
    // split on CR LF or bare LF, one serial per entry. Empty text yields an empty list, not one
    // empty serial.
    void lineTextShowsOneSerialPerLine_data()
    {
        QTest::addColumn<QString>("ch");
        QTest::addColumn<QStringList>("serials");
        QTest::newRow("CR LF, blanks and breaks round the whole text")
            << QString(" \r\n356001\r\n356002\r\n356003\r\n ") << QStringList{"356001", "356002", "356003"};
        QTest::newRow("LF only") << QString("356001\n356002") << QStringList{"356001", "356002"};
        QTest::newRow("one serial") << QString("356001") << QStringList{"356001"};
        QTest::newRow("no serials") << QString() << QStringList{};
    }

    void lineTextShowsOneSerialPerLine()
    {
        QFETCH(QString, ch);
        QFETCH(QStringList, serials);
        TestWorld w;
        addStockInLine("RK202601200001", "诺基亚", ch);
        DM->AQR1->setSQL("select * from rkinfo");
        DM->AQR1->Open();
        // A failing QVERIFY inside the lambda only returns from the lambda. The checks after it
        // still run on whatever the dialog showed.
        const Shown s = whileOpen([] { QVERIFY(ShowSerialList(DM->AQR1)); });
        QVERIFY(s.opened);
        QCOMPARE(s.title, QStringLiteral("手机串号信息"));
        QCOMPARE(s.spmc, QStringLiteral("诺基亚"));
        QCOMPARE(s.xhgg, QStringLiteral("N95"));
        QCOMPARE(s.ys, QStringLiteral("黑色"));
        QCOMPARE(s.dw, QStringLiteral("台"));
        QCOMPARE(s.cd, QStringLiteral("芬兰"));
        QCOMPARE(s.caption, QStringLiteral("串号信息："));
        QCOMPARE(s.serials, serials);
        QVERIFY(s.readOnly);
        QVERIFY(frmkcdb_chinfo == nullptr);
        // An open dialog with serials must raise no message box.
        QVERIFY(w.messages.shown.isEmpty());
    }

    void lineTextFollowsTheCurrentRow()
    {
        TestWorld w;
        addStockInLine("RK202601200001", "诺基亚", "111");
        addStockInLine("RK202601200001", "摩托罗拉", "222\r\n333");
        DM->AQR1->setSQL("select * from rkinfo order by ID");
        DM->AQR1->Open();
        // Record numbers count from 0 here: 1 is the second line by ID, 摩托罗拉. That proves the
        // dialog reads the current row, not the first.
        DM->AQR1->setRecNo(1);
        const Shown s = whileOpen([] { ShowSerialList(DM->AQR1); });
        QCOMPARE(s.spmc, QStringLiteral("摩托罗拉"));
        QCOMPARE(s.serials, (QStringList{"222", "333"}));
    }

    void noRowsNoDialog()
    {
        TestWorld w;
        DM->AQR1->setSQL("select * from rkinfo");
        DM->AQR1->Open();
        bool opened = false;
        // Any dialog that did open would be caught and closed here. opened staying false proves
        // neither call opened one.
        QTimer::singleShot(0, [&] { if (frmkcdb_chinfo) { opened = true; frmkcdb_chinfo->Btnclose->click(); } });
        QVERIFY(!ShowSerialList(DM->AQR1));
        DM->AQR1->Close(); // a manager's closed lines count as none
        QVERIFY(!ShowSerialList(DM->AQR1, SerialDocument::StockIn));
        QCoreApplication::processEvents();
        QVERIFY(!opened);
        // Both an open but empty query and a closed one report the same notice, once per call.
        QCOMPARE(w.messages.texts(), (QStringList{"没有要查看串号的商品资料！", "没有要查看串号的商品资料！"}));
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("提示"));
        QCOMPARE(w.messages.shown.last().flags, Mb::Ok | Mb::IconInformation);
    }

    void documentQueryGathersEveryLineOfTheGoods()
    {
        TestWorld w;
        addStockInLine("RK202601200001", "诺基亚", "111\r\n112");
        addStockInLine("RK202601200001", "摩托罗拉", "900");
        addStockInLine("RK202601200001", "诺基亚", "113");
        addStockInLine("RK202601200002", "诺基亚", "555");
        // The manager's lower grid lists the document's lines; the first is current.
        DM->AQRTemp2->setSQL("select * from rkinfo where rkid = ? order by ID", {"RK202601200001"});
        DM->AQRTemp2->Open();
        const Shown s = whileOpen([] { QVERIFY(ShowSerialList(DM->AQRTemp2, SerialDocument::StockIn)); });
        QCOMPARE(s.spmc, QStringLiteral("诺基亚"));
        QCOMPARE(s.serials, (QStringList{"111", "112", "113"}));
    }

    void documentQueryReadsEachKindsOwnTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("insert");
        QTest::newRow("purchase return") << int(SerialDocument::PurchaseReturn)
            << "insert into thinfo (thid, spmc, xhgg, ys, ch) values ('D1', 'P', 'M', 'C', 'S1\r\nS2')";
        QTest::newRow("sales") << int(SerialDocument::Sales)
            << "insert into xsinfo (xsid, spmc, xhgg, ys, ch) values ('D1', 'P', 'M', 'C', 'S1\r\nS2')";
        QTest::newRow("sales return") << int(SerialDocument::SalesReturn)
            << "insert into xsthinfo (tsid, spmc, xhgg, ys, ch) values ('D1', 'P', 'M', 'C', 'S1\r\nS2')";
    }

    void documentQueryReadsEachKindsOwnTable()
    {
        QFETCH(int, kind);
        QFETCH(QString, insert);
        TestWorld w;
        TestWorld::exec(insert);
        // The goods key has five fields, the last two empty here. The stored text comes back as
        // is, CR LF included. An unknown document (D2) gives a null QString.
        QCOMPARE(DocumentSerialText(SerialDocument(kind), "D1", {"P", "M", "C", "", ""}), QStringLiteral("S1\r\nS2"));
        QCOMPARE(DocumentSerialText(SerialDocument(kind), "D2", {"P", "M", "C", "", ""}), QString());
    }

    void warehouseStockShowsThatWarehouseFromEverySupplier()
    {
        TestWorld w;
        auto stock = [](const QString& ck, const QString& ghs, const QString& ch) {
            TestWorld::exec("insert into spch (spmc, xhgg, ys, cd, sl, rq, ch, ck, ghs) "
                            "values ('诺基亚', 'N95', '黑色', '芬兰', 1, '2026-01-20', ?, ?, ?)", {ch, ck, ghs});
        };
        // Stock is spread over two warehouses and two suppliers. Asking for 总仓 must yield A1 from
        // 华强 and A2 from 赛格, and leave out B1 in 分店.
        stock("总仓", "华强", "A1");
        stock("分店", "华强", "B1");
        stock("总仓", "赛格", "A2");
        TestWorld::exec("insert into sprkinfo (spmc, xhgg, ys, cd, dw, rksl, ck, ghs) "
                        "values ('诺基亚', 'N95', '黑色', '芬兰', '台', 2, '总仓', '华强')");
        DM->AQRTemp->setSQL("select * from sprkinfo");
        DM->AQRTemp->Open();
        const Shown s = whileOpen([] { QVERIFY(ShowSerialListInWarehouse(DM->AQRTemp, "总仓")); });
        QCOMPARE(s.serials, (QStringList{"A1", "A2"}));
        QCOMPARE(s.caption, QStringLiteral("【总仓】里的串号信息："));
        // The warehouse caption is marked in red, unlike the plain caption of the document views.
        QVERIFY(s.captionStyle.contains("red"));
        QCOMPARE(s.dw, QStringLiteral("台"));
    }

    // A serial scanned into a selection dialog ticks its phone however case and
    // width came out of the scanner, the serial kept as stock spells it.
    void typedSerialTicksItsPhone()
    {
        TSerialCheckList list(nullptr, QString());
        // The offered serials mix cases and full-width digits on purpose.
        list.offerAll({QStringLiteral("A01"), QStringLiteral("Ｂ０２"), QStringLiteral("c03")});
        QVERIFY(list.tickMatching(QStringLiteral("ａ０１")));
        QVERIFY(list.tickMatching(QStringLiteral("b02")));
        QVERIFY(list.tickMatching(QStringLiteral("C03")));
        // Matching is whole-serial only: the prefix A0 ticks nothing.
        QVERIFY(!list.tickMatching(QStringLiteral("A0")));
        // ticked() returns the offered spellings, in offer order, not the typed ones.
        QCOMPARE(list.ticked(), QStringList({"A01", "Ｂ０２", "c03"}));
    }

    // Each serial's tick box shows whole and apart from the next: in rows as
    // high as the box, the boxes touched and read as one column of boxes cut
    // off at their bottom.
    void tickBoxesShowApart()
    {
        TSerialCheckList list(nullptr, QString());
        list.offerAll({QStringLiteral("860001000000021"), QStringLiteral("860001000000022"), QStringLiteral("860001000000023")});
        list.resize(200, 120);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QRect above;
        for (int i = 0; i < list.count(); ++i) {
            QStyleOptionViewItem opt;
            opt.initFrom(&list);
            opt.rect = list.visualItemRect(list.item(i));
            opt.features |= QStyleOptionViewItem::HasCheckIndicator;
            // The indicator rectangle is computed by the list's own style for each row's rect, as
            // painting would use it.
            const QRect box = list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &list);
            // Strict inequalities: a box that touches its row's top or bottom edge fails.
            QVERIFY2(box.top() > opt.rect.top() && box.bottom() < opt.rect.bottom(),
                     qPrintable(QString("box %1..%2 in row %3..%4").arg(box.top()).arg(box.bottom())
                                    .arg(opt.rect.top()).arg(opt.rect.bottom())));
            if (i > 0)
                QVERIFY(box.top() - above.bottom() > 2);
            above = box;
        }
    }

    void quotesInNamesAreData()
    {
        TestWorld w;
        // The quote sits in both the document id and the goods name. The lookup must treat it as
        // data and still find Q1.
        addStockInLine("RK'1", "O'Neil", "Q1");
        QCOMPARE(DocumentSerialText(SerialDocument::StockIn, "RK'1", {"O'Neil", "N95", "黑色", "", ""}), QStringLiteral("Q1"));
    }
};

QTEST_MAIN(TestSerialList)
#include "tst_seriallist.moc"
