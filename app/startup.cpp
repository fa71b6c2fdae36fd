#include "app/startup.h"

#include <QApplication>
#include <QDir>

#include "app/mainwindow.h"
#include "model/globals.h"

namespace orvane {

int runProgram(QApplication& app) {
  QApplication::setApplicationName("ORVANE");
  Globals::SetProgramDirectory(QDir::currentPath().toStdString());
  TMainform mainform;
  mainform.show();
  return app.exec();
}

}  // namespace orvane
