/*
 * Builds named menu items and flat tool buttons, leaving their connection to commands to the
 * caller; the menu owns its items, and a non-null parent owns the button.
 */
#include "ui/windowparts.h"

#include <QAction>
#include <QMenu>
#include <QToolButton>

#include "ui/toolicon.h"

namespace orvane {

QAction* makeMenuItem(QMenu* menu, const char* name, const QString& caption) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  return a;
}

QToolButton* makeToolButton(QWidget* parent, const char* name, const QString& hint, const char* themeIcon,
                            QStyle::StandardPixmap fallback, QSize iconSize, QSize buttonSize) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  b->setToolTip(hint);
  b->setIcon(ToolButtonIcon(themeIcon, fallback, b->style()));
  b->setIconSize(iconSize);
  // A fixed size keeps layouts from stretching or shrinking the button.
  b->setFixedSize(buttonSize);
  return b;
}

}  // namespace orvane
