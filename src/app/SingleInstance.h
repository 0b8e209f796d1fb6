#pragma once
// One copy of the program per data folder, and per books where they are a link
// to another folder's. A second copy asks the running one to come to the front
// and ends without a word. A lock left by a copy that crashed does not stand in
// the way.
#include <QObject>
#include <QString>
#include <memory>

class QLockFile;
class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when this is the only running copy (and it now holds the lock);
    // false after asking the running copy to come to the front.
    bool CheckSingleInstance();
    void ReleaseInstanceMutex();

    static QString lockName(); // named after the program and its books' file, links resolved

signals:
    void raiseRequested();     // another copy was started

private:
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
};

// Brings the program's top window (a dialog in front, or the main window) to the front.
void RaiseTopWindow();
