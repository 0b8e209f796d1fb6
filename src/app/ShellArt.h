#pragma once
// The program's own artwork: banners of the login and about boxes, drawn when
// their window is built, and icons of the menus, the toolbar and the
// navigation, drawn when a size of them is first shown.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace ShellArt {
// A banner with the product's name and a line under it.
QPixmap Banner(int width, int height, const QString& subtitle = QString());
// A square icon: a rounded tile in the colour with one character on it.
QPixmap Tile(const QString& glyph, const QColor& colour, int size);
QIcon Icon(const QString& glyph, const QColor& colour);
// The colour of a navigation group (1 to 10), used by its icons too.
QColor GroupColour(int group);
}
