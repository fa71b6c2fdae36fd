#pragma once
// The hourglass for a long operation: on for the lifetime of the guard, so an
// error cannot leave it on.
#include <QCursor>
#include <QGuiApplication>

namespace orvane {

class BusyCursor {
 public:
  BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace orvane
