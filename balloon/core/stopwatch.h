#pragma once
// The tracker's stopwatch: elapsed time measured on a monotonic clock and
// kept across Stop and Start, so ticks that a busy command holds back lose
// nothing and a timer that fires a little early does not make it run fast.
// The clock is handed in, so tests can drive it.
#include <functional>

namespace orvane {

using MonotonicClock = std::function<double()>;  // seconds from any fixed start

// std::chrono::steady_clock in seconds.
MonotonicClock SteadyClock();

class Stopwatch {
 public:
  explicit Stopwatch(MonotonicClock clock = SteadyClock());

  void start();  // goes on from the time kept
  void stop();   // keeps the time
  void reset();  // stopped, at 0
  bool running() const { return running_; }

  double elapsed() const;  // s
  // The time as the grid shows it: whole half seconds.
  double shownTime() const;

 private:
  MonotonicClock clock_;
  bool running_ = false;
  double kept_ = 0;     // s before the latest start
  double started_ = 0;  // clock reading at the latest start
};

}  // namespace orvane
