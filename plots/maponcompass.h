#pragma once
// Update Map's last step (the map editor's mapUpdated): the new shared map
// set up, shown and drawn on the compass plot at once, also when the plot is
// open already.
namespace orvane {
void showMapOnCompassPlot();
}  // namespace orvane
