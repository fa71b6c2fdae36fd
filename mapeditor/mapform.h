#pragma once
// The map editor window: the range map as a table of text rows (tower,
// reference block, elements), its row commands and clipboard, the file
// commands and Update Map, which copies the grid into the shared map and
// shows it on the compass plot.
#include <array>

#include "mapeditor/core/mapedit.h"
#include "ui/formwindow.h"

class QAction;
class QFrame;
class QMenu;
class QToolButton;
class TMapGridModel;
class TMapGridView;

class Tmapform : public TFormWindow {
  Q_OBJECT
 public:
  explicit Tmapform(QWidget* parent = nullptr);

  // ---- operations other windows use ----
  void setrow(int Row) { edit_.CurRow = Row; }
  // The reference dialog's OK: the block created or edited from the values.
  void acceptReference(double x, double y, double latitude, double longitude);
  // The compass plot's right click: a point's two rows after the last row.
  void appendPointRows(const std::array<orvane::MapGridRow, 2>& rows);
  // Before edits that no file holds would be
  // dropped: asks whether to save them first. False: stop.
  bool confirmMapSaved();
  // A grid read whole from a file becomes the editor's grid in one step.
  void replaceGrid(orvane::MapGrid grid);

  const orvane::MapEdit& state() const { return edit_; }

  // ---- menus ----
  QMenu* File1 = nullptr;
  QAction *New1 = nullptr, *Load1 = nullptr, *Append1 = nullptr, *Import1 = nullptr, *ClearMap1 = nullptr,
          *Save1 = nullptr, *Export1 = nullptr, *Close1 = nullptr;
  QMenu* Edit1 = nullptr;
  QAction *DeleteCurrentRow1 = nullptr, *CutCurrentRow1 = nullptr, *CopyCurrentRow1 = nullptr;
  QMenu* Paste1 = nullptr;
  QAction *InCurrent1 = nullptr, *AsNewRow1 = nullptr, *PasteAsTowerPosition1 = nullptr,
          *OverwriteReference1 = nullptr;
  QMenu* InsertNew1 = nullptr;
  QAction *Coordinate1 = nullptr, *Border1 = nullptr, *Road1 = nullptr, *Structure1 = nullptr,
          *Water1 = nullptr, *Point1 = nullptr, *Trace1 = nullptr;
  QMenu* AppendNew1 = nullptr;
  QAction *Border2 = nullptr, *Road2 = nullptr, *Structure2 = nullptr, *Water2 = nullptr, *Point2 = nullptr,
          *Trace2 = nullptr;
  QAction *CreateReference1 = nullptr, *UpdateMap1 = nullptr, *RemoveReference1 = nullptr;
  QAction *InsertMark1 = nullptr, *InsertSector1 = nullptr;  // not in a menu: Ctrl+M, Ctrl+S
  QMenu* Copy1 = nullptr;
  QAction *Print1 = nullptr, *CopytoClipBoard1 = nullptr;

  // ---- tool panel and grid ----
  QFrame* Panel1 = nullptr;
  QToolButton *SpeedButton1 = nullptr, *SpeedButton2 = nullptr, *SpeedButton11 = nullptr,
              *SpeedButton9 = nullptr, *SpeedButton8 = nullptr, *SpeedButton10 = nullptr,
              *SpeedButton3 = nullptr;
  TMapGridView* StringGrid1 = nullptr;
  TMapGridModel* gridModel() const { return model_; }

 public slots:
  void Save1Click();
  void Load1Click();
  void Append1Click();
  void UpdateMap1Click();
  void New1Click();
  void ClearMap1Click();
  void Import1Click();
  void Export1Click();
  void SpeedButton11Click();
  void CutCurrentRow1Click();
  void CopyCurrentRow1Click();
  void InCurrent1Click();
  void AsNewRow1Click();
  void PasteAsTowerPosition1Click();
  void OverwriteReference1Click();
  void Coordinate1Click();
  void InsertMark1Click();
  void InsertSector1Click();
  void CreateReference1Click();
  void RemoveReference1Click();

 signals:
  // Update Map put rows into the shared map: the compass plot shows it.
  void mapUpdated();

 private:
  void FormCreate();
  void FormShow() override;
  void FormResize() override;
  // The unsaved edits are asked about first (confirmMapSaved).
  bool FormCloseQuery() override;
  void buildMenus();
  void buildPanel();
  // Save's dialog and file; false when cancelled.
  bool saveMap();
  // New's grid, clean, in the view; no reference.
  void startNewMap();
  // The view follows the core's grid and noted cell.
  void gridChanged();
  void setReferenceCommands();
  void enablePaste();

  orvane::MapEdit edit_;
  TMapGridModel* model_ = nullptr;
};

namespace orvane {
// Shows the map editor (the main window's Map Editor, the compass plot's Edit Map).
void showMapEditor();
}  // namespace orvane
