// Commands whose windows this version lacks tell the user so.
#include <QAction>
#include <QToolButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "mainwindow_fixture.h"

class UnbuiltTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

 private slots:
  void init() { fx.setUp(); }
  void cleanup() { fx.tearDown(); }

  void commandsWithoutAWindowSaySo() {
    TMainform* main = fx.main();
    main->show();
    main->MapEditor1Click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].text, QString("The Map Editor is not available in this version of Orvane."));
  }
};

QTEST_MAIN(UnbuiltTest)
#include "mainwindow_unbuilt_test.moc"
