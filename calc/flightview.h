#pragma once
// What the engine needs of the windows. The calculation dialog, the plots and
// tests implement it; the engine never sees a widget.

class FlightView {
 public:
  virtual ~FlightView() = default;
  // After each log line: dispatch at most one pending message of the
  // calculation dialog, so its repaints and the "Stop" button get through.
  virtual void serviceOneMessage() = 0;
  // Monte Carlo series: a logged step of a perturbed run on the trajectory plot.
  virtual void mcPlot(int traceStarted, double x, double z) = 0;
  // Monte Carlo series: show the traces drawn so far.
  virtual void finishPlot() = 0;
  // Monte Carlo series: an impact point for the range map and the compass plot.
  virtual void drop(double x, double y) = 0;
};

// A view that ignores everything: headless runs and tests that need nothing.
class NullFlightView : public FlightView {
 public:
  void serviceOneMessage() override {}
  void mcPlot(int, double, double) override {}
  void finishPlot() override {}
  void drop(double, double) override {}
};
