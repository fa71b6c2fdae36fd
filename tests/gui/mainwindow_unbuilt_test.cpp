// The Tools menu's commands open their windows, without a box.
#include <QtTest>

#include "app/mainwindow.h"
#include "balloon/balloonform.h"
#include "mainwindow_fixture.h"
#include "mapeditor/mapform.h"

class UnbuiltTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

 private slots:
  void init() { fx.setUp(); }
  void cleanup() { fx.tearDown(); }

  void toolsOpenTheirWindows() {
    TMainform* main = fx.main();
    main->show();
    // Both commands run in one session, so the second must work with the map editor still open.
    main->MapEditor1Click();
    QVERIFY(Forms::mapform->isVisible());
    main->ballonbutClick();
    QVERIFY(Forms::balloonform->isVisible());
    // The fixture collects the boxes, so an empty list means neither command raised one.
    QVERIFY(fx.boxes.empty());
  }
};

QTEST_MAIN(UnbuiltTest)
#include "mainwindow_unbuilt_test.moc"
