// The search dialogs whose check box applies a date range: the check box comes
// before its dates in Tab order, so a clerk who ticks it with Space and goes
// on with Tab types the dates into the dates.
#include "TestSupport.h"
#include "Tfrmchsearch_search.h"
#include "Tfrmghsgh_bill_info_search.h"
#include "Tfrmghsgh_bill_sellinfo_search.h"
#include "Tfrmkhxs_bill_info_search.h"
#include "Tfrmsprkinfo.h"
#include "Tfrmsprkinfo_search.h"
#include "Tfrmsprkinfo_search_1.h"
#include "Tfrmspthinfo.h"
#include "Tfrmspthinfo_search.h"
#include "Tfrmxsspinfo.h"
#include "Tfrmxsspinfo_search.h"
#include "Tfrmxsspinfo_search_1.h"
#include "Tfrmygxs_bill_info.h"
#include "Tfrmygxs_billl_info_search.h"
#include "Tfrmygxx_search.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QtTest>
#include <functional>
#include <memory>

namespace {
// Makes the dialog; what is to be freed afterwards (the dialog, or the query
// window it belongs to) goes into owner.
using Make = std::function<QDialog*(std::unique_ptr<QWidget>& owner)>;

// The dialog is made with no parent, and owner holds the dialog itself.
template <class D>
Make alone()
{
    return [](std::unique_ptr<QWidget>& owner) {
        auto* d = new D;
        owner.reset(d);
        return d;
    };
}

// The query window W is built first, and D receives it in its constructor. owner holds the window,
// not the returned dialog.
template <class D, class W>
Make ofWindow()
{
    return [](std::unique_ptr<QWidget>& owner) {
        auto* w = new W;
        owner.reset(w);
        return new D(w);
    };
}

// When no widget has focus, the name "nothing" goes into the list, so a failed comparison still
// reads clearly.
QString nameOf(const QWidget* w) { return w ? w->objectName() : QStringLiteral("nothing"); }
}

// Registering Make lets it be a QTest data column.
Q_DECLARE_METATYPE(Make)

class TestSearchTabOrder : public QObject {
    Q_OBJECT

private slots:
    void checkBoxBeforeItsDates_data()
    {
        // Each row gives the dialog maker, its check box's object name, and its date edits' names
        // in the Tab order expected. The serial search uses CheckBox1, and the staff search has
        // one date, DTDate.
        QTest::addColumn<Make>("make");
        QTest::addColumn<QString>("check");
        QTest::addColumn<QStringList>("dates");
        const QStringList range{QStringLiteral("DTP1"), QStringLiteral("DTP2")};
        QTest::newRow("商品采购明细") << ofWindow<Tfrmsprkinfo_search, Tfrmsprkinfo>() << "Check1" << range;
        QTest::newRow("商品采购汇总") << ofWindow<Tfrmsprkinfo_search_1, Tfrmsprkinfo>() << "Check1" << range;
        QTest::newRow("员工经手采购") << ofWindow<Tfrmspthinfo_search, Tfrmspthinfo>() << "Check1" << range;
        QTest::newRow("商品销售明细") << ofWindow<Tfrmxsspinfo_search, Tfrmxsspinfo>() << "Check1" << range;
        QTest::newRow("商品销售汇总") << ofWindow<Tfrmxsspinfo_search_1, Tfrmxsspinfo>() << "Check1" << range;
        QTest::newRow("员工经手销售") << ofWindow<Tfrmygxs_billl_info_search, Tfrmygxs_bill_info>() << "Check1" << range;
        QTest::newRow("供货商供货情况") << alone<Tfrmghsgh_bill_info_search>() << "Check1" << range;
        QTest::newRow("供货商商品销售") << alone<Tfrmghsgh_bill_sellinfo_search>() << "Check1" << range;
        QTest::newRow("客户商品购买") << alone<Tfrmkhxs_bill_info_search>() << "Check1" << range;
        QTest::newRow("手机串号分布") << alone<Tfrmchsearch_search>() << "CheckBox1" << range;
        QTest::newRow("员工") << alone<Tfrmygxx_search>() << "Chk1" << QStringList{QStringLiteral("DTDate")};
    }
    void checkBoxBeforeItsDates()
    {
        QFETCH(Make, make);
        QFETCH(QString, check);
        QFETCH(QStringList, dates);
        TestWorld world;
        world.login();
        std::unique_ptr<QWidget> owner;
        QDialog* d = make(owner);
        d->show();
        d->activateWindow();
        // Key clicks and QApplication::focusWidget need the dialog to be the active window, so the
        // test waits for it before sending any key.
        QVERIFY(QTest::qWaitForWindowActive(d));
        // The check box and date edits are found by name first, so a missing widget fails here
        // rather than as a wrong Tab order.
        auto* box = d->findChild<QCheckBox*>(check);
        QVERIFY(box);
        for (const QString& date : dates)
            QVERIFY(d->findChild<QDateEdit*>(date));

        // Ticked with Space, then Tab into each date in turn.
        box->setFocus(Qt::TabFocusReason);
        // Focus is given with TabFocusReason, as if reached by Tab, and then Space ticks the box.
        QTest::keyClick(box, Qt::Key_Space);
        QVERIFY(box->isChecked());
        QStringList reached;
        for (qsizetype i = 0; i < dates.size(); ++i) {
            // Each Tab goes to whatever holds focus now, so the loop follows the dialog's real Tab
            // chain; for example, DTP1 then DTP2.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << nameOf(QApplication::focusWidget());
        }
        QCOMPARE(reached, dates);
        // The dialog is hidden before owner frees it at scope end.
        d->hide();
    }
};

QTEST_MAIN(TestSearchTabOrder)
#include "tst_searchtaborder.moc"
