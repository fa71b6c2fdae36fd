/*
 * Builds the main window, puts the program's shared state at its start values and carries out the
 * window's commands. Menu items and toolbar buttons lead to the same slots, so a command behaves
 * alike from either place. When the window becomes active, changeEvent leads to MainPaint, which
 * walks the configuration steps and brings the status line, event list and command groups up to
 * date. Results that no longer fit the configuration block the plots and put a warning line above
 * the summary. Closing first asks about unsaved work, then removes the working files.
 */
#include "app/mainwindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <initializer_list>

#include "app/calcdlg.h"
#include "app/configfingerprint.h"
#include "app/help.h"
#include "app/plotfreshness.h"
#include "app/resultsstate.h"
#include "balloon/balloonform.h"
#include "calc/plotvectors.h"
#include "mapeditor/mapform.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "plots/compassplot.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "ui/aboutbox.h"
#include "ui/elidedlabel.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowparts.h"
#include "ui/windowregistry.h"

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

QToolButton* makeButton(QWidget* parent, const char* name, const QString& hint, const char* themeIcon,
                        QStyle::StandardPixmap fallback) {
  return orvane::makeToolButton(parent, name, hint, themeIcon, fallback, QSize(32, 32), QSize(45, 45));
}

using orvane::makeMenuItem;

}  // namespace

// The order of the build steps matters. The toolbar buttons are children of Panel1, which
// buildPanes creates, and MainCreate switches menus, buttons and panes, so it needs all three
// steps done.
TMainform::TMainform(QWidget* parent) : QMainWindow(parent) {
  setObjectName("Mainform");
  setWindowTitle("ORVANE");
  resize(796, 555);
  buildMenus();
  buildPanes();
  buildToolBar();
  MainCreate();
}

// The activation handler holds this window's pointer; cleared here, it cannot call into a
// destroyed window.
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

  // The menus File1, Tools1, Options1, EditSet1, View1, Help1 and summary1 are locked as a whole
  // through their menu actions, see lockedMenus. An item's own enabled state, such as that of
  // Plot2 or Save1, is separate and survives the lock.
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
  TrajBut = makeButton(Panel1, "TrajBut", "Trajectory Plot", "office-chart-line",
                       QStyle::SP_FileDialogDetailedView);
  CompassBut =
      makeButton(Panel1, "CompassBut", "Compass Plot", "applications-science", QStyle::SP_DriveNetIcon);
  SummaryBut =
      makeButton(Panel1, "SummaryBut", "Copy Flight Summary", "edit-copy", QStyle::SP_FileDialogContentsView);
  PrintButton =
      makeButton(Panel1, "PrintButton", "Print Flight Summary", "document-print", QStyle::SP_DesktopIcon);
  HelpBut = makeButton(Panel1, "HelpBut", "Help", "help-contents", QStyle::SP_DialogHelpButton);
  SpeedButton1 = makeButton(Panel1, "SpeedButton1", "Exit", "application-exit", QStyle::SP_DialogCloseButton);
  // This button is not in lockedButtons, so inhibitstates leaves it enabled. It is also missing
  // from the row below, since layoutPanes keeps it at the right edge.
  SpeedButton2 =
      makeButton(Panel1, "SpeedButton2", QString(), "help-about", QStyle::SP_MessageBoxInformation);
  SpeedButton2->setFixedSize(57, 55);

  int x = 4;
  // The step of 47 puts the first button at x = 4, the second at 51 and the eleventh at 474. These
  // are the same eleven buttons that lockedButtons returns, though in another order; the saved
  // states follow that list's order, not this one.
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
  // The panes are plain children of this widget without a Qt layout, so a pane added here also
  // needs its place in layoutPanes.
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  setCentralWidget(client);

  Panel1 = new QFrame(client);
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // A child widget does not fill its own background by default; without this the silver palette
  // colour would not show. Panel2 gets the same treatment below.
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
  // Mouse events of a scroll area arrive at its viewport, not at the text edit itself, so the
  // double-click filter has to sit there.
  FlightEvMemo->viewport()->installEventFilter(this);

  Summary = new QPlainTextEdit(client);
  Summary->setObjectName("Summary");
  Summary->setReadOnly(true);
  // Without wrapping, one summary line stays one row; longer ones are reached with the horizontal
  // scroll bar.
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
  // The size set in the constructor remains the normal size, which the window takes when the user
  // leaves the maximized state.
  setWindowState(windowState() | Qt::WindowMaximized);
  setStatusText("");
  Globals::MonteCarloRuns = 10;
  Globals::MainIdle = true;
  Globals::WindSpeed = Globals::WindDirection = Globals::WindReserve = 0;
  // The directory the program was started in becomes the program directory. This has to come
  // before the help file name is built below, and MainClose later removes its files from the same
  // place.
  Globals::SetProgramDirectory(QDir::currentPath().toStdString());

  // Fixedsys is a Windows font: ask for it by name and take any fixed-pitch one.
  QFont fixed("Fixedsys", 8);
  fixed.setStyleHint(QFont::TypeWriter);
  fixed.setFixedPitch(true);
  fixed.setBold(true);
  Summary->setFont(fixed);
  Summary->clear();
  // The summary starts hidden, and showResultsState leaves a hidden summary alone.
  Summary->hide();

  ConfigSequence::ResetForStartup();
  // No lock is held yet at start-up, so these calls act on the menus and buttons directly rather
  // than on the saved states.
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
  // Taken after the start values are set, so that they count as the unchanged configuration and
  // not as an edit by the user.
  savedFingerprint_ = orvane::ConfigurationFingerprint();

  // Comes last: MainPaint touches the panes, menus and buttons and reads the state set above, so
  // an activation must not reach it any earlier.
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
  // QRect's bottom() is top + height - 1, hence the + 1 before the gap of 4: Bevel1 covers 65 to
  // 113, so Bevel2 starts at 118.
  const int bevel2Top = Bevel1->geometry().bottom() + 1 + 4;
  // With h = 500 this gives 500 - 57 - 20 - 49 - 20 = 354, so Bevel2 ends at 472, 8 pixels above
  // the status line at 480. The lower bounds here and below keep the sizes positive when the
  // window is very small.
  const int bevel2Height = std::max(20, h - 57 - 20 - Bevel1->height() - 20);
  Bevel2->setGeometry(8, bevel2Top, bevelWidth, bevel2Height);
  FlightEvMemo->setGeometry(16, bevel2Top + 8, bevelWidth - 16, std::max(4, bevel2Height - 16));
  // With w = 796 the summary is 596 wide and starts at x = 200, to the right of the bevels, which
  // end at 185.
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
  // A window gets further show events, for example after it was minimized. The flag keeps FormShow
  // from switching the command groups off and loading the command line's project again.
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
  // The timer is tied to this window, so nothing is loaded if the window is destroyed first. The
  // path is copied into the timer's function.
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
  // The event comes on losing activation as well as on gaining it; only the gain runs the
  // configuration sequence. During a calculation the calculation dialog's event filter holds this
  // event back, so the sequence does not run in the middle of a flight.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) MainActive();
}

void TMainform::MainActive() { MainPaint(); }

bool TMainform::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FlightEvMemo->viewport() && event->type() == QEvent::MouseButtonDblClick) {
    // FlightEvMemoDblClick opens the event editor only while MainIdle is set. The event is
    // consumed in either case, so the text edit does not select a word.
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
  // A refusal leaves the editor open and stops the closing of the program.
  if (!Forms::mapform->confirmMapSaved()) return false;
  Forms::mapform->hide();
  return true;
}

void TMainform::closeEvent(QCloseEvent* event) {
  // With closing_ set, Exit1Click has already asked both questions, and they are not put a second
  // time. Otherwise the configuration comes first; if the user declines there, the map editor is
  // not asked. An ignored event keeps the window open.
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
  // The file names below are appended straight to the directory, so ProgramDirectory has to end
  // with a separator.
  QDir::setCurrent(dir);
  for (const char* name : {"TRAJ.OUT", "Orvane.GID"})
    if (QFileInfo::exists(dir + name)) QFile::remove(dir + name);
}

// ---------------------------------------------------------------- status, list, summary

void TMainform::setStatusText(const QString& text) { Panel2->setText(text); }
QString TMainform::statusText() const { return Panel2->text(); }

// Besides showing the text, this remembers which dialog it belongs to. MainPaint puts the text
// back while that dialog is still visible and forgets the dialog once it is closed.
void TMainform::promptFor(QWidget* dialog, const QString& text) {
  promptDialog_ = dialog;
  promptText_ = text;
  setStatusText(text);
}

void TMainform::ListToggle(bool show) {
  // The list type is spelled out because the members are pointers to different widget classes,
  // from which no common type could be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{FlightEvMemo, Label1, Label2, Bevel1, Bevel2})
    w->setVisible(show);
}

// isHidden() reports whether the list itself was switched off. isVisible() would also be false
// while the main window is not shown.
bool TMainform::listShown() const { return !FlightEvMemo->isHidden(); }

// The pane shows the summary's line list, which the calculation fills and the
// summary writer reads.
void TMainform::setSummaryLines(const QStringList& lines) {
  // The line list and the pane are replaced together so that both hold the same flight. Clearing
  // the flag lets the out-of-date line be added again when this summary in turn grows old.
  Globals::SummaryLines.clear();
  for (const QString& l : lines) Globals::SummaryLines.push_back(l.toStdString());
  Summary->setPlainText(lines.join('\n'));
  summaryOutOfDate_ = false;
}

void TMainform::showResultsState() {
  orvane::ShowPlotFreshness();
  if (!orvane::ResultsOutOfDate()) return;
  // If the commands are locked at this moment, the menus and buttons record the change in the
  // saved states, so the unlock does not bring the view commands back.
  setViewGroup(false);
  // The summary stays readable, but says first that it is of another flight.
  if (summaryOutOfDate_ || Summary->isHidden() || Summary->toPlainText().isEmpty()) return;
  summaryOutOfDate_ = true;
  // Only the pane gets the extra line; Globals::SummaryLines keeps the summary as it was.
  Summary->setPlainText(QString(orvane::kResultsOutOfDateLine) + '\n' + Summary->toPlainText());
}

QStringList TMainform::summaryLines() const {
  QString text = Summary->toPlainText();
  // Splitting an empty string would give a list with one empty entry, not an empty list. While the
  // out-of-date warning stands in the pane, it is the first entry returned.
  if (text.isEmpty()) return {};
  return text.split('\n');
}

void TMainform::Exit1Click() {
  // Both questions come before anything is cleared, so a refusal leaves the project and the plot
  // vectors untouched.
  if (!confirmDiscard() || !mapEditorLetsGo()) return;
  for (Tvector* v : {&Globals::XVector, &Globals::YVector, &Globals::TimeVector}) *v = Tvector{};
  Globals::ClearProject();
  // Tells closeEvent that the user has already agreed; it resets the flag itself.
  closing_ = true;
  close();
}

// ---------------------------------------------------------------- plots and tools

void TMainform::OnPlotClick() {
  // Checked before the lock is taken, so a refused plot leaves the commands as they are.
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
    // The plot times are globals shared with the trajectory plot, so they are saved, widened for
    // the load and put back afterwards, also when the load throws. A window of 10 to 20 s chosen
    // for the trajectory plot is thus still 10 to 20 s after this command.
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
      // A compass plot that is already open behind another window comes to the front.
      compass->raise();
    }
  });
}

void TMainform::ballonbutClick() {
  if (Forms::balloonform) Forms::balloonform->ShowFromCommand();
}

void TMainform::MapEditor1Click() { orvane::showMapEditor(); }

// ---------------------------------------------------------------- help

void TMainform::About1Click() {
  if (Forms::AboutBox) Forms::AboutBox->exec();
}

void TMainform::HowtoUseOrvane1Click() {
  orvane::ui::runCommand(this, [this] {
    // Set anew at each request, so the help follows the program directory if that has changed
    // since start-up.
    HelpFileName = qs(Globals::ProgramDirectory) + "Orvane.hlp";
    showHelpContents(this);
  });
}
