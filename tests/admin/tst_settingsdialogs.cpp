/*
 * Tests the company-information dialog and the print-agreement settings dialog, each against a
 * fresh TestWorld. Each test fills the dialog's fields, clicks a button, and then checks the
 * messages shown, the values saved in BaseSet and, for the company name, the main window's
 * caption.
 */
#include "BaseSet.h"
#include "TestSupport.h"
#include "TfrmMain.h"
#include "Tfrmgsxx.h"
#include "Tfrmprinttitleset.h"
#include <QtTest>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

class TestSettingsDialogs : public QObject {
    Q_OBJECT
private slots:
    void companyRefusesEmptyName()
    {
        TestWorld w;
        Tfrmgsxx dlg;
        dlg.GsNameEdt->setText("   ");
        dlg.FrEdt->setText("王五");
        dlg.SureBtn->click();
        QCOMPARE(w.messages.texts(), QStringList{"请输入公司名称！"});
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("提醒"));
        QCOMPARE(w.messages.shown.last().flags, 48);
        // A blank name stops the save, so the legal person typed alongside it is not stored
        // either.
        QCOMPARE(BaseSet::text("gs_fr"), QString());
    }

    void companySavesTrimmedAndSetsCaption()
    {
        TestWorld w;
        TfrmMain main;
        // The dialog reaches the main window through frmMain to set its caption. The pointer is
        // reset at the end, before the local window is destroyed.
        frmMain = &main;
        Tfrmgsxx dlg;
        dlg.GsNameEdt->setText("  砚澜通讯 ");
        dlg.FrEdt->setText(" 王五 ");
        dlg.PhoneEdt->setText("0755-1234567");
        // The quote and percent sign must be stored exactly as typed.
        dlg.AddressEdt->setText("深圳市 'A' 路 100%");
        dlg.SureBtn->click();
        QCOMPARE(w.messages.texts(), QStringList{"公司信息修改成功！"});
        QCOMPARE(w.messages.shown.last().title, QStringLiteral("成功"));
        QCOMPARE(BaseSet::text("gs_name"), QStringLiteral("砚澜通讯"));
        QCOMPARE(BaseSet::text("gs_fr"), QStringLiteral("王五"));
        QCOMPARE(BaseSet::text("gs_dz"), QStringLiteral("深圳市 'A' 路 100%"));
        QCOMPARE(main.windowTitle(), QStringLiteral("砚澜手机销售管理系统 V3.1 单机版   [砚澜通讯]"));
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        frmMain = nullptr;
    }

    void companyCancelKeepsRow()
    {
        TestWorld w;
        BaseSet::setValue("gs_name", "旧名");
        {
            Tfrmgsxx dlg;
            QCOMPARE(dlg.GsNameEdt->text(), QStringLiteral("旧名"));
            dlg.GsNameEdt->setText("新名");
            dlg.CancelBtn->click();
        }
        QCOMPARE(BaseSet::text("gs_name"), QStringLiteral("旧名"));
    }

    void printSettingsSaveEachTabAlone()
    {
        TestWorld w;
        BaseSet::setValues({{"IsPrintRepair", 1}, {"Repairxyinfo", "保修一年"}});
        Tfrmprinttitleset dlg;
        QVERIFY(dlg.CheckBox2->isChecked());
        QCOMPARE(dlg.MeoRepairInfo->toPlainText(), QStringLiteral("保修一年"));
        dlg.CheckBox1->setChecked(true);
        // Blank lines and spaces at either end are trimmed, while the inner blank line is kept:
        // the result is "第一条\n\n第二条".
        dlg.MeoSellInfo->setPlainText("\n\n  第一条\n\n第二条  \n\n");
        dlg.MeoRepairInfo->setPlainText("改了但没保存");
        // Each tab's button saves only its own agreement, so the repair text edited above stays
        // unsaved.
        dlg.Btnok->click();
        QCOMPARE(w.messages.texts(), QStringList{"销售协议相关参数设置成功！"});
        QCOMPARE(BaseSet::value("IsPrintSell").toInt(), 1);
        QCOMPARE(BaseSet::text("Sellxyinfo"), QStringLiteral("第一条\n\n第二条"));
        QCOMPARE(BaseSet::text("Repairxyinfo"), QStringLiteral("保修一年"));
        QVERIFY(!dlg.isHidden() || dlg.result() != QDialog::Accepted);

        dlg.CheckBox2->setChecked(false);
        dlg.Btnwxok->click();
        QCOMPARE(w.messages.lastText(), QStringLiteral("维修协议相关参数设置成功！"));
        QCOMPARE(BaseSet::value("IsPrintRepair").toInt(), 0);
        // The repair tab's button saves the text typed earlier, which was never saved by the sell
        // tab's button.
        QCOMPARE(BaseSet::text("Repairxyinfo"), QStringLiteral("改了但没保存"));
    }
};

QTEST_MAIN(TestSettingsDialogs)
#include "tst_settingsdialogs.moc"
