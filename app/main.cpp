#include <QApplication>
#include <clocale>

#include "app/startup.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // QApplication takes the C locale from the environment; the program's files
  // and fields always use a point.
  std::setlocale(LC_NUMERIC, "C");
  return orvane::runProgram(app);
}
