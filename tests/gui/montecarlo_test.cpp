// The Monte Carlo settings dialog and a series on the windows: ranges typed
// and refused, the summary as the headless driver gives it, blue traces
// inside the frame only, "Stop" in a run, and the windows given back.
#include <QCheckBox>
#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/calcdlg.h"
#include "app/resultsstate.h"
#include "calc/flightsummary.h"
#include "dialogs/montecarlodlg.h"
#include "mainwindow_fixture.h"
#include "model/deviations.h"
#include "model/errors.h"
#include "model/rangemap.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "plots/compassplot.h"
#include "plots/trajectoryplot.h"
#include "ui/mainstate.h"

namespace {

const QString kHighPower = QStringLiteral(ORVANE_SOURCE_DIR "/data/projects/HighPower.OVD");
const QRgb kTrace = qRgb(0x00, 0x40, 0x80);

void type(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

// Pixels of the trace colour inside and outside the plot frame.
std::pair<int, int> tracePixels(const QImage& img) {
  int inside = 0, outside = 0;
  const int right = img.width() - 35, bottom = img.height() - 50;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixel(x, y) == kTrace) ((x >= 74 && x <= right && y >= 50 && y <= bottom) ? inside : outside)++;
  return {inside, outside};
}

}  // namespace

class MonteCarloTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;
  TMonteCarloSetDlg* dlg() const { return Forms::MonteCarloSetDlg; }

  void openSettings() {
    QVERIFY(fx.main()->openProject(kHighPower));
    QVERIFY(fx.main()->MonteCarloSettings1->isEnabled());
    fx.main()->MonteCarloSettings1->trigger();
    QVERIFY(dlg()->isVisible());
  }
  // The dialog's source row showing flight event k.
  void selectSource(int k) {
    for (int row = 0; row < dlg()->SrcList->count(); ++row)
      if (dlg()->SrcList->item(row)->text().startsWith(QString::number(k) + ":")) {
        dlg()->SrcList->setCurrentRow(row);
        return;
      }
    QFAIL("no such source");
  }
  void setRow(int r, const QString& max, const QString& min) {
    dlg()->CheckBox[static_cast<size_t>(r)]->setChecked(true);
    type(dlg()->MaxEdit[static_cast<size_t>(r)], max);
    type(dlg()->MinEdit[static_cast<size_t>(r)], min);
  }

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
    TCalcDlg::ServiceHook = nullptr;
    TCalcDlg::MonteCarloSeed = 11;
  }
  void cleanup() {
    TCalcDlg::ServiceHook = nullptr;
    TCalcDlg::MonteCarloSeed.reset();
    fx.tearDown();
  }

  void dialogShowsTheSourcesAndRefusesWhatTheirBoundsDo() {
    openSettings();
    QStringList rows;
    for (int i = 0; i < dlg()->SrcList->count(); ++i) rows << dlg()->SrcList->item(i)->text();
    QCOMPARE(rows,
             (QStringList{"0: Initial settings", "1: Stage 1", "2: Motor", "3: Parachute", "4: Parachute"}));
    QCOMPARE(dlg()->CheckBox[0]->text(), QString("Tower Elevation Deviation (deg)"));
    QVERIFY(dlg()->CheckBox[3]->isVisible() && !dlg()->CheckBox[4]->isVisible());
    QVERIFY(!dlg()->MaxEdit[0]->isEnabled());
    QCOMPARE(dlg()->MaxEdit[0]->text(), QString("  0.00"));

    // 86 degrees leave 3.99.
    setRow(0, "4", "0");
    selectSource(1);
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].text, "Tower Elevation Deviation (deg), Max: Value out of Range " +
                                   QString::fromStdString(orvane::RangeText(-86, 3.99)));
    QCOMPARE(dlg()->SrcList->currentRow(), 0);
    type(dlg()->MaxEdit[0], "3.99");
    selectSource(1);
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(dlg()->Label1->text(), QString("Stage 1"));
    QVERIFY(!dlg()->CheckBox[2]->isVisible());  // the first stage has no separation time
    QVERIFY(Globals::GlobalDeviations.TowerElevation.Active);
    QCOMPARE(Globals::GlobalDeviations.TowerElevation.Max, 3.99);

    // A weight Max stored at the bound shows rounded and is taken as stored.
    const double w = Globals::Stages[1]->StageWeight;
    selectSource(2);
    Globals::Stages[1]->StageWeight = 5.555;
    Globals::StageDeviations[1].StageWeight = {-4.9995, 4.9995, true};
    selectSource(1);
    QVERIFY(dlg()->CheckBox[0]->isChecked() && dlg()->MaxEdit[0]->isEnabled());
    QCOMPARE(dlg()->MaxEdit[0]->text(), QString("  5.00"));
    selectSource(2);
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY(Globals::StageDeviations[1].StageWeight.Active);
    QCOMPARE(Globals::StageDeviations[1].StageWeight.Max, 4.9995);
    QCOMPARE(Globals::StageDeviations[1].StageWeight.Min, -4.9995);

    // A parachute: the failure row is a box without edits, the time row is there.
    selectSource(4);
    QCOMPARE(dlg()->CheckBox[1]->text(), QString("Release Failure"));
    QVERIFY(!dlg()->MaxEdit[1]->isVisible());
    QVERIFY(dlg()->CheckBox[2]->isVisible());
    dlg()->CheckBox[1]->setChecked(true);
    if (qEnvironmentVariableIsSet("ORVANE_RENDER_DIR"))
      dlg()->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/montecarlo-dialog.png");

    // The stage has been edited since its range was stored: Run refuses it
    // and shows that source, and leaves the impact points and runs alone.
    Globals::Stages[1]->StageWeight = w > 2 ? 2 : w / 2;
    type(dlg()->RunsEdit, "5");
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 2);
    QVERIFY(fx.boxes[1].text.startsWith("Stage Weight Deviation (kg), Max: Value out of Range "));
    QCOMPARE(dlg()->SrcList->currentItem()->text(), QString("1: Stage 1"));
    QVERIFY(dlg()->isVisible());
    QVERIFY(Globals::ParachuteDeviations[2].ReleaseFailure);
    Globals::StageDeviations[1].StageWeight.Active = false;
    dlg()->CheckBox[0]->setChecked(false);

    // 101 runs: refused, the stored number is 10 afterwards.
    type(dlg()->RunsEdit, "101");
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 3);
    QVERIFY(fx.boxes[2].text.startsWith("Value out of Range "));
    QCOMPARE(Globals::MonteCarloRuns, 10);
    QVERIFY(dlg()->isVisible());

    dlg()->Button2->click();  // Clear All
    QCOMPARE(dlg()->Button1->text(), QString("Close"));
    for (QLineEdit* e : dlg()->MaxEdit) QCOMPARE(e->text(), QString("0.00"));
    QVERIFY(!Globals::GlobalDeviations.TowerElevation.Active);
    QVERIFY(!Globals::ParachuteDeviations[2].ReleaseFailure);

    // An edit of the events closes the dialog.
    fx.main()->AppendFlightEvent1->trigger();
    QVERIFY(!dlg()->isVisible());
  }

  // Without a flight there is nothing to perturb: the command is off with
  // Run Calculation, and on again with it.
  void monteCarloSettingsFollowsRunCalculation() {
    QVERIFY(!fx.main()->runGroupEnabled());
    QVERIFY(!fx.main()->MonteCarloSettings1->isEnabled());
    fx.main()->MonteCarloSettings1->trigger();
    QVERIFY(!dlg()->isVisible());
    QVERIFY(fx.main()->openProject(kHighPower));
    QVERIFY(fx.main()->runGroupEnabled() && fx.main()->MonteCarloSettings1->isEnabled());
    fx.main()->New1->trigger();
    QVERIFY(!fx.main()->runGroupEnabled());
    QVERIFY(!fx.main()->MonteCarloSettings1->isEnabled());
  }

  // A click on another source with a range refused: the box names the
  // field, and the list stays on the source whose rows are shown.
  void aRefusedRangeKeepsTheListOnTheSourceShown() {
    openSettings();
    selectSource(3);
    const int shown = dlg()->SrcList->currentRow();
    setRow(2, "5000", "0");  // the first parachute's release time
    const QRect first = dlg()->SrcList->visualItemRect(dlg()->SrcList->item(0));
    QTest::mouseClick(dlg()->SrcList->viewport(), Qt::LeftButton, {}, first.center());
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY2(fx.boxes[0].text.startsWith("Release Time Deviation (s), Max: Value out of Range "),
             qPrintable(fx.boxes[0].text));
    QTRY_COMPARE(dlg()->SrcList->selectedItems().size(), 1);
    QTRY_COMPARE(dlg()->SrcList->selectedItems().front(), dlg()->SrcList->item(shown));
    QCOMPARE(dlg()->SrcList->currentRow(), shown);
    QCOMPARE(dlg()->CheckBox[1]->text(), QString("Release Failure"));
    QVERIFY(dlg()->CheckBox[2]->isChecked());
    QCOMPARE(dlg()->MaxEdit[2]->text(), QString("5000"));
  }

  void aSeriesOfTenRunsOnTheWindows() {
    openSettings();
    setRow(1, "10", "-10");  // heading
    setRow(2, "3", "-3");    // wind speed
    type(dlg()->RunsEdit, "10");
    int run = 0;
    bool lockedInRun = false;
    TCalcDlg::ServiceHook = [&](TCalcDlg& calc, long count) {
      if (count == 1) ++run;  // each run its own scope
      if (run == 2 && count == 5)
        lockedInRun = !fx.main()->NewBut->isEnabled() && calc.isVisible() &&
                      calc.Label1->text() == "Monte Carlo Calculation ... Please Wait" &&
                      fx.main()->statusText() == "Monte Carlo Calculation ... Please Wait";
    };
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 0);
    QCOMPARE(run, 11);
    QVERIFY(lockedInRun);
    QVERIFY(!dlg()->isVisible());

    // The summary as the headless driver prints it with that seed.
    // It writes its log where it runs: a folder of its own in the program's.
    QProcess driver;
    QVERIFY(QDir().mkpath(fx.programDir() + "driver"));
    driver.setWorkingDirectory(fx.programDir() + "driver");
    driver.start(ORVANE_BIN_DIR "/orvane-run", {"--monte-carlo", "10", "--seed", "11", "--range", "heading",
                                                "-10", "10", "--range", "wind-speed", "-3", "3", kHighPower});
    QVERIFY(driver.waitForFinished(30000));
    QCOMPARE(driver.exitCode(), 0);
    QStringList expected = QString::fromUtf8(driver.readAllStandardOutput()).split('\n');
    QStringList impacts;
    while (!expected.isEmpty() && !expected.back().startsWith(" Run ")) {
      if (!expected.back().isEmpty()) impacts.prepend(expected.back());
      expected.removeLast();
    }
    expected.removeLast();
    QCOMPARE(impacts.size(), 10);
    QCOMPARE(fx.main()->summaryLines(), expected);

    // The impact points are in the range map where the driver puts them, and
    // on the compass plot.
    QCOMPARE(Globals::MapCount, 10);
    for (int i = 0; i < 10; ++i) {
      QCOMPARE(int(Globals::RangeMap.Kind[static_cast<size_t>(i)]), int(kKindMCImpact));
      const QString want =
          QString::fromStdString(orvane::formatFixed(Globals::RangeMap.X[static_cast<size_t>(i)], 13, 2) +
                                 orvane::formatFixed(Globals::RangeMap.Y[static_cast<size_t>(i)], 13, 2));
      QVERIFY2(impacts.at(i).mid(4, 26) == want, qPrintable(impacts.at(i)));
    }
    TCompassPlot* compass = Forms::CompassPlot;
    QVERIFY(compass->isVisible());
    QCOMPARE(compass->windowTitle(), QString("Impact Dispersion Plot:"));
    QCOMPARE(Compass::CompassTitle, std::string("Impact Dispersion"));
    if (qEnvironmentVariableIsSet("ORVANE_RENDER_DIR"))
      compass->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/montecarlo-compass.png");

    // The windows are given back.
    QVERIFY(!Globals::MonteCarloActive);
    QVERIFY(Globals::MainIdle && fx.main()->NewBut->isEnabled() && fx.main()->viewGroupEnabled());
    // The log holds the nominal flight of the configuration in memory.
    QVERIFY(!orvane::ResultsOutOfDate());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!Forms::CalcDlg->isVisible());
    QCOMPARE(fx.main()->statusText(), QString(" "));

    TOrvanePlot* plot = Forms::OrvanePlot;
    QVERIFY(plot->isVisible());
    QCOMPARE(plot->windowTitle(), QString("Monte Carlo Trajectory Plot: "));
    QVERIFY(!plot->SpeedButton1->isEnabled() && plot->SpeedButton2->isEnabled());
    const auto [inside, outside] = tracePixels(plot->image());
    QVERIFY(inside > 100);
    QCOMPARE(outside, 0);
    plot->grab().save(fx.programDir() + "montecarlo.png");
    if (qEnvironmentVariableIsSet("ORVANE_RENDER_DIR"))
      plot->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/montecarlo-plot.png");

    // Printing takes the image as it is: the traces stay.
    const QString pdf = fx.programDir() + "plot.pdf";
    orvane::setPrintDialogHandler([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    plot->CopytoPrinter1Click();
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(tracePixels(plot->image()).first, inside);
    QCOMPARE(Plot::PlotTitle, std::string("Altitude vs. Downrange Distance"));

    // A trace that leaves the axes (a run that ends at a stop condition gets
    // no frame redraw) stays inside the frame.
    plot->mcPlot(0, 500, 1000);
    plot->mcPlot(1, 1e6, -2e5);
    plot->mcPlot(1, -1e5, 5e4);
    QVERIFY(tracePixels(plot->image()).first > inside);
    QCOMPARE(tracePixels(plot->image()).second, 0);

    // Nothing of the project changed: New asks no question.
    const int boxes = int(fx.boxes.size());
    fx.main()->New1->trigger();
    QCOMPARE(int(fx.boxes.size()), boxes);
  }

  void stopInTheThirdRunLeavesTheLaterRunsUncomputed() {
    openSettings();
    setRow(2, "3", "-3");
    type(dlg()->RunsEdit, "10");
    int run = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg& calc, long count) {
      if (count == 1) ++run;
      if (run == 4 && count == 30) QTest::mouseClick(calc.Button1, Qt::LeftButton);  // perturbed run 3
    };
    const QByteArray before = MainWindowFixture::readAll(kHighPower);
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 0);
    QCOMPARE(run, 4);  // runs 4 to 10 start no calculation
    const QStringList lines = fx.main()->summaryLines();
    QCOMPARE(lines.filter("Possible Impact Position: ").size(), 2);
    QCOMPARE(lines.back().left(17), QString("User Stop        "));
    QVERIFY(Globals::MainIdle && fx.main()->NewBut->isEnabled());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!Globals::MonteCarloActive);
    // Saved again, the project is what it was.
    fx.fileAnswers.push_back(fx.programDir() + "again.OVD");
    fx.main()->Save1->trigger();
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "again.OVD"), before);
  }

  // The pointer that left a button while the runs held the events back: the
  // button loses its hover look after the series, as after a plain run, also
  // where a window the series showed now lies over the pointer.
  void aSeriesLeavesNoHeldBackHover() {
    openSettings();
    setRow(2, "3", "-3");
    type(dlg()->RunsEdit, "3");
    TMainform* w = fx.main();
    QToolButton* button = w->NewBut;
    QCursor::setPos(button->mapToGlobal(button->rect().center()));
    QTRY_VERIFY(button->underMouse());
    int run = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long n) {
      if (n == 1 && ++run == 2) QCursor::setPos(w->Summary->mapToGlobal(w->Summary->rect().center()));
    };
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 0);
    QCOMPARE(run, 4);
    QVERIFY(!button->underMouse());
  }

  // A refused number of runs keeps the impact points of the series before;
  // a series that runs replaces them.
  void runsAreCheckedBeforeTheImpactPointsGo() {
    openSettings();
    setRow(2, "3", "-3");
    type(dlg()->RunsEdit, "4");
    dlg()->Button3->click();
    QCOMPARE(Globals::MapCount, 4);
    const double firstX = Globals::RangeMap.X[0];
    fx.main()->MonteCarloSettings1->trigger();
    type(dlg()->RunsEdit, "101");
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(Globals::MapCount, 4);
    TCalcDlg::MonteCarloSeed = 12;
    type(dlg()->RunsEdit, "3");
    dlg()->Button3->click();
    QCOMPARE(Globals::MapCount, 3);
    QVERIFY(Globals::RangeMap.X[0] != firstX);
  }

  // An error in a run ends the series with its box; the project, the
  // commands, the cursor and the dialog are as before the series.
  void anErrorInARunGivesTheWindowsBack() {
    openSettings();
    setRow(1, "10", "-10");
    selectSource(3);
    setRow(2, "5", "1");  // the first parachute's release time
    type(dlg()->RunsEdit, "10");
    const double release = Globals::Parachutes[1]->ReleaseTime;
    const double eventTime = Globals::FlightEvents[3].EventTime;
    int run = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long count) {
      if (count == 1) ++run;
      if (run == 3 && count == 10) throw orvane::CalcError("The range map is full.");
    };
    const QByteArray before = MainWindowFixture::readAll(kHighPower);
    dlg()->Button3->click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(fx.boxes[0].text.contains("The range map is full."));
    QVERIFY(!Globals::MonteCarloActive);
    QVERIFY(!Plot::PlotPrepared);
    QCOMPARE(Globals::Parachutes[1]->ReleaseTime, release);
    QCOMPARE(Globals::FlightEvents[3].EventTime, eventTime);
    QVERIFY(Globals::MainIdle && fx.main()->NewBut->isEnabled() && fx.main()->runGroupEnabled());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!Forms::CalcDlg->isVisible());
    QCOMPARE(fx.main()->statusText(), QString(" "));
    // The nominal flight in the log is the unchanged configuration's: its
    // results are not called out of date, and their commands are on.
    fx.main()->MainPaint();
    QVERIFY(!orvane::ResultsOutOfDate());
    QVERIFY(fx.main()->viewGroupEnabled());
    QVERIFY(!fx.main()->summaryLines().value(0).startsWith("Results out of date"));
    fx.fileAnswers.push_back(fx.programDir() + "again.OVD");
    fx.main()->Save1->trigger();
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "again.OVD"), before);
  }
};

QTEST_MAIN(MonteCarloTest)
#include "montecarlo_test.moc"
