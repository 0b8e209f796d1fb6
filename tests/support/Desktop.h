#pragma once
// The program's windows on a real desktop, for the tests that watch what only
// a window manager shows: which window is active and where the keyboard is
// after a window opens or a dialog closes. The test runs on an X display (the
// tests of tests/desktop run under xvfb-run) with Openbox managing it, types
// as a person types (xdotool, through the X server into whatever window the
// desktop gave the focus) and answers real message boxes with real keys.
//
// A scene is the clerk's side: it runs on a thread of its own while the
// windows' thread runs the program, modal loops and all, so a scene reads as
// the flow it walks:
//
//     Desktop::Play([](Scene& s) {
//         s.post([] { frmMain->Menu_xs_posClick(); });     // opens the window modally
//         s.expectActive("frmxsck_pos", "Edtch");
//         s.type("A01"); s.key("Return");
//         ...
//     });
//
// What went wrong is collected as faults, each saying what was seen.
#include <QPoint>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

class QWidget;

class Scene {
public:
    // Runs f on the windows' thread and hands back what it returned (at once
    // when called there, as from a condition waitUntil polls).
    template <class F>
    auto gui(F f) -> std::invoke_result_t<F>
    {
        using R = std::invoke_result_t<F>;
        if constexpr (std::is_void_v<R>) {
            onGui([&] { f(); });
        } else {
            R r{};
            onGui([&] { r = f(); });
            return r;
        }
    }
    // Starts f on the windows' thread without waiting for it: what opens a
    // modal window, which runs until the scene closes it.
    void post(std::function<void()> f);

    // Keys as xdotool names them ("Return", "F8", "alt+n"), one after another.
    void key(const QString& keys);
    // Text typed key by key.
    void type(const QString& text);
    // A click of the mouse on the middle of the control that control() finds.
    void click(const std::function<QWidget*()>& control, int holdMs = 0);
    // A click of the mouse at a point of the screen; holdMs > 0 holds the
    // button down that long before its release, as a slow hand does.
    void clickAt(QPoint at, int holdMs = 0);
    // Keys, and ms later a click at a point, as a quick hand does them: in one
    // run of xdotool, since starting it takes longer than such a moment.
    void keyThenClick(const QString& keys, int ms, QPoint at);

    // Polls cond on the windows' thread until it holds; false after ms (a
    // window opens within a second here, five times slower under the sanitizers).
    bool waitUntil(const std::function<bool()>& cond, int ms = 10000);
    // Lets the program and the desktop do what one more moment brings.
    void pause(int ms);

    // The window the program takes as active (its object name, else its
    // title) and the control with the keyboard ("window/control").
    QString where();
    // Waits until the window named window (object name or title) is active
    // and, where one is given, its control focus has the keyboard and shows
    // it; otherwise notes a fault saying what was active instead, after what.
    bool expectActive(const QString& window, const QString& focus = {}, const QString& after = {});
    // The same for a message box whose text starts with text; true once it is up.
    bool expectMessage(const QString& text, const QString& after = {});

    void fault(const QString& what) { faults << what; }
    QStringList faults;

private:
    void onGui(const std::function<void()>& f);
};

// Another program on the same desktop, where the clerk goes meanwhile: this
// test program run again (its main() runs OtherProgram::Run when YL_CHILD is
// OtherProgram::Work) with a small window of its own above the shop's windows,
// in the screen's bottom right corner, and one edit in it. The child tells on its output where
// the edit is, whether the program is the active one, and what the edit holds
// after every key; the scene reads it through these calls.
class OtherProgram {
public:
    static constexpr const char* Work = "other program";
    // The child's side: runs the window until the test ends the child.
    static int Run();

    // Starts the child beside the scene's program; ended with this object.
    explicit OtherProgram(Scene& s);
    ~OtherProgram();
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    // Waits until its window is up and the active one; false (and a fault) otherwise.
    bool waitUp();
    // Where a click goes into it: the middle of its edit, on the screen.
    QPoint at() const { return at_; }
    // Whether it holds the keyboard, as it last told.
    bool active();
    // What its edit holds, as it last told.
    QString typed();

private:
    void read();
    Scene& s_;
    QProcess* process_ = nullptr;   // lives on the windows' thread
    QString output_, told_;
    QPoint at_{-1, -1};
    bool active_ = false;
    QString typed_;
};

namespace Desktop {
// Starts Openbox on the display and waits until it manages it; a message when it could not.
QString StartWindowManager(QProcess& wm);
void StopWindowManager(QProcess& wm);
// Plays the scene while this thread runs the windows; whatever it leaves open
// is closed without asking. Returns the scene's faults.
QStringList Play(const std::function<void(Scene&)>& scene);
// "window/control" for a window and the control that has its keyboard, and
// whether the control shows it.
QString Describe(const QWidget* window, const QWidget* focus);
}
