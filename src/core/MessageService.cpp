#include "MessageService.h"
#include <cstdio>

namespace {
// Without a window service (a program that never installed one) a message is
// written to the error output and a question is declined.
class TextMessages : public MessageService {
public:
    int MessageBox(const QString& text, const QString& title, int flags) override
    {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        switch (flags & 0x0F) {
        case Mb::YesNo: return Mb::IdNo;
        case Mb::YesNoCancel:
        case Mb::OkCancel: return Mb::IdCancel;
        default: return Mb::IdOk;
        }
    }
};

MessageService*& fallback()
{
    static TextMessages text;
    static MessageService* s = &text;
    return s;
}

MessageService*& current()
{
    static MessageService* s = nullptr;
    return s;
}
}

MessageService& MessageService::instance()
{
    return current() ? *current() : *fallback();
}

void MessageService::setDefault(MessageService* service) { fallback() = service; }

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
QString ProgramTitle() { return programTitle(); }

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
    if (&MessageService::instance() == this)
        MessageService::install(nullptr);
}

int ScriptedMessages::MessageBox(const QString& text, const QString& title, int flags)
{
    MessageRecord r{text, title, flags};
    shown.append(r);
    if (onShow) onShow(r);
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
