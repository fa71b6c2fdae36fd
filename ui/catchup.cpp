#include "ui/catchup.h"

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

void leaveWidget(QWidget* w, const QPoint& global) {
  if (!w->testAttribute(Qt::WA_UnderMouse)) return;
  w->setAttribute(Qt::WA_UnderMouse, false);
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(w, &leave);
  if (w->testAttribute(Qt::WA_Hover)) {
    const QPointF outside(-1, -1);
    QHoverEvent hover(QEvent::HoverLeave, outside, QPointF(global), outside);
    QCoreApplication::sendEvent(w, &hover);
  }
  w->update();
}

// Children first, as the pointer leaves them.
void leaveWidgets(QWidget* top, const QPoint& global) {
  const QList<QWidget*> children = top->findChildren<QWidget*>();
  for (auto it = children.rbegin(); it != children.rend(); ++it) leaveWidget(*it, global);
  leaveWidget(top, global);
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
      // The window's leave reaches only the widget the pointer last moved in
      // anywhere; a widget of a window that another one now covers (a plot
      // shown over it) would keep its hover look.
      leaveWidgets(top, global);
    }
  }
}

}  // namespace orvane
