#include "app/startup.h"

#include <QApplication>
#include <QStringList>

#include "app/mainwindow.h"
#include "app/windows.h"

namespace orvane {

QString commandLineProject(const QStringList& arguments) {
  return arguments.size() == 2 ? arguments[1] : QString();
}

int runProgram(QApplication& app) {
  QApplication::setApplicationName("Orvane");
  createWindows();
  // Exactly one argument is a project to open at the first show; with two or
  // more nothing is opened.
  Forms::Mainform->setCommandLineProject(commandLineProject(QApplication::arguments()));
  Forms::Mainform->show();
  const int rc = app.exec();
  destroyWindows();
  return rc;
}

}  // namespace orvane
