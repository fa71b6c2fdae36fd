/*
 * Sets up the compass plot before showing, raising and drawing it; without a plot window nothing
 * happens.
 */
#include "mapeditor/maponcompass.h"

#include "app/windows.h"
#include "plots/compassplot.h"

namespace orvane {

void showMapOnCompassPlot() {
  TCompassPlot* compass = Forms::CompassPlot;
  if (!compass) return;
  compass->PlotSettings();
  compass->show();
  compass->raise();
  compass->PlotMap();
}

}  // namespace orvane
