/*
 * Shows the map editor's window and turns its buttons, menus and keys into calls on the core
 * functions. They work on edit_, which the grid model and view display; after a change gridChanged
 * brings the view up to date, and setReferenceCommands follows where MapRef may have changed.
 * Save, Load and Append run inside runCommand, and commands that throw the grid away first ask
 * confirmMapSaved. The shared map is read at each showing and written by Update Map; Clear Map and
 * Load empty it.
 */
#include "mapeditor/mapform.h"

#include <QAction>
#include <QFileInfo>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "mapeditor/core/maprebuild.h"
#include "mapeditor/core/mapreference.h"
#include "mapeditor/core/maprows.h"
#include "mapeditor/core/rangeappend.h"
#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "mapeditor/mapgridmodel.h"
#include "mapeditor/mapgridview.h"
#include "mapeditor/refdlg.h"
#include "model/globals.h"
#include "model/rangemap.h"
#include "ui/aboutbox.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"
#include "ui/windowparts.h"
#include "ui/windowregistry.h"

namespace {

const char* const kSaveFilter = "Range Files (*.RAN)|*.RAN|All files (*.*)|*.*";
const char* const kOpenFilter = "Range definition Files (*.RAN)|*.RAN|All files (*.*)|*.*";

using orvane::makeMenuItem;

QToolButton* makeButton(QWidget* parent, const char* name, const QString& hint, const char* themeIcon,
                        QStyle::StandardPixmap fallback) {
  return orvane::makeToolButton(parent, name, hint, themeIcon, fallback, QSize(24, 24), QSize(35, 45));
}

orvane::FileDialogRequest mapDialog(orvane::FileDialogRequest::Kind kind, const QString& title) {
  orvane::FileDialogRequest r;
  r.kind = kind;
  r.title = title;
  r.directory = QString::fromStdString(Globals::MapDirectory);
  r.fileName = "*.RAN";
  r.filter = kind == orvane::FileDialogRequest::Save ? kSaveFilter : kOpenFilter;
  r.defaultSuffix = "RAN";
  return r;
}

}  // namespace

Tmapform::Tmapform(QWidget* parent)
    : TFormWindow(parent, kShowRunsFormShow | kResizeRunsFormResize, Qt::Window) {
  setObjectName("mapform");
  setWindowTitle("Map Editor");
  model_ = new TMapGridModel(edit_, this);
  auto* client = new QWidget(this);
  client->setObjectName("ClientArea");
  // buildPanel looks up centralWidget(), so it can run only after this.
  setCentralWidget(client);
  buildPanel();
  StringGrid1 = new TMapGridView(edit_, model_, client);
  StringGrid1->setObjectName("StringGrid1");
  buildMenus();
  // Last, because it reloads the model and switches menu actions that buildMenus creates.
  FormCreate();
}

void Tmapform::buildPanel() {
  Panel1 = new QFrame(centralWidget());
  Panel1->setObjectName("Panel1");
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  // A child widget paints its palette's Window colour only with autoFillBackground on; without it
  // the silver set below would not show.
  Panel1->setAutoFillBackground(true);
  QPalette silver = Panel1->palette();
  silver.setColor(QPalette::Window, QColor(192, 192, 192));
  Panel1->setPalette(silver);

  SpeedButton1 = makeButton(Panel1, "SpeedButton1", "Save Map", "document-save", QStyle::SP_DialogSaveButton);
  SpeedButton2 = makeButton(Panel1, "SpeedButton2", "Load Map", "document-open", QStyle::SP_DialogOpenButton);
  SpeedButton11 =
      makeButton(Panel1, "SpeedButton11", "Delete Current Rov", "edit-delete", QStyle::SP_TrashIcon);
  SpeedButton9 = makeButton(Panel1, "SpeedButton9", "Print", "document-print", QStyle::SP_DesktopIcon);
  SpeedButton8 =
      makeButton(Panel1, "SpeedButton8", "Copy to Clipboard", "edit-copy", QStyle::SP_FileDialogContentsView);
  SpeedButton10 =
      makeButton(Panel1, "SpeedButton10", "Exit", "application-exit", QStyle::SP_DialogCloseButton);
  int x = 4;
  for (QToolButton* b :
       {SpeedButton1, SpeedButton2, SpeedButton11, SpeedButton9, SpeedButton8, SpeedButton10}) {
    b->move(x, 6);
    // 35 pixels of button and one of gap: the six stand at 4, 40 and so on to 184 and end at 219,
    // clear of the About button, which FormResize puts at 266 in a window 323 wide.
    x += 36;
  }
  SpeedButton3 =
      makeButton(Panel1, "SpeedButton3", QString(), "help-about", QStyle::SP_MessageBoxInformation);
  SpeedButton3->setIconSize(QSize(32, 32));
  SpeedButton3->setFixedSize(57, 55);

  connect(SpeedButton1, &QToolButton::clicked, this, &Tmapform::Save1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &Tmapform::Load1Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &Tmapform::SpeedButton11Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &QWidget::close);
  connect(SpeedButton3, &QToolButton::clicked, this, [] {
    if (Forms::AboutBox) Forms::AboutBox->exec();
  });
}

void Tmapform::buildMenus() {
  File1 = addFormMenu("&File", "File1");
  New1 = makeMenuItem(File1, "New1", "&New");
  Load1 = makeMenuItem(File1, "Load1", "&Load");
  Append1 = makeMenuItem(File1, "Append1", "&Append");
  Import1 = makeMenuItem(File1, "Import1", "&Import");
  ClearMap1 = makeMenuItem(File1, "ClearMap1", "Clear &Map");
  Save1 = makeMenuItem(File1, "Save1", "&Save");
  Export1 = makeMenuItem(File1, "Export1", "&Export");
  Close1 = makeMenuItem(File1, "Close1", "&Close");

  Edit1 = addFormMenu("&Edit", "Edit1");
  DeleteCurrentRow1 = makeMenuItem(Edit1, "DeleteCurrentRow1", "&Delete Current Row");
  CutCurrentRow1 = makeMenuItem(Edit1, "CutCurrentRow1", "&Cut Current Row");
  CopyCurrentRow1 = makeMenuItem(Edit1, "CopyCurrentRow1", "C&opy Current Row");
  // Kept as a submenu with its own action, through which FormShow and enablePaste switch the four
  // commands together.
  Paste1 = Edit1->addMenu("&Paste");
  Paste1->setObjectName("Paste1");
  InCurrent1 = makeMenuItem(Paste1, "InCurrent1", "&In Current Row");
  AsNewRow1 = makeMenuItem(Paste1, "AsNewRow1", "&As New Row");
  PasteAsTowerPosition1 = makeMenuItem(Paste1, "PasteAsTowerPosition1", "&Paste As Tower Position");
  OverwriteReference1 = makeMenuItem(Paste1, "OverwriteReference1", "&Overwrite Reference");
  InsertNew1 = Edit1->addMenu("&Insert New");
  InsertNew1->setObjectName("InsertNew1");
  Coordinate1 = makeMenuItem(InsertNew1, "Coordinate1", "&Coordinate");
  Border1 = makeMenuItem(InsertNew1, "Border1", "&Border");
  Road1 = makeMenuItem(InsertNew1, "Road1", "&Road");
  Structure1 = makeMenuItem(InsertNew1, "Structure1", "&Structure");
  Water1 = makeMenuItem(InsertNew1, "Water1", "&Water");
  Point1 = makeMenuItem(InsertNew1, "Point1", "&Point");
  Trace1 = makeMenuItem(InsertNew1, "Trace1", "&Trace");
  AppendNew1 = Edit1->addMenu("&Append New");
  AppendNew1->setObjectName("AppendNew1");
  Border2 = makeMenuItem(AppendNew1, "Border2", "&Border");
  Road2 = makeMenuItem(AppendNew1, "Road2", "&Road");
  Structure2 = makeMenuItem(AppendNew1, "Structure2", "&Structure");
  Water2 = makeMenuItem(AppendNew1, "Water2", "&Water");
  Point2 = makeMenuItem(AppendNew1, "Point2", "&Point");
  Trace2 = makeMenuItem(AppendNew1, "Trace2", "&Trace");
  CreateReference1 = makeMenuItem(Edit1, "CreateReference1", "Create/Edit &Reference");
  UpdateMap1 = makeMenuItem(Edit1, "UpdateMap1", "&Update Map");
  RemoveReference1 = makeMenuItem(Edit1, "RemoveReference1", "&Remove Reference");
  // Not in the menu, but they answer their keys.
  InsertMark1 = new QAction("Insert Mark", this);
  InsertMark1->setObjectName("InsertMark1");
  InsertMark1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_M));
  InsertSector1 = new QAction("Insert Sector", this);
  InsertSector1->setObjectName("InsertSector1");
  InsertSector1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  // An action that sits in no menu answers its shortcut only once it is added to a widget; without
  // these two calls Ctrl+M and Ctrl+S would do nothing here.
  addAction(InsertMark1);
  addAction(InsertSector1);

  Copy1 = addFormMenu("&Copy", "Copy1");
  Print1 = makeMenuItem(Copy1, "Print1", "&Print");
  CopytoClipBoard1 = makeMenuItem(Copy1, "CopytoClipBoard1", "Copy to Clip&Board");

  connect(New1, &QAction::triggered, this, &Tmapform::New1Click);
  connect(Load1, &QAction::triggered, this, &Tmapform::Load1Click);
  connect(Append1, &QAction::triggered, this, &Tmapform::Append1Click);
  connect(Import1, &QAction::triggered, this, &Tmapform::Import1Click);
  connect(ClearMap1, &QAction::triggered, this, &Tmapform::ClearMap1Click);
  connect(Save1, &QAction::triggered, this, &Tmapform::Save1Click);
  connect(Export1, &QAction::triggered, this, &Tmapform::Export1Click);
  connect(Close1, &QAction::triggered, this, &QWidget::close);
  connect(DeleteCurrentRow1, &QAction::triggered, this, &Tmapform::SpeedButton11Click);
  connect(CutCurrentRow1, &QAction::triggered, this, &Tmapform::CutCurrentRow1Click);
  connect(CopyCurrentRow1, &QAction::triggered, this, &Tmapform::CopyCurrentRow1Click);
  connect(InCurrent1, &QAction::triggered, this, &Tmapform::InCurrent1Click);
  connect(AsNewRow1, &QAction::triggered, this, &Tmapform::AsNewRow1Click);
  connect(PasteAsTowerPosition1, &QAction::triggered, this, &Tmapform::PasteAsTowerPosition1Click);
  connect(OverwriteReference1, &QAction::triggered, this, &Tmapform::OverwriteReference1Click);
  connect(Coordinate1, &QAction::triggered, this, &Tmapform::Coordinate1Click);
  // Each element's keyword row, inserted at the noted row or appended after the last.
  const struct {
    QAction* insert;
    QAction* append;
    const char* keyword;
  } elements[] = {
      {Border1, Border2, "Border:"}, {Road1, Road2, "Road:"},    {Structure1, Structure2, "Structure:"},
      {Water1, Water2, "Water:"},    {Point1, Point2, "Point:"}, {Trace1, Trace2, "Trace:"}};
  for (const auto& e : elements) {
    // The keyword pointer is copied into the lambda: e and the elements array are gone when
    // buildMenus returns, while the string literal it points to stays.
    connect(e.insert, &QAction::triggered, this, [this, kw = e.keyword] {
      orvane::insertKeyword(edit_, kw);
      gridChanged();
    });
    connect(e.append, &QAction::triggered, this, [this, kw = e.keyword] {
      // Appending leaves the noted row one past the new row, so value rows inserted next follow
      // the keyword.
      orvane::appendKeyword(edit_, kw);
      gridChanged();
    });
  }
  connect(InsertMark1, &QAction::triggered, this, &Tmapform::InsertMark1Click);
  connect(InsertSector1, &QAction::triggered, this, &Tmapform::InsertSector1Click);
  connect(CreateReference1, &QAction::triggered, this, &Tmapform::CreateReference1Click);
  connect(UpdateMap1, &QAction::triggered, this, &Tmapform::UpdateMap1Click);
  connect(RemoveReference1, &QAction::triggered, this, &Tmapform::RemoveReference1Click);
  // Print and Copy to Clipboard do nothing, as their buttons.
}

// ---------------------------------------------------------------- life

void Tmapform::FormCreate() {
  // Rows for the model to show until the first FormShow fills the grid; markClean keeps them from
  // counting as a change.
  edit_.grid.rows.assign(16, {});
  edit_.markClean();
  // The empty grid holds no reference block, so the shared flag is cleared with it before the
  // commands are set.
  Globals::MapRef.Defined = false;
  setReferenceCommands();
  model_->reload();
}

void Tmapform::FormShow() {
  // Off at each showing until a row is cut or copied; RowClipboard itself is not emptied here.
  Paste1->menuAction()->setEnabled(false);
  // The menu bar's height is added so that about 400 pixels are left for panel and grid.
  resize(323, 400 + menuBar()->sizeHint().height());
  // Discards what the grid held: edits that Update Map has not carried into the shared map are not
  // there at the next showing.
  orvane::rebuildFromSharedMap(edit_);
  gridChanged();
  setReferenceCommands();
}

// Closing asks the same question as New, Load and Clear Map; false means that the user cancelled
// or the save did not go through.
bool Tmapform::FormCloseQuery() { return confirmMapSaved(); }

void Tmapform::FormResize() {
  const QWidget* client = centralWidget();
  Panel1->setGeometry(0, 0, client->width(), 57);
  // A client area 400 high leaves 343 for the grid; max stops a negative height when the window is
  // lower than the panel.
  StringGrid1->setGeometry(0, 57, client->width(), std::max(0, client->height() - 57));
  SpeedButton3->move(Panel1->width() - SpeedButton3->width(), 1);
}

// To be called after a change to edit_.grid. The model is reloaded first, so the view looks for
// the noted cell among the new rows.
void Tmapform::gridChanged() {
  model_->reload();
  StringGrid1->showNotedCell();
}

// These commands need a reference point: Append converts positions through it, the other two act
// on its block. Nothing triggers this by itself, so code that may change MapRef.Defined has to
// call it.
void Tmapform::setReferenceCommands() {
  const bool on = Globals::MapRef.Defined;
  OverwriteReference1->setEnabled(on);
  Append1->setEnabled(on);
  RemoveReference1->setEnabled(on);
}

void Tmapform::enablePaste() { Paste1->menuAction()->setEnabled(true); }

bool Tmapform::confirmMapSaved() {
  // A window that is not shown has no question to ask, so it counts as confirmed.
  if (!isVisible() || !edit_.changed()) return true;
  switch (orvane::ui::showBox(
      this, {orvane::ui::BoxKind::Question, "Confirm", "The map has changed. Save it first?",
             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes})) {
    case QMessageBox::Yes: {
      // Stays false when the dialog is cancelled, the overwrite refused or an error stops saveMap,
      // so a Yes that saved nothing also stops the command that asked.
      bool saved = false;
      orvane::ui::runCommand(this, [&] { saved = saveMap(); });
      return saved;
    }
    case QMessageBox::No:
      return true;
    default:
      return false;
  }
}

void Tmapform::replaceGrid(orvane::MapGrid grid) {
  edit_.grid = std::move(grid);
  edit_.markClean();
  gridChanged();
  setReferenceCommands();
}

// ---------------------------------------------------------------- file commands

bool Tmapform::saveMap() {
  const orvane::FileDialogAnswer answer =
      orvane::askFileName(this, mapDialog(orvane::FileDialogRequest::Save, "Save Map"));
  if (!answer.accepted()) return false;
  // Asked here, before anything is written; a refusal counts as not saved.
  if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return false;
  // Made after the dialogs, so the busy cursor covers only the writing.
  orvane::BusyCursor busy;
  orvane::saveRangeFile(edit_.grid, answer.path.toStdString());
  // Reached only when the write succeeded: an exception leaves the grid marked as changed.
  edit_.markClean();
  return true;
}

void Tmapform::Save1Click() {
  orvane::ui::runCommand(this, [this] { saveMap(); });
}

void Tmapform::Load1Click() {
  // Asked before the file dialog and outside runCommand, since confirmMapSaved runs its save in a
  // runCommand of its own.
  if (!confirmMapSaved()) return;
  orvane::ui::runCommand(this, [this] {
    const orvane::FileDialogAnswer answer =
        orvane::askFileName(this, mapDialog(orvane::FileDialogRequest::Open, "Load Map"));
    if (answer.accepted()) {
      orvane::BusyCursor busy;
      // Filled aside; when loadRangeFile throws, edit_.grid is untouched.
      orvane::MapGrid grid;
      orvane::loadRangeFile(answer.path.toStdString(), grid);
      replaceGrid(std::move(grid));
    }
    setReferenceCommands();
  });
}

void Tmapform::Append1Click() {
  orvane::ui::runCommand(this, [this] {
    const orvane::FileDialogAnswer answer =
        orvane::askFileName(this, mapDialog(orvane::FileDialogRequest::Open, "Append Map"));
    if (!answer.accepted()) return;
    orvane::BusyCursor busy;
    // No markClean follows, so the appended rows count as unsaved.
    orvane::appendRangeFile(answer.path.toStdString(), edit_.grid);
    gridChanged();
    setReferenceCommands();
  });
}

void Tmapform::UpdateMap1Click() {
  orvane::ui::runCommand(this, [this] {
    // The grid is not saved by this: its question still comes until a file
    // holds it.
    const int count = orvane::updateMap(edit_.grid);
    // A grid without points sets MapCount to 0 and sends no signal.
    if (count >= 1) emit mapUpdated();
  });
}

void Tmapform::startNewMap() {
  orvane::createnewmap(edit_);
  edit_.markClean();
  gridChanged();
  setReferenceCommands();
}

void Tmapform::New1Click() {
  if (!confirmMapSaved()) return;
  startNewMap();
}

void Tmapform::ClearMap1Click() {
  if (!confirmMapSaved()) return;
  // Besides what New does, this empties the shared map: a count of 0 is enough, and the next
  // showing then begins with a new map as well.
  Globals::MapCount = 0;
  startNewMap();
}

// ---------------------------------------------------------------- row commands

void Tmapform::SpeedButton11Click() {
  if (orvane::deleterow(edit_)) gridChanged();
}

void Tmapform::CutCurrentRow1Click() {
  if (!orvane::cutCurrentRow(edit_)) return;
  enablePaste();
  gridChanged();
}

void Tmapform::CopyCurrentRow1Click() {
  if (orvane::copyCurrentRow(edit_)) enablePaste();
}

void Tmapform::InCurrent1Click() {
  if (orvane::pasteInCurrentRow(edit_)) gridChanged();
}

void Tmapform::AsNewRow1Click() {
  if (orvane::pasteAsNewRow(edit_)) gridChanged();
}

void Tmapform::PasteAsTowerPosition1Click() {
  if (orvane::pasteAsTowerPosition(edit_)) gridChanged();
}

void Tmapform::OverwriteReference1Click() {
  if (orvane::overwriteReference(edit_)) gridChanged();
}

void Tmapform::Coordinate1Click() {
  if (orvane::insertCoordinate(edit_)) gridChanged();
}

void Tmapform::InsertMark1Click() {
  if (orvane::insertMark(edit_)) gridChanged();
}

void Tmapform::InsertSector1Click() {
  if (orvane::insertSector(edit_)) gridChanged();
}

void Tmapform::appendPointRows(const std::array<orvane::MapGridRow, 2>& rows) {
  // Goes straight to the end of the grid, whatever row is noted, and leaves CurRow where it is.
  edit_.grid.rows.insert(edit_.grid.rows.end(), rows.begin(), rows.end());
  gridChanged();
}

// ---------------------------------------------------------------- reference

void Tmapform::CreateReference1Click() {
  TRefDLG* dlg = Forms::RefDLG;
  if (!dlg) return;
  const TMapRef& ref = Globals::MapRef;
  // setvalues takes latitude before longitude, as acceptReference does; writeReferenceBlock takes
  // them the other way round. Without a reference the dialog starts at latitude 56, longitude 9.
  if (ref.Defined)
    dlg->setvalues(ref.X, ref.Y, ref.Latitude, ref.Longitude);
  else
    dlg->setvalues(0, 0, 56, 9);
  orvane::showWindow(dlg);
}

void Tmapform::acceptReference(double x, double y, double latitude, double longitude) {
  // The orvane:: prefix picks the core function; without it the name would find this member, which
  // hides the other.
  orvane::acceptReference(edit_, x, y, latitude, longitude);
  gridChanged();
  setReferenceCommands();
}

void Tmapform::RemoveReference1Click() {
  orvane::removeReference(edit_);
  // Run even when no row was taken out: MapRef.Defined is cleared in either case, and the commands
  // must follow it.
  gridChanged();
  setReferenceCommands();
}

namespace orvane {

void showMapEditor() { showWindow(Forms::mapform); }

}  // namespace orvane
