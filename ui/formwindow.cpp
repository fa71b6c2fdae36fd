/*
 * Passes Qt's window events on to the form's virtual handlers, as the bits in forward_ select.
 * QMainWindow handles each event first, except that FormCloseQuery can refuse a close before Qt
 * acts on it. The other methods are building blocks for derived windows.
 */
#include "ui/formwindow.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMenuBar>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

void TFormWindow::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // Restored from the task bar: the window goes on as it was.
  if ((forward_ & kShowRunsFormShow) && !event->spontaneous()) FormShow();
  // With kPlotForwarding, opening a window can run FormActivate twice, here and again from
  // changeEvent, so the handler must bear repetition.
  if (forward_ & kShowRunsFormActivate) FormActivate();
}

void TFormWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (!(forward_ & kActivationRunsFormActivate)) return;
  if (event->type() == QEvent::ActivationChange && isActiveWindow() &&
      (!(forward_ & kActivationOnlyWhenVisible) || isVisible()))
    FormActivate();
}

void TFormWindow::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  if (forward_ & kResizeRunsFormResize) FormResize();
}

void TFormWindow::closeEvent(QCloseEvent* event) {
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
  // Qt hides the window only after this event returns, so FormClose still finds it on the screen.
  if ((forward_ & kCloseRunsFormClose) && event->isAccepted()) FormClose();
}

QMenu* TFormWindow::addFormMenu(const QString& caption, const char* name) {
  QMenu* menu = menuBar()->addMenu(caption);
  if (name) menu->setObjectName(name);
  return menu;
}

void TFormWindow::setPixelFont(const QString& family, int pixelSize) {
  QFont f(family);
  f.setPixelSize(pixelSize);
  setFont(f);
}

QVBoxLayout* TFormWindow::makeColumnCentral() {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  return column;
}

void TFormWindow::centerOnScreen() {
  // Uses the current size, so set that first: 800x600 in a free area of 1920x1040 at the origin
  // moves to (959-399, 519-299) = (560, 220).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}
