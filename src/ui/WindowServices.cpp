#include "WindowServices.h"
#include "DateEditKeys.h"
#include "DialogPlacement.h"
#include "FixedDialog.h"
#include "KeyboardFocus.h"
#include "TextUtil.h"
#include "WindowFaces.h"
#include "WorkProgress.h"
#include "WorkThread.h"
#include <QApplication>
#include <QEventLoop>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTranslator>
#include <QWindow>

namespace {
// A message that comes up while the clerk works in another program (long work
// ended meanwhile) must not take the keyboard from it, and the program must
// take no other command before the message is answered. A modal message cannot
// do both here: Qt asks the desktop to activate every modal window it shows,
// and again whenever a window the modal one blocks loses the keyboard, and
// Openbox grants that even to a window shown without activation. So such a
// message shows at once without taking the keyboard and not modal, the window
// it belongs to asks for the clerk's attention, and until it is answered
// AnswerFirst holds the program's other windows as the message's modality
// would. A message with no window of the program on the screen (one of the
// start) is modal and shows at once: the clerk is waiting for the program.
QList<QPointer<QWidget>>& waiting()
{
    static QList<QPointer<QWidget>> messages;   // the last one on top
    return messages;
}

QWidget* waitingOnTop()
{
    QList<QPointer<QWidget>>& messages = waiting();
    messages.removeAll(QPointer<QWidget>());
    return messages.isEmpty() ? nullptr : messages.last().data();
}

// Whether window is message or opened over it.
bool over(const QWidget* window, const QWidget* message)
{
    QList<const QWidget*> below;
    for (; window && !below.contains(window); window = DialogPlacement::BelongsTo(window)) {
        if (window == message)
            return true;
        below << window;
    }
    return false;
}

// The program's window an event goes to: the widget's, the desktop window's,
// or that of the widget a shortcut or an action belongs to.
QWidget* windowOf(QObject* receiver)
{
    if (receiver->isWindowType()) {
        auto* w = static_cast<QWindow*>(receiver);
        while (w->parent())
            w = w->parent();
        return DialogPlacement::WidgetOf(w);
    }
    for (QObject* o = receiver; o; o = o->parent())
        if (o->isWidgetType())
            return static_cast<QWidget*>(o)->window();
    return nullptr;
}

// While a message that came up in the clerk's absence waits, the clicks, keys
// and shortcuts for the program's other windows and the desktop's close box on
// them go nowhere, and whichever window of the program the clerk comes back
// to (a toolbar button clicked or held, the taskbar), the message comes
// forward with the keyboard.
class AnswerFirst : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        QWidget* message = waitingOnTop();
        if (!message)
            return false;
        switch (e->type()) {
        case QEvent::WindowActivate: {
            auto* w = qobject_cast<QWidget*>(watched);
            if (w && w->isWindow() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
                !over(w, message)) {
                QPointer<QWidget> m = message;
                QMetaObject::invokeMethod(
                    message,
                    [m] {
                        if (m && m->isVisible()) {
                            m->raise();
                            m->activateWindow();
                        }
                    },
                    Qt::QueuedConnection);
            }
            return false;
        }
        case QEvent::Close:
            // The program's own closing of a window goes on; the desktop's waits.
            if (!e->spontaneous())
                return false;
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            break;
        default:
            return false;
        }
        if (QWidget* w = windowOf(watched); w && over(w, message))
            return false;
        e->ignore();
        return true;
    }
};

// The window a message belongs to: the message waiting for the clerk, unless
// a modal window came up over it; else the modal window open, the active
// window, or, while the clerk is in another program, the window last worked in.
QWidget* ownerOfMessage()
{
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && !modal->isVisible())
        modal = nullptr;
    if (QWidget* message = waitingOnTop(); message && !(modal && over(modal, message)))
        return message;
    if (modal)
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return KeyboardFocus::LastActive();
}

// Shows box to a clerk who is in another program and waits for the answer.
int awaitTheClerk(QMessageBox& box, QWidget* owner)
{
    static AnswerFirst* answerFirst = new AnswerFirst(qApp);
    if (waitingOnTop() == nullptr)
        qApp->installEventFilter(answerFirst);
    waiting().append(&box);
    // (QMessageBox's own setWindowModality would give it back the desktop's frame.)
    box.setModal(false);
    box.setAttribute(Qt::WA_ShowWithoutActivating);
    QApplication::alert(owner);
    QEventLoop answered;
    QObject::connect(&box, &QDialog::finished, &answered, &QEventLoop::quit);
    box.show();
    answered.exec(QEventLoop::DialogExec);
    waiting().removeAll(QPointer<QWidget>(&box));
    if (waitingOnTop() == nullptr)
        qApp->removeEventFilter(answerFirst);
    return box.result();
}
}

int WindowMessages::MessageBox(const QString& text, const QString& title, int flags)
{
    QWidget* owner = ownerOfMessage();
    const bool clerkAway = QGuiApplication::applicationState() != Qt::ApplicationActive && owner && owner->isVisible();
    QMessageBox box(owner);
    box.setWindowTitle(title);
    box.setText(text);
    switch (flags & 0xF0) {
    case Mb::IconError: box.setIcon(QMessageBox::Critical); break;
    case Mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
    case Mb::IconWarning: box.setIcon(QMessageBox::Warning); break;
    case Mb::IconInformation: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int id; const char* text; };
    QList<B> buttons;
    switch (flags & 0x0F) {
    case Mb::OkCancel: buttons = {{QMessageBox::Ok, Mb::IdOk, "确定"}, {QMessageBox::Cancel, Mb::IdCancel, "取消"}}; break;
    case Mb::YesNoCancel: buttons = {{QMessageBox::Yes, Mb::IdYes, "是(&Y)"}, {QMessageBox::No, Mb::IdNo, "否(&N)"}, {QMessageBox::Cancel, Mb::IdCancel, "取消"}}; break;
    case Mb::YesNo: buttons = {{QMessageBox::Yes, Mb::IdYes, "是(&Y)"}, {QMessageBox::No, Mb::IdNo, "否(&N)"}}; break;
    default: buttons = {{QMessageBox::Ok, Mb::IdOk, "确定"}}; break;
    }
    QMessageBox::StandardButtons set;
    for (const B& b : buttons) set |= b.b;
    box.setStandardButtons(set);
    for (const B& b : buttons) box.button(b.b)->setText(QString::fromUtf8(b.text));
    FixedDialog(&box);
    const int r = clerkAway ? awaitTheClerk(box, owner) : box.exec();
    for (const B& b : buttons)
        if (r == b.b) return b.id;
    return (flags & 0x0F) == Mb::Ok ? Mb::IdOk : Mb::IdCancel;
}

bool LoadQtTranslation()
{
    static QTranslator* loaded = nullptr;
    if (loaded)
        return true;
    auto* t = new QTranslator(QCoreApplication::instance());
    if (!t->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete t;
        return false;
    }
    QCoreApplication::installTranslator(t);
    loaded = t;
    return true;
}

void InstallWindowServices()
{
    static WindowMessages windows;
    MessageService::setDefault(&windows);
    LoadQtTranslation();
    KeepWindowFaces();
    DateEditKeys::install();
    DialogPlacement::install();
    KeyboardFocus::install();
    WaitCursor::setIndicator([](bool on) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        if (on)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
    BusyNotice::setIndicator([](const QString& text) {
        static QPointer<TWorkProgress> window;
        delete window;
        if (text.isEmpty() || !qobject_cast<QApplication*>(QCoreApplication::instance()))
            return;
        window = new TWorkProgress(nullptr, ProgramTitle(), text);
        window->setRunning();
        window->show();
    });
}
