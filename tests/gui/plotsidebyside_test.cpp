// The window's compass plot and its export while orvane-run flies other
// flights in the same program folder: they show the window's own flight.
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <vector>

#include "calc/plotvectors.h"
#include "mainwindow_fixture.h"
#include "plots/compassplot.h"
#include "tests/core/boundeddriver.h"

class PlotSideBySideTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  // Compass Plot from the main window, then its data exported to name.
  QByteArray compassExport(const QString& name) {
    QTest::mouseClick(fx.main()->CompassBut, Qt::LeftButton);
    fx.fileAnswers.push_back(fx.programDir() + name);
    QTest::mouseClick(Forms::CompassPlot->SpeedButton1, Qt::LeftButton);
    return MainWindowFixture::readAll(fx.programDir() + name);
  }

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
    Globals::MonteCarloActive = false;
  }
  void cleanup() { fx.tearDown(); }

  void theCompassPlotShowsTheWindowsOwnFlight() {
    const std::filesystem::path dir = fx.programDir().toStdString();
    std::filesystem::copy(std::string(ORVANE_SOURCE_DIR) + "/data", dir,
                          std::filesystem::copy_options::recursive);
    QVERIFY(fx.main()->openProject(fx.programDir() + "projects/HighPower.OVD"));
    fx.main()->OnRunCalc();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    const QByteArray golden =
        MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/tests/golden/HighPower.23-22.EXP");
    QVERIFY(!golden.isEmpty());
    QCOMPARE(compassExport("Own.EXP"), golden);

    // A flight of the driver's, finished: TRAJ.OUT is its log now.
    QCOMPARE(boundeddriver::run(dir, {"projects/TwoStage.OVD"}), 0);
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT"),
             MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/tests/golden/TwoStage.TRAJ.OUT"));
    QCOMPARE(compassExport("After.EXP"), golden);

    // Flights of the driver's under way while the window reads back.
    for (int round = 0; round < 8; ++round) {
      const pid_t pid = boundeddriver::start(dir, {"projects/TwoStage.OVD"}, "run.out", "run.err");
      QVERIFY(pid > 0);
      for (int k = 0; k < 3; ++k) QCOMPARE(compassExport(QString("During%1.EXP").arg(round * 3 + k)), golden);
      QCOMPARE(boundeddriver::wait(pid), 0);
    }
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
  }
};

QTEST_MAIN(PlotSideBySideTest)
#include "plotsidebyside_test.moc"
