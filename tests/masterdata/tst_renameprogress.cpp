// A rename that runs long shows its progress over the entry dialog, and 取消
// there leaves the master and every document as they were.
#include "CheckBooks.h"
#include "RenameProgress.h"
#include "ShopBuilder.h"
#include "TDBGrid.h"
#include "TestSupport.h"
#include "Tfrmckxx.h"
#include "Tfrmckxx_add.h"
#include "share.h"
#include "yldata.h"
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace {
// The phone every row of this test stocks, moves and sells; its serials S01 to S03 are what tie it
// to warehouse rows.
const GoodsKey kPhone{QStringLiteral("华为Mate60"), QStringLiteral("ALN-AL00"), QStringLiteral("黑色")};

// Stock in the main store, some of it moved to the branch and some sold.
void shop()
{
    ShopBuilder::Goods(kPhone);
    ShopBuilder::Suppliers({QStringLiteral("华为代理")});
    ShopBuilder::Customers({QStringLiteral("张三")});
    ShopBuilder::Warehouses({QStringLiteral("总店"), QStringLiteral("分店")});
    ShopBuilder::Staff({QStringLiteral("李四")});
    // Three phones come into the main store from 华为代理. S03 then goes to 分店 and S01 is sold to 张三,
    // so the warehouse name reaches stock, serial, journal, sale and transfer rows.
    ShopBuilder::StockIn({ShopBuilder::Line(kPhone, "3000", 3, "S01\r\nS02\r\nS03")}, {.partner = QStringLiteral("华为代理")});
    ShopBuilder::Transfer(QStringLiteral("总店"), QStringLiteral("分店"), {ShopBuilder::Line(kPhone, "3000", 1, "S03")});
    ShopBuilder::Sale({ShopBuilder::Line(kPhone, "3500", 1, "S01", QStringLiteral("华为代理"))},
                      {.partner = QStringLiteral("张三")});
}

// The rows of the books that name the warehouse.
qint64 rowsNaming(const QString& name)
{
    // Each book keeps the warehouse name in its own column, so the sum is taken per table. The
    // test takes this sum before the save and compares it under both names afterwards, which
    // catches a rename that reaches only some of the books.
    return TestWorld::count("spzhd", "ck = ?", {name}) + TestWorld::count("sprkinfo", "ck = ?", {name}) +
           TestWorld::count("spch", "ck = ?", {name}) + TestWorld::count("xsd", "chck = ?", {name}) +
           TestWorld::count("dbd", "dcck = ?", {name}) + TestWorld::count("ckxx", "ckmc = ?", {name});
}

// What the test saw of the progress dialog while the rename ran.
struct Seen {
    // Also set once the first visible dialog is recorded, so the watcher reads the dialog and
    // clicks 取消 at most once.
    bool shown = false;
    QString title, label;
    int maximum = 0;
    bool windowModal = false;
};
}

class TestRenameProgress : public QObject {
    Q_OBJECT
private slots:
    // Puts the show delay back to 400 after every row, so a row's 0 is not carried into the rows
    // after it.
    void cleanup() { RenameProgress::SetShowAfterMs(400); }

    void warehouseRename_data()
    {
        QTest::addColumn<int>("showAfter");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("shown");
        // With 400 ms the rename ends before the dialog's delay runs out; with 0 it appears at
        // once.
        QTest::newRow("a quick rename never shows it") << 400 << false << false;
        QTest::newRow("a long rename shows it and finishes") << 0 << false << true;
        QTest::newRow("取消 rolls the whole rename back") << 0 << true << true;
    }

    void warehouseRename()
    {
        QFETCH(int, showAfter);
        QFETCH(bool, cancel);
        QFETCH(bool, shown);
        TestWorld w;
        w.login();
        shop();
        const qint64 before = rowsNaming(QStringLiteral("总店"));
        // Makes sure the shop left several rows naming 总店, so the equal counts after the save mean
        // something.
        QVERIFY(before > 5);
        RenameProgress::SetShowAfterMs(showAfter);

        Tfrmckxx list;
        list.FormShow();
        QVERIFY(LocateRow(list.ListQuery(), QStringLiteral("ckmc"), QStringLiteral("总店")));
        // Add mode is off before the dialog is built, so the save below acts on the row just
        // located; the counts under both names at the end confirm a rename.
        WarehouseAddMode = false;
        Tfrmckxx_add d;
        d.Edtckmc->setText(QStringLiteral("总店（新）"));

        // Seen from the event loop the rename lets run between its statements.
        Seen seen;
        QTimer watch;
        // A zero interval fires whenever the event loop runs, which during the click happens only
        // where the rename lets it run.
        watch.setInterval(0);
        connect(&watch, &QTimer::timeout, &d, [&] {
            auto* p = d.findChild<QProgressDialog*>(QStringLiteral("RenameProgress"));
            // A hidden or not yet created dialog is skipped, as is any tick after the first
            // capture.
            if (!p || !p->isVisible() || seen.shown)
                return;
            seen = {true, p->windowTitle(), p->labelText(), p->maximum(), p->windowModality() == Qt::WindowModal};
            if (cancel) {
                auto* button = p->findChild<QPushButton*>();
                QVERIFY(button);
                QCOMPARE(button->text(), QStringLiteral("取消"));
                button->click();
            }
        });
        watch.start();
        // The click returns only when the save is over; the watcher has to act inside it.
        d.BtnSave->click();
        watch.stop();

        QCOMPARE(seen.shown, shown);
        if (shown) {
            QCOMPARE(seen.title, QStringLiteral("提示"));
            QCOMPARE(seen.label, QStringLiteral("正在把新名称写入相关的单据和帐目，请稍候……"));
            // One progress step per cascade target, so the maximum equals the number of targets
            // for a warehouse.
            QCOMPARE(seen.maximum, RenameCascade::Targets(RenameCascade::Master::Warehouse).size());
            QVERIFY(seen.windowModal);
        }
        // Gone once the save is over, whatever its end.
        QVERIFY(!d.findChild<QProgressDialog*>(QStringLiteral("RenameProgress")));
        if (cancel) {
            // After 取消 only the cancellation message is shown, the dialog is rejected, and every
            // row still names 总店.
            QCOMPARE(w.messages.texts(), QStringList{RenameProgress::CancelledText()});
            QCOMPARE(d.result(), int(QDialog::Rejected));
            QCOMPARE(rowsNaming(QStringLiteral("总店")), before);
            QCOMPARE(rowsNaming(QStringLiteral("总店（新）")), 0);
        } else {
            QCOMPARE(w.messages.texts(), QStringList{QStringLiteral("该仓库资料修改成功！")});
            QCOMPARE(rowsNaming(QStringLiteral("总店")), 0);
            QCOMPARE(rowsNaming(QStringLiteral("总店（新）")), before);
        }
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestRenameProgress)
#include "tst_renameprogress.moc"
