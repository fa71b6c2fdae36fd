// The main window's side of the configuration sequence: the prompt for each
// step, the flight-event commands, and the tables rebuilt after an edit.
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/calcdlg.h"
#include "app/mainwindow.h"
#include "dialogs/advanceddlg.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/montecarlodlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/openconfigdialog.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "model/tablerebuild.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

using orvane::showWindow;

}  // namespace

namespace {
// The settings dialog's sources and bounds are those of the flight it was
// shown for; an edit of the events must not leave it open on stale ones.
void closeMonteCarloSettings() {
  if (Forms::MonteCarloSetDlg) Forms::MonteCarloSetDlg->hide();
}
}  // namespace

void TMainform::MainPaint() {
  using ConfigSequence::StepKind;
  const auto visible = [](const QWidget* w) { return w && w->isVisible(); };
  // The event editor and the initial settings count too: a rework step closes
  // one of them and opens the other, and the window system then activates this
  // window once more. That second activation must not put the chooser beside
  // them, where its "None" would end the rework before the editor took the new
  // event times, and its Cancel would drop the flight's events.
  const bool eventDialogVisible = visible(Forms::StopDlg) || visible(Forms::ParaSetDlg) ||
                                  visible(Forms::StageDlg) || visible(Forms::MotorDlg) ||
                                  visible(Forms::EventEditDlg) || visible(Forms::InitSettingsDlg);
  showResultsState();
  // A prompt belongs to the dialog shown after it.
  QString prompt;
  const auto showPrompted = [&prompt, this](QWidget* dialog) {
    if (!prompt.isEmpty()) promptFor(dialog, prompt);
    prompt.clear();
    showWindow(dialog);
  };
  for (const ConfigSequence::Step& step : ConfigSequence::MainPaint(eventDialogVisible)) {
    switch (step.kind) {
      case StepKind::SetStatus:
        if (!step.text.empty()) {
          prompt = qs(step.text);
          setStatusText(prompt);
        } else if (promptDialog_ && promptDialog_->isVisible()) {
          setStatusText(promptText_);  // its dialog is still open
        } else {
          promptDialog_ = nullptr;
          setStatusText("");
        }
        break;
      case StepKind::EnableView:
        setViewGroup(true);
        break;
      case StepKind::DisableView:
        setViewGroup(false);
        break;
      case StepKind::UpdatePlotCommand:
        Plot2->setEnabled(!Globals::PlotWindowActive);
        break;
      case StepKind::HideEventList:
        ListToggle(false);
        break;
      case StepKind::ShowEventList: {
        ListToggle(true);
        QStringList rows;
        for (const std::string& r : step.rows) rows << qs(r);
        FlightEvMemo->setPlainText(rows.join('\n'));
        Label2->setText(qs(step.text));
        break;
      }
      case StepKind::EnableRunEditSave:
        setRunGroup(true);
        setEditGroup(true);
        setSaveGroup(true);
        break;
      case StepKind::DisableRunEditSave:
        setRunGroup(false);
        setEditGroup(false);
        setSaveGroup(false);
        break;
      case StepKind::RunCalc:
        orvane::ui::runCommand(this, [this] { RunCalc(); });
        break;
      // The sequence dialogs.
      case StepKind::ShowMotor:
        if (Forms::MotorDlg) {
          // An activation while the dialog is open only brings it back:
          // preparing it again would replace what the user has typed.
          if (!Forms::MotorDlg->isVisible()) Forms::MotorDlg->Prepare(step.cyclus);
          if (!prompt.isEmpty()) promptFor(Forms::MotorDlg, prompt);
          prompt.clear();
          Forms::MotorDlg->show();
          Forms::MotorDlg->raise();
        }
        break;
      case StepKind::ShowInitSettings:
        showPrompted(Forms::InitSettingsDlg);
        break;
      case StepKind::ShowStop:
        showPrompted(Forms::StopDlg);
        break;
      case StepKind::ShowParachute:
        showPrompted(Forms::ParaSetDlg);
        break;
      case StepKind::ShowStage:
        if (Forms::StageDlg && step.setCyclus) Forms::StageDlg->SetCyclus(step.cyclus);
        showPrompted(Forms::StageDlg);
        break;
      case StepKind::ShowChooser:
        showPrompted(Forms::FlightEventDlg);
        break;
      case StepKind::ShowEditor:
        showPrompted(Forms::EventEditDlg);
        break;
    }
  }
}

void TMainform::AppendFlightEvent1Click() {
  closeMonteCarloSettings();
  orvane::ui::runCommand(this, [this] {
    ConfigSequence::AppendFlightEvent();
    setRunGroup(false);
    setEditGroup(false);
    setSaveGroup(false);
    MainPaint();
  });
}

void TMainform::RemoveLast1Click() {
  closeMonteCarloSettings();
  // A dialog open on the last event's record (a rework) would, on its OK,
  // write into a freed record or set a stop that is no longer in the list.
  if (QWidget* open = orvane::openConfigurationDialog()) {
    showWindow(open);
    return;
  }
  orvane::ui::runCommand(this, [this] {
    if (!ConfigSequence::RemoveLast()) {
      orvane::ui::showWarning(this, "ERROR: Can not remove Event");
      return;
    }
    setViewGroup(false);
    // A chooser open beside (after the editor's Cancel) offered what may
    // follow the removed event; it offers what may follow the new last one.
    if (Forms::FlightEventDlg && Forms::FlightEventDlg->isVisible()) Forms::FlightEventDlg->Rebuild();
    MainPaint();
  });
}

void TMainform::FlightEventClick() { FlEventsChange(); }

void TMainform::FlEventsChange() {
  closeMonteCarloSettings();
  promptFor(Forms::EventEditDlg, "Select FlightEvent to Modify");
  showWindow(Forms::EventEditDlg);
}

void TMainform::FlightEvMemoDblClick() {
  if (Globals::MainIdle) FlEventsChange();
}

void TMainform::InitialConditions1Click() {
  promptFor(Forms::AdvSetDlg, "Configure Advanced Initial Conditions");
  setViewGroup(false);
  // Every time, also when the dialog is then cancelled.
  Globals::InitialElevation = Globals::TowerElevation;
  showWindow(Forms::AdvSetDlg);
}

void TMainform::FillArrays() {
  ::FillArrays();
  if (Forms::CalcDlg) Forms::CalcDlg->Engine.LocalGravity = TCalcEngine::Gravity(Globals::Latitude);
}
