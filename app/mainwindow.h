#pragma once
// The main window: the tool bar, the flight-event list, the flight summary,
// the status line and the commands on the project as a whole. Its commands live
// by group: projectcommands.cpp (files), configcommands.cpp (the configuration
// sequence), resultscommands.cpp (a run and its summary), commandstates.cpp
// (the command groups and their lock); mainwindow.cpp builds it.
#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "ui/mainwindowlink.h"

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;

class TMainform : public QMainWindow, public orvane::MainWindowLink {
  Q_OBJECT
 public:
  explicit TMainform(QWidget* parent = nullptr);
  ~TMainform() override;

  // ---- menus (the top menus are QMenu, their items QAction) ----
  QMenu* File1 = nullptr;
  QAction* New1 = nullptr;
  QAction* Load1 = nullptr;
  QAction* Save1 = nullptr;
  QAction* Exit1 = nullptr;
  QMenu* Tools1 = nullptr;
  QAction* BalloonTracker1 = nullptr;
  QAction* MapEditor1 = nullptr;
  QMenu* EditSet1 = nullptr;
  QAction* AppendFlightEvent1 = nullptr;
  QAction* RemoveLast1 = nullptr;
  QAction* ChangeFlightEvent1 = nullptr;
  QMenu* Options1 = nullptr;
  QAction* RunCalculation1 = nullptr;
  QAction* InitialConditions1 = nullptr;
  QAction* MonteCarloSettings1 = nullptr;
  QMenu* summary1 = nullptr;
  QAction* CopySummary1 = nullptr;
  QAction* PrintSummary1 = nullptr;
  QAction* WriteSummarytoFile1 = nullptr;
  QMenu* View1 = nullptr;
  QAction* Plot2 = nullptr;
  QAction* CompassPlot1 = nullptr;
  QMenu* Help1 = nullptr;
  QAction* About1 = nullptr;
  QAction* HowtoUseOrvane1 = nullptr;

  // ---- tool bar ----
  QFrame* Panel1 = nullptr;
  QToolButton* NewBut = nullptr;
  QToolButton* OpenBut = nullptr;
  QToolButton* SaveBut = nullptr;
  QToolButton* ballonbut = nullptr;
  QToolButton* CalcBut = nullptr;
  QToolButton* TrajBut = nullptr;
  QToolButton* CompassBut = nullptr;
  QToolButton* SummaryBut = nullptr;
  QToolButton* PrintButton = nullptr;
  QToolButton* HelpBut = nullptr;
  QToolButton* SpeedButton1 = nullptr;
  QToolButton* SpeedButton2 = nullptr;  // the logo at the right end: the About box

  // ---- the flight-event list block ----
  QLabel* Label1 = nullptr;  // "FlightEvents"
  QLabel* Label2 = nullptr;  // the project name
  QFrame* Bevel1 = nullptr;
  QFrame* Bevel2 = nullptr;
  QPlainTextEdit* FlightEvMemo = nullptr;

  // ---- summary and status line ----
  QPlainTextEdit* Summary = nullptr;
  QLabel* Panel2 = nullptr;

  // ---- operations other windows use ----

  // Lock and unlock the commands while a calculation, a Monte Carlo series or
  // the trajectory plot is under way. Locks nest: the states are recorded at
  // the first lock and given back at the last unlock.
  void inhibitstates() override;
  void restorestates() override;
  int lockDepth() const { return lockDepth_; }

  void setStatusText(const QString& text) override;
  QString statusText() const;
  // The status line asks for what the dialog is for, and keeps saying so while
  // the dialog is open: an activation of this window in between (the window
  // manager activates it as the dialog before closes) does not empty it.
  void promptFor(QWidget* dialog, const QString& text) override;

  // Shows or hides the whole flight-event list block.
  void ListToggle(bool show);
  bool listShown() const;

  // The command groups; a group's members are always switched together.
  void setRunGroup(bool on);
  void setEditGroup(bool on);
  void setSaveGroup(bool on);
  void setViewGroup(bool on);
  bool runGroupEnabled() const;
  bool editGroupEnabled() const;
  bool saveGroupEnabled() const;
  bool viewGroupEnabled() const;

  // The flight summary pane; it shows Globals::SummaryLines.
  void setSummaryLines(const QStringList& lines);
  QStringList summaryLines() const;

  // Rebuilds the derived tables of the loaded configuration (thrust, drag,
  // a wind file named by the settings, the local gravity).
  void FillArrays();
  // One calculation with the progress dialog.
  void RunCalc();
  // The main window's activation handler: the next step of the configuration
  // sequence and the event list.
  void MainPaint();
  // Clears every Monte Carlo range.
  void MC_Init();

  // Opens a project as the command line does (also used by File > Open).
  // Returns true when it was read.
  bool openProject(const QString& path);

  // Tests: reads the project in place of the core's reader when set.
  static inline std::function<int()> ProjectReader;

  // The command-line argument opened at the first show ("" for none).
  void setCommandLineProject(const QString& path) { commandLineProject_ = path; }

  // Remembers the configuration as saved: the question about unsaved changes
  // is asked only when it differs from this.
  void markConfigurationSaved();
  bool configurationModified() const;

 public slots:
  void New1Click();
  void Load1Click();
  void Save1Click();
  void Exit1Click();
  void ballonbutClick();
  void MapEditor1Click();
  void AppendFlightEvent1Click();
  void RemoveLast1Click();
  void FlightEventClick();
  void FlEventsChange();
  void FlightEvMemoDblClick();
  void OnRunCalc();
  void InitialConditions1Click();
  void MonteCarloSettings1Click();
  void CopySummary1Click();
  void PrintSummary1Click();
  void WriteSummarytoFile1Click();
  void OnPlotClick();
  void CompassPlot1Click();
  void About1Click();
  void HowtoUseOrvane1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void MainCreate();
  void FormShow();
  void FormResize();
  void MainActive();
  void MainClose();
  void buildMenus();
  void buildToolBar();
  void buildPanes();
  void layoutPanes();
  // The 11 tool buttons and the 7 top menus, in the order their states are recorded.
  std::array<QWidget*, 11> lockedButtons() const;
  std::array<QAction*, 7> lockedMenus() const;
  // Asks whether to save a changed configuration; false: the user cancelled.
  bool confirmDiscard();
  bool saveProjectAs();
  void afterProjectRead();
  void enterNewState();
  // Results out of date: the commands on them off, the summary says so.
  void showResultsState();

  // An Open in progress: unless it succeeds, puts back what it changed, and
  // if the configuration in memory was touched, ends in the state of New.
  class OpenAttempt {
   public:
    explicit OpenAttempt(TMainform& main);
    ~OpenAttempt();
    void succeeded() { done_ = true; }

   private:
    TMainform& main_;
    std::uint64_t fingerprint_;
    std::string projectFileName_;
    double windSpeed_, windDirection_, windReserve_;
    bool summaryShown_;
    bool done_ = false;
  };

  std::array<bool, 18> SavedEnabledStates{};
  int lockDepth_ = 0;
  bool shownOnce_ = false;
  bool closing_ = false;
  QString commandLineProject_;
  std::uint64_t savedFingerprint_ = 0;
  bool summaryOutOfDate_ = false;
  // The dialog the status line's prompt is about (promptFor).
  QPointer<QWidget> promptDialog_;
  QString promptText_;
  // The title names the project's file (after Open or Save, not after New).
  bool projectFileNamed_ = false;
};
