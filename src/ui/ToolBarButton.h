#pragma once
// A button of a window's toolbar as the program's windows have them: its
// caption as text, flat until the mouse is over it, and never taking the
// keyboard. Toolbar buttons are worked with the mouse or their Alt keys
// (查找(&S), 打印(&P) …) and the keyboard stays in the list below: Down walks
// its rows, not the buttons, when a manager or a query opens, after 查找,
// after a print preview or a settlement dialog closed. (The buttons a toolbar
// makes for its actions take no keyboard either.)
#include <QString>

class QAction;
class QToolBar;
class QToolButton;

// Added at the end of the bar, or before the item `before` when one is given.
QToolButton* ToolBarButton(QToolBar* bar, const QString& name, const QString& caption, const QString& hint = {},
                           QAction* before = nullptr);
