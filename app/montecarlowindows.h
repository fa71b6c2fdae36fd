#pragma once
// The windows' side of a Monte Carlo series: what the main window, the
// calculation dialog and the two plots do as the series goes on.
#include "calc/montecarlo.h"

class TCalcDlg;

namespace orvane {

class MonteCarloWindows : public MonteCarloView {
 public:
  explicit MonteCarloWindows(TCalcDlg& dlg) : dlg_(dlg) {}
  void seriesStarting() override;
  void calculate(TCalcEngine& engine) override;
  void nominalRunDone() override;
  void runDone(int run) override;
  void seriesEnded() override;
  void seriesFailed() noexcept override;

 private:
  // The main window, the dialog and the cursor as before the series.
  void restoreWindows();
  TCalcDlg& dlg_;
  bool locked_ = false;
};

// Takes the impact points of an earlier series out of the range map.
void cleanImpactPoints();

}  // namespace orvane
