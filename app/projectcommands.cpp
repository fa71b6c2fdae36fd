// The main window's file commands: New, Open, Save As and the Monte Carlo
// reset of a new project, with the question about unsaved changes.
#include <QDialog>
#include <QFileInfo>
#include <QPlainTextEdit>

#include "app/calcdlg.h"
#include "app/configfingerprint.h"
#include "app/mainwindow.h"
#include "app/resultsstate.h"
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
#include "model/deviations.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

namespace {

const char* const kProjectFilter = "Orvane Data Files (*.OVD)|*.OVD|All files (*.*)|*.*";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// ---- the core's project operations ----

// Reads the project and rebuilds its tables as one step: a damaged file or a
// data file that fails leaves the configuration in memory as it was.
int LoadProjectFile() {
  OpenProjectNotes.clear();
  return TMainform::ProjectReader ? TMainform::ProjectReader() : OpenProject();
}

void SaveProjectFile() { SaveProject(); }

using orvane::showWindow;

}  // namespace

void TMainform::MC_Init() {
  Globals::ClearDeviations();
  if (Forms::MonteCarloSetDlg) {
    Forms::MonteCarloSetDlg->hide();
    TMonteCarloSetDlg::Clear_All();
  }
}

void TMainform::MonteCarloSettings1Click() { showWindow(Forms::MonteCarloSetDlg); }

void TMainform::markConfigurationSaved() { savedFingerprint_ = orvane::ConfigurationFingerprint(); }

bool TMainform::configurationModified() const {
  return Globals::ProjectReady && orvane::ConfigurationFingerprint() != savedFingerprint_;
}

bool TMainform::confirmDiscard() {
  if (!configurationModified()) return true;
  switch (orvane::ui::askSaveChanges(this)) {
    case QMessageBox::Yes: {
      // The flight is saved as its events give it: a dialog still open for a
      // new event is cancelled first, so the record made for it (a later
      // stage or motor, not yet set up) is not written into the project.
      for (int i = 0; i < 5; ++i)
        if (auto* open = qobject_cast<QDialog*>(orvane::openConfigurationDialog())) open->reject();
      bool saved = false;
      orvane::ui::runCommand(this, [&] { saved = saveProjectAs(); });
      return saved;
    }
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

// New and Open start over: a configuration dialog of the old flight must not
// stay open to write into records that are gone. Hiding runs no handler.
static void hideConfigurationDialogs() {
  QWidget* dialogs[] = {Forms::InitSettingsDlg, Forms::AdvSetDlg, Forms::StageDlg,       Forms::MotorDlg,
                        Forms::ParaSetDlg,      Forms::StopDlg,   Forms::FlightEventDlg, Forms::EventEditDlg};
  for (QWidget* w : dialogs)
    if (w) w->hide();
  // A first motor dialog closed this way is no longer waited for; otherwise
  // the next activation would open it for a flight that has no such motor.
  TMotorDlg::SetStatus(true);
}

void TMainform::enterNewState() {
  hideConfigurationDialogs();
  setWindowTitle("Orvane");
  projectFileNamed_ = false;
  Summary->hide();
  Globals::ProjectReady = false;
  setRunGroup(false);
  setEditGroup(false);
  setSaveGroup(false);
  setViewGroup(false);
  ListToggle(false);
  Globals::PlotWindowActive = false;
  Globals::CalculateRequested = false;
  // An append left open belongs to the flight that is gone.
  Globals::AppendingEvents = false;
  orvane::ForgetResults();
  Globals::PendingAction = 0;
  // Records of an unfinished configuration are dropped with their counts.
  Globals::ClearProject();
  Globals::EventCount = 0;
  Globals::FlightEvents[0].EventNumber = 0;
  Globals::DefaultPlotStartTime = -100;
  Globals::DefaultPlotStopTime = 1e9;
}

void TMainform::New1Click() {
  orvane::ui::runCommand(this, [this] {
    if (!confirmDiscard()) return;
    MC_Init();
    Globals::ConfigChanged = false;
    Globals::ReworkMode = false;
    Globals::WindSpeed = Globals::WindDirection = Globals::WindReserve = 0;
    enterNewState();

    Globals::ProjectName = "New Project";
    Globals::TowerLength = 2.0;
    Globals::TowerElevation = 80.0;
    Globals::TimeStep = 0.01;
    Globals::InitialAltitude = 0;
    Globals::Latitude = 56.0;
    Globals::InitialVelocity = 0;
    Globals::InitialElevation = Globals::TowerElevation;
    Globals::TowerAltitude = 0;
    Globals::FlightHeading = 270.0;
    Globals::StopMode = -1;
    Globals::StopTime = 60.0;
    Globals::WindFromFile = false;
    Globals::WindProfileFileName.clear();
    Globals::SelectedEventName = "Nothing";
    Globals::ProjectReady = false;
    promptFor(Forms::InitSettingsDlg, "Configure the lift-off conditions: Initial Settings");
    markConfigurationSaved();
    if (Forms::InitSettingsDlg) {
      Forms::InitSettingsDlg->FillForNewFlight();
      showWindow(Forms::InitSettingsDlg);
    }
  });
}

// The tables were rebuilt with the read (the Open step FillArrays).
void TMainform::afterProjectRead() {
  hideConfigurationDialogs();
  if (Forms::CalcDlg) Forms::CalcDlg->Engine.LocalGravity = TCalcEngine::Gravity(Globals::Latitude);
  Globals::ReworkMode = false;
  Globals::ProjectReady = true;
  setRunGroup(true);
  setEditGroup(true);
  setSaveGroup(true);
  setViewGroup(false);
  Globals::PlotWindowActive = false;
  Globals::CalculateRequested = false;
  Globals::AppendingEvents = false;
  orvane::ForgetResults();
  Globals::PendingAction = 0;
  setWindowTitle("Orvane:" + qs(Globals::ProjectFileName));
  projectFileNamed_ = true;
  markConfigurationSaved();
  orvane::BusyCursor busy;
  MainPaint();
  // After the activation handler, which empties the line.
  QStringList notes;
  for (const std::string& n : OpenProjectNotes) notes << qs(n);
  if (!notes.isEmpty()) setStatusText(notes.join("; "));
}

bool TMainform::openProject(const QString& path) {
  OpenAttempt attempt(*this);
  Globals::ProjectFileName = path.toStdString();
  int r = -1;
  {
    orvane::BusyCursor busy;
    r = LoadProjectFile();
  }
  if (r != 0) {
    orvane::ui::showWarning(this, kInvalidProjectFormat);
    return false;
  }
  attempt.succeeded();
  afterProjectRead();
  return true;
}

void TMainform::Load1Click() {
  orvane::ui::runCommand(this, [this] {
    if (!confirmDiscard()) return;
    orvane::FileDialogRequest request;
    request.kind = orvane::FileDialogRequest::Open;
    request.title = "Load Project";
    request.directory = qs(Globals::ProjectDirectory);
    request.fileName = "*.OVD";
    request.filter = kProjectFilter;
    request.defaultSuffix = "OVD";
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
    Globals::DefaultPlotStartTime = -100;
    Globals::DefaultPlotStopTime = 1e9;
    if (!answer.accepted()) return;

    // The reader replaces the configuration only when the whole file was
    // read, so the project in memory is not released first: a damaged file
    // leaves it, and the window, as they were.
    OpenAttempt attempt(*this);
    Globals::WindSpeed = Globals::WindDirection = Globals::WindReserve = 0;
    Globals::ProjectFileName = answer.path.toStdString();
    Summary->hide();
    int r = -1;
    {
      orvane::BusyCursor busy;
      r = LoadProjectFile();
    }
    if (r != 0) {
      orvane::ui::showWarning(this, kInvalidProjectFormat);
      return;
    }
    attempt.succeeded();
    MC_Init();
    afterProjectRead();
  });
}

TMainform::OpenAttempt::OpenAttempt(TMainform& main)
    : main_(main),
      fingerprint_(orvane::ConfigurationFingerprint()),
      projectFileName_(Globals::ProjectFileName),
      windSpeed_(Globals::WindSpeed),
      windDirection_(Globals::WindDirection),
      windReserve_(Globals::WindReserve),
      summaryShown_(!main.Summary->isHidden()) {}

TMainform::OpenAttempt::~OpenAttempt() {
  if (done_) return;
  Globals::ProjectFileName = projectFileName_;
  Globals::WindSpeed = windSpeed_;
  Globals::WindDirection = windDirection_;
  Globals::WindReserve = windReserve_;
  if (orvane::ConfigurationFingerprint() != fingerprint_) {
    // Something of the old project is gone: nothing may act on what is left.
    main_.enterNewState();
    return;
  }
  main_.Summary->setVisible(summaryShown_);
}

bool TMainform::saveProjectAs() {
  orvane::FileDialogRequest request;
  request.kind = orvane::FileDialogRequest::Save;
  request.title = "Save Project";
  request.directory = qs(Globals::ProjectDirectory);
  request.fileName = "Project.OVD";
  if (projectFileNamed_ && !Globals::ProjectFileName.empty()) {
    // The open project's own file, where it lies.
    const QFileInfo file(qs(Globals::ProjectFileName));
    request.directory = file.absolutePath();
    request.fileName = file.fileName();
  }
  request.filter = kProjectFilter;
  request.defaultSuffix = "OVD";
  const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
  if (!answer.accepted()) return false;
  Globals::ProjectFileName = answer.path.toStdString();
  if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return false;
  orvane::BusyCursor busy;
  SaveProjectFile();
  setWindowTitle("Orvane:" + qs(Globals::ProjectFileName));
  projectFileNamed_ = true;
  markConfigurationSaved();
  return true;
}

void TMainform::Save1Click() {
  orvane::ui::runCommand(this, [this] { saveProjectAs(); });
}
