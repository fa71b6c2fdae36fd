#include "calc/plotvectors.h"

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>

#include "calc/atmosphere.h"
#include "calc/calcengine.h"
#include "calc/trajectorylog.h"
#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/filecontent.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/textreader.h"

using orvane::FileError;
using orvane::RangeError;

namespace {

const PlotQuantity kQuantities[kPlotQuantityCount] = {
    {1, "Time", "[s]"},
    {2, "Range", "[m]"},
    {3, "Altitude", "[m]"},
    {4, "Horizontal Velocity", "[m/s]"},
    {5, "Vertical Velocity", "[m/s]"},
    {6, "Horizontal Acceleration", "[m/s2]"},
    {7, "Vertical Acceleration", "[m/s2]"},
    {8, "Weight", "[kg]"},
    {9, "Thrust", "[N]"},
    {10, "Gravity", "[m/s2]"},
    {11, "Air Drag", "[N]"},
    {12, "Mach Number", "[ ]"},
    {13, "Drag Coefficient", "[ ]"},
    {14, "Air Density", "[kg/m3]"},
    {15, "Air Pressure", "[mBar]"},
    {16, "Air Temperature", "[K]"},
    {17, "Distance From Tower", "[m]"},
    {18, "Rocket Speed", "[m/s]"},
    {19, "Rocket Acceleration", "[m/s2]"},
    {20, "Mach Velocity", "[m/s]"},
    {21, "Pitch Angle", "[Deg]"},
    {22, "Range", "m"},
    {23, "Compass Angle", "Deg"},
    {24, "Total Temperature", "[K]"},
    {25, "Wind Induced AOA", "[Deg]"},
};

void checkQuantity(int q) {
  if (q < 1 || q > kPlotQuantityCount)
    throw RangeError("Plot quantity " + std::to_string(q) + " is not one of 1 to 25");
}

// c[1..18] are the columns of one log line.
double quantityValue(int q, const double* c, bool forX, const PlotContext& ctx) {
  switch (q) {
    case 17:
      return std::sqrt(c[2] * c[2] + c[3] * c[3] + c[17] * c[17]);
    case 18:
      return std::sqrt(c[4] * c[4] + c[5] * c[5]);
    case 19:
      return std::sqrt(c[6] * c[6] + c[7] * c[7]);
    case 20: {
      // Near standstill the quotient means nothing; the plot's X axis uses a
      // wider margin than its Y axis.
      const double limit = forX ? 0.1 : 0.0;
      if (c[12] <= limit) return ctx.siteSoundSpeed;
      return std::sqrt(c[4] * c[4] + c[5] * c[5]) / c[12];
    }
    case 21:
      return PlotAngle(c[4], c[5]);
    case 22:
      return std::sqrt(c[17] * c[17] + c[2] * c[2]);
    case 23:
      return PlotAngle(c[2], c[17]) - ctx.flightHeading + 90.0;
    case 24:
      return c[16] + (c[4] * c[4] + c[5] * c[5]) / (2.0 * Globals::AirSpecificHeat(c[16] - 273.15));
    case 25:
      return c[18];
    default:
      return c[q];  // 1..16 are logged columns
  }
}

// Lines as a line-by-line reader sees them: the end is tested after each
// line, so even an empty file has one. LF, CR LF and a lone CR end a line.
// Counted piece by piece as the file is read; a CR at the end of a piece
// waits for the next piece (or the end) to tell whether an LF follows.
class LineCounter {
 public:
  void operator()(std::string_view piece) {
    if (piece.empty()) return;
    if (crPending_ && piece.front() != '\n') ++n_;
    crPending_ = false;
    const char* const begin = piece.data();
    const char* const end = begin + piece.size();
    // memchr runs through a long log far faster than a loop over its bytes.
    for (const char* p = begin;
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)))); ++p)
      ++n_;
    for (const char* p = begin;
         (p = static_cast<const char*>(std::memchr(p, '\r', static_cast<size_t>(end - p)))); ++p) {
      if (p + 1 == end)
        crPending_ = true;
      else if (p[1] != '\n')
        ++n_;
    }
    last_ = piece.back();
    any_ = true;
  }
  size_t total() const {
    size_t n = n_ + (crPending_ ? 1 : 0);
    if (!any_ || (last_ != '\n' && last_ != '\r')) ++n;
    return n;
  }

 private:
  size_t n_ = 0;
  bool crPending_ = false;
  bool any_ = false;
  char last_ = 0;
};

// The whole log, and its lines counted as they are read.
std::string readWholeFile(const std::string& path, LineCounter& lines) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw FileError(path, "is a folder, not the trajectory log");
  std::string text;
  switch (readTrajectoryLog(path, text, std::ref(lines))) {
    case orvane::FileContentResult::CannotOpen:
      throw FileError(path, "cannot open the trajectory log (no calculation has been run yet?)");
    case orvane::FileContentResult::CannotRead:
      throw FileError(path, "cannot read the trajectory log");
    case orvane::FileContentResult::NotRegular:
      throw FileError(path, orvane::kNotRegularFile);
    case orvane::FileContentResult::OutOfMemory:
      throw FileError(path, orvane::kFileTooLarge);
    case orvane::FileContentResult::Read:
      break;
  }
  // A run that ended before its first step logged nothing: no point to show.
  if (text.find_first_not_of(" \t\r\n\f\v") == std::string::npos)
    throw FileError(path, "the trajectory log holds no line: the last calculation logged no step");
  return text;
}

// F(s): a blank, s, blanks up to 23 characters (a longer s is not cut).
void appendField(std::string& out, const std::string& s, size_t width = orvane::kRealWidth) {
  const size_t start = out.size();
  out += ' ';
  out += s;
  while (out.size() - start < width) out += ' ';
}

}  // namespace

const PlotQuantity& plotQuantity(int number) {
  checkQuantity(number);
  return kQuantities[number - 1];
}

int plotQuantityNumber(const std::string& name) {
  if (name == "Compass Range") return 22;
  for (const PlotQuantity& q : kQuantities)
    if (q.number != 22 && name == q.name) return q.number;
  return 0;
}

double PlotAngle(double a, double b) {
  constexpr double pi = 3.14159265358979323846;
  double r = 0;
  if (a > 0) r = std::atan(b / a);
  if (b > 0) r = pi / 2 - std::atan(a / b);
  if (b < 0) r = -pi / 2 - std::atan(a / b);
  if (b == 0 && a < 0) r = -pi;
  return r * 180.0 / pi;
}

void LoadPlotVectorsFrom(const std::string& path, int xq, int yq, const PlotContext& ctx, Tvector& x,
                         Tvector& y, Tvector& t) {
  checkQuantity(xq);
  checkQuantity(yq);
  LineCounter lines;
  std::string text = readWholeFile(path, lines);
  const size_t n = lines.total();
  orvane::TextReader in(std::move(text), path);

  std::vector<double> xs(n + 1), ys(n + 1), ts(n + 1);
  double c[kLogColumns + 1] = {};
  for (size_t k = 1; k <= n; ++k) {
    for (int i = 1; i <= kLogColumns; ++i) c[i] = in.readReal();
    in.skipLine();
    xs[k] = quantityValue(xq, c, true, ctx);
    ys[k] = quantityValue(yq, c, false, ctx);
    ts[k] = c[1];
  }
  // The pitch angle of the first point (often at standstill) is that of the second.
  if (n >= 2) {
    if (xq == 21) xs[1] = xs[2];
    if (yq == 21) ys[1] = ys[2];
  }
  xs[0] = ys[0] = ts[0] = static_cast<double>(n);
  x.Values = std::move(xs);
  y.Values = std::move(ys);
  t.Values = std::move(ts);
}

void LoadPlotVectors(int XQuantity, int YQuantity) {
  PlotContext ctx;
  ctx.siteSoundSpeed = Globals::SiteSoundSpeed;
  ctx.flightHeading = Globals::FlightHeading;
  LoadPlotVectorsFrom(Globals::ProgramDirectory + "TRAJ.OUT", XQuantity, YQuantity, ctx, Globals::XVector,
                      Globals::YVector, Globals::TimeVector);
  Globals::PlotVectorsXQuantity = XQuantity;
  Globals::PlotVectorsYQuantity = YQuantity;
}

std::string PlotExportText(const Tvector& x, const Tvector& y, const Tvector& t, const std::string& XName,
                           const std::string& YName, const std::string& XUnit, const std::string& YUnit) {
  const long long n = std::llround(x.Values[0]);
  if (n < 0 || static_cast<size_t>(n) >= x.Values.size() || static_cast<size_t>(n) >= y.Values.size() ||
      static_cast<size_t>(n) >= t.Values.size())
    throw RangeError("The plot columns hold fewer points than their count says");

  const bool withTime = !(XName == "Time" || YName == "Time");
  std::string out;
  out.reserve(static_cast<size_t>(n + 2) * 80);
  const std::string gap = "   ";
  // The time column's head is 27 characters wide: its field and the gap.
  auto headLine = [&](const char* timeText, const std::string& xs, const std::string& ys) {
    if (withTime) {
      const size_t start = out.size();
      out += timeText;
      out.append(27 - (out.size() - start), ' ');
    }
    appendField(out, xs);
    out += gap;
    appendField(out, ys);
    out += orvane::kLineEnd;
  };
  headLine(" Time", XName, YName);
  headLine(" [s]", XUnit, YUnit);

  char num[orvane::kRealWidth];
  auto put = [&](double v) {
    orvane::formatRealTo(num, v);
    out.append(num, orvane::kRealWidth);
  };
  for (long long k = 1; k <= n; ++k) {
    const size_t i = static_cast<size_t>(k);
    if (withTime) {
      put(t.Values[i]);
      out += gap;
    }
    put(x.Values[i]);
    out += gap;
    put(y.Values[i]);
    out += orvane::kLineEnd;
  }
  return out;
}

void ExportPlotData(const std::string& XName, const std::string& YName, const std::string& XUnit,
                    const std::string& YUnit) {
  const std::string text =
      PlotExportText(Globals::XVector, Globals::YVector, Globals::TimeVector, XName, YName, XUnit, YUnit);
  orvane::writeFileAtomically(Globals::ExportFileName, text);
}
