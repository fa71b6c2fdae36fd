#include "plots/maponcompass.h"

#include "plots/compassplot.h"
#include "ui/windowregistry.h"

namespace orvane {

void showMapOnCompassPlot() {
  TCompassPlot* compass = Forms::CompassPlot;
  if (!compass) return;
  compass->PlotSettings();
  compass->show();
  compass->raise();
  // A plot on show already keeps its old picture through show and raise: it
  // is drawn anew, the new map with it, as its next activation would draw it.
  compass->MakePlot();
}

}  // namespace orvane
