// The frame of the program's fixed-size dialogs: no minimise or maximise
// button on any desktop, the size they show with, tied to the window they
// were opened from.
#include "FixedDialog.h"
#include "FixedDialogFrame.h"
#include "TSearchDialog.h"
#include "TestSupport.h"
#include "Tfrmabout.h"
#include "Tfrmaddckxx.h"
#include "Tfrmaddygxx.h"
#include "Tfrmckxx_add.h"
#include "Tfrmdatabackup.h"
#include "Tfrmdataclearall.h"
#include "Tfrmdatarestore.h"
#include "Tfrmghsxx_add.h"
#include "Tfrmgsxx.h"
#include "Tfrmjldw_add.h"
#include "Tfrmkcdb_chinfo.h"
#include "Tfrmkhxx_add.h"
#include "Tfrmlikai.h"
#include "Tfrmlogin.h"
#include "Tfrmprinttitleset.h"
#include "Tfrmsetquanxian_add.h"
#include "Tfrmsetquanxian_edit.h"
#include "Tfrmspzl_add.h"
#include "Tfrmspzl_alert_edit.h"
#include "Tfrmspzl_lb_add.h"
#include "Tfrmspzl_tj.h"
#include "Tfrmwxgzlx_add.h"
#include "Tfrmygxx_add.h"
#include "Tfrmyssz_add.h"
#include "Tsetquanxian.h"
#include "share.h"
#include "yldata.h"
#include <QtTest>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>
#include <functional>

using Factory = std::function<QDialog*()>;
// Registering the factory type lets QTest data columns hold it, and lets QFETCH read it back out
// in each row.
Q_DECLARE_METATYPE(Factory)

class TestDialogFrames : public QObject {
    Q_OBJECT

    static FixedDialogFrame* frameOf(QDialog* d)
    {
        // Only direct children are searched, so the frame found belongs to this dialog itself and
        // not to any widget nested inside it. The result is null when the dialog has no frame.
        return d->findChild<FixedDialogFrame*>(QString(), Qt::FindDirectChildrenOnly);
    }

private slots:
    // Each row holds a factory rather than a dialog. No dialog is built until the test function
    // calls the factory, after the test world has logged in.
    void everyFixedDialogHasOnlyItsOwnTitleBar_data()
    {
        QTest::addColumn<Factory>("make");
        QTest::addColumn<bool>("closeBox");
        // Rows expect a close box unless a third argument says otherwise.
        auto row = [](const char* name, Factory f, bool closeBox = true) { QTest::newRow(name) << f << closeBox; };
        row("about", [] { return new Tfrmabout; });
        row("login", [] { return new Tfrmlogin; });
        // The lock dialog is the one row whose frame must offer no close box.
        row("lock", [] { return new Tfrmlikai; }, false);
        row("company", [] { return new Tfrmgsxx; });
        row("print titles", [] { return new Tfrmprinttitleset; });
        row("operators", [] { return new Tfrmsetquanxian_add; });
        row("password", [] { return new Tfrmsetquanxian_edit; });
        row("rights", [] { return new Tsetquanxian; });
        row("clear all", [] { return new Tfrmdataclearall; });
        row("backup", [] { return new Tfrmdatabackup; });
        row("restore", [] { return new Tfrmdatarestore; });
        // The search dialog reads DM->AQR1 only when the factory runs, which happens after login.
        row("search", [] { return new TSearchDialog(nullptr, DM->AQR1, "select * from ys", TSearchDialog::Keyword); });
        row("serials", [] { return new Tfrmkcdb_chinfo; });
        row("warehouse", [] { return new Tfrmckxx_add(false); });
        row("quick warehouse", [] { return new Tfrmaddckxx; });
        row("quick staff", [] { return new Tfrmaddygxx; });
        row("staff", [] { return new Tfrmygxx_add(false); });
        row("goods", [] { return new Tfrmspzl_add(false); });
        row("category", [] { return new Tfrmspzl_lb_add(false); });
        row("stock limits", [] { return new Tfrmspzl_alert_edit; });
        row("commission", [] { return new Tfrmspzl_tj; });
        row("customer", [] { return new Tfrmkhxx_add(false); });
        row("supplier", [] { return new Tfrmghsxx_add(false); });
        row("colour", [] { return new Tfrmyssz_add(false); });
        row("unit", [] { return new Tfrmjldw_add(false); });
        row("fault type", [] { return new Tfrmwxgzlx_add(false); });
    }
    void everyFixedDialogHasOnlyItsOwnTitleBar()
    {
        QFETCH(Factory, make);
        QFETCH(bool, closeBox);
        // Logging in first gives the dialogs the data and user they read as they are built.
        TestWorld w;
        w.login();
        // Any message box a dialog raises is answered No instead of waiting for a user.
        w.messages.defaultAnswer = Mb::IdNo;
        // The unique_ptr deletes the dialog even when a QVERIFY leaves the function early.
        std::unique_ptr<QDialog> d(make());
        // The desktop draws no title bar, so none of its buttons.
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        FixedDialogFrame* frame = frameOf(d.get());
        QVERIFY(frame);
        // A null CloseButton() means the frame has no close box, which is what the lock row
        // expects.
        QCOMPARE(frame->CloseButton() != nullptr, closeBox);
        d->show();
        // The caption and sizes are checked only once the window is exposed, so they reflect the
        // dialog as shown.
        QVERIFY(QTest::qWaitForWindowExposed(d.get()));
        QCOMPARE(frame->Caption(), d->windowTitle());
        QVERIFY(!d->windowTitle().isEmpty());
        // Fixed: the size it shows with.
        QCOMPARE(d->minimumSize(), d->size());
        QCOMPARE(d->maximumSize(), d->size());
        // The contents start below the title bar.
        QVERIFY(d->contentsRect().top() >= frame->geometry().bottom());
        d->hide();
    }

    void frameKeepsTheContentsSizeClosesAndTiesToItsOpener()
    {
        QWidget main;
        main.resize(400, 300);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // The main window is made active so that the dialog shown later has a window to tie itself
        // to as its transient parent.
        QApplication::setActiveWindow(&main);

        QDialog d;
        d.setWindowTitle("公司信息修改");
        // The fixed 300×200 is set before FixedDialog runs. Later checks show the contents keep
        // that size, so the title bar adds its height outside it.
        d.setFixedSize(300, 200);
        auto* layout = new QVBoxLayout(&d);
        auto* label = new QLabel("内容", &d);
        label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
        FixedDialog(&d);
        FixedDialog(&d); // a second call changes nothing
        // Exactly one frame exists after the two calls, showing FixedDialog does nothing when a
        // frame is already there.
        QCOMPARE(d.findChildren<FixedDialogFrame*>().size(), 1);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        // The contents keep the size the dialog asked for.
        QCOMPARE(d.contentsRect().size(), QSize(300, 200));
        QCOMPARE(label->size(), QSize(300, 200));
        QCOMPARE(d.windowHandle()->transientParent(), main.windowHandle());

        // Dragging the title bar moves the window.
        FixedDialogFrame* frame = frameOf(&d);
        const QPoint before = d.pos();
        // The press lands inside the title bar, at (20, 5).
        QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, QPoint(20, 5));
        // The move event is built by hand so that it carries the left button held down during the
        // drag.
        QMouseEvent move(QEvent::MouseMove, QPointF(60, 45), frame->mapToGlobal(QPointF(60, 45)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
        QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, QPoint(60, 45));
        // Moving from (20, 5) to (60, 45) is a shift of (40, 40), so the dialog must move by
        // exactly that much.
        QCOMPARE(d.pos(), before + QPoint(40, 40));

        // Its close box is the desktop's: the dialog is rejected.
        frame->CloseButton()->click();
        // Clicking the close box hides the dialog and leaves its result as Rejected, as closing
        // from the desktop would.
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(QDialog::Rejected));
    }
};

// QTEST_MAIN creates the application and runs each private slot, feeding data rows to the slots
// that have them.
QTEST_MAIN(TestDialogFrames)
#include "tst_dialogframes.moc"
