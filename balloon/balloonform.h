#pragma once
// The Balloon Tracker window: the workbench of the balloon subsystem. It
// shows the tracker session's grid, stopwatch, unit groups and enabling;
// every handler hands the work to the session and shows the outcome.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "balloon/core/trackersession.h"
#include "ui/filedialogs.h"
#include "ui/formwindow.h"

class QAction;
class QButtonGroup;
class QFrame;
class QGroupBox;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class QToolButton;

class Tballoonform : public TFormWindow {
  Q_OBJECT
 public:
  explicit Tballoonform(QWidget* parent = nullptr, orvane::MonotonicClock clock = orvane::SteadyClock());
  ~Tballoonform() override;

  // The main window's Balloon Tracker command: a hidden window is reset and
  // shown, an open one only raised. Qt's own show after a restore from
  // minimised resets nothing.
  void ShowFromCommand();
  void FormShow() override;
  void FormActivate() override;

  orvane::TrackerSession& session() { return *session_; }

  // ---- menus ----
  QMenu* File1;
  QAction *LoadWPR1, *SaveWPR1, *LoadObservations1, *SaveObservations1, *Close1;
  QMenu* Settings1;
  QAction* BalloonSettings1;
  QMenu* Observations1;
  QAction *TrackBalloon1, *Simulate1, *DeleteThisRow1;
  QMenu* Windprofile1;
  QAction* GetWindprofile1;
  QMenu* Copy1;
  QAction *Print1, *CopytoClipBoard1;

  // ---- tool bar (by hint) ----
  QFrame* Panel1;
  QToolButton* SpeedButton4;   // "Balloon Settings"
  QToolButton* SpeedButton6;   // "Acquire Observations"
  QToolButton* SpeedButton5;   // "Simulate Balloon Flight"
  QToolButton* SpeedButton11;  // "Erase Measurement Point"
  QToolButton* SpeedButton3;   // "Calculate Windprofile"
  QToolButton* LoadWPR;        // "Load Windprofile"
  QToolButton* SpeedButton1;   // "Save Windprofile"
  QToolButton* SpeedButton9;   // "Print"
  QToolButton* SpeedButton8;   // "Copy to Clipboard"
  QToolButton* SpeedButton10;  // "Exit"
  QToolButton* SpeedButton7;   // the logo: the About box

  QFrame* Panel2;  // left: the stopwatch
  QPushButton* StopBut;
  QPushButton* BitBtn1;    // "Freeze"
  QFrame* Panel3;          // right: the unit groups
  QGroupBox* RadioGroup1;  // "Azimuth Units:"
  QGroupBox* RadioGroup2;  // "Elevation Units"
  QTableWidget* StringGrid1;
  QTimer* Timer1;

  // ---- handlers ----
  void SpeedButton4Click();
  void SpeedButton6Click();
  void SpeedButton5Click();
  void SpeedButton11Click();
  void SpeedButton3Click();
  void LoadWPRClick();
  void SpeedButton1Click();
  void LoadObservations1Click();
  void SaveObservations1Click();
  void SpeedButton9Click();
  void SpeedButton8Click();
  void SpeedButton10Click();
  void SpeedButton7Click();
  void StopButClick();
  void BitBtn1Click();
  void OnTime();

  // The grid's cell as the widget shows it (row 0: the header).
  QString shownCell(int col, int row) const;

 signals:
  // What the flight's wind profile now is, when a command of this window
  // replaced the one the flight flies (the main window's status line).
  void flightWindReplaced(const QString& note);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void FormResize() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildMenus();
  void buildToolBar();
  void buildPanels();
  void layoutPanes();
  // Shows the session: grid, enabling, caption, unit groups, timer.
  void showState();
  void showGrid();
  void showUnits(QGroupBox* box, QButtonGroup* buttons, const orvane::UnitGroup& group);
  void showStopwatchCell();
  // What the latest load or calculation left out, in a warning box.
  void showNotices();
  void syncCurrentCell();
  void command(const std::function<void()>& work);
  void currentCell(int& col, int& row) const;
  bool gridKeyPress(QKeyEvent* event);
  // A file dialog in the wind directory; empty when cancelled.
  QString askPath(orvane::FileDialogRequest::Kind kind, const QString& title, const QString& ext,
                  const char* filter);
  // The save dialog and the overwrite question; empty when either said no.
  QString askSavePath(const QString& title, const QString& ext, const char* filter);

  std::unique_ptr<orvane::TrackerSession> session_;
  QButtonGroup* azimuthButtons_;
  QButtonGroup* elevationButtons_;
  int rightPanelCols_ = -1;  // the column count the right panel was sized for
  int rightPanelWidth_ = 0;
};
