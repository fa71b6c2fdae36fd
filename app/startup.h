#pragma once
class QApplication;

namespace orvane {
// Sets up the application, creates the windows once and runs the message loop.
int runProgram(QApplication& app);
}  // namespace orvane
