#include "app/catchup.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace orvane {

namespace {

bool pointerInside(const QWidget* top) {
  if (top->testAttribute(Qt::WA_UnderMouse)) return true;
  for (const QWidget* w : top->findChildren<QWidget*>())
    if (w->testAttribute(Qt::WA_UnderMouse)) return true;
  return false;
}

}  // namespace

void CatchUpAfterHeldBackEvents() {
  const QPoint global = QCursor::pos();
  const QWidget* under = QApplication::widgetAt(global);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (!top->isVisible()) continue;
    top->repaint();
    QWindow* win = top->windowHandle();
    if (!win) continue;
    if (under && under->window() == top) {
      // A move to where the pointer is: the window hands out Enter and Leave
      // to its widgets as for a real one.
      const QPointF local = win->mapFromGlobal(QPointF(global));
      QMouseEvent move(QEvent::MouseMove, local, local, QPointF(global), Qt::NoButton,
                       QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
      QCoreApplication::sendEvent(win, &move);
    } else if (pointerInside(top)) {
      QEvent leave(QEvent::Leave);
      QCoreApplication::sendEvent(win, &leave);
    }
  }
}

}  // namespace orvane
