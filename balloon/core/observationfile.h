#pragma once
// The observation file (.OBS): the balloon settings with the unit choices and
// the observation rows, lines ending in CR LF:
//   1      "Balloon Settings:"
//   2      comment
//   3, 4   empty weight, payload (kg)
//   5      gas name
//   6..11  maximum and initial diameter (m), theodolite distance (m),
//          initial azimuth (degrees), site altitude (m), ascent velocity (m/s)
//   12     azimuth unit: 0 "Degrees (0-360)", 1 "TS (0-6400)"
//   13     elevation unit: 0 "Degrees", 1 "m/s", 2 "Knots"
//   14...  time, azimuth, elevation or speed, three numbers on each line;
//          at most 2000 rows are read
// Numbers are in the 23-character real form, units as plain integers. The
// settings must keep to the bounds of the balloon settings dialog, the gas
// is Hydrogen or Helium in any case; blank lines between rows are no rows.
#include <array>
#include <string>
#include <vector>

#include "balloon/core/balloonsettings.h"
#include "balloon/core/trackergrid.h"
#include "model/textreader.h"

namespace orvane {

inline constexpr int kMaxObservationRows = 2000;

struct ObservationFileData {
  BalloonSettings settings;
  int azimuthUnit = 0;    // 0..1
  int elevationUnit = 0;  // 0..2
  std::vector<std::array<double, 3>> rows;
  std::vector<int> rowLines;  // the file's line of each row
  // Rows after the 2000 that are read: how many, and the line of the first.
  int rowsLeftOut = 0;
  int firstLineLeftOut = 0;
};

// The unit items' texts and their codes in the file.
int AzimuthUnitCode(const std::string& itemText);
int ElevationUnitCode(const std::string& itemText);
const char* AzimuthUnitText(int code);
const char* ElevationUnitText(int code);

// The file's text: the settings, the codes of the unit texts and every grid
// row from row 1 whose first three cells are clean numbers.
std::string ObservationFileText(const BalloonSettings& settings, const std::string& azimuthUnit,
                                const std::string& elevationUnit, const TrackerGrid& grid);

// Reads a whole file without touching any state. Throws FileError, or a
// FormatError naming file and line for a bad number, a setting outside the
// dialog's bounds, a gas that is neither, a unit code no item has, a file
// that ends before line 13 or a row that is not three numbers.
ObservationFileData ReadObservationFile(const std::string& fileName);
// The same on an observation file's text; messages name reader.fileName().
ObservationFileData ReadObservationText(TextReader& reader);

}  // namespace orvane
