#pragma once
// Every message box and question of the program goes through here, so tests can
// read what the user was told and script what the user answers.
#include <QString>
#include <QList>
#include <functional>

// Flags and answers keep the codes the shop's messages have always used.
namespace Mb {
constexpr int Ok = 0, OkCancel = 1, YesNoCancel = 3, YesNo = 4;
constexpr int IconError = 16, IconQuestion = 32, IconWarning = 48, IconInformation = 64;
constexpr int IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7;
}

struct MessageRecord {
    QString text;
    QString title;
    int flags = 0;
    int icon() const { return flags & 0xF0; }
    int buttons() const { return flags & 0x0F; }
};

class MessageService {
public:
    virtual ~MessageService() = default;
    // Shows text with title; flags = buttons | icon. Returns the answer code.
    virtual int MessageBox(const QString& text, const QString& title, int flags) = 0;

    static MessageService& instance();
    // Tests install their own service; nullptr puts back the default one.
    static void install(MessageService* service);
    // The service used while none is installed: the message windows, which the
    // program registers at start (see InstallWindowServices).
    static void setDefault(MessageService* service);
};

// The usual forms.
int MessageBox(const QString& text, const QString& title, int flags);
// A message without a chosen title shows the program's title.
void ShowMessage(const QString& text);
void SetProgramTitle(const QString& title);
QString ProgramTitle();
void ShowError(const QString& text); // an unexpected error from the data layer

// A scripted service for tests: records every message and answers from a queue
// (or with a default: OK for messages, the first button otherwise).
class ScriptedMessages : public MessageService {
public:
    ScriptedMessages();
    ~ScriptedMessages() override;
    int MessageBox(const QString& text, const QString& title, int flags) override;

    QList<MessageRecord> shown;
    QList<int> answers;              // consumed in order
    int defaultAnswer = -1;          // -1: OK or Yes
    std::function<void(const MessageRecord&)> onShow; // e.g. to end a test when the program would end

    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
    QStringList texts() const;
    void clear() { shown.clear(); answers.clear(); }
};
