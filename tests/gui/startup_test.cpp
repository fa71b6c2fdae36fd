/*
 * Shows a main window built without the fixture and checks its title.
 */
#include <QtTest>

#include "app/mainwindow.h"

class StartupTest : public QObject {
  Q_OBJECT
 private slots:
  void caption() {
    TMainform w;
    w.show();
    QCOMPARE(w.windowTitle(), QString("ORVANE"));
  }
};

QTEST_MAIN(StartupTest)
#include "startup_test.moc"
