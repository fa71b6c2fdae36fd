#pragma once
// Whether a plot window still shows the current results: a run or a plot
// command that draws results into a window notes which they were, and once
// the flight in memory is no longer the one they belong to, the window's
// caption says so until a run or a plot command draws it anew.
class QWidget;

namespace orvane {

// The window now shows the current results.
void NoteResultsDrawn(QWidget* plotWindow);

// Every plot window's caption: marked while what it shows is out of date.
void ShowPlotFreshness();

// What a marked caption adds to the window's own caption.
inline constexpr const char* kPlotOutOfDateCaption = "results out of date";

}  // namespace orvane
