/*
 * Opens a window or brings it forward, as show() alone leaves a visible one behind others.
 */
#include "ui/windowregistry.h"

#include <QWidget>

namespace orvane {

void showWindow(QWidget* w) {
  if (!w) return;
  w->show();
  w->raise();
  w->activateWindow();
}

}  // namespace orvane
