#pragma once
class QApplication;

#include <QString>
#include <QStringList>

namespace orvane {
// The project named on the command line: exactly one argument, else none ("").
QString commandLineProject(const QStringList& arguments);

// Sets up the application, creates the windows once and runs the message loop.
int runProgram(QApplication& app);
}  // namespace orvane
