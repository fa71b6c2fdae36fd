#pragma once
// The calculation dialog: a progress text and a "Stop" button, shown while a
// calculation runs on the GUI thread. It owns the trajectory engine and is
// the engine's view of the windows.
#include <QDialog>
#include <QPointer>
#include <QWindow>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "calc/calcengine.h"
#include "calc/flightview.h"

class QFrame;
class QLabel;
class QPushButton;

class TCalcDlg : public QDialog, public FlightView {
  Q_OBJECT
 public:
  explicit TCalcDlg(QWidget* parent = nullptr);
  ~TCalcDlg() override;

  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;

  TCalcEngine Engine{this};

  // One whole flight; returns when it has ended or "Stop" was pressed.
  void Run_Calculation();
  // A Monte Carlo series with the stored ranges (app/montecarlowindows.cpp);
  // returns when it has ended. Its numbers come from the clock unless a
  // seed is set.
  void MonteCarlo();
  static inline std::optional<std::uint64_t> MonteCarloSeed;

  // While a scope lives, input reaches only the "Stop" button and only this
  // dialog repaints; every other window stays inert. When it ends, every
  // window that the screen exposed meanwhile gets its exposure and repaints.
  // A Monte Carlo series holds one around each run, so its plots repaint
  // between the runs.
  class RunScope {
   public:
    explicit RunScope(TCalcDlg& dlg);
    ~RunScope();
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

   private:
    TCalcDlg& dlg_;
  };

  // FlightView
  void serviceOneMessage() override;
  void mcPlot(int traceStarted, double x, double z) override;
  void finishPlot() override;
  void drop(double x, double y) override;

  // Tests: called at every serviced log line with the count so far, so a
  // test can press "Stop" in the middle of a run.
  static inline std::function<void(TCalcDlg&, long)> ServiceHook;
  long servicedCount() const { return servicedCount_; }
  bool running() const { return scopes_ > 0; }

 public slots:
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormShow();
  bool belongsHere(QObject* obj) const;
  void holdExposure(QWindow* window);
  void deliverHeldExposures();

  int scopes_ = 0;
  QWidget* paintThrough_ = nullptr;  // also paints during a run
  long servicedCount_ = 0;
  std::vector<QPointer<QWindow>> heldExposures_;  // in the order they came
};
