/*
 * Shows a TrackerSession in a window and passes the user's actions to it. The session owns the
 * observations, the stopwatch, the units and the rules for what is enabled; the widgets hold
 * copies, which showState() refreshes after an action. Menu items and tool buttons share the same
 * slots, and most commands run through command(), which also reports a replaced flight wind. Keys
 * and mouse clicks on the grid are caught by eventFilter() and given to the session, because the
 * table itself is not editable. The session's grid counts its heading as row 0, so table rows are
 * one lower throughout.
 */
#include "balloon/balloonform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "balloon/ballondlg.h"
#include "model/globals.h"
#include "ui/aboutbox.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"
#include "ui/windowparts.h"
#include "ui/windowregistry.h"

namespace {

constexpr int kToolBarHeight = 57;
constexpr int kLeftPanelWidth = 130;
// Serves both as the table's default section width and in the right panel's width calculation in
// showState(); the two have to agree.
constexpr int kColumnWidth = 100;

const char* kWindprofileFilter = "Windprofile Files (*.WPR)|*.WPR|All files (*.*)|*.*";
const char* kObservationFilter = "Observation Files (*.OBS)|*.OBS|All files (*.*)|*.*";

using orvane::makeMenuItem;

// Without focus the buttons leave the keyboard where it was, so a click on the tool bar does not
// take typing away from the grid.
QToolButton* makeButton(QWidget* parent, const char* name, const QString& hint, const char* theme,
                        QStyle::StandardPixmap fallback) {
  QToolButton* b = orvane::makeToolButton(parent, name, hint, theme, fallback, QSize(32, 32), QSize(45, 45));
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

}  // namespace

Tballoonform::Tballoonform(QWidget* parent, orvane::MonotonicClock clock)
    : TFormWindow(parent, kActivationRunsFormActivate | kActivationOnlyWhenVisible | kResizeRunsFormResize,
                  Qt::Window),
      session_(std::make_unique<orvane::TrackerSession>(std::move(clock))) {
  setObjectName("balloonform");
  setWindowTitle("Balloon Tracker");
  buildMenus();
  // Must come before buildToolBar(), which parents its panel to the central widget created here.
  buildPanels();
  buildToolBar();
  Timer1 = new QTimer(this);
  Timer1->setInterval(494);
  connect(Timer1, &QTimer::timeout, this, &Tballoonform::OnTime);
  // Needs the menus, the panels, the tool bar and Timer1, so it ends the construction.
  showState();
}

Tballoonform::~Tballoonform() = default;

// Creates the menus and then ties their items to the slots the tool buttons use. Loading and
// saving observations have a menu item but no button.
void Tballoonform::buildMenus() {
  File1 = addFormMenu("&File", "File1");
  LoadWPR1 = makeMenuItem(File1, "LoadWPR1", "&Load Windprofile");
  SaveWPR1 = makeMenuItem(File1, "SaveWPR1", "&Save Windprofile");
  LoadObservations1 = makeMenuItem(File1, "LoadObservations1", "Load &Observations");
  SaveObservations1 = makeMenuItem(File1, "SaveObservations1", "S&ave Observations");
  File1->addSeparator();
  Close1 = makeMenuItem(File1, "Close1", "&Close");
  Settings1 = addFormMenu("&Settings", "Settings1");
  BalloonSettings1 = makeMenuItem(Settings1, "BalloonSettings1", "Balloon Settings");
  Observations1 = addFormMenu("&Observations", "Observations1");
  TrackBalloon1 = makeMenuItem(Observations1, "TrackBalloon1", "&Track Balloon");
  Simulate1 = makeMenuItem(Observations1, "Simulate1", "&Simulate");
  DeleteThisRow1 = makeMenuItem(Observations1, "DeleteThisRow1", "&Delete This Row");
  Windprofile1 = addFormMenu("Windprofile", "Windprofile1");
  GetWindprofile1 = makeMenuItem(Windprofile1, "GetWindprofile1", "&Get Windprofile");
  Copy1 = addFormMenu("&Copy", "Copy1");
  Print1 = makeMenuItem(Copy1, "Print1", "&Print");
  CopytoClipBoard1 = makeMenuItem(Copy1, "CopytoClipBoard1", "Copy to Clip&Board");

  connect(LoadWPR1, &QAction::triggered, this, &Tballoonform::LoadWPRClick);
  connect(SaveWPR1, &QAction::triggered, this, &Tballoonform::SpeedButton1Click);
  connect(LoadObservations1, &QAction::triggered, this, &Tballoonform::LoadObservations1Click);
  connect(SaveObservations1, &QAction::triggered, this, &Tballoonform::SaveObservations1Click);
  connect(Close1, &QAction::triggered, this, &Tballoonform::SpeedButton10Click);
  connect(BalloonSettings1, &QAction::triggered, this, &Tballoonform::SpeedButton4Click);
  connect(TrackBalloon1, &QAction::triggered, this, &Tballoonform::SpeedButton6Click);
  connect(Simulate1, &QAction::triggered, this, &Tballoonform::SpeedButton5Click);
  connect(DeleteThisRow1, &QAction::triggered, this, &Tballoonform::SpeedButton11Click);
  connect(GetWindprofile1, &QAction::triggered, this, &Tballoonform::SpeedButton3Click);
  connect(Print1, &QAction::triggered, this, &Tballoonform::SpeedButton9Click);
  connect(CopytoClipBoard1, &QAction::triggered, this, &Tballoonform::SpeedButton8Click);
}

void Tballoonform::buildToolBar() {
  Panel1 = new QFrame(centralWidget());
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  SpeedButton4 = makeButton(Panel1, "SpeedButton4", "Balloon Settings", "preferences-system",
                            QStyle::SP_FileDialogDetailedView);
  SpeedButton6 =
      makeButton(Panel1, "SpeedButton6", "Acquire Observations", "find-location", QStyle::SP_ArrowUp);
  SpeedButton5 = makeButton(Panel1, "SpeedButton5", "Simulate Balloon Flight", "media-playback-start",
                            QStyle::SP_MediaPlay);
  SpeedButton11 =
      makeButton(Panel1, "SpeedButton11", "Erase Measurement Point", "edit-delete", QStyle::SP_TrashIcon);
  SpeedButton3 =
      makeButton(Panel1, "SpeedButton3", "Calculate Windprofile", "system-run", QStyle::SP_BrowserReload);
  LoadWPR = makeButton(Panel1, "LoadWPR", "Load Windprofile", "document-open", QStyle::SP_DialogOpenButton);
  SpeedButton1 =
      makeButton(Panel1, "SpeedButton1", "Save Windprofile", "document-save", QStyle::SP_DialogSaveButton);
  SpeedButton9 = makeButton(Panel1, "SpeedButton9", "Print", "document-print", QStyle::SP_DesktopIcon);
  SpeedButton8 =
      makeButton(Panel1, "SpeedButton8", "Copy to Clipboard", "edit-copy", QStyle::SP_FileDialogContentsView);
  SpeedButton10 =
      makeButton(Panel1, "SpeedButton10", "Exit", "application-exit", QStyle::SP_DialogCloseButton);
  SpeedButton7 =
      makeButton(Panel1, "SpeedButton7", QString(), "help-about", QStyle::SP_MessageBoxInformation);
  SpeedButton7->setFixedSize(57, 55);
  // Placed by hand 47 pixels apart: the first button is at x = 4, the second at 51 and the tenth
  // at 427. SpeedButton7 is left out because layoutPanes() keeps it at the right edge.
  int x = 4;
  for (QToolButton* b : {SpeedButton4, SpeedButton6, SpeedButton5, SpeedButton11, SpeedButton3, LoadWPR,
                         SpeedButton1, SpeedButton9, SpeedButton8, SpeedButton10}) {
    b->move(x, 6);
    x += 47;
  }
  connect(SpeedButton4, &QToolButton::clicked, this, &Tballoonform::SpeedButton4Click);
  connect(SpeedButton6, &QToolButton::clicked, this, &Tballoonform::SpeedButton6Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &Tballoonform::SpeedButton5Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &Tballoonform::SpeedButton11Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &Tballoonform::SpeedButton3Click);
  connect(LoadWPR, &QToolButton::clicked, this, &Tballoonform::LoadWPRClick);
  connect(SpeedButton1, &QToolButton::clicked, this, &Tballoonform::SpeedButton1Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &Tballoonform::SpeedButton9Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &Tballoonform::SpeedButton8Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &Tballoonform::SpeedButton10Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &Tballoonform::SpeedButton7Click);
}

// Creates the central widget and the three panes in it: stopwatch buttons, unit groups and grid.
// The central widget gets no layout; layoutPanes() sets the geometry of its children.
void Tballoonform::buildPanels() {
  auto* central = new QWidget(this);
  setCentralWidget(central);

  Panel2 = new QFrame(central);
  Panel2->setObjectName("Panel2");
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  StopBut = new QPushButton(QString(orvane::kStartStopwatch), Panel2);
  StopBut->setObjectName("StopBut");
  StopBut->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  BitBtn1 = new QPushButton("Freeze", Panel2);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setIcon(style()->standardIcon(QStyle::SP_MediaPause));
  auto* left = new QVBoxLayout(Panel2);
  left->setContentsMargins(4, 8, 4, 8);
  left->addWidget(StopBut);
  left->addWidget(BitBtn1);
  left->addStretch();
  for (QPushButton* b : {StopBut, BitBtn1}) {
    b->setAutoDefault(false);
    // The filter sees a key before the button does, which lets eventFilter() freeze the time
    // instead of pressing the button.
    b->installEventFilter(this);
  }
  connect(StopBut, &QPushButton::clicked, this, &Tballoonform::StopButClick);
  connect(BitBtn1, &QPushButton::clicked, this, &Tballoonform::BitBtn1Click);

  Panel3 = new QFrame(central);
  Panel3->setObjectName("Panel3");
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Raised);
  RadioGroup1 = new QGroupBox("Azimuth Units:", Panel3);
  RadioGroup1->setObjectName("RadioGroup1");
  RadioGroup2 = new QGroupBox("Elevation Units", Panel3);
  RadioGroup2->setObjectName("RadioGroup2");
  // The groups start with empty layouts because showUnits() adds the radio buttons later through
  // box->layout(), which would be null without these.
  new QVBoxLayout(RadioGroup1);
  new QVBoxLayout(RadioGroup2);
  auto* right = new QVBoxLayout(Panel3);
  right->setContentsMargins(4, 8, 4, 8);
  right->addWidget(RadioGroup1);
  right->addWidget(RadioGroup2);
  right->addStretch();
  azimuthButtons_ = new QButtonGroup(this);
  elevationButtons_ = new QButtonGroup(this);
  // idClicked comes from a user's click and not from setChecked(), so showUnits() can set the
  // selection without calling back into the session. The id is the index of the unit.
  connect(azimuthButtons_, &QButtonGroup::idClicked, this,
          [this](int id) { session_->SelectAzimuthUnit(id); });
  connect(elevationButtons_, &QButtonGroup::idClicked, this,
          [this](int id) { session_->SelectElevationUnit(id); });

  StringGrid1 = new QTableWidget(central);
  StringGrid1->setObjectName("StringGrid1");
  // The table's own editor stays shut. Typed characters go through gridKeyPress() to the session,
  // and showGrid() brings the result back.
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid1->setTabKeyNavigation(true);
  StringGrid1->verticalHeader()->hide();
  StringGrid1->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
  StringGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  StringGrid1->horizontalHeader()->setHighlightSections(false);
  StringGrid1->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  StringGrid1->verticalHeader()->setDefaultSectionSize(22);
  StringGrid1->installEventFilter(this);
  // Mouse events of a Qt item view arrive at its viewport and key events at the view itself, so
  // both need the filter.
  StringGrid1->viewport()->installEventFilter(this);
  connect(StringGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
    // The header is row 0 of the session's grid, so a click on it is reported as a click in that
    // row.
    session_->GridMouseUp(col, 0);
    showState();
  });
}

// Positions the panes by hand: tool bar on top, fixed panel on the left, unit panel on the right,
// grid in between. rightPanelWidth_ can be negative when there are many columns; it is then taken
// as 0 and the grid gets the remaining width.
void Tballoonform::layoutPanes() {
  QWidget* c = centralWidget();
  const int w = c->width(), h = c->height();
  Panel1->setGeometry(0, 0, w, kToolBarHeight);
  SpeedButton7->move(w - SpeedButton7->width(), 1);
  const int below = h - kToolBarHeight;
  Panel2->setGeometry(0, kToolBarHeight, kLeftPanelWidth, below);
  const int rightW = std::max(0, rightPanelWidth_);
  Panel3->setGeometry(w - rightW, kToolBarHeight, rightW, below);
  StringGrid1->setGeometry(kLeftPanelWidth, kToolBarHeight, std::max(0, w - kLeftPanelWidth - rightW), below);
}

void Tballoonform::FormResize() { layoutPanes(); }

// ---------------------------------------------------------------- showing the session

QString Tballoonform::shownCell(int col, int row) const {
  // Takes rows as the session counts them: 0 reads the header, 1 the table's first row. A cell
  // without an item reads as empty text.
  if (row == 0) {
    const QTableWidgetItem* h = StringGrid1->horizontalHeaderItem(col);
    return h ? h->text() : QString();
  }
  const QTableWidgetItem* item = StringGrid1->item(row - 1, col);
  return item ? item->text() : QString();
}

// Copies the session's grid into the table, resizing it first. Items are created once and reused,
// and a text is written only if it differs, so that repeated calls cause little repainting.
void Tballoonform::showGrid() {
  const orvane::TrackerGrid& g = session_->grid();
  StringGrid1->setColumnCount(g.colCount());
  // The session's row count includes the heading, which the table keeps in its header: 6 rows
  // there are 5 here.
  StringGrid1->setRowCount(g.rowCount() - 1);
  QStringList headers;
  for (int c = 0; c < g.colCount(); ++c) headers << QString::fromStdString(g.cell(c, 0));
  StringGrid1->setHorizontalHeaderLabels(headers);
  for (int r = 1; r < g.rowCount(); ++r)
    for (int c = 0; c < g.colCount(); ++c) {
      const QString text = QString::fromStdString(g.cell(c, r));
      QTableWidgetItem* item = StringGrid1->item(r - 1, c);
      if (!item) {
        item = new QTableWidgetItem;
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        StringGrid1->setItem(r - 1, c, item);
      }
      if (item->text() != text) item->setText(text);
    }
}

// The short path for timer ticks: rewrites column 0 of the stopwatch row alone.
void Tballoonform::showStopwatchCell() {
  const orvane::TrackerGrid& g = session_->grid();
  const int row = session_->StopwatchRow;
  // If the table no longer has the session's number of rows, a single cell could land in the wrong
  // place or be missing, so the whole grid is rebuilt.
  if (row >= g.rowCount() || StringGrid1->rowCount() != g.rowCount() - 1) {
    showGrid();
    return;
  }
  if (QTableWidgetItem* item = StringGrid1->item(row - 1, 0))
    item->setText(QString::fromStdString(g.cell(0, row)));
}

// Brings a group box in line with the session. The radio buttons are replaced only when the number
// or the texts of the units differ; otherwise the existing ones are kept and just the selection
// and the flags are set.
void Tballoonform::showUnits(QGroupBox* box, QButtonGroup* buttons, const orvane::UnitGroup& group) {
  const QList<QAbstractButton*> old = buttons->buttons();
  bool same = old.size() == static_cast<qsizetype>(group.items.size());
  for (qsizetype i = 0; same && i < old.size(); ++i)
    same = old[i]->text() == QString::fromStdString(group.items[static_cast<size_t>(i)]);
  if (!same) {
    for (QAbstractButton* b : old) {
      buttons->removeButton(b);
      delete b;
    }
    for (size_t i = 0; i < group.items.size(); ++i) {
      auto* b = new QRadioButton(QString::fromStdString(group.items[i]), box);
      box->layout()->addWidget(b);
      // The index becomes the button's id. It comes back through idClicked to the session and is
      // looked up below with group.selected.
      buttons->addButton(b, static_cast<int>(i));
    }
  }
  // button() gives null for an id that is not in the group; the checked button then stays as it
  // is.
  if (QAbstractButton* b = buttons->button(group.selected)) b->setChecked(true);
  box->setVisible(group.visible);
  box->setEnabled(group.enabled);
}

// Carries the session's whole state to the widgets: enabling, stopwatch, units, grid and panel
// widths. It changes nothing in the session, so it can be called after any action, even twice.
void Tballoonform::showState() {
  const orvane::TrackerEnabling& e = session_->enabled;
  // Keeps a button and its menu item in step. Either may be null, as for the observation files,
  // which have no button.
  auto both = [](QToolButton* b, QAction* a, bool on) {
    if (b) b->setEnabled(on);
    if (a) a->setEnabled(on);
  };
  both(SpeedButton4, BalloonSettings1, e.Settings);
  both(SpeedButton6, TrackBalloon1, e.Acquire);
  both(SpeedButton5, Simulate1, e.Simulate);
  both(SpeedButton11, DeleteThisRow1, e.Erase);
  both(SpeedButton3, GetWindprofile1, e.Calculate);
  both(LoadWPR, LoadWPR1, e.LoadWindprofile);
  both(SpeedButton1, SaveWPR1, e.SaveWindprofile);
  both(nullptr, LoadObservations1, e.LoadObservations);
  both(nullptr, SaveObservations1, e.SaveObservations);
  both(SpeedButton9, Print1, e.Print);
  both(SpeedButton8, CopytoClipBoard1, e.Copy);
  both(SpeedButton10, Close1, e.Exit);
  Copy1->menuAction()->setEnabled(e.CopyMenu);
  Windprofile1->menuAction()->setEnabled(e.WindprofileMenu);
  Observations1->menuAction()->setEnabled(e.ObservationsMenu());
  StopBut->setEnabled(e.Stopwatch);
  BitBtn1->setEnabled(e.Freeze);
  StringGrid1->setEnabled(e.Grid);

  const bool running = session_->stopwatch.running();
  StopBut->setText(session_->stopwatchCaption());
  // Starting an active QTimer restarts its interval, so frequent refreshes could keep postponing
  // the tick; hence the isActive() test.
  if (running && !Timer1->isActive()) Timer1->start();
  if (!running) Timer1->stop();

  showUnits(RadioGroup1, azimuthButtons_, session_->azimuthUnits);
  showUnits(RadioGroup2, elevationButtons_, session_->elevationUnits);
  showGrid();
  // The right panel takes what the grid's columns leave.
  const int cols = session_->grid().colCount();
  // Recomputed when the number of columns changes and not on each refresh, so the panel keeps its
  // width while the user resizes the window.
  if (cols != rightPanelCols_) {
    rightPanelCols_ = cols;
    // With a central width of 610 and 3 columns this gives 610 - 300 - 130 - 11 = 169, which
    // leaves the grid 311: its columns and 11 pixels more. With 5 columns it is -31, which
    // layoutPanes() treats as 0.
    rightPanelWidth_ = centralWidget()->width() - cols * kColumnWidth - kLeftPanelWidth - 11;
  }
  layoutPanes();
}

// Moves the table's cursor to the session's edit cell. A position outside the table, or in the
// heading row, is passed over and the cursor stays.
void Tballoonform::syncCurrentCell() {
  const int col = session_->EditCol, row = session_->EditRow;
  if (row >= 1 && row - 1 < StringGrid1->rowCount() && col >= 0 && col < StringGrid1->columnCount())
    StringGrid1->setCurrentCell(row - 1, col);
}

// Gives the table's cursor in the session's counting. Without a current cell it answers column 0,
// row 1, the first cell under the heading.
void Tballoonform::currentCell(int& col, int& row) const {
  const QModelIndex i = StringGrid1->currentIndex();
  col = i.isValid() ? i.column() : 0;
  row = i.isValid() ? i.row() + 1 : 1;
}

// The common frame of the commands: run the work, refresh the window, then report. Work that
// returns early, as after a cancelled file dialog, still gets its refresh.
void Tballoonform::command(const std::function<void()>& work) {
  // Emptied first, so that text found after the work was put there by this command and not by an
  // earlier one.
  session_->FlightWindNote.clear();
  orvane::ui::runCommand(this, work);
  showState();
  if (!session_->FlightWindNote.empty())
    emit flightWindReplaced(QString::fromStdString(session_->FlightWindNote));
}

// ---------------------------------------------------------------- window events

void Tballoonform::ShowFromCommand() {
  // FormShow() runs only on the way from hidden to visible. A window that is already open, even
  // minimised, keeps its state and is just brought to the front.
  if (!isVisible()) {
    FormShow();
    show();
  }
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void Tballoonform::FormShow() {
  int col, row;
  currentCell(col, row);
  session_->FormShow(col, row);
  resize(610, 400 + menuBar()->sizeHint().height());
  // Qt may put off laying out a hidden window, so the central widget is sized directly;
  // showState() below reads its width for the right panel.
  centralWidget()->resize(610, 400);
  // No grid has -1 columns, so the comparison in showState() fails and the panel width is worked
  // out anew for the restored size.
  rightPanelCols_ = -1;
  showState();
}

// Tells the session where the cursor is and refreshes. Besides a real activation it is called
// directly after a file dialog, the about box or the settings dialog has closed.
void Tballoonform::FormActivate() {
  int col, row;
  currentCell(col, row);
  session_->FormActivate(col, row);
  showState();
}

// Keys without text, such as Shift alone or the arrows, are not offered to the session. Those it
// does not use go on to the base class.
void Tballoonform::keyPressEvent(QKeyEvent* event) {
  if (!event->text().isEmpty() && session_->KeyPress()) {
    showStopwatchCell();
    showGrid();
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// Translates a key for the session in two independent steps: as a movement and as a character. A
// key can be both, as a Tab that carries its text is. The result is false if it was neither, and
// the table then handles it.
bool Tballoonform::gridKeyPress(QKeyEvent* event) {
  using orvane::TrackerKey;
  // Drops flags such as the keypad's, which would spoil the exact comparison with Shift below.
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  bool moved = true;
  switch (event->key()) {
    case Qt::Key_Tab:
      session_->GridKeyDown(mods == Qt::ShiftModifier ? TrackerKey::ShiftTab : TrackerKey::Tab);
      break;
    case Qt::Key_Backtab:  // Qt's name for a Tab with Shift, also with Ctrl or Alt held
      // Shift+Tab leaves no modifier once Shift is masked out and moves back; Ctrl+Shift+Tab
      // leaves Ctrl and counts as a plain Tab.
      session_->GridKeyDown((mods & ~Qt::ShiftModifier) ? TrackerKey::Tab : TrackerKey::ShiftTab);
      break;
    case Qt::Key_Right:
      session_->GridKeyDown(TrackerKey::Right);
      break;
    case Qt::Key_Left:
      session_->GridKeyDown(TrackerKey::Left);
      break;
    case Qt::Key_Up:
      session_->GridKeyDown(TrackerKey::Up);
      break;
    case Qt::Key_Down:
      session_->GridKeyDown(TrackerKey::Down);
      break;
    default:
      moved = false;
  }
  const QString text = event->text();
  const bool character = !text.isEmpty() && event->key() != Qt::Key_Backtab;
  // The session takes a single char, so anything beyond ASCII becomes a question mark: 'a' (97)
  // passes, 'é' (233) does not.
  if (character)
    session_->GridKeyPress(text.at(0).unicode() < 128 ? static_cast<char>(text.at(0).unicode()) : '?');
  if (!moved && !character) return false;  // the grid's own keys (Home, Page Down)
  // The grid is refreshed before the cursor is moved, because the key may have added the row that
  // syncCurrentCell() has to select.
  showGrid();
  syncCurrentCell();
  return true;
}

// Returning true consumes the event, false lets the watched widget have it too.
bool Tballoonform::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid1 && event->type() == QEvent::KeyPress)
    return gridKeyPress(static_cast<QKeyEvent*>(event));
  if (watched == StringGrid1->viewport() && event->type() == QEvent::MouseButtonRelease) {
    const QModelIndex i = StringGrid1->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    // A release outside the cells is reported as -1, -1, so the session hears of it as well.
    session_->GridMouseUp(i.isValid() ? i.column() : -1, i.isValid() ? i.row() + 1 : -1);
    showGrid();
    // The table still needs the release to finish its own click handling.
    return false;
  }
  if ((watched == StopBut || watched == BitBtn1) && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    // While the stopwatch runs a key freezes the time instead of pressing the button.
    if (!key->text().isEmpty() && session_->KeyPress()) {
      // Consuming the key keeps Space from also clicking the button that has the focus.
      showGrid();
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void Tballoonform::SpeedButton4Click() {
  session_->BalloonSettings();
  showState();
  if (Tballondlg* dlg = Forms::ballondlg) {
    // The defaults are filled in only when the dialog is opened; choosing the command again while
    // it is open leaves the entries alone.
    if (!dlg->isVisible()) dlg->FormShow();
    orvane::showWindow(dlg);
  }
}

void Tballoonform::SpeedButton6Click() {
  command([this] { session_->AcquireObservations(); });
}

void Tballoonform::SpeedButton5Click() {
  command([this] { session_->SimulateBalloonFlight(); });
}

void Tballoonform::SpeedButton11Click() {
  command([this] { session_->EraseMeasurementPoint(); });
}

void Tballoonform::SpeedButton3Click() {
  command([this] {
    session_->CalculateWindprofile();
    showNotices();
  });
}

void Tballoonform::showNotices() {
  const std::vector<std::string>& notices = session_->tracker.Notices;
  if (notices.empty()) return;
  // command() refreshes when its work has returned, which is after the box, so the refresh is done
  // here as well.
  showState();  // the grid as it now stands behind the box
  QStringList lines;
  for (const std::string& n : notices) lines << QString::fromStdString(n);
  orvane::ui::showWarning(this, lines.join('\n'));
}

void Tballoonform::StopButClick() {
  session_->StopButClick();
  showState();
  // While the time runs, typing then goes to the grid and not to the button just clicked.
  if (session_->stopwatch.running()) StringGrid1->setFocus();
}

void Tballoonform::BitBtn1Click() {
  session_->Freeze();
  showState();
}

// A tick changes the running time alone, so the cheap single-cell refresh is enough and
// showState() is not called.
void Tballoonform::OnTime() {
  session_->OnTime();
  showStopwatchCell();
}

void Tballoonform::LoadWPRClick() {
  command([this] {
    // Comes before the dialog, so the unit groups are hidden even if the user cancels.
    session_->HideUnitGroups();
    const QString path =
        askPath(orvane::FileDialogRequest::Open, "Load Windprofile", "WPR", kWindprofileFilter);
    if (!path.isEmpty()) session_->LoadWindprofile(path.toStdString());
  });
}

// Asks for a file in the wind directory, with a pattern such as *.WPR as the suggested name.
// Callers take an empty path as a cancel. The session gets its activation in either case, before
// the caller acts on the path.
QString Tballoonform::askPath(orvane::FileDialogRequest::Kind kind, const QString& title, const QString& ext,
                              const char* filter) {
  orvane::FileDialogRequest r;
  r.kind = kind;
  r.title = title;
  r.directory = QString::fromStdString(Globals::WindDirectory);
  r.fileName = "*." + ext;
  r.filter = filter;
  r.defaultSuffix = ext;
  const auto answer = orvane::askFileName(this, r);
  FormActivate();  // the window is active again when the dialog closes
  return answer.path;
}

// Returns an empty path both for a cancelled dialog and for a refused overwrite, so callers need a
// single test.
QString Tballoonform::askSavePath(const QString& title, const QString& ext, const char* filter) {
  const QString path = askPath(orvane::FileDialogRequest::Save, title, ext, filter);
  if (path.isEmpty()) return {};
  if (QFileInfo::exists(path) && !orvane::ui::confirmOverwrite(this, path)) return {};
  return path;
}

void Tballoonform::SpeedButton1Click() {
  command([this] {
    session_->HideUnitGroups();
    const QString path = askSavePath("Save Windprofile", "WPR", kWindprofileFilter);
    if (!path.isEmpty()) session_->SaveWindprofile(path.toStdString());
  });
}

void Tballoonform::LoadObservations1Click() {
  command([this] {
    // Whatever happens, the groups show the units of the observations, which
    // cannot be changed.
    struct Units {
      orvane::TrackerSession& s;
      // A destructor runs on the early return, after success and when loading throws, which covers
      // the ways out of this command.
      ~Units() { s.AfterLoadObservations(); }
    } units{*session_};
    const QString path =
        askPath(orvane::FileDialogRequest::Open, "Load Observations", "OBS", kObservationFilter);
    if (path.isEmpty()) return;
    session_->LoadObservations(path.toStdString());
    // Called here so that showNotices() draws the right units behind its box. The destructor calls
    // it again at the end, so it has to tolerate being run twice.
    session_->AfterLoadObservations();
    showNotices();
  });
}

void Tballoonform::SaveObservations1Click() {
  command([this] {
    const QString path = askSavePath("Save Observations", "OBS", kObservationFilter);
    if (!path.isEmpty()) session_->SaveObservations(path.toStdString());
  });
}

void Tballoonform::SpeedButton9Click() {
  command([this] {
    // Ten blanks before each row, one line down from the top, as the grid's text.
    QStringList lines{QString()};
    const QStringList rows = QString::fromStdString(orvane::GridText(session_->grid(), "\n")).split('\n');
    // Stops one short of the end, because split() leaves an empty piece after a closing line
    // break: "a\nb\n" gives three pieces, of which two are printed.
    for (qsizetype i = 0; i + 1 < rows.size(); ++i) lines << QString(9, ' ') + rows[i];
    QPrinter printer(QPrinter::HighResolution);
    if (!orvane::choosePrinter(this, printer, "Print")) return;
    orvane::printSummaryLines(printer, lines);
  });
}

void Tballoonform::SpeedButton8Click() {
  command([this] {
    // Takes the text from the session's grid and not from the table, so the whole grid is copied
    // whatever cell is selected.
    QApplication::clipboard()->setText(QString::fromStdString(orvane::GridText(session_->grid(), "\n")));
  });
}

// The window and its session live on; the next ShowFromCommand() finds it hidden and goes through
// FormShow() again.
void Tballoonform::SpeedButton10Click() { hide(); }

void Tballoonform::SpeedButton7Click() {
  if (Forms::AboutBox) Forms::AboutBox->exec();
  // exec() returns when the box is closed, and the tracker is then activated by hand as after the
  // other dialogs.
  FormActivate();
}
