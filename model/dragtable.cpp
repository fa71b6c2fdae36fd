#include "model/dragtable.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "model/datalines.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

namespace {

constexpr int kLastEntry = kCdSamples - 1;  // Mach 10

TStageRec& current() {
  if (!Globals::CurrentStage) throw CalcError("No stage is selected");
  return *Globals::CurrentStage;
}

struct DragPoint {
  double mach;
  double cd;
  double base;
  int line;
};

}  // namespace

double StandardDragCurve(double m) {
  if (m < 0.375) return 1.0;
  if (m < 0.875) return 0.95952 * m * m - 0.71263 * m + 1.13278;
  if (m < 1.197) return 1.31302 * m * m - 1.56004 * m + 1.60401;
  if (m < 1.25) return -24.619 * m * m + 59.25762 * m - 34.03925;
  if (m < 2.25) return 0.29585 * m * m - 1.40626 * m + 2.85864;
  if (m < 4) return 0.03793 * m * m - 0.3643 * m + 1.81735;
  return 0.007781 * m * m - 0.143386 * m + 1.415353;
}

double StandardBaseDragCurve(double m) {
  if (m < 0.5) return 0.10438;
  if (m < 1) return 0.90212 * m * m - 0.92881 * m + 0.34242;
  if (m < 1.109) return -1.56757 * m * m + 3.11411 * m - 1.23338;
  if (m < 1.25) return 0.41145 * m * m - 1.01499 * m + 0.91187;
  if (m < 2.375) return 0.00094 * m * m + 0.00195 * m + 0.2821;
  if (m < 2.75) return -0.23649 * m * m + 1.1347 * m - 1.06889;
  if (m < 5.3) return 0.022547 * m * m - 0.243841 * m + 0.7631;
  return -0.00512508 * m + 0.131251;
}

void BuildDragTable(TStageRec& stage, int dragType) {
  if (dragType == 0) {
    for (int i = 0; i <= kLastEntry; ++i) {
      const double m = i * 0.1;
      stage.CdTable[i] = stage.LowSpeedCd * StandardDragCurve(m);
      stage.BaseCdTable[i] = stage.LowSpeedCd * StandardBaseDragCurve(m);
    }
  } else if (dragType == 1) {
    stage.CdTable.fill(stage.LowSpeedCd);
    stage.BaseCdTable.fill(0.0);
  }
  // A File stage keeps the tables its file or the project gave it.
}

void ReadDragFile(TStageRec& stage) {
  TextReader reader = TextReader::fromFile(stage.DragFileName);
  ReadDragText(reader, stage);
}

void ReadDragText(TextReader& reader, TStageRec& stage) {
  const std::string& file = reader.fileName();
  reader.skipLine();  // comment

  // Only white space left is the end: a trailing blank line adds no point.
  std::vector<DragPoint> points;
  while (!reader.atEnd()) {
    int line = 0, machLine = 0;
    const auto v = readDataLine<3>(reader, &line, &machLine);
    // A thrust curve read as a drag table has falling "Mach numbers".
    if (!points.empty() && !(v[0] > points.back().mach))
      throw FormatError(file, machLine,
                        "the Mach number " + formatFixed(v[0], 0, 3) + " does not rise above the " +
                            formatFixed(points.back().mach, 0, 3) + " of the line before");
    points.push_back({v[0], v[1], v[2], line});
  }
  if (points.size() < 2)
    reader.fail(
        "a drag table needs at least two lines of Mach number, drag coefficient and base drag coefficient");

  std::array<double, kCdSamples> cd{};
  std::array<double, kCdSamples> base{};
  cd[0] = points[0].cd;  // whatever Mach number the first line names
  base[0] = points[0].base;
  // The current segment (M0, M1] between two points of the file.
  DragPoint p0 = points[0];
  DragPoint p1 = points[1];
  size_t next = 2;
  int i = 1;
  auto fill = [&](int entry) {
    const double m = entry * 0.1;
    cd[entry] = p0.cd + (p1.cd - p0.cd) * (m - p0.mach) / (p1.mach - p0.mach);
    base[entry] = p0.base + (p1.base - p0.base) * (m - p0.mach) / (p1.mach - p0.mach);
  };
  // Mach numbers a hair apart, or values near the largest number, give an
  // entry that is no number: the engine could not fly it, nor a project store it.
  auto check = [&](int entry) {
    if (!std::isfinite(cd[entry]) || !std::isfinite(base[entry]))
      throw FormatError(
          file, p1.line,
          "the drag coefficients at Mach " + formatFixed(entry * 0.1, 0, 1) +
              " cannot be interpolated from this line and the one before: their Mach numbers lie "
              "too close together for their values");
  };
  do {
    const double m = i * 0.1;
    if (p0.mach < m && m <= p1.mach) {
      fill(i);
      check(i);
      ++i;
    } else {
      if (next >= points.size()) break;  // keep the last real segment
      p0 = p1;
      p1 = points[next++];
    }
  } while (next < points.size() && i <= kLastEntry);
  // The entries left open extrapolate the last segment; past the last point
  // a falling segment would give a negative drag, which pushes the rocket.
  for (; i <= kLastEntry; ++i) {
    fill(i);
    if (i * 0.1 > p1.mach) {
      if (cd[i] < 0) cd[i] = 0;
      if (base[i] < 0) base[i] = 0;
    }
    check(i);
  }

  stage.CdTable = cd;
  stage.BaseCdTable = base;
}

void BuildDragTable(int dragType) { BuildDragTable(current(), dragType); }

void ReadDragFile() { ReadDragFile(current()); }

}  // namespace orvane
