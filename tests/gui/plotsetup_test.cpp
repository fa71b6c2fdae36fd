// The plot setup dialog over a log made here: the quantities and title it
// hands to the plot, and its Cancel.
#include <QButtonGroup>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "calc/plotvectors.h"
#include "plottestsupport.h"

// Drives the plot setup dialog by mouse and keyboard beside a real plot window and checks what
// reaches the global plot state. init builds a new Session for each test, with the windows and a
// log of 101 lines in a temporary directory, and cleanup destroys it. Where a test needs the plot,
// openPlot shows both windows, clickItem may pick other quantities, and OK, Cancel or Esc ends the
// choice. The results are then read from Globals, Plot and Plotset.
class PlotSetupTest : public QObject {
  Q_OBJECT
  std::unique_ptr<plottest::Session> s;
  // Both windows belong to s, which deletes them, so these pointers hold only between init and
  // cleanup.
  TOrvanePlot* plot = nullptr;
  TPlotSetDlg* setup = nullptr;

  // What the main window's "Trajectory Plot" command does.
  void openPlot() {
    // Marks the choice as still open before either window shows. OK lowers the flag, but not when
    // the log cannot be read.
    Globals::PlotSelectPending = true;
    plot->preparenormal();
    plot->showbuttons();
    plot->show();
    setup->show();
  }

  // On the indicator: the centre of a wide button lies beyond a short text.
  void clickItem(QButtonGroup* group, int item) {
    QAbstractButton* b = group->button(item);
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }

 private slots:
  void init() {
    s = std::make_unique<plottest::Session>();
    plot = s->plot;
    setup = s->setup;
  }
  // Must come before the next init, which constructs its Session before letting go of the old one:
  // a late ~Session would null the new Forms pointers and remove the new box handler.
  void cleanup() { s.reset(); }

  void defaultsGiveAltitudeVsRange() {
    openPlot();
    QVERIFY(setup->isVisible());
    QVERIFY(!plot->imageShown());
    // With the variable set, a picture of the dialog is saved to that path, and a failed save
    // fails the test.
    const QString png = qEnvironmentVariable("ORVANE_PLOT_SETUP_PNG");
    if (!png.isEmpty()) QVERIFY(setup->grab().save(png));
    // The plot's commands wait for the choice.
    QVERIFY(!plot->SpeedButton1->isEnabled());
    QVERIFY(!plot->SpeedButton4->isEnabled());
    QVERIFY(!plot->Select1->menuAction()->isEnabled());
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    QVERIFY(!setup->isVisible());
    QCOMPARE(Plotset::SetupTitle, std::string("Altitude vs. Range"));
    QCOMPARE(Plot::PlotTitle, std::string("Altitude vs. Range"));
    QCOMPARE(Globals::PlotXQuantity, 2);
    QCOMPARE(Globals::PlotYQuantity, 3);
    QCOMPARE(Plot::PlotXLabel, std::string("[m]"));
    QCOMPARE(Plot::PlotYName, std::string("Altitude"));
    QCOMPARE(plot->windowTitle(), QString("Trajectory Plot: "));
    QVERIFY(!Globals::PlotSelectPending);
    QVERIFY(Globals::PlotWindowActive);
    QCOMPARE(Globals::XVector.count(), 101);
    // Values counts from 1, so index 101 is the last log line: k = 100 gives a range of 10.0 * 100
    // = 1000.
    QCOMPARE(Globals::XVector.Values[101], 1000.0);
    QVERIFY(plot->SpeedButton1->isEnabled());
    QVERIFY(plot->Select1->menuAction()->isEnabled());
    QVERIFY(plot->imageShown());
    QCOMPARE(Plot::PlotXRight, 1500.0);
  }

  // xItem and yItem are button ids, xq and yq the quantity numbers they must turn into. The two do
  // not run in step: item 1 gives 2, but item 3 gives 17 and item 17 gives 15. The title names Y
  // first.
  void itemsSetQuantityNameAndUnit_data() {
    QTest::addColumn<int>("xItem");
    QTest::addColumn<int>("yItem");
    QTest::addColumn<int>("xq");
    QTest::addColumn<int>("yq");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("xUnit");
    QTest::addColumn<QString>("yUnit");
    QTest::newRow("time, total temperature") << 0 << 19 << 1 << 24 << "Total Temperature vs. Time"
                                             << "[s]"
                                             << "[K]";
    QTest::newRow("total temperature on X") << 19 << 2 << 24 << 3 << "Altitude vs. Total Temperature"
                                            << "[K]"
                                            << "[m]";
    QTest::newRow("same on both") << 1 << 1 << 2 << 2 << "Range vs. Range"
                                  << "[m]"
                                  << "[m]";
    QTest::newRow("distance, speed") << 3 << 6 << 17 << 18 << "Rocket Speed vs. Distance From Tower"
                                     << "[m]"
                                     << "[m/s]";
    QTest::newRow("pressure, wind aoa") << 17 << 22 << 15 << 25 << "Wind Induced AOA vs. Air Pressure"
                                        << "[mBar]"
                                        << "[Deg]";
  }
  void itemsSetQuantityNameAndUnit() {
    QFETCH(int, xItem);
    QFETCH(int, yItem);
    QFETCH(int, xq);
    QFETCH(int, yq);
    QFETCH(QString, title);
    QFETCH(QString, xUnit);
    QFETCH(QString, yUnit);
    openPlot();
    clickItem(setup->xItems, xItem);
    clickItem(setup->yItems, yItem);
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    QCOMPARE(QString::fromStdString(Plot::PlotTitle), title);
    QCOMPARE(Globals::PlotXQuantity, xq);
    QCOMPARE(Globals::PlotYQuantity, yq);
    QCOMPARE(QString::fromStdString(Plot::PlotXLabel), xUnit);
    QCOMPARE(QString::fromStdString(Plot::PlotYLabel), yUnit);
    // The choice is kept for the next showing.
    plot->PlottingParameters1Click();
    QVERIFY(setup->xItems->button(xItem)->isChecked());
    QVERIFY(setup->yItems->button(yItem)->isChecked());
  }

  // Needs no openPlot: the items and captions are there once the dialog is constructed.
  void listHasTheTwentyThreeItems() {
    QCOMPARE(setup->xItems->buttons().size(), 23);
    QCOMPARE(setup->yItems->buttons().size(), 23);
    QCOMPARE(setup->xItems->button(0)->text(), QString("Time"));
    QCOMPARE(setup->yItems->button(22)->text(), QString("Wind Induced AOA"));
    QCOMPARE(setup->RadioGroupx->title(), QString("X-Axis"));
    QCOMPARE(setup->windowTitle(), QString("Plot Setup"));
  }

  void cancelClosesThePlot() {
    openPlot();
    QTest::mouseClick(setup->CancelBtn, Qt::LeftButton);
    QVERIFY(!setup->isVisible());
    QVERIFY(!plot->isVisible());
    QVERIFY(!Globals::PlotWindowActive);
    QVERIFY(plot->SpeedButton1->isEnabled());
    // Esc counts as Cancel, also after "Select Plot" on a plot on show.
    openPlot();
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    plot->PlottingParameters1Click();
    QVERIFY(setup->isVisible());
    QTest::keyClick(setup, Qt::Key_Escape);
    QVERIFY(!setup->isVisible());
    QVERIFY(!plot->isVisible());
  }

  void unreadableLogKeepsTheDialogOpen() {
    QFile::remove(s->dir.filePath("TRAJ.OUT"));
    openPlot();
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    // Session's handler records the box and answers it at once; a real message box would wait for
    // a click and stall the test.
    QCOMPARE(s->boxes.size(), 1);
    QCOMPARE(s->boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(setup->isVisible());
    QVERIFY(Globals::PlotSelectPending);
    QVERIFY(!plot->imageShown());
  }
};

// Supplies main() with the application object that widgets need. The .moc is included below
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PlotSetupTest)
#include "plotsetup_test.moc"
