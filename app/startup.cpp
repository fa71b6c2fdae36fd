#include "app/startup.h"

#include <QApplication>
#include <QStringList>

#include "app/help.h"
#include "app/mainwindow.h"
#include "app/windows.h"
#include "model/globals.h"

namespace orvane {

int runProgram(QApplication& app) {
  QApplication::setApplicationName("Orvane");
  createWindows();
  HelpFileName = QString::fromStdString(Globals::ProgramDirectory) + "Orvane.hlp";
  // Exactly one argument is a project to open at the first show; with two or
  // more nothing is opened.
  const QStringList args = QApplication::arguments();
  if (args.size() == 2) Forms::Mainform->setCommandLineProject(args[1]);
  Forms::Mainform->show();
  const int rc = app.exec();
  destroyWindows();
  return rc;
}

}  // namespace orvane
