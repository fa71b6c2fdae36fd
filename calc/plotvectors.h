#pragma once
// The plot columns: the trajectory log read back into the X, Y and time
// columns the plots draw, and the data export of those columns.
//
// The shared columns and their quantity numbers are written by
// LoadPlotVectors (here), the columns emptied by the main window's Exit; the
// trajectory plot and the compass plot read them, as does ExportPlotData.
// ExportFileName is written by the two plot windows and orvane-run, and read
// by ExportPlotData.
#include <string>
#include <vector>

// One plot column. Values[0] holds the number n of points (as a double),
// Values[1..n] the points. It grows with the log: a long burn logs many
// thousands of steps and every one of them is kept.
struct Tvector {
  std::vector<double> Values = std::vector<double>(1, 0.0);

  int count() const { return static_cast<int>(Values[0] + 0.5); }
};

namespace Globals {
inline Tvector XVector;     // the X quantity
inline Tvector YVector;     // the Y quantity
inline Tvector TimeVector;  // the time of each point
// The file ExportPlotData writes; the plot window sets it after asking.
inline std::string ExportFileName;
// The quantity numbers XVector and YVector hold since the last load (0: none).
inline int PlotVectorsXQuantity = 0;
inline int PlotVectorsYQuantity = 0;
}  // namespace Globals

// The plot quantities, numbered as LoadPlotVectors takes them.
inline constexpr int kPlotQuantityCount = 25;

struct PlotQuantity {
  int number;
  const char* name;  // as the plot setup lists it
  const char* unit;  // the unit text the plot setup gives it
};

// Quantity 1..25 with its name and unit text. 22 (horizontal distance from
// the tower) and 23 (compass angle) are not in the plot setup's lists; they
// carry the names and units the compass plot exports them with.
const PlotQuantity& plotQuantity(int number);
// The number of the quantity with this name (exact match), or 0. "Compass
// Angle" is 23 and "Compass Range" 22, since "Range" is quantity 2.
int plotQuantityNumber(const std::string& name);

// Angle(a, b) in degrees: the two-argument arctangent of (b, a), except that
// b = 0 with a < 0 gives -180 and a = b = 0 gives 0.
double PlotAngle(double a, double b);

// What the derived quantities need beyond the logged columns.
struct PlotContext {
  double siteSoundSpeed = 0;  // speed of sound at the tower, from the last run
  double flightHeading = 0;   // degrees
};

// Reads the log at path into x, y and t (quantities xq and yq, 1..25).
// The three columns are replaced only when the whole log was read; on an
// error (no log, a token that is not a number, a quantity outside 1..25)
// they stay as they were and a typed error is thrown.
void LoadPlotVectorsFrom(const std::string& path, int xq, int yq, const PlotContext& ctx, Tvector& x,
                         Tvector& y, Tvector& t);

// Fills XVector, YVector and TimeVector from "TRAJ.OUT" in the program
// directory, with the site sound speed of the last run and FlightHeading,
// and records the pair it loaded.
void LoadPlotVectors(int XQuantity, int YQuantity);

// The export text of the three columns: two columns when either name is
// "Time", otherwise the time first.
std::string PlotExportText(const Tvector& x, const Tvector& y, const Tvector& t, const std::string& XName,
                           const std::string& YName, const std::string& XUnit, const std::string& YUnit);

// Writes XVector, YVector and TimeVector to ExportFileName (atomically).
void ExportPlotData(const std::string& XName, const std::string& YName, const std::string& XUnit,
                    const std::string& YUnit);
