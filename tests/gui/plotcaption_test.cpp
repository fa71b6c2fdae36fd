// A plot window that shows results of another flight than the one in memory
// says so in its caption, until a run or a plot command draws it anew.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/calcdlg.h"
#include "app/plotfreshness.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/montecarlodlg.h"
#include "dialogs/parachutedlg.h"
#include "mainwindow_fixture.h"
#include "plots/compassplot.h"
#include "plots/trajectoryplot.h"

namespace {
const QString kHighPower = ORVANE_SOURCE_DIR "/data/projects/HighPower.OVD";
const QString kModel = ORVANE_SOURCE_DIR "/data/projects/Model.OVD";
}  // namespace

class PlotCaptionTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }
  QString compass() { return Forms::CompassPlot->windowTitle(); }
  QString trajectory() { return Forms::OrvanePlot->windowTitle(); }
  static QString marked(const QString& caption) {
    return caption.trimmed() + " " + orvane::kPlotOutOfDateCaption;
  }

  // Edit > Modify on the first parachute (entry 3): a new release time.
  void changeParachuteTime(const QString& time) {
    main()->FlightEventClick();
    Forms::EventEditDlg->ListBox1->setCurrentRow(3);
    Forms::EventEditDlg->OKBtn->click();
    QVERIFY(Forms::ParaSetDlg->isVisible());
    Forms::ParaSetDlg->Edit3->setText(time);
    Forms::ParaSetDlg->OKBtn->click();
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(!Forms::EventEditDlg->isVisible());
  }

  void runSeries() {
    main()->MonteCarloSettings1->trigger();
    QVERIFY(Forms::MonteCarloSetDlg->isVisible());
    Forms::MonteCarloSetDlg->Button3->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QVERIFY(Forms::CompassPlot->isVisible() && Forms::OrvanePlot->isVisible());
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
    TCalcDlg::MonteCarloSeed = 5;
  }
  void cleanup() {
    TCalcDlg::MonteCarloSeed.reset();
    fx.tearDown();
  }

  void aSeriesShownOfAnotherFlightSaysSo() {
    QVERIFY(main()->openProject(kHighPower));
    Globals::MonteCarloRuns = 3;
    runSeries();
    QCOMPARE(compass(), QString("Impact Dispersion Plot:"));
    QCOMPARE(trajectory(), QString("Monte Carlo Trajectory Plot: "));
    main()->MainPaint();  // nothing changed: nothing to say
    QCOMPARE(compass(), QString("Impact Dispersion Plot:"));

    changeParachuteTime("12.00");
    QCOMPARE(compass(), marked("Impact Dispersion Plot:"));
    QCOMPARE(trajectory(), marked("Monte Carlo Trajectory Plot: "));
    QVERIFY(main()->summaryLines().value(0).startsWith("Results out of date"));

    // A run draws neither window: both still show the old series.
    main()->OnRunCalc();
    main()->MainPaint();
    QCOMPARE(compass(), marked("Impact Dispersion Plot:"));
    QCOMPARE(trajectory(), marked("Monte Carlo Trajectory Plot: "));

    // The compass plot command draws the current flight; the other stays marked.
    main()->CompassPlot1Click();
    QCOMPARE(compass(), QString("Compass Plot:"));
    QCOMPARE(trajectory(), marked("Monte Carlo Trajectory Plot: "));

    // The next series draws both anew.
    runSeries();
    QCOMPARE(compass(), QString("Impact Dispersion Plot:"));
    QCOMPARE(trajectory(), QString("Monte Carlo Trajectory Plot: "));
  }

  void anotherProjectPutsTheCompassPlotOutOfDate() {
    QVERIFY(main()->openProject(kModel));
    main()->OnRunCalc();
    main()->CompassPlot1Click();
    QCOMPARE(compass(), QString("Compass Plot:"));
    QVERIFY(main()->openProject(kHighPower));
    QCOMPARE(compass(), marked("Compass Plot:"));
    main()->OnRunCalc();
    main()->MainPaint();
    QCOMPARE(compass(), marked("Compass Plot:"));
    main()->CompassPlot1Click();
    QCOMPARE(compass(), QString("Compass Plot:"));
  }
};

QTEST_MAIN(PlotCaptionTest)
#include "plotcaption_test.moc"
