#pragma once
// The platform's folder and file choosers, behind one door so that tests can
// answer them: with a script installed the dialogs never appear.
#include <QString>
#include <functional>

class QWidget;

struct FileChoice {
    enum Kind { Folder, OpenFile } kind = Folder;
    QString title;
    QString startFolder;
    QString filter;           // file choosers only, e.g. "数据库文件(*.db)"
};

namespace FileChooser {
// An existing folder chosen by the user; empty when cancelled.
QString existingDirectory(QWidget* parent, const QString& title, const QString& startFolder);
// An existing file chosen by the user; empty when cancelled.
QString openFile(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter);

// Tests: the script answers every chooser instead of a dialog (an empty answer
// is a cancel); an empty script puts back the dialogs.
void setScript(std::function<QString(const FileChoice&)> script);
}
