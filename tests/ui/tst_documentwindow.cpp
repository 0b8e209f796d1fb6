/*
 * Tests the shared document window through a transfer-shaped declaration. TransferWindow declares
 * the head boxes, the number, the note and a single quantity column. It also overrides the hooks
 * the window calls to add, edit, save and print. The test seeds warehouses, a staff member and a
 * stored line under the first number, then drives the window through edit, add, delete-all and
 * confirm. Along the way it checks which controls exist, whether the source box is enabled, and
 * the number after saving.
 */
#include "Report.h"
#include "TDocumentWindow.h"
#include "TestSupport.h"
#include "yldata.h"
#include <QAction>
#include <QComboBox>
#include <QtTest>

// The document window for a document without money, in the shape of a stock
// transfer: two warehouse boxes, the source locked while lines exist, lines of
// goods and quantities only, no payment mode and no partial amount.
namespace {
// The number the window is expected to take on opening; a line is stored under it beforehand, so
// the new window starts with one row.
const QString kFirst = QStringLiteral("DB202601200001");

class TransferWindow : public TDocumentWindow {
public:
    TransferWindow()
    {
        Declaration d;
        d.objectName = "frmkcdb";
        d.caption = QStringLiteral("库存调拨");
        d.heading = QStringLiteral("库存调拨单");
        d.number = {"Lbldbdh", QStringLiteral("调拨单号："), QStringLiteral("DB"), QStringLiteral("dbd"),
                    QStringLiteral("dbid")};
        d.dateName = "DTdbrq";
        d.dateCaption = QStringLiteral("调拨日期：");
        const QString warehouses = QStringLiteral("select ckmc from ckxx order by rowid");
        Box source = Box::Names("Cmbdcck", QStringLiteral("调出仓库："), warehouses, 1);
        // The test relies on this box being disabled after a line is added and enabled again once
        // delete-all or a save empties the lines.
        source.lockedWhileLines = true;
        d.boxes = {source, Box::Names("Cmbdrck", QStringLiteral("调入仓库："), warehouses, 1, 1),
                   Box::Names("Cmbjsr", QStringLiteral("经 手 人："), QStringLiteral("select xm from ygxx"), 2)};
        d.noteName = "Edtdbsm";
        d.noteRow = 3;
        d.lineTable = QStringLiteral("dbinfo");
        TColumnEh quantity;
        quantity.FieldName = QStringLiteral("sl");
        quantity.Title = QStringLiteral("数量");
        // The quantity footer sums the column, so the one seeded line of 3 shows "3".
        d.columns = {quantity.number().footerSum()};
        d.confirmPrefix = QStringLiteral("调拨单：");
        // With this false the window has no SubMenu_Edit, which the test checks.
        d.editInMenu = false;
        d.viewSerialsName = "SubMenu_CH";
        d.headOrder = {QStringLiteral("DTdbrq"), QStringLiteral("Cmbdcck"), QStringLiteral("Cmbdrck"),
                       QStringLiteral("Cmbjsr"), QStringLiteral("Edtdbsm")};
        declare(d);
    }
    GoodsLine edited;

protected:
    // Stands in for picking goods: each call stores one line of quantity 2 under the window's
    // current number, raising the row count by one.
    void OpenSelection() override
    {
        TestWorld::exec("insert into dbinfo (dbid, dbid_bak, spmc, sl) values (?, ?, '手机壳', 2)",
                        {number(), number() + "TESTPC"});
    }
    // Keeps the line passed in so the test can check its quantity after BtnEdtSPClick.
    void EditLine(const GoodsLine& line) override { edited = line; }
    bool CompletionChecks() override { return true; }
    // Reports success with the next number, which the window then shows as its own.
    SaveOutcome SaveDocument() override { return {true, QStringLiteral("DB202601200002"), {}}; }
    bool PrintChecks() override { return false; }
    void FillReport(Report&, Money) override {}
};
}

class TestDocumentWindow : public QObject {
    Q_OBJECT
private slots:
    void documentWithoutMoney()
    {
        TestWorld world;
        TestWorld::exec("insert into ckxx (ckmc) values ('总店'), ('分店')");
        TestWorld::exec("insert into ygxx (gh, xm) values ('001','李四')");
        TestWorld::exec("insert into dbinfo (dbid, dbid_bak, spmc, sl) values (?, ?, '手机壳', 3)",
                        {kFirst, kFirst + "TESTPC"});
        TransferWindow w;
        QCOMPARE(w.number(), kFirst);
        QVERIFY(!w.ModeBox && !w.PartialButton && !w.PartialLabel && !w.SubMenu_Edit);
        QVERIFY(w.findChild<QAction*>("SubMenu_CH"));
        QCOMPARE(w.DBGridEh1->RowCount(), 1);                 // left behind: shown again
        QCOMPARE(w.DBGridEh1->FooterText(0), QStringLiteral("3"));
        w.BtnEdtSPClick();
        QCOMPARE(w.edited.sl, qint64(3));

        w.BtnAddSPClick();
        QCOMPARE(w.DBGridEh1->RowCount(), 2);
        QVERIFY(!w.box("Cmbdcck")->isEnabled() && w.box("Cmbdrck")->isEnabled());
        // Queues the Yes answer for the question delete-all asks before clearing the lines.
        world.messages.answers << Mb::IdYes;
        w.SubMenu_DeleteAllClick();
        QCOMPARE(w.DBGridEh1->RowCount(), 0);
        QVERIFY(w.box("Cmbdcck")->isEnabled());

        w.BtnAddSPClick();
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        // The question joins confirmPrefix with the number held before the save.
        QCOMPARE(world.messages.lastText(), QStringLiteral("调拨单：DB202601200001，保存后将不能再修改，是否确认？"));
        QCOMPARE(w.number(), QStringLiteral("DB202601200002"));
        QVERIFY(w.box("Cmbdcck")->isEnabled());
        QCOMPARE(w.box("Cmbdcck")->count(), 2);
        QVERIFY(w.FormCloseQuery());                         // nothing under the new number
    }
};

QTEST_MAIN(TestDocumentWindow)
#include "tst_documentwindow.moc"
