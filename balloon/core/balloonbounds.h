#pragma once
// The bounds the balloon settings dialog accepts for each of its number
// fields, with the field's caption: the dialog validates its fields with
// them, and an observation file's settings must keep to them as well.
#include <string>

#include "model/fieldbounds.h"

namespace orvane {

// A field's caption and bounds, as the configuration dialogs hold theirs.
using BalloonFieldBounds = FieldBound;

inline constexpr BalloonFieldBounds kEmptyWeightBounds{"Balloon Empty Weight [kg]", 0.001, 10};
inline constexpr BalloonFieldBounds kPayloadBounds{"Balloon Payload Weight [kg]", 0, 10};
inline constexpr BalloonFieldBounds kAscentVelocityBounds{"Ascent Velocity [m/s]", 0.01, 10};
inline constexpr BalloonFieldBounds kMaxDiameterBounds{"Balloon Max Diameter [mm]", 10, 10000};
inline constexpr BalloonFieldBounds kTheodoliteDistanceBounds{"Theodolite Distance [m]", 0, 500};
inline constexpr BalloonFieldBounds kInitAzimuthBounds{"Initial Azimut Angle [deg]", 0, 360};
inline constexpr BalloonFieldBounds kSiteAltitudeBounds{"Release Altitude above Sea Level [m]", 0, 10000};

// Whether the dialog would take `value`, compared as its field check does.
bool WithinBounds(const BalloonFieldBounds& bounds, double value);

// Why `value` is refused: the caption, the value and the bounds, the numbers
// in their plain shortest form ("Balloon Max Diameter [mm]" is 100000, outside ...).
std::string OutOfBoundsText(const BalloonFieldBounds& bounds, double value);

}  // namespace orvane
