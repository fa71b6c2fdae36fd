#pragma once
// A Monte Carlo series: the nominal flight as a normal calculation flies it,
// then MonteCarloRuns runs with inputs drawn from the active ranges, the
// nominal values restored after every run. The windows follow it through a
// MonteCarloView; the engine's FlightView gets each run's trace and impact
// point.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "calc/calcengine.h"
#include "model/deviations.h"

class MonteCarloView {
 public:
  virtual ~MonteCarloView() = default;
  // Before the nominal run: the plots closed, the summary cleared, the
  // commands locked, the calculation dialog shown.
  virtual void seriesStarting() {}
  // One calculation; a window may hold other windows' paint around it.
  virtual void calculate(TCalcEngine& engine) { engine.Run_Calculation(); }
  // The nominal flight is in the log and MonteCarloActive is set: the plots
  // go into Monte Carlo mode.
  virtual void nominalRunDone() {}
  // Run r (1..MonteCarloRuns) is over, its draws still in place.
  virtual void runDone(int /*run*/) {}
  // The series has ended; the nominal values are back.
  virtual void seriesEnded() {}
  // A run failed; the nominal values are back, the error follows. Must not throw.
  virtual void seriesFailed() noexcept {}
};

class TMonteCarloSeries {
 public:
  // uniform: a number in [0, 1) for each draw.
  TMonteCarloSeries(TCalcEngine& engine, MonteCarloView& view, std::function<double()> uniform);

  // The whole series; returns when it has ended. An error in a run ends the
  // series with the nominal flight restored and is passed on; in a perturbed
  // run as a CalcError that names the run and the values drawn for it.
  void MonteCarlo();

  // For the drawn time of flight event k: moves Time behind the end of the
  // previous event and gives in Upper the latest time that still lies before
  // the next one.
  static void verify_septime(int k, double& Time, double& Upper);

  // What a run perturbs, and the event times, as they are now.
  struct Nominal {
    double FlightHeading = 0, TowerElevation = 0;
    std::array<double, kMaxRecords + 1> StageWeight{}, SeparationTime{};
    std::array<double, kMaxRecords + 1> PropellantWeight{}, Remanence{}, IgnitionTime{};
    std::array<double, kMaxRecords + 1> ReleaseTime{};
    std::array<double, kMaxEvents + 1> EventTime{};
    void save();
    void restoreValues() const;  // the settings and records, not the event times
    void restoreEventTimes() const;
  };

  // One run's draws into the settings, records and event times, in their
  // fixed order (the global ranges, then the events in list order).
  void drawRun(const Nominal& nominal);

  // What the last drawRun drew: "Direction of Flight Deviation (deg) 4.2",
  // "parachute 1 Release Failure yes", ... in the order of the draws.
  std::vector<std::string> drawnValues() const;

 private:
  // A draw of row `row` of the source of flight event `event`.
  struct Draw {
    int event, row;
    double value;
  };
  double draw(const TDeviation& d, int event, int row) {
    const double v = d.Min + uniform_() * (d.Max - d.Min);
    draws_.push_back({event, row, v});
    return v;
  }

  std::vector<Draw> draws_;

  TCalcEngine& engine_;
  MonteCarloView& view_;
  std::function<double()> uniform_;
};
