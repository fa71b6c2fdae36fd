#include "balloon/core/stopwatch.h"

#include <chrono>
#include <cmath>

namespace orvane {

MonotonicClock SteadyClock() {
  return [] {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
  };
}

Stopwatch::Stopwatch(MonotonicClock clock) : clock_(std::move(clock)) {}

void Stopwatch::start() {
  if (running_) return;
  started_ = clock_();
  running_ = true;
}

void Stopwatch::stop() {
  if (!running_) return;
  kept_ = elapsed();
  running_ = false;
}

void Stopwatch::reset() {
  running_ = false;
  kept_ = 0;
}

double Stopwatch::elapsed() const {
  if (!running_) return kept_;
  // A clock handed in by a test may be set back; time never runs backwards here.
  const double d = clock_() - started_;
  return kept_ + (d > 0 ? d : 0);
}

double Stopwatch::shownTime() const { return std::floor(elapsed() * 2) / 2; }

}  // namespace orvane
