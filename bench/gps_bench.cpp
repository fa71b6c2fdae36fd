// GPS import and export per point, each against a stripped loop of the same
// work (split, number reads, conversion, number formats) without the checks
// and the grid, in the same run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "mapeditor/core/geoconvert.h"
#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangeline.h"
#include "model/textformat.h"

namespace {

// Sizes the generated inputs and also divides the time in perPoint, so the per-point figures hold
// only while each input has exactly this many points.
constexpr int kPoints = 100000;

// A walk north-east of 56 N 9 E, a point every few metres.
double latitudeAt(int i) { return 56 + 0.00003 * i / 10 + 0.0001 * std::sin(i * 0.01); }
double longitudeAt(int i) { return 9 + 0.00005 * i / 10 + 0.0001 * std::cos(i * 0.013); }

// Built on the first call and kept until exit. The benchmarks fetch it before their loops, which
// keeps the building out of the measured time.
const std::string& oziTrack() {
  static const std::string text = [] {
    // Six heading lines, the last one the point count. The import kernel starts at index 6 because
    // of them.
    std::string t =
        "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nAltitude is in Feet\r\nReserved 3\r\n"
        "0,2,16711680,8/3/99 5:52:54 PM        ,0\r\n" +
        std::to_string(kPoints) + "\r\n";
    // The third field is 1 at points 0, 1000, 2000 and so on, 100 times in the whole track, and 0
    // elsewhere.
    for (int i = 0; i < kPoints; ++i)
      t += orvane::formatFixed(latitudeAt(i), 10, 6) + ",  " + orvane::formatFixed(longitudeAt(i), 10, 6) +
           (i % 1000 == 0 ? ",1" : ",0") + ",-777\r\n";
    return t;
  }();
  return text;
}

// Degrees and minutes run together, the degrees padded to the given number of digits: 56.5 with 2
// gives 5630.0000, and 9.05 with 3 gives 00903.0000. The value must not be negative, and its whole
// degrees must fit in digits, since the pad count is an unsigned difference.
std::string nmeaMinutes(double degrees, int digits) {
  const double d = std::trunc(degrees);
  std::string m = orvane::formatFixed((degrees - d) * 60, 0, 4);
  // Minutes below 10 come out as six characters, such as 3.0000, and need a leading zero to keep
  // two digits before the point.
  if (m.size() < 7) m.insert(0, "0");
  std::string deg = std::to_string(static_cast<int>(d));
  deg.insert(0, static_cast<size_t>(digits) - deg.size(), '0');
  return deg + m;
}

const std::string& nmeaLog() {
  static const std::string text = [] {
    std::string t;
    for (int i = 0; i < kPoints; ++i) {
      std::string body = "GPRMC,103000.00,A," + nmeaMinutes(latitudeAt(i), 2) + ",N," +
                         nmeaMinutes(longitudeAt(i), 3) + ",E,0.0,0.0,260926,,,A";
      // The NMEA checksum is the exclusive or of the characters between the dollar sign and the
      // asterisk, so it is taken over the body before either is added, and written as two
      // upper-case hex digits.
      unsigned char x = 0;
      for (char c : body) x = static_cast<unsigned char>(x ^ static_cast<unsigned char>(c));
      char sum[4];
      std::snprintf(sum, sizeof sum, "%02X", x);
      t += "$" + body + "*" + sum + "\r\n";
    }
    return t;
  }();
  return text;
}

// The point where the walk starts, so the converted coordinates stay small.
TMapRef reference() {
  TMapRef r;
  r.Latitude = 56;
  r.Longitude = 9;
  r.Defined = true;
  return r;
}

const orvane::MapGrid& bigGrid() {
  static const orvane::MapGrid grid = [] {
    orvane::MapGrid g;
    // Six heading rows, so the points begin at index 6, where the export kernel starts. The
    // reference row holds longitude before latitude and names the same 9 and 56 as reference().
    g.rows = {{"Tower:", "", ""},           {"", "  0.0000", "  0.0000"},   {"Reference:", "", ""},
              {"", "  0.0000", "  0.0000"}, {"", " 9.000000", "56.000000"}, {"Border:", "", ""}};
    for (int i = 0; i < kPoints; ++i)
      g.rows.push_back(
          orvane::valueRow(3.0 * i + 50 * std::sin(i * 0.01), 2.0 * i + 50 * std::cos(i * 0.013)));
    g.fixedRows = 5;
    return g;
  }();
  return grid;
}

// The conversion of a point into map metres and its two grid cells.
void convertAndFormat(double lat, double lon, const TMapRef& ref) {
  // Longitude goes first. The conversion overwrites both arguments, here the function's own
  // copies, so afterwards lon holds the x and lat the y that the cells are made from.
  orvane::latlong2xy(lon, lat, ref);
  std::string x = orvane::coordinateCell(lon);
  std::string y = orvane::coordinateCell(lat);
  benchmark::DoNotOptimize(x);
  benchmark::DoNotOptimize(y);
}

void perPoint(benchmark::State& state) {
  // Each iteration handles all kPoints points, and the inverted rate gives seconds per point: 10
  // iterations of 50 ms are a million points in 0.5 s, or 0.5 us each.
  state.counters["per_point"] =
      benchmark::Counter(static_cast<double>(kPoints) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ImportOziTrack(benchmark::State& state) {
  const std::string& text = oziTrack();
  for (auto _ : state)
    benchmark::DoNotOptimize(orvane::readGpsText(orvane::GpsFormat::OziTrack, text, "B.PLT"));
  perPoint(state);
}
BENCHMARK(BM_ImportOziTrack)->Unit(benchmark::kMillisecond);

// Split, two reads, the conversion and two cell formats a point.
void BM_ImportOziTrackKernel(benchmark::State& state) {
  const std::string& text = oziTrack();
  const TMapRef ref = reference();
  for (auto _ : state) {
    const auto lines = orvane::gpsLines(text);
    for (size_t i = 6; i < lines.size(); ++i) {
      const auto f = orvane::commaFields(lines[i]);
      double lat = 0;
      double lon = 0;
      // The blanks after the comma belong to the longitude field and are trimmed off. The results
      // of the reads are ignored because the text is generated here with a number in both fields.
      orvane::readsAsNumber(orvane::trimBlanks(f[0]), lat);
      orvane::readsAsNumber(orvane::trimBlanks(f[1]), lon);
      convertAndFormat(lat, lon, ref);
    }
  }
  perPoint(state);
}
BENCHMARK(BM_ImportOziTrackKernel)->Unit(benchmark::kMillisecond);

void BM_ImportNmea(benchmark::State& state) {
  const std::string& text = nmeaLog();
  for (auto _ : state) benchmark::DoNotOptimize(orvane::readGpsText(orvane::GpsFormat::Nmea, text, "B.NMEA"));
  perPoint(state);
}
BENCHMARK(BM_ImportNmea)->Unit(benchmark::kMillisecond);

// Split, the degree texts, the five-decimal rounding, the conversion and two
// cell formats a sentence.
void BM_ImportNmeaKernel(benchmark::State& state) {
  const std::string& text = nmeaLog();
  const TMapRef ref = reference();
  for (auto _ : state) {
    for (std::string_view line : orvane::gpsLines(text)) {
      // Cuts the checksum off without verifying it, which is one of the checks the kernel leaves
      // out.
      const auto f = orvane::commaFields(line.substr(0, line.find('*')));
      // Fields 3 and 5 are latitude and longitude. The N and E letters in fields 4 and 6 are not
      // read, as the whole walk lies north and east.
      convertAndFormat(orvane::roundToFiveDecimals(orvane::PCX5(f[3], "DM")),
                       orvane::roundToFiveDecimals(orvane::PCX5(f[5], "DM")), ref);
    }
  }
  perPoint(state);
}
BENCHMARK(BM_ImportNmeaKernel)->Unit(benchmark::kMillisecond);

void BM_ExportPcx5(benchmark::State& state) {
  const orvane::MapGrid& grid = bigGrid();
  const TMapRef ref = reference();
  for (auto _ : state)
    benchmark::DoNotOptimize(orvane::gpsExportText(orvane::GpsExportFormat::Pcx5, grid, ref, "B"));
  perPoint(state);
}
BENCHMARK(BM_ExportPcx5)->Unit(benchmark::kMillisecond);

// Two cell reads, the conversion and the degree texts a row, into one text.
void BM_ExportPcx5Kernel(benchmark::State& state) {
  const orvane::MapGrid& grid = bigGrid();
  const TMapRef ref = reference();
  for (auto _ : state) {
    // A fresh string in each iteration, so the cost of growing the text is part of the
    // measurement.
    std::string out;
    for (size_t r = 6; r < grid.rows.size(); ++r) {
      double x = 0;
      double y = 0;
      orvane::readsAsNumber(grid.rows[r][1], x);
      orvane::readsAsNumber(grid.rows[r][2], y);
      // Converts in place: x goes in as metres and comes out as longitude, y as latitude, hence y
      // in the latitude text below.
      orvane::xy2latlong(x, y, ref);
      out +=
          "T  " + orvane::pcx5Latitude(y) + " " + orvane::pcx5Longitude(x) + " 15-NOV-98 08:30:20 -9999\r\n";
    }
    benchmark::DoNotOptimize(out);
  }
  perPoint(state);
}
BENCHMARK(BM_ExportPcx5Kernel)->Unit(benchmark::kMillisecond);

}  // namespace
