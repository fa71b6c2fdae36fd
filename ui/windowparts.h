#pragma once
// Parts that every window builds alike: menu items named as the forms name
// them (the tests find them by name), and the flat tool buttons of the panels.
#include <QSize>
#include <QStyle>

class QAction;
class QMenu;
class QString;
class QToolButton;
class QWidget;

namespace orvane {

QAction* makeMenuItem(QMenu* menu, const char* name, const QString& caption);

// Flat until the pointer is over it, with the theme's icon or the fallback.
QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& hint, const char* themeIcon,
                            QStyle::StandardPixmap fallback, QSize iconSize, QSize buttonSize);

}  // namespace orvane
