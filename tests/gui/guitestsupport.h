#pragma once
// Helpers shared by the window tests.
#include <QString>
#include <QWidget>
#include <functional>

namespace guitest {
// Runs action when the next modal box or dialog is shown (polled from a timer),
// so a test can read a box's text and answer it instead of hanging.
void whenModalShown(std::function<void(QWidget*)> action, int timeoutMs = 5000);
}  // namespace guitest
