/*
 * Each chooser hands a FileChoice of its kind, title, start folder and filter to the installed
 * script when there is one, and otherwise opens the platform dialog.
 */
#include "FileChooser.h"
#include <QFileDialog>

namespace FileChooser {
namespace {
std::function<QString(const FileChoice&)>& script()
{
    // A function-local static, made on first use, so setScript and both choosers share one script.
    static std::function<QString(const FileChoice&)> s;
    return s;
}
}

void setScript(std::function<QString(const FileChoice&)> s) { script() = std::move(s); }

QString existingDirectory(QWidget* parent, const QString& title, const QString& startFolder)
{
    if (script())
        return script()({FileChoice::Folder, title, startFolder, {}});
    return QFileDialog::getExistingDirectory(parent, title, startFolder);
}

QString openFile(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter)
{
    if (script())
        return script()({FileChoice::OpenFile, title, startFolder, filter});
    return QFileDialog::getOpenFileName(parent, title, startFolder, filter);
}
}
