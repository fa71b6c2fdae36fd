// The main window's calculation and results commands: a run and its summary,
// copied, printed or written to a file.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/calcdlg.h"
#include "app/mainwindow.h"
#include "app/plotfreshness.h"
#include "app/resultsstate.h"
#include "calc/flightsummary.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "plots/compassplot.h"
#include "ui/busycursor.h"
#include "ui/catchup.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"
#include "ui/windowregistry.h"

namespace {

// Label and pattern alternate between the bars, so this string holds two choices.
const char* const kSummaryFilter = "Text files (*.TXT)|*.TXT|All files (*.*)|*.*";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// Copies the engine's lines out of Globals into Qt strings; RunCalc fills the pane this way both
// after a finished run and after one that threw.
QStringList EngineSummaryLines() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(Globals::SummaryLines.size()));
  for (const std::string& l : Globals::SummaryLines) lines << QString::fromStdString(l);
  return lines;
}

}  // namespace

namespace {
// Whatever way a run ends, the commands, the cursor and the dialog come back.
class RunGuard {
 public:
  explicit RunGuard(TMainform& main) : main_(main) {
    main_.inhibitstates();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // Runs when RunCalc's inner block ends, normally or while an exception passes through. It undoes
  // the constructor's two steps in reverse: the cursor first, the commands near the end, with the
  // dialog already hidden by then.
  ~RunGuard() {
    QGuiApplication::restoreOverrideCursor();
    main_.setStatusText(" ");
    if (Forms::CalcDlg) Forms::CalcDlg->hide();
    main_.restorestates();
    orvane::CatchUpAfterHeldBackEvents();
  }
  // Qt keeps override cursors on a stack, so the destructor of a copy would pop one too many and
  // restore the commands a second time.
  RunGuard(const RunGuard&) = delete;
  RunGuard& operator=(const RunGuard&) = delete;

 private:
  TMainform& main_;
};
}  // namespace

void TMainform::RunCalc() {
  if (Forms::CompassPlot) Forms::CompassPlot->MCClean();  // earlier impact points
  Summary->show();
  setStatusText("Calculating Trajectory ... Please Wait");
  {
    // The inner block ends the guard's life before the repaint() and setViewGroup() below, which
    // therefore run with the commands and the cursor already restored.
    RunGuard guard(*this);
    repaint();
    TCalcDlg* dlg = Forms::CalcDlg;
    dlg->show();
    dlg->Button1->setText("Stop");
    dlg->Button1->show();
    dlg->Bevel1->show();
    dlg->Label1->setText("Calculating Trajectory ... Please Wait");
    dlg->Label1->show();
    dlg->repaint();
    // Zeroed before the run starts, so a value left from earlier does not carry into it.
    Globals::PendingAction = 0;
    try {
      dlg->Run_Calculation();
    } catch (...) {
      // Has to come before the rethrow: the exception skips the rest of RunCalc, including
      // setViewGroup() and the plot freshness check.
      setSummaryLines(EngineSummaryLines());  // the lines written before the error
      throw;
    }
    setSummaryLines(EngineSummaryLines());
  }
  repaint();
  setViewGroup(true);
  // The plots on show keep what they drew, which may be of another flight.
  orvane::ShowPlotFreshness();
}

// The plot time range goes back to its defaults after a completed run. If RunCalc throws, both
// assignments are skipped and the earlier range stays.
void TMainform::OnRunCalc() {
  orvane::ui::runCommand(this, [this] {
    RunCalc();
    Globals::PlotStartTime = Globals::DefaultPlotStartTime;
    Globals::PlotStopTime = Globals::DefaultPlotStopTime;
  });
}

// ---------------------------------------------------------------- summary commands

void TMainform::CopySummary1Click() {
  if (orvane::ResultsOutOfDate()) return;
  Summary->selectAll();
  // toPlainText() returns the whole pane whatever is selected, so the selection has no effect on
  // what is copied.
  QApplication::clipboard()->setText(Summary->toPlainText());
}

void TMainform::PrintSummary1Click() {
  if (orvane::ResultsOutOfDate()) return;
  orvane::ui::runCommand(this, [this] { orvane::printSummary(this, summaryLines()); });
}

void TMainform::WriteSummarytoFile1Click() {
  if (orvane::ResultsOutOfDate()) return;
  orvane::ui::runCommand(this, [this] {
    orvane::FileDialogRequest request;
    request.kind = orvane::FileDialogRequest::Save;
    request.title = "Save Summary";
    request.directory = qs(Globals::ProgramDirectory);
    request.fileName = "Project.TXT";
    request.filter = kSummaryFilter;
    request.defaultSuffix = "TXT";
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
    if (!answer.accepted()) return;
    Globals::SummaryFileName = answer.path.toStdString();
    if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return;
    // Created after the file dialog and the overwrite question, so it spans just the writing.
    orvane::BusyCursor busy;
    Globals::WriteSummaryFile();
  });
}
