#pragma once
// Whether the results on show (the summary, the trajectory log the plots
// read) belong to the flight configuration in memory. A calculation makes
// them current; a change of the configuration after it puts them out of date
// until the next calculation, also when the change is undone later. Every
// command that shows, plots, copies, prints or writes results asks here.
#include <cstdint>
#include <optional>

namespace orvane {

// After a calculation: the results belong to the configuration as it is now.
void MarkResultsCurrent();

// Globals::ResultsValid, cleared for good once the configuration differs
// from the one calculated.
bool ResultsCurrent();

// New, Open and start-up: no results, none out of date.
void ForgetResults();

// Results were calculated and no longer belong to the configuration (until
// the next calculation). Without any results this is false.
bool ResultsOutOfDate();

// Which results are current: the same value for as long as the results of one
// configuration are; none without current results.
std::optional<std::uint64_t> CurrentResultsStamp();

// The first line of the summary pane while its results are out of date.
inline constexpr const char* kResultsOutOfDateLine =
    "Results out of date: the flight has been changed since this calculation. Run Calculation again.";

}  // namespace orvane
