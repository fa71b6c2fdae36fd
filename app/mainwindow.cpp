#include "app/mainwindow.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>

#include "app/calcdlg.h"
#include "app/configfingerprint.h"
#include "app/help.h"
#include "app/plotfreshness.h"
#include "app/resultsstate.h"
#include "app/windows.h"
#include "balloon/balloonform.h"
#include "calc/flightsummary.h"
#include "calc/plotvectors.h"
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
#include "mapeditor/mapform.h"
#include "model/configsequence.h"
#include "model/deviations.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "plots/compassplot.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "ui/aboutbox.h"
#include "ui/busycursor.h"
#include "ui/catchup.h"
#include "ui/elidedlabel.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"
#include "ui/windowparts.h"

namespace {

const char* const kProjectFilter = "Orvane Data Files (*.OVD)|*.OVD|All files (*.*)|*.*";
const char* const kSummaryFilter = "Text files (*.TXT)|*.TXT|All files (*.*)|*.*";

QString qs(const std::string& s) { return QString::fromStdString(s); }

// ---- the core's project operations ----

// Reads the project and rebuilds its tables as one step: a damaged file or a
// data file that fails leaves the configuration in memory as it was.
int LoadProjectFile() {
  OpenProjectNotes.clear();
  return TMainform::ProjectReader ? TMainform::ProjectReader() : OpenProject();
}

void SaveProjectFile() { SaveProject(); }

QStringList EngineSummaryLines() {
  QStringList lines;
  lines.reserve(static_cast<qsizetype>(Globals::SummaryLines.size()));
  for (const std::string& l : Globals::SummaryLines) lines << QString::fromStdString(l);
  return lines;
}

QToolButton* makeButton(QWidget* parent, const char* name, const QString& hint, const char* themeIcon,
                        QStyle::StandardPixmap fallback) {
  return orvane::makeToolButton(parent, name, hint, themeIcon, fallback, QSize(32, 32), QSize(45, 45));
}

using orvane::makeMenuItem;
using orvane::showWindow;

}  // namespace

TMainform::TMainform(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Mainform");
  setWindowTitle("ORVANE");
  resize(796, 555);
  buildMenus();
  buildPanes();
  buildToolBar();
  MainCreate();
}

TMainform::~TMainform() { ConfigSequence::SetActivationHandler(nullptr); }

// ---------------------------------------------------------------- building

void TMainform::buildMenus() {
  QMenuBar* bar = menuBar();
  File1 = bar->addMenu("&File");
  File1->setObjectName("File1");
  New1 = makeMenuItem(File1, "New1", "&New");
  Load1 = makeMenuItem(File1, "Load1", "&Open");
  Save1 = makeMenuItem(File1, "Save1", "&Save");
  Exit1 = makeMenuItem(File1, "Exit1", "&Exit");
  // The desktop's own keys for these.
  New1->setShortcut(QKeySequence::New);
  Load1->setShortcut(QKeySequence::Open);
  Save1->setShortcut(QKeySequence::Save);
  Exit1->setShortcut(QKeySequence::Quit);

  Tools1 = bar->addMenu("&Tools");
  Tools1->setObjectName("Tools1");
  BalloonTracker1 = makeMenuItem(Tools1, "BalloonTracker1", "&Balloon Tracker");
  MapEditor1 = makeMenuItem(Tools1, "MapEditor1", "&Map Editor");

  EditSet1 = bar->addMenu("&Edit");
  EditSet1->setObjectName("EditSet1");
  AppendFlightEvent1 = makeMenuItem(EditSet1, "AppendFlightEvent1", "&Append FlightEvent");
  RemoveLast1 = makeMenuItem(EditSet1, "RemoveLast1", "&Remove Last FlightEvent");
  ChangeFlightEvent1 = makeMenuItem(EditSet1, "ChangeFlightEvent1", "&Modify FlightEvent");

  Options1 = bar->addMenu("&Options");
  Options1->setObjectName("Options1");
  RunCalculation1 = makeMenuItem(Options1, "RunCalculation1", "&Run Calculation");
  InitialConditions1 = makeMenuItem(Options1, "InitialConditions1", "&Initial Conditions");
  MonteCarloSettings1 = makeMenuItem(Options1, "MonteCarloSettings1", "Monte Carlo Settings");

  summary1 = bar->addMenu("&Summary");
  summary1->setObjectName("summary1");
  CopySummary1 = makeMenuItem(summary1, "CopySummary1", "&Copy Flight Summary");
  PrintSummary1 = makeMenuItem(summary1, "PrintSummary1", "&Print Flight Summary");
  WriteSummarytoFile1 = makeMenuItem(summary1, "WriteSummarytoFile1", "&Write Flight Summary to File");

  View1 = bar->addMenu("&View");
  View1->setObjectName("View1");
  Plot2 = makeMenuItem(View1, "Plot2", "&Trajectory Plot");
  CompassPlot1 = makeMenuItem(View1, "CompassPlot1", "&Compass Plot");

  Help1 = bar->addMenu("&Help");
  Help1->setObjectName("Help1");
  About1 = makeMenuItem(Help1, "About1", "&About");
  HowtoUseOrvane1 = makeMenuItem(Help1, "HowtoUseOrvane1", "How to &Use Orvane");
  HowtoUseOrvane1->setShortcut(QKeySequence::HelpContents);

  connect(New1, &QAction::triggered, this, &TMainform::New1Click);
  connect(Load1, &QAction::triggered, this, &TMainform::Load1Click);
  connect(Save1, &QAction::triggered, this, &TMainform::Save1Click);
  connect(Exit1, &QAction::triggered, this, &TMainform::Exit1Click);
  connect(BalloonTracker1, &QAction::triggered, this, &TMainform::ballonbutClick);
  connect(MapEditor1, &QAction::triggered, this, &TMainform::MapEditor1Click);
  connect(AppendFlightEvent1, &QAction::triggered, this, &TMainform::AppendFlightEvent1Click);
  connect(RemoveLast1, &QAction::triggered, this, &TMainform::RemoveLast1Click);
  connect(ChangeFlightEvent1, &QAction::triggered, this, &TMainform::FlightEventClick);
  connect(RunCalculation1, &QAction::triggered, this, &TMainform::OnRunCalc);
  connect(InitialConditions1, &QAction::triggered, this, &TMainform::InitialConditions1Click);
  connect(MonteCarloSettings1, &QAction::triggered, this, &TMainform::MonteCarloSettings1Click);
  connect(CopySummary1, &QAction::triggered, this, &TMainform::CopySummary1Click);
  connect(PrintSummary1, &QAction::triggered, this, &TMainform::PrintSummary1Click);
  connect(WriteSummarytoFile1, &QAction::triggered, this, &TMainform::WriteSummarytoFile1Click);
  connect(Plot2, &QAction::triggered, this, &TMainform::OnPlotClick);
  connect(CompassPlot1, &QAction::triggered, this, &TMainform::CompassPlot1Click);
  connect(About1, &QAction::triggered, this, &TMainform::About1Click);
  connect(HowtoUseOrvane1, &QAction::triggered, this, &TMainform::HowtoUseOrvane1Click);
}

void TMainform::buildToolBar() {
  NewBut = makeButton(Panel1, "NewBut", "New", "document-new", QStyle::SP_FileIcon);
  OpenBut = makeButton(Panel1, "OpenBut", "Open", "document-open", QStyle::SP_DialogOpenButton);
  SaveBut = makeButton(Panel1, "SaveBut", "Save", "document-save", QStyle::SP_DialogSaveButton);
  ballonbut = makeButton(Panel1, "ballonbut", "Balloon Tracker", "weather-few-clouds", QStyle::SP_ArrowUp);
  CalcBut = makeButton(Panel1, "CalcBut", "Run Calculation", "system-run", QStyle::SP_MediaPlay);
  TrajBut = makeButton(Panel1, "TrajBut", "Trajectory Plot", "office-chart-line", QStyle::SP_FileDialogDetailedView);
  CompassBut = makeButton(Panel1, "CompassBut", "Compass Plot", "applications-science", QStyle::SP_DriveNetIcon);
  SummaryBut = makeButton(Panel1, "SummaryBut", "Copy Flight Summary", "edit-copy", QStyle::SP_FileDialogContentsView);
  PrintButton = makeButton(Panel1, "PrintButton", "Print Flight Summary", "document-print", QStyle::SP_DesktopIcon);
  HelpBut = makeButton(Panel1, "HelpBut", "Help", "help-contents", QStyle::SP_DialogHelpButton);
  SpeedButton1 = makeButton(Panel1, "SpeedButton1", "Exit", "application-exit", QStyle::SP_DialogCloseButton);
  SpeedButton2 = makeButton(Panel1, "SpeedButton2", QString(), "help-about", QStyle::SP_MessageBoxInformation);
  SpeedButton2->setFixedSize(57, 55);

  int x = 4;
  for (QToolButton* b : {NewBut, OpenBut, SaveBut, ballonbut, CalcBut, TrajBut, CompassBut, SummaryBut,
                         PrintButton, HelpBut, SpeedButton1}) {
    b->move(x, 6);
    x += 47;
  }

  connect(NewBut, &QToolButton::clicked, this, &TMainform::New1Click);
  connect(OpenBut, &QToolButton::clicked, this, &TMainform::Load1Click);
  connect(SaveBut, &QToolButton::clicked, this, &TMainform::Save1Click);
  connect(ballonbut, &QToolButton::clicked, this, &TMainform::ballonbutClick);
  connect(CalcBut, &QToolButton::clicked, this, &TMainform::OnRunCalc);
  connect(TrajBut, &QToolButton::clicked, this, &TMainform::OnPlotClick);
  connect(CompassBut, &QToolButton::clicked, this, &TMainform::CompassPlot1Click);
  connect(SummaryBut, &QToolButton::clicked, this, &TMainform::CopySummary1Click);
  connect(PrintButton, &QToolButton::clicked, this, &TMainform::PrintSummary1Click);
  connect(HelpBut, &QToolButton::clicked, this, &TMainform::HowtoUseOrvane1Click);
  connect(SpeedButton1, &QToolButton::clicked, this, &TMainform::Exit1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TMainform::About1Click);
}

void TMainform::buildPanes() {
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  setCentralWidget(client);

  Panel1 = new QFrame(client);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setAutoFillBackground(true);
  QPalette silver = Panel1->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  Panel1->setPalette(silver);

  Bevel1 = new QFrame(client);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel2 = new QFrame(client);
  Bevel2->setObjectName("Bevel2");
  Bevel2->setFrameStyle(QFrame::Box | QFrame::Sunken);

  QFont bold = font();
  bold.setBold(true);
  Label1 = new QLabel("FlightEvents", client);
  Label1->setObjectName("Label1");
  Label1->setFont(bold);
  Label2 = new TElidedLabel(client);  // a long project name ends in "…"
  Label2->setObjectName("Label2");
  Label2->setFont(bold);

  FlightEvMemo = new QPlainTextEdit(client);
  FlightEvMemo->setObjectName("FlightEvMemo");
  FlightEvMemo->setReadOnly(true);
  FlightEvMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FlightEvMemo->viewport()->installEventFilter(this);

  Summary = new QPlainTextEdit(client);
  Summary->setObjectName("Summary");
  Summary->setReadOnly(true);
  Summary->setLineWrapMode(QPlainTextEdit::NoWrap);
  Summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Summary->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  Panel2 = new QLabel(client);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  Panel2->setAutoFillBackground(true);
  Panel2->setPalette(silver);
}

void TMainform::MainCreate() {
  setWindowState(windowState() | Qt::WindowMaximized);
  setStatusText("");
  Globals::MonteCarloRuns = 10;
  Globals::MainIdle = true;
  Globals::WindSpeed = Globals::WindDirection = Globals::WindReserve = 0;
  Globals::SetProgramDirectory(QDir::currentPath().toStdString());

  // Fixedsys is a Windows font: ask for it by name and take any fixed-pitch one.
  QFont fixed("Fixedsys", 8);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setBold(true);
  Summary->setFont(fixed);
  Summary->clear();
  Summary->hide();

  ConfigSequence::ResetForStartup();
  setRunGroup(false);
  setEditGroup(false);
  setSaveGroup(false);
  setViewGroup(false);
  orvane::ForgetResults();
  Globals::MonteCarloActive = false;
  Globals::PlotWindowActive = false;
  Globals::CalculateRequested = false;
  Globals::DefaultPlotStartTime = -100;
  Globals::DefaultPlotStopTime = 1e9;
  Globals::StopMode = -1;
  Globals::StopTime = 60;
  Globals::PendingAction = 0;
  ListToggle(false);
  // The plot vectors, the wind profile, the range map and its reference are
  // program-wide objects of the core; they exist from the start.
  NewBut->setEnabled(true);
  OpenBut->setEnabled(true);
  HelpBut->setEnabled(true);
  layoutPanes();
  MC_Init();
  HelpFileName = qs(Globals::ProgramDirectory) + "Orvane.hlp";
  savedFingerprint_ = orvane::ConfigurationFingerprint();

  ConfigSequence::SetActivationHandler([this] { MainPaint(); });
}

// ---------------------------------------------------------------- layout

void TMainform::layoutPanes() {
  const QWidget* client = centralWidget();
  const int w = client->width();
  const int h = client->height();
  Panel1->setGeometry(0, 0, w, 57);
  Panel2->setGeometry(0, h - 20, w, 20);
  const int bevelWidth = 177;
  Bevel1->setGeometry(8, 57 + 8, bevelWidth, 49);
  Label1->setGeometry(16, 57 + 12, bevelWidth - 16, 19);
  Label2->setGeometry(16, 57 + 33, bevelWidth - 16, 19);
  const int bevel2Top = Bevel1->geometry().bottom() + 1 + 4;
  const int bevel2Height = std::max(20, h - 57 - 20 - Bevel1->height() - 20);
  Bevel2->setGeometry(8, bevel2Top, bevelWidth, bevel2Height);
  FlightEvMemo->setGeometry(16, bevel2Top + 8, bevelWidth - 16, std::max(4, bevel2Height - 16));
  const int summaryWidth = std::max(20, w - 23 - bevelWidth);
  Summary->setGeometry(w - summaryWidth, 57, summaryWidth, std::max(20, h - 57 - 20));
  SpeedButton2->move(w - SpeedButton2->width(), 1);
}

void TMainform::FormResize() { layoutPanes(); }

void TMainform::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  FormResize();
}

// ---------------------------------------------------------------- events

void TMainform::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (shownOnce_) return;
  shownOnce_ = true;
  FormShow();
}

void TMainform::FormShow() {
  layoutPanes();
  setRunGroup(false);
  setEditGroup(false);
  setSaveGroup(false);
  setViewGroup(false);
  if (!commandLineProject_.isEmpty()) {
    // Once the window is on the screen, so that the hourglass or an error box
    // has the program behind it rather than an empty desktop.
    QTimer::singleShot(0, this, [this, path = commandLineProject_] {
      orvane::ui::runCommand(this, [&] { openProject(path); });
    });
  }
}

void TMainform::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MainActive();
}

void TMainform::MainActive() { MainPaint(); }

bool TMainform::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FlightEvMemo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    FlightEvMemoDblClick();
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

// The map editor's unsaved edits are asked about before the program ends,
// once: the editor then goes, so the closing of the program's other windows
// does not ask again.
static bool mapEditorLetsGo() {
  if (!Forms::mapform) return true;
  if (!Forms::mapform->confirmMapSaved()) return false;
  Forms::mapform->hide();
  return true;
}

void TMainform::closeEvent(QCloseEvent* event) {
  if (!closing_ && (!confirmDiscard() || !mapEditorLetsGo())) {
    event->ignore();
    return;
  }
  closing_ = false;
  MainClose();
  QMainWindow::closeEvent(event);
}

void TMainform::MainClose() {
  // Exact names: Linux file names are case-sensitive, and only the log this
  // program writes is to go.
  const QString dir = qs(Globals::ProgramDirectory);
  QDir::setCurrent(dir);
  for (const char* name : {"TRAJ.OUT", "Orvane.GID"})
    if (QFileInfo::exists(dir + name)) QFile::remove(dir + name);
}

// ---------------------------------------------------------------- status, list, summary

void TMainform::setStatusText(const QString& text) { Panel2->setText(text); }
QString TMainform::statusText() const { return Panel2->text(); }

void TMainform::promptFor(QWidget* dialog, const QString& text) {
  promptDialog_ = dialog;
  promptText_ = text;
  setStatusText(text);
}

void TMainform::ListToggle(bool show) {
  for (QWidget* w : std::initializer_list<QWidget*>{FlightEvMemo, Label1, Label2, Bevel1, Bevel2})
    w->setVisible(show);
}

bool TMainform::listShown() const { return !FlightEvMemo->isHidden(); }

// The pane shows the summary's line list, which the calculation fills and the
// summary writer reads.
void TMainform::setSummaryLines(const QStringList& lines) {
  Globals::SummaryLines.clear();
  for (const QString& l : lines) Globals::SummaryLines.push_back(l.toStdString());
  Summary->setPlainText(lines.join('\n'));
  summaryOutOfDate_ = false;
}

void TMainform::showResultsState() {
  orvane::ShowPlotFreshness();
  if (!orvane::ResultsOutOfDate()) return;
  setViewGroup(false);
  // The summary stays readable, but says first that it is of another flight.
  if (summaryOutOfDate_ || Summary->isHidden() || Summary->toPlainText().isEmpty()) return;
  summaryOutOfDate_ = true;
  Summary->setPlainText(QString(orvane::kResultsOutOfDateLine) + '\n' + Summary->toPlainText());
}

QStringList TMainform::summaryLines() const {
  QString text = Summary->toPlainText();
  if (text.isEmpty()) return {};
  return text.split('\n');
}

// ---------------------------------------------------------------- command groups

std::array<QWidget*, 11> TMainform::lockedButtons() const {
  return {NewBut, SaveBut, OpenBut, CalcBut, TrajBut, CompassBut, HelpBut, SummaryBut, ballonbut, SpeedButton1,
          PrintButton};
}

std::array<QAction*, 7> TMainform::lockedMenus() const {
  return {File1->menuAction(),     Tools1->menuAction(), Options1->menuAction(), EditSet1->menuAction(),
          View1->menuAction(),     Help1->menuAction(),  summary1->menuAction()};
}

namespace {
// While the commands are locked a group change goes to the recorded state, so
// it takes effect at the unlock and nothing comes on in the middle of a run.
template <class W>
void switchMember(W* member, bool on, int lockDepth, const auto& list, std::array<bool, 18>& saved,
                  std::size_t offset) {
  if (lockDepth > 0) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == member) {
        saved[offset + i] = on;
        return;
      }
  }
  member->setEnabled(on);
}
}  // namespace

void TMainform::setRunGroup(bool on) {
  switchMember(Options1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  switchMember(CalcBut, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
  // Its own state too: a series needs a flight that Run Calculation could fly.
  MonteCarloSettings1->setEnabled(on);
}

void TMainform::setEditGroup(bool on) {
  switchMember(EditSet1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
}

void TMainform::setSaveGroup(bool on) {
  Save1->setEnabled(on);
  switchMember(SaveBut, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
}

void TMainform::setViewGroup(bool on) {
  switchMember(View1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  switchMember(summary1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  for (QToolButton* b : {TrajBut, CompassBut, SummaryBut, PrintButton})
    switchMember(b, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
}

bool TMainform::runGroupEnabled() const { return Options1->menuAction()->isEnabled() && CalcBut->isEnabled(); }
bool TMainform::editGroupEnabled() const { return EditSet1->menuAction()->isEnabled(); }
bool TMainform::saveGroupEnabled() const { return Save1->isEnabled() && SaveBut->isEnabled(); }
bool TMainform::viewGroupEnabled() const {
  return View1->menuAction()->isEnabled() && summary1->menuAction()->isEnabled() && TrajBut->isEnabled() &&
         CompassBut->isEnabled() && SummaryBut->isEnabled() && PrintButton->isEnabled();
}

void TMainform::inhibitstates() {
  if (lockDepth_++ == 0) {
    const auto buttons = lockedButtons();
    const auto menus = lockedMenus();
    for (std::size_t i = 0; i < buttons.size(); ++i) SavedEnabledStates[i] = buttons[i]->isEnabled();
    for (std::size_t i = 0; i < menus.size(); ++i) SavedEnabledStates[11 + i] = menus[i]->isEnabled();
  }
  for (QWidget* b : lockedButtons()) b->setEnabled(false);
  for (QAction* m : lockedMenus()) m->setEnabled(false);
  Globals::MainIdle = false;
}

void TMainform::restorestates() {
  if (lockDepth_ == 0) return;  // an unlock without a lock changes nothing
  if (--lockDepth_ > 0) return;
  const auto buttons = lockedButtons();
  const auto menus = lockedMenus();
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(SavedEnabledStates[i]);
  for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->setEnabled(SavedEnabledStates[11 + i]);
  Globals::MainIdle = true;
}

// ---------------------------------------------------------------- configuration sequence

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
      case StepKind::EnableView: setViewGroup(true); break;
      case StepKind::DisableView: setViewGroup(false); break;
      case StepKind::UpdatePlotCommand: Plot2->setEnabled(!Globals::PlotWindowActive); break;
      case StepKind::HideEventList: ListToggle(false); break;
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
      case StepKind::RunCalc: orvane::ui::runCommand(this, [this] { RunCalc(); }); break;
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
      case StepKind::ShowInitSettings: showPrompted(Forms::InitSettingsDlg); break;
      case StepKind::ShowStop: showPrompted(Forms::StopDlg); break;
      case StepKind::ShowParachute: showPrompted(Forms::ParaSetDlg); break;
      case StepKind::ShowStage:
        if (Forms::StageDlg && step.setCyclus) Forms::StageDlg->SetCyclus(step.cyclus);
        showPrompted(Forms::StageDlg);
        break;
      case StepKind::ShowChooser: showPrompted(Forms::FlightEventDlg); break;
      case StepKind::ShowEditor: showPrompted(Forms::EventEditDlg); break;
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

// ---------------------------------------------------------------- project commands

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
    case QMessageBox::No: return true;
    default: return false;
  }
}

// New and Open start over: a configuration dialog of the old flight must not
// stay open to write into records that are gone. Hiding runs no handler.
static void hideConfigurationDialogs() {
  QWidget* dialogs[] = {Forms::InitSettingsDlg, Forms::AdvSetDlg, Forms::StageDlg, Forms::MotorDlg,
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

void TMainform::Exit1Click() {
  if (!confirmDiscard() || !mapEditorLetsGo()) return;
  for (Tvector* v : {&Globals::XVector, &Globals::YVector, &Globals::TimeVector}) *v = Tvector{};
  Globals::ClearProject();
  closing_ = true;
  close();
}

void TMainform::FillArrays() {
  ::FillArrays();
  if (Forms::CalcDlg) Forms::CalcDlg->Engine.LocalGravity = TCalcEngine::Gravity(Globals::Latitude);
}

// ---------------------------------------------------------------- calculation

namespace {
// Whatever way a run ends, the commands, the cursor and the dialog come back.
class RunGuard {
public:
  explicit RunGuard(TMainform& main) : main_(main) {
    main_.inhibitstates();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~RunGuard() {
    QGuiApplication::restoreOverrideCursor();
    main_.setStatusText(" ");
    if (Forms::CalcDlg) Forms::CalcDlg->hide();
    main_.restorestates();
    orvane::CatchUpAfterHeldBackEvents();
  }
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
    Globals::PendingAction = 0;
    try {
      dlg->Run_Calculation();
    } catch (...) {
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

void TMainform::OnRunCalc() {
  orvane::ui::runCommand(this, [this] {
    RunCalc();
    Globals::PlotStartTime = Globals::DefaultPlotStartTime;
    Globals::PlotStopTime = Globals::DefaultPlotStopTime;
  });
}

// ---------------------------------------------------------------- plots and tools

void TMainform::OnPlotClick() {
  if (orvane::ResultsOutOfDate()) return;
  Globals::PlotSelectPending = true;
  inhibitstates();
  // The plot window's close (or the setup's Cancel) gives the commands back.
  if (TOrvanePlot* plot = Forms::OrvanePlot) {
    orvane::NoteResultsDrawn(plot);
    plot->preparenormal();
    plot->showbuttons();
    plot->show();
    if (Forms::PlotSetDlg) Forms::PlotSetDlg->show();
  }
}

void TMainform::CompassPlot1Click() {
  if (orvane::ResultsOutOfDate()) return;
  orvane::ui::runCommand(this, [this] {
    // The whole flight, whatever time window the trajectory plot shows.
    const double start = Globals::PlotStartTime;
    const double stop = Globals::PlotStopTime;
    Globals::PlotStartTime = -100;
    Globals::PlotStopTime = 1e9;
    try {
      LoadPlotVectors(23, 22);  // compass angle and distance from the tower
    } catch (...) {
      Globals::PlotStartTime = start;
      Globals::PlotStopTime = stop;
      throw;
    }
    Globals::PlotStartTime = start;
    Globals::PlotStopTime = stop;
    // The commands stay unlocked for the compass plot.
    if (TCompassPlot* compass = Forms::CompassPlot) {
      compass->setWindowTitle("Compass Plot:");
      orvane::NoteResultsDrawn(compass);
      compass->PlotSettings();
      compass->show();
      compass->raise();
    }
  });
}

void TMainform::ballonbutClick() {
  if (Forms::balloonform) Forms::balloonform->ShowFromCommand();
}

void TMainform::MapEditor1Click() { orvane::showMapEditor(); }

// ---------------------------------------------------------------- summary commands

void TMainform::CopySummary1Click() {
  if (orvane::ResultsOutOfDate()) return;
  Summary->selectAll();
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
    orvane::BusyCursor busy;
    Globals::WriteSummaryFile();
  });
}

// ---------------------------------------------------------------- help

void TMainform::About1Click() {
  if (Forms::AboutBox) Forms::AboutBox->exec();
}

void TMainform::HowtoUseOrvane1Click() {
  orvane::ui::runCommand(this, [this] {
    HelpFileName = qs(Globals::ProgramDirectory) + "Orvane.hlp";
    showHelpContents(this);
  });
}
