/*
 * Exercises the customer and supplier entry dialogs and the quick-add dialogs against a fresh
 * TestWorld in each test. Entry dialogs are handed the shared DM->AQR1 query as List, opened
 * before the dialog is shown, and a modify works on the row that query is positioned at. Quick-add
 * dialogs save names one at a time, collect them in AddedNames and hand them back to the combo box
 * set as TargetBox. The outcomes are read from w.messages, direct SQL on the tables and the
 * dialogs' own fields.
 */
#include "Sql.h"
#include "TestSupport.h"
#include "Tfrmghsxx_add.h"
#include "Tfrmkhxx_add.h"
#include "Tfrmaddghs.h"
#include "Tfrmaddkhxx.h"
#include "Tfrmaddckxx.h"
#include "Tfrmaddygxx.h"
#include "share.h"
#include "yldata.h"
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

class TestPartnerDialogs : public QObject {
    Q_OBJECT
private slots:
    // The added name is saved trimmed with its quote intact, and the name edit is cleared for the
    // next entry. The modify dialog then opens on the row the add left AQR1 positioned at.
    void entryAddsThenModifiesWithRename()
    {
        TestWorld w;
        DM->AQR1->setSQL("select * from khxx");
        DM->AQR1->Open();
        {
            Tfrmkhxx_add d(true);
            d.List = DM->AQR1;
            d.show();
            QCOMPARE(d.windowTitle(), QString("新增客户信息"));
            d.BtnSaveClick();
            QCOMPARE(w.messages.lastText(), QString("请填写客户名称信息！"));
            d.Edtkhmc->setText(" 老王'店 ");
            d.Edtlxr->setText("王");
            d.BtnSaveClick();
            QCOMPARE(w.messages.lastText(), QString("客户〖老王'店〗信息录入成功！"));
            QCOMPARE(d.Edtkhmc->text(), QString());          // ready for the next customer
            QCOMPARE(DM->AQR1->FieldByName("khmc").toString(), QString("老王'店"));
        }
        // The doubled quote is SQL escaping for the single quote in the customer's name.
        TestWorld::exec("insert into spzhd (bj, kh) values ('xs', '老王''店')");
        Tfrmkhxx_add d(false);
        d.List = DM->AQR1;
        d.show();
        QCOMPARE(d.windowTitle(), QString("修改客户信息"));
        QCOMPARE(OldMasterKey, QString("老王'店"));
        QCOMPARE(d.Edtlxr->text(), QString("王"));
        d.Edtkhmc->setText("王记％");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("该客户信息资料修改成功！"));
        // A count of exactly one shows the spzhd row's kh followed the rename from "老王'店".
        QCOMPARE(TestWorld::count("spzhd", "kh='王记％'"), 1);
        QCOMPARE(DM->AQR1->FieldByName("khmc").toString(), QString("王记％"));
    }

    void supplierEntryRefusesTakenName()
    {
        TestWorld w;
        TestWorld::exec("insert into ghsxx (ghsmc) values ('华为'), ('中兴')");
        DM->AQR1->setSQL("select * from ghsxx order by rowid");
        // The test expects the modify dialog to open on "华为", the first row by rowid.
        DM->AQR1->Open();
        Tfrmghsxx_add d(false);
        d.List = DM->AQR1;
        d.show();
        QCOMPARE(d.windowTitle(), QString("修改供货商资料"));
        d.Edtkhmc->setText("中兴");
        d.BtnSaveClick();
        // Taking the other row's name is refused, while keeping the row's own name, tried next, is
        // allowed.
        QCOMPARE(w.messages.lastText(), QString("供货商名称重复，请检查！"));
        d.Edtkhmc->setText("华为");
        d.Edtphone->setText("0755");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("该供货商资料修改成功！"));
        QCOMPARE(TestWorld::scalar("select dh from ghsxx where ghsmc='华为'").toString(), QString("0755"));
    }

    void quickAddCustomerHandsNameBackAndCloses()
    {
        TestWorld w;
        QComboBox opener;
        opener.setEditable(true);
        opener.addItem("老客户");
        Tfrmaddkhxx d;
        d.TargetBox = &opener;
        QStringList signalled;
        connect(&d, &TQuickPartnerDialog::nameAdded, [&](const QString& n) { signalled << n; });
        d.show();
        d.Edtkhmc->setText("新客户");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("客户〖新客户〗信息录入成功！"));
        // A single save hands the name back three ways: AddedNames, one nameAdded signal, and the
        // opener's appended current item, which is why the count goes to 2. The dialog then closes
        // as Accepted.
        QCOMPARE(d.AddedNames, QStringList{"新客户"});
        QCOMPARE(signalled, QStringList{"新客户"});
        QCOMPARE(opener.currentText(), QString("新客户"));
        QCOMPARE(opener.count(), 2);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(TestWorld::count("khxx"), 1);
    }

    // A quick-add dialog opens in its first field; a customer or supplier name
    // typed into the document's box and not listed there opens in its name edit.
    void quickAddOpensOnTheNameTyped_data()
    {
        // The typed text is placed in the opener's edit. Only text that is not among its items is
        // carried into the name edit, trimmed, so " 李雷 " becomes "李雷", while "老客户" and empty text
        // leave the edit empty.
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("customer typed") << "customer" << " 李雷 " << "Edtkhmc" << "李雷";
        QTest::newRow("customer listed") << "customer" << "老客户" << "Edtkhmc" << "";
        QTest::newRow("customer, nothing typed") << "customer" << "" << "Edtkhmc" << "";
        QTest::newRow("supplier typed") << "supplier" << "小米" << "Edtkhmc" << "小米";
        QTest::newRow("warehouse") << "warehouse" << "" << "Edtckmc" << "";
        QTest::newRow("staff member") << "staff" << "" << "Edtgh" << "";
    }
    void quickAddOpensOnTheNameTyped()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, typed);
        QFETCH(QString, field);
        QFETCH(QString, name);
        TestWorld w;
        QComboBox opener;
        opener.setEditable(true);
        opener.addItems({"老客户", "华为"});
        opener.setEditText(typed);
        std::unique_ptr<QDialog> d;
        if (dialog == "customer") {
            auto* c = new Tfrmaddkhxx;
            c->TargetBox = &opener;
            d.reset(c);
        } else if (dialog == "supplier") {
            auto* c = new Tfrmaddghs;
            c->TargetBox = &opener;
            d.reset(c);
        } else if (dialog == "warehouse") {
            d.reset(new Tfrmaddckxx);
        } else {
            d.reset(new Tfrmaddygxx);
        }
        d->show();
        QApplication::setActiveWindow(d.get());
        // Focus is only meaningful once the window is active, so the test waits for that before
        // reading focusWidget.
        QVERIFY(QTest::qWaitForWindowActive(d.get()));
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), field);
        // The text is compared only when the focused widget is a QLineEdit.
        if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
            QCOMPARE(e->text(), name);
    }

    void quickAddSupplierStaysOpenAndRefillsOnAnyClose()
    {
        TestWorld w;
        TestWorld::exec("insert into ghsxx (ghsmc) values ('华为')");
        QComboBox opener;
        Tfrmaddghs d;
        d.TargetBox = &opener;
        d.show();
        d.Edtkhmc->setText("华为");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("供货商名称重复，请检查！"));
        for (const char* n : {"小米", "OPPO"}) {
            d.Edtkhmc->setText(n);
            d.BtnSaveClick();
            // Unlike the customer quick-add, the dialog stays open after each save and clears the
            // edit for the next name.
            QVERIFY(d.isVisible());
            QCOMPARE(d.Edtkhmc->text(), QString());
        }
        QCOMPARE(d.AddedNames, QStringList({"小米", "OPPO"}));
        d.close();                                      // the close box, not 退出
        // The opener started empty; a count of 3 with "OPPO" last matches the three ghsxx rows now
        // stored, "华为" plus the two added.
        QCOMPARE(opener.count(), 3);
        QCOMPARE(opener.itemText(2), QString("OPPO"));
    }

    void quickAddWarehousesThenRefillOnClose()
    {
        TestWorld w;
        QComboBox opener;
        Tfrmaddckxx d;
        d.TargetBox = &opener;
        d.show();
        for (const char* n : {"总店", "分店"}) {
            d.Edtckmc->setText(n);
            d.BtnSaveClick();
        }
        d.Edtckmc->setText(" 总店 ");
        d.BtnSaveClick();
        // The padded " 总店 " still counts as a duplicate, so names are trimmed before the check,
        // and the refused name stays out of AddedNames.
        QCOMPARE(w.messages.lastText(), QString("仓库名称重复，请检查！"));
        QCOMPARE(d.AddedNames, QStringList({"总店", "分店"}));
        d.BtnExitClick();
        // Leaving through BtnExitClick also refills the opener, which ends with the two warehouses
        // saved.
        QCOMPARE(opener.count(), 2);
    }

    void quickAddStaffRefusesNameTwiceAndBadPay()
    {
        TestWorld w;
        TestWorld::exec("insert into ygxx (gh, xm) values ('001', '李四')");
        Tfrmaddygxx d;
        d.show();
        QCOMPARE(d.Edtjbgz->text(), QString("0"));
        QCOMPARE(d.DTDate->date(), QDate(2026, 1, 20));
        d.Edtgh->setText("002");
        d.Edtname->setText("李四");
        d.BtnSaveClick();
        // The duplicate-name warning stops the save and has its own title.
        QCOMPARE(w.messages.lastText(), QString("员工姓名【李四】有重复，可能会影响到该员工计算提成金额，请最好区分一下！"));
        QCOMPARE(w.messages.shown.last().title, QString("姓名重复"));
        d.Edtname->setText("王五");
        d.Edtjbgz->setText("2000..");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("输入的不是货币型数据！请检查。"));
        // The malformed pay "2000.." is refused before anything is written, so only the
        // pre-inserted row remains.
        QCOMPARE(TestWorld::count("ygxx"), 1);
        d.Edtjbgz->setText("2000.5");
        d.BtnSaveClick();
        QCOMPARE(w.messages.lastText(), QString("员工〖王五〗资料录入成功！"));
        QCOMPARE(TestWorld::scalar("select jbgz from ygxx where gh='002'").toDouble(), 2000.5);
        QCOMPARE(d.AddedNames, QStringList{"王五"});
        // A successful save resets the pay edit to its default "0", ready for the next staff
        // member.
        QCOMPARE(d.Edtjbgz->text(), QString("0"));
    }
};

QTEST_MAIN(TestPartnerDialogs)
#include "tst_partnerdialogs.moc"
