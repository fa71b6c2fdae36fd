#pragma once
// State the main window shares with the plots and the calculation; the
// configuration sequence keeps its own (model/configsequence.h).
//
// MainIdle is the main window's alone. The plot flags and times are written
// by the main window's commands and the Monte Carlo windows (app/), besides
// PlotWindowActive by the two plots, PlotSelectPending by the plot setup, and
// the plot times by the trajectory plot and the plot limits dialog; the main
// window, the trajectory plot and the Monte Carlo windows read them.
#include <array>
#include <string>

#include "calc/flightsummary.h"  // SummaryFileName: the summary writer writes it
#include "model/projectfile.h"   // ProjectFileName: the project file reads and writes it

namespace Globals {

// The main window's commands are not locked.
inline bool MainIdle = true;

// Plot windows and the plot time window; -100 means from the start, 1e9 to the end.
inline bool PlotWindowActive = false;
inline bool PlotSelectPending = false;
inline double DefaultPlotStartTime = -100;
inline double DefaultPlotStopTime = 1e9;
inline double PlotStartTime = -100;
inline double PlotStopTime = 1e9;

}  // namespace Globals
