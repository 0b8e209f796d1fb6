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
#include <QPushButton>
#include <QTranslator>

namespace {
// A message that comes up while the clerk works in another program (long work
// ended meanwhile) would take the keyboard from it: the desktop gives every
// modal window of a program the keyboard as it shows. So the program's window
// asks for the clerk's attention instead, and the message comes up once the
// clerk is back in the program. A message with no window of the program on the
// screen (one of the start) shows at once: the clerk is waiting for the program.
void awaitTheClerk()
{
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        return;
    QWidget* window = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!window && w->isVisible() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            window = w;
    if (!window || !window->isVisible())
        return;
    QApplication::alert(window);
    QEventLoop back;
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &back, [&back](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            back.quit();
    });
    back.exec();
}
}

int WindowMessages::MessageBox(const QString& text, const QString& title, int flags)
{
    awaitTheClerk();
    QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                      : QApplication::activeWindow());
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
    const int r = box.exec();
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
