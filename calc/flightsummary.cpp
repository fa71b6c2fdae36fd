/*
 * Builds the flight summary line by line in the shared list SummaryLines and writes that list to
 * disk. WriteSummaryHeader must run first, since it empties the list; event and position lines are
 * then appended in the order of the calls. Numbers pass through one helper that throws on NaN or
 * infinity, before the line they belong to is added.
 */
#include "calc/flightsummary.h"

#include <cmath>

#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

namespace Globals {

namespace {

using orvane::formatFixed;

// Not inlined: GCC 12 with link-time optimisation takes the inlined copy of a
// label into the padded string for an overflow (a false positive).
[[gnu::noinline]] std::string padded(std::string label, std::size_t width) {
  // A label as long as the width or longer is kept whole, so its number moves right instead of the
  // text being cut. The longest one given to setting, the latitude's 46 characters, leaves two
  // blanks before the number field.
  if (label.size() < width) label.append(width - label.size(), ' ');
  return label;
}

// A summary number: never "nan" or "inf" in the text.
std::string value(double x, int w, int d) {
  if (!std::isfinite(x)) throw orvane::CalcError("A flight summary value is not a finite number.");
  return formatFixed(x, w, d);
}

void add(std::string line) { SummaryLines.push_back(std::move(line)); }

void setting(const char* label, double x) { add(padded(label, 48) + value(x, 10, 2)); }

}  // namespace

// A value that is not finite throws out of the middle of this, with the old summary gone and the
// lines added so far left in place.
void WriteSummaryHeader() {
  SummaryLines.clear();
  add(padded("Project:", 53) + ProjectName);
  add(" ");
  add("Initial Settings:");
  setting("Tower Length [m]:", TowerLength);
  setting("Tower Elevation [Deg]:", TowerElevation);
  setting("Flight Heading [Deg]:", FlightHeading);
  setting("Tower Position above Sea Level [m]:", TowerAltitude);
  setting("Geographical Latitude of Tower Position [Deg]:", Latitude);
  // Altitude and elevation are listed only for a start away from the tower's altitude; the
  // velocity has its own test and can appear without them.
  const bool airStart = InitialAltitude != TowerAltitude;
  if (airStart) setting("Initial Altitude above Sea Level [m]:", InitialAltitude);
  if (InitialVelocity != 0) setting("Initial Velocity [m/s]:", InitialVelocity);
  if (airStart) setting("Initial Elevation [Deg]:", InitialElevation);
  add(" ");
  add("Stages:");
  for (int i = 1; i <= kMaxRecords; ++i) {
    const std::string n = std::to_string(i);
    // Records are numbered from 1 and a slot may be empty, hence the test of both count and
    // pointer. CurrentStage only borrows the record; the list keeps ownership.
    if (i <= StageCount && Stages[static_cast<size_t>(i)]) {
      CurrentStage = Stages[static_cast<size_t>(i)].get();
      if (i != 1) add(" ");
      add(padded("Stage " + n + " Empty Weight [kg]:", 48) + value(CurrentStage->StageWeight, 10, 2));
      add(padded("Stage " + n + " Rocket Diameter [mm]:", 48) + value(CurrentStage->RocketDiameter, 10, 2));
      add(padded("Stage " + n + " Drag Coefficient:", 48) + value(CurrentStage->LowSpeedCd, 10, 2));
    }
    // Tested apart from the stage, so a motor whose number has no stage is still listed, without a
    // blank line before it.
    if (i <= MotorCount && Motors[static_cast<size_t>(i)]) {
      CurrentMotor = Motors[static_cast<size_t>(i)].get();
      add(padded("Motor " + n + " Burning Time [s]:", 48) + value(CurrentMotor->BurnTime, 10, 2));
      add(padded("Motor " + n + " Propellant Weight [kg]:", 48) +
          value(CurrentMotor->PropellantWeight, 10, 2));
      add(padded("Motor " + n + " Specific Impulse [s]:", 48) + value(CurrentMotor->SpecificImpulse, 10, 2));
      add(padded("Motor " + n + " Remanence [%]:", 48) + value(CurrentMotor->Remanence, 10, 2));
      add(padded("Motor " + n + " Total Impulse [Ns]:", 48) + value(CurrentMotor->TotalImpulse, 10, 2));
    }
  }
  if (ParachuteCount >= 1) {
    add(" ");
    add("Parachutes:");
    for (int i = 1; i <= ParachuteCount && i <= kMaxRecords; ++i) {
      if (!Parachutes[static_cast<size_t>(i)]) continue;
      CurrentParachute = Parachutes[static_cast<size_t>(i)].get();
      const std::string n = std::to_string(i);
      if (i != 1) add(" ");
      // Two more columns of label make up for two more decimals: the point falls in column 56 both
      // for 48 + a 10.2 field and for 50 + a 10.4 field.
      add(padded("Parachute " + n + " Area [m2]:", 50) + value(CurrentParachute->ParachuteArea, 10, 4));
      add(padded("Parachute " + n + " Drag Coefficient [ ]:", 50) +
          value(CurrentParachute->ParachuteCd, 10, 4));
      add(padded("Parachute " + n + " Release Time [s]:", 48) + value(CurrentParachute->ReleaseTime, 10, 2));
    }
  }
  add(" ");
  add("Trajectory Data:");
  add(std::string("                     Time (s)   Altitude (m)  ") +
      " Velocity (m/s) Acceleration (m/s2)  ");
}

void AddEventLine(const std::string& name, double time, double altitude, double velocity,
                  double acceleration) {
  // The name is not padded here, so the caller must bring it to 17 characters; the four numbers
  // then end in columns 25, 39, 54 and 74.
  add(name + value(time, 8, 2) + "    " + value(altitude, 10, 2) + "     " + value(velocity, 10, 2) +
      "          " + value(acceleration, 10, 2));
}

void AddPositionLine(const std::string& text, double distance, double bearing) {
  add(text + value(distance, 10, 2) + "m at " + value(bearing, 10, 2) + "deg");
}

// The whole text is put together before the single write. SummaryFileName must be set by then; an
// empty summary gives empty content.
void WriteSummaryFile() {
  std::string content;
  for (const std::string& l : SummaryLines) {
    content += l;
    content += orvane::kLineEnd;
  }
  orvane::writeFileAtomically(SummaryFileName, content);
}

}  // namespace Globals
