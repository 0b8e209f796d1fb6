/*
 * Routes every message box through one replaceable MessageService. instance() returns the
 * installed service, or a Qt dialog implementation when none is installed. The free MessageBox,
 * ShowMessage and ShowError calls all go through instance(), so installing a ScriptedMessages
 * object redirects them. ScriptedMessages records each request and answers from a queue, so
 * dialogs can be driven without a window. Flags carry the button set in the low four bits and the
 * icon in the next four.
 */
#include "MessageService.h"
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
class WindowMessages : public MessageService {
public:
    int MessageBox(const QString& text, const QString& title, int flags) override
    {
        // The box is parented to an open modal dialog when there is one, so it stacks above that
        // dialog; otherwise it is parented to the active window.
        QMessageBox box(QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                          : QApplication::activeWindow());
        box.setWindowTitle(title);
        box.setText(text);
        // Bits 4..7 pick the icon; any other value leaves the box without one.
        switch (flags & 0xF0) {
        case Mb::IconError: box.setIcon(QMessageBox::Critical); break;
        case Mb::IconQuestion: box.setIcon(QMessageBox::Question); break;
        case Mb::IconWarning: box.setIcon(QMessageBox::Warning); break;
        case Mb::IconInformation: box.setIcon(QMessageBox::Information); break;
        default: break;
        }
        struct B { QMessageBox::StandardButton b; int id; const char* text; };
        QList<B> buttons;
        // The low four bits pick the buttons, and an unknown value falls back to a single Ok
        // button.
        switch (flags & 0x0F) {
        case Mb::OkCancel: buttons = {{QMessageBox::Ok, Mb::IdOk, "确定"}, {QMessageBox::Cancel, Mb::IdCancel, "取消"}}; break;
        case Mb::YesNoCancel: buttons = {{QMessageBox::Yes, Mb::IdYes, "是(&Y)"}, {QMessageBox::No, Mb::IdNo, "否(&N)"}, {QMessageBox::Cancel, Mb::IdCancel, "取消"}}; break;
        case Mb::YesNo: buttons = {{QMessageBox::Yes, Mb::IdYes, "是(&Y)"}, {QMessageBox::No, Mb::IdNo, "否(&N)"}}; break;
        default: buttons = {{QMessageBox::Ok, Mb::IdOk, "确定"}}; break;
        }
        QMessageBox::StandardButtons set;
        for (const B& b : buttons) set |= b.b;
        box.setStandardButtons(set);
        // box.button() finds the buttons only after setStandardButtons has created them, so the
        // labels are replaced in a second pass.
        for (const B& b : buttons) box.button(b.b)->setText(QString::fromUtf8(b.text));
        const int r = box.exec();
        for (const B& b : buttons)
            if (r == b.b) return b.id;
        // A result that matches none of the listed buttons becomes IdOk for a plain Ok box and
        // IdCancel for every other set.
        return (flags & 0x0F) == Mb::Ok ? Mb::IdOk : Mb::IdCancel;
    }
};

// A function-local static holds the installed service; null means the dialog implementation is
// used.
MessageService*& current()
{
    static MessageService* s = nullptr;
    return s;
}
}

MessageService& MessageService::instance()
{
    static WindowMessages windows;
    return current() ? *current() : windows;
}

void MessageService::install(MessageService* service) { current() = service; }

int MessageBox(const QString& text, const QString& title, int flags)
{
    return MessageService::instance().MessageBox(text, title, flags);
}

namespace {
QString& programTitle()
{
    static QString t;
    return t;
}
}

void SetProgramTitle(const QString& title) { programTitle() = title; }

void ShowMessage(const QString& text)
{
    MessageBox(text, programTitle(), Mb::Ok);
}

void ShowError(const QString& text)
{
    MessageBox(text, QStringLiteral("错误"), Mb::Ok | Mb::IconError);
}

ScriptedMessages::ScriptedMessages() { MessageService::install(this); }
ScriptedMessages::~ScriptedMessages()
{
    // Clears the installation only if it still points here, so a service installed later is not
    // removed.
    if (&MessageService::instance() == this)
        MessageService::install(nullptr);
}

int ScriptedMessages::MessageBox(const QString& text, const QString& title, int flags)
{
    MessageRecord r{text, title, flags};
    shown.append(r);
    if (onShow) onShow(r);
    // Queued answers are used in order first, then defaultAnswer when it is 0 or more; otherwise
    // Yes for Yes/No boxes and Ok for the rest.
    if (!answers.isEmpty()) return answers.takeFirst();
    if (defaultAnswer >= 0) return defaultAnswer;
    const int b = flags & 0x0F;
    return (b == Mb::YesNo || b == Mb::YesNoCancel) ? Mb::IdYes : Mb::IdOk;
}

QStringList ScriptedMessages::texts() const
{
    QStringList l;
    for (const auto& r : shown) l << r.text;
    return l;
}
