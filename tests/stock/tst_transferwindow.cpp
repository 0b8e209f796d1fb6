/*
 * Drives the transfer window Tfrmkcdb and its selection, add and edit dialogs as a user would,
 * from picking lines through saving, printing and closing. Modal dialogs block the click that
 * opens them, so the work inside each is queued beforehand with QTimer::singleShot(0) and must end
 * by closing the dialog. Answers queued in world.messages.answers reply to the yes/no questions.
 * The draft grid DM->AQR1, the dbinfo rows and stockRows() show what each step did.
 */
#include "MessageService.h"
#include "Report.h"
#include "StockShop.h"
#include "TDBGrid.h"
#include "Tfrmdbsp_select.h"
#include "Tfrmdbsp_select_add.h"
#include "Tfrmdbsp_select_edit.h"
#include "Tfrmkcdb.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace StockShop;

namespace {
// The first number the window shows on a fresh database.
const QString kFirst = QStringLiteral("DB202601200001");

void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// In the open selection: picks the goods row of that name, ticks the serials
// given (or types the quantity) and confirms the line; returns what was left.
QString pickLine(const QString& goods, const QStringList& serials, const QString& quantity = {})
{
    QString left;
    // LocateRow puts the selection's cursor on the goods, and the add dialog opens for that row.
    if (!LocateRow(DM->AQRTemp, "spmc", goods))
        return QStringLiteral("no row");
    QTimer::singleShot(0, [&] {
        // Lbldqkc shows the source's stock of the goods, read before anything is picked.
        left = frmdbsp_select_add->Lbldqkc->text();
        for (int i = 0; i < frmdbsp_select_add->CheckList->count(); ++i)
            if (serials.contains(frmdbsp_select_add->CheckList->item(i)->text()))
                frmdbsp_select_add->CheckList->item(i)->setCheckState(Qt::Checked);
        if (!quantity.isEmpty())
            frmdbsp_select_add->Edtdbsl->setText(quantity);
        frmdbsp_select_add->BtnokClick();
        // A refused pick leaves the dialog open, and rejecting it lets PickTransferGoods return.
        if (frmdbsp_select_add->isVisible())
            frmdbsp_select_add->reject();
    });
    // Blocks in the add dialog until the queued lambda closes it, so left is set by the time the
    // call returns.
    frmdbsp_select->PickTransferGoods();
    return left;
}
}

class TestTransferWindow : public QObject {
    Q_OBJECT
private slots:
    // From an empty window to a saved transfer, and the window ready for the next one.
    void transferEndToEnd()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        Tfrmkcdb w;
        QCOMPARE(w.Lbldbdh->text(), kFirst);
        // Without a source warehouse the selection does not open.
        w.BtnAddSPClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择要调出的仓库！"));
        choose(w.Cmbdcck, "分店");
        w.BtnAddSPClick();
        // 分店 holds no goods, so the selection refuses it as a source.
        QCOMPARE(world.messages.lastText(), QStringLiteral("调出仓库“分店”中没有商品！请重新选择调出仓库。"));
        choose(w.Cmbdcck, "总店");

        QString phonesLeft, chargersLeft, tooMany;
        QTimer::singleShot(0, [&] {
            QCOMPARE(DM->AQRTemp->RecordCount(), 2);   // one row per goods item, its suppliers added up
            phonesLeft = pickLine(kPhone.spmc, {"S01", "S03"});
            // Ten chargers exceed the 9 held and are refused; the later pick of 7 is accepted.
            tooMany = pickLine(kCharger.spmc, {}, "10");
            chargersLeft = pickLine(kCharger.spmc, {}, "7");
            frmdbsp_select->BtnokClick();
        });
        w.BtnAddSPClick();
        QCOMPARE(phonesLeft, QStringLiteral("3"));
        // The refused pick changed nothing, so the second charger pick still sees 9.
        QCOMPARE(chargersLeft, QStringLiteral("9"));
        QVERIFY(world.messages.texts().contains(QStringLiteral("调拨数量不能大于库存数量！")));
        QCOMPARE(DM->AQR1->RecordCount(), 2);
        QVERIFY(!w.Cmbdcck->isEnabled());
        // The two picked lines are kept as drafts for 总店 under the number with this computer's
        // name appended.
        QCOMPARE(TestWorld::count("dbinfo", "dbid_bak=? and dcck='总店'", {kFirst + "TESTPC"}), qint64(2));
        QCOMPARE(TestWorld::count("templssp", {}, {}, true), qint64(0));

        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择要调入的仓库！"));
        // The target is asked for first and then checked against the source.
        choose(w.Cmbdrck, "总店");
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("调出仓库与调入仓库不能相同！"));
        choose(w.Cmbdrck, "分店");
        choose(w.Cmbjsr, "李四");
        // Yes answers the confirmation that the saved document can no longer be changed.
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        // The confirmation is the second-last message and the success notice the last.
        QCOMPARE(world.messages.shown.at(world.messages.shown.size() - 2).text,
                 QStringLiteral("库存调拨单：DB202601200001，保存后将不能再修改，是否确认？"));
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过库存调拨单管理查询。"));
        // Seven chargers came as 5 from one supplier row and 2 from the other, and one phone came
        // from each supplier.
        QCOMPARE(stockRows(), QStringList({"分店/华为代理/充电器=5", "分店/华为代理/华为Mate60=1",
                                           "分店/天音通信/充电器=2", "分店/天音通信/华为Mate60=1",
                                           "总店/华为代理/充电器=0", "总店/华为代理/华为Mate60=1",
                                           "总店/天音通信/充电器=2", "总店/天音通信/华为Mate60=0"}));
        // The window resets for the next number with an empty, unlocked source.
        QCOMPARE(w.Lbldbdh->text(), QStringLiteral("DB202601200002"));
        QCOMPARE(DM->AQR1->RecordCount(), 0);
        QVERIFY(w.Cmbdcck->isEnabled());
        QCOMPARE(w.Cmbdcck->currentText(), QString());
        VERIFY_BOOKS();
    }

    // 完成 shows the lines as the database holds them when it refuses: a line
    // changed since the grid read it, here or on another computer's connection,
    // is read again; and the save moves what the database holds.
    void completionShowsLinesChangedSince_data()
    {
        QTest::addColumn<bool>("elsewhere");
        QTest::newRow("this connection") << false;
        QTest::newRow("another connection") << true;
    }
    void completionShowsLinesChangedSince()
    {
        QFETCH(bool, elsewhere);
        TestWorld world;
        world.login();
        StockShop::open();
        Tfrmkcdb w;
        // AddLine returns the draft line's ID, which is used below to change the line without the
        // grid knowing.
        const qint64 id = TransferSave::AddLine(w.number(), line(kCharger, 3), QStringLiteral("总店"));
        // ReopenLines loads the draft into the grid, which reads sl as 3.
        w.ReopenLines();
        choose(w.Cmbdcck, "总店");
        // Refused for the missing target.
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择要调入的仓库！"));
        QCOMPARE(DM->AQR1->FieldByName("sl").toInt(), 3);

        // The change goes through either this connection or a second one to the same file.
        const QString change = QStringLiteral("update dbinfo set sl = 2 where ID = ?");
        if (elsewhere) {
            {
                // Scoped so that the connection and the query are gone before removeDatabase.
                QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
                other.setDatabaseName(DM->ADOC1.FileName());
                QVERIFY(other.open());
                QSqlQuery q(other);
                QVERIFY(q.prepare(change));
                q.addBindValue(id);
                QVERIFY(q.exec());
            }
            QSqlDatabase::removeDatabase(QStringLiteral("other"));
        } else {
            TestWorld::exec(change, {id});
        }
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("请选择要调入的仓库！"));
        // After the refusal the grid shows the database's 2, not the 3 it read before.
        QCOMPARE(DM->AQR1->FieldByName("sl").toInt(), 2);

        choose(w.Cmbdrck, "分店");
        choose(w.Cmbjsr, "李四");
        world.messages.answers << Mb::IdYes;
        w.BtnSureClick();
        QCOMPARE(world.messages.lastText(), QStringLiteral("保存成功！如要查询请通过库存调拨单管理查询。"));
        // The save moves the 2 the database holds out of the row of 5, leaving 3.
        QCOMPARE(stockRows(), QStringList({"分店/华为代理/充电器=2", "总店/华为代理/充电器=3",
                                           "总店/华为代理/华为Mate60=2", "总店/天音通信/充电器=4",
                                           "总店/天音通信/华为Mate60=1"}));
        VERIFY_BOOKS();
    }

    // Lines left behind come back with the source they were picked from, the
    // source box locked to it; editing a phone line keeps as many serials as phones.
    void linesLeftBehindKeepTheirSource()
    {
        TestWorld world;
        world.login();
        StockShop::open();
        // The draft is stored before the window is built, so the window finds it at construction.
        TransferSave::AddLine(kFirst, line(kPhone, 1, "S02"), QStringLiteral("总店"));
        Tfrmkcdb w;
        QCOMPARE(DM->AQR1->RecordCount(), 1);
        // The window takes the draft's source and locks the box.
        QCOMPARE(w.Cmbdcck->currentText(), QStringLiteral("总店"));
        QVERIFY(!w.Cmbdcck->isEnabled());

        QTimer::singleShot(0, [&] {
            // ListBox1 holds the serials already on the line, and CheckList the ones still free in
            // the source.
            QCOMPARE(frmdbsp_select_edit->ListBox1->count(), 1);
            QCOMPARE(frmdbsp_select_edit->ListBox1->item(0)->text(), QStringLiteral("S02"));
            QCOMPARE(frmdbsp_select_edit->CheckList->count(), 2);
            frmdbsp_select_edit->CheckList->item(0)->setCheckState(Qt::Checked);
            // Moving a ticked serial over sets the quantity to the number of chosen serials.
            frmdbsp_select_edit->BitBtn1Click();   // S01 over: two chosen, quantity 2
            QCOMPARE(frmdbsp_select_edit->Edtdbsl->text(), QStringLiteral("2"));
            // Three phones with two serials are refused; two are accepted.
            frmdbsp_select_edit->Edtdbsl->setText("3");
            frmdbsp_select_edit->BtnokClick();
            frmdbsp_select_edit->Edtdbsl->setText("2");
            frmdbsp_select_edit->BtnokClick();
        });
        w.BtnEdtSPClick();
        QVERIFY(world.messages.texts().contains(QStringLiteral("已选手机串号数量与调拨数量不相等！")));
        QCOMPARE(DM->AQR1->FieldByName("sl").toInt(), 2);
        // The serials stay joined by \r\n in the order they were chosen.
        QCOMPARE(DM->AQR1->FieldByName("ch").toString(), QStringLiteral("S02\r\nS01"));

        choose(w.Cmbdrck, "分店");
        choose(w.Cmbjsr, "李四");
        const QString file = QTemporaryDir().path() + ".pdf";
        QString target;
        // The handler reads the target memo and writes the PDF in place of the preview, and it is
        // reset after printing.
        Report::setPreviewHandler([&](Report& r) {
            target = r.memoText("Meo_drck");
            QVERIFY(r.toPdf(file));
        });
        w.BtnPrintSPClick();
        Report::setPreviewHandler({});
        QCOMPARE(target, QStringLiteral("分店"));
        const QString text = pdfText(file);
        for (const QString& s : {QStringLiteral("库存调拨单"), kFirst, QStringLiteral("总店"), QStringLiteral("华为Mate60"),
                                 QStringLiteral("S01"), QStringLiteral("李四")})
            QVERIFY2(text.contains(s), qPrintable(s));
        QFile::remove(file);

        // Closing with No drops the lines of this number on this computer only.
        TransferSave::AddLine(kFirst, line(kCharger, 1), QStringLiteral("总店"), QStringLiteral("OTHERPC"));
        world.messages.answers << Mb::IdNo;
        // reject asks whether to save the unsaved document, and the queued No answers it.
        w.reject();
        QCOMPARE(world.messages.lastText(), QStringLiteral("当前调拨单据还未保存，是否要保存？"));
        // Only the line kept by the other computer is left.
        QCOMPARE(TestWorld::count("dbinfo"), qint64(1));
        VERIFY_BOOKS();
    }
};

QTEST_MAIN(TestTransferWindow)
#include "tst_transferwindow.moc"
