#include "app/montecarlowindows.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

#include "app/calcdlg.h"
#include "app/mainwindow.h"
#include "app/plotfreshness.h"
#include "app/resultsstate.h"
#include "app/windows.h"
#include "calc/flightsummary.h"
#include "calc/montecarlorandom.h"
#include "calc/plotvectors.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "plots/compassplot.h"
#include "plots/trajectoryplot.h"
#include "ui/catchup.h"
#include "ui/mainstate.h"

namespace orvane {

namespace {

constexpr const char* kPleaseWait = "Monte Carlo Calculation ... Please Wait";

// Copies Globals::SummaryLines to the pane and moves the cursor to the end, so that the newest
// lines are in view. repaint() draws at once instead of waiting for the event loop.
void showSummary() {
  if (!Forms::Mainform) return;
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(Globals::SummaryLines.size()));
  for (const std::string& l : Globals::SummaryLines) lines << QString::fromStdString(l);
  Forms::Mainform->setSummaryLines(lines);
  Forms::Mainform->Summary->moveCursor(QTextCursor::End);
  Forms::Mainform->Summary->repaint();
}

}  // namespace

void MonteCarloWindows::seriesStarting() {
  TMainform* main = Forms::Mainform;
  if (TOrvanePlot* plot = Forms::OrvanePlot; plot && plot->isVisible()) plot->close();
  if (TCompassPlot* compass = Forms::CompassPlot; compass && compass->isVisible()) compass->close();
  Globals::PlotStartTime = Globals::DefaultPlotStartTime;
  Globals::PlotStopTime = Globals::DefaultPlotStopTime;
  if (main) {
    main->Summary->clear();
    main->Summary->show();
    main->setStatusText(kPleaseWait);
    main->inhibitstates();
  }
  // Set only after inhibitstates(), so restoreWindows never gives back a lock that was not taken.
  // The override cursor is a stack in Qt and needs the same pairing.
  locked_ = true;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  if (main) main->repaint();
  Globals::PendingAction = 0;
  dlg_.Button1->setText("Stop");
  dlg_.Button1->show();
  dlg_.Bevel1->show();
  dlg_.Label1->setText(kPleaseWait);
  dlg_.Label1->show();
  dlg_.show();
  dlg_.repaint();
}

// The engine argument is not used: the run goes through the dialog, whose own Engine was handed to
// the series.
void MonteCarloWindows::calculate(TCalcEngine&) {
  dlg_.Run_Calculation();
  showSummary();
}

void MonteCarloWindows::nominalRunDone() {
  nominalDone_ = true;
  LoadPlotVectors(2, 3);  // downrange distance and altitude of the nominal flight
  if (TOrvanePlot* plot = Forms::OrvanePlot) {
    plot->setWindowTitle("Monte Carlo Trajectory Plot: ");
    NoteResultsDrawn(plot);
    Plot::PlotTitle = "Altitude vs. Downrange Distance";
    Plot::PlotXLabel = "[m]";
    Plot::PlotYLabel = "[m]";
    Plot::PlotXName = "Downrange Distance";
    Plot::PlotYName = "Altitude";
    plot->PrepareMC(3);
    plot->setCommandsEnabled(true);
    Globals::PlotSelectPending = false;
    plot->PlotSettings();
    if (TMainform* main = Forms::Mainform) {
      const QRect client = main->geometry();
      plot->move(client.x() + client.width() - plot->width(), client.y() + client.height() - plot->height());
    }
    plot->hidebuttons();
    plot->show();
    plot->raise();
    // The activation draws the nominal curve on the enlarged axes.
    plot->bringToFront();
    plot->repaint();
  }
  LoadPlotVectors(23, 22);  // the compass plot's quantities of the nominal flight
  if (TCompassPlot* compass = Forms::CompassPlot) {
    compass->setWindowTitle("Impact Dispersion Plot:");
    NoteResultsDrawn(compass);
    compass->PlotSettings();  // "Impact Dispersion" while MonteCarloActive
    if (QScreen* screen = QGuiApplication::primaryScreen())
      compass->move(screen->availableGeometry().topLeft());
    compass->show();
    compass->raise();
    compass->repaint();
  }
  if (Forms::Mainform) Forms::Mainform->repaint();
}

void MonteCarloWindows::runDone(int) {
  if (TOrvanePlot* plot = Forms::OrvanePlot) plot->repaint();
}

void MonteCarloWindows::restoreWindows() {
  dlg_.hide();
  if (Forms::OrvanePlot) Forms::OrvanePlot->PrepareMC(0);
  if (!locked_) return;
  locked_ = false;
  QGuiApplication::restoreOverrideCursor();
  if (TMainform* main = Forms::Mainform) {
    main->setStatusText(" ");
    main->restorestates();
    main->repaint();
  }
  // The runs held back the pointer's comings and goings too.
  CatchUpAfterHeldBackEvents();
}

void MonteCarloWindows::seriesEnded() {
  // Each run marked its own drawn values; the log holds the nominal flight,
  // which is the configuration in memory again.
  MarkResultsCurrent();
  restoreWindows();
  showSummary();
  // Must follow restoreWindows, since restorestates() gives back the states recorded before the
  // series and could switch the view commands off again.
  if (Forms::Mainform) Forms::Mainform->setViewGroup(true);
}

void MonteCarloWindows::seriesFailed() noexcept {
  try {
    restoreWindows();
    showSummary();  // the lines written before the error
    // A perturbed run marked its own drawn values; the nominal flight in the
    // log is that of the configuration in memory again, which did not change.
    if (nominalDone_) {
      MarkResultsCurrent();
      if (Forms::Mainform) Forms::Mainform->setViewGroup(true);
    }
  } catch (...) {
    // The error that ended the series is the one to report.
  }
}

void cleanImpactPoints() {
  if (Forms::CompassPlot) Forms::CompassPlot->MCClean();
}

}  // namespace orvane

// With MonteCarloSeed set, the generator starts from that value and the series can be repeated;
// otherwise the clock gives the seed. random is declared before series because the lambda holds a
// reference to it.
void TCalcDlg::MonteCarlo() {
  McRandom random(MonteCarloSeed ? *MonteCarloSeed : McRandom::clockSeed());
  orvane::MonteCarloWindows windows(*this);
  TMonteCarloSeries series(Engine, windows, [&random] { return random.uniform(); });
  series.MonteCarlo();
}
