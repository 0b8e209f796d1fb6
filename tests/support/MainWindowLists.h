#pragma once
// The windows of the main window's functions that hold a list, opened as the
// operator opens them (TfrmMain::ModalHook), over whatever shop the test built.
#include <QList>
#include <QString>
#include <functional>
#include <utility>

class QDialog;
class QWidget;
class ScriptedMessages;

namespace MainWindowLists {
// Every function the operator may use whose window holds a grid: the menu
// item's object name and the window's. Each window is opened and closed once.
QList<std::pair<QString, QString>> Find(ScriptedMessages& messages);

// Opens the menu item's window shown and exposed, every list read, hands it
// to work and closes it after. False when no window came up, or it was never
// exposed.
bool Open(const QString& item, ScriptedMessages& messages, const std::function<void(QDialog*)>& work);

// Waits until every list of the window has read its rows (30 s at most).
void ReadAll(QWidget* w);

// Closes the window as the user does, which closes the lists it read; a
// document being entered is left unsaved.
void Close(QDialog* d, ScriptedMessages& messages);
}
