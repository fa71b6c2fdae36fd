#pragma once
// The shared range map: the entries the compass plot draws, their element
// names, the tower position and the map's geographic reference. The map editor
// builds it from its grid (Update Map), the compass plot's Load Map from a
// range file, and a Monte Carlo series adds its impact points to it.
//
// Writers: Update Map (mapeditor/core/updatemap) and Load Map
// (mapeditor/core/compassmapfile) write the whole map; the editor's Load,
// Import, Clear Map and reference commands (mapeditor/core/rangefile,
// gpsimport, mapreference, maprebuild; mapeditor/mapform) empty it or set the
// tower and MapRef; the compass plot adds and removes Monte Carlo impact points
// (plots/compassdrawing, through calc/compassimpact). Readers: the compass plot
// (plots/compassplot, compassdrawing; its frame from calc/compassframe), the
// editor's grid rebuild (mapeditor/core/maprebuild), and for MapRef the
// editor's Append and Export (mapeditor/core/rangeappend, gpsexport) and
// orvane-run (tools/run/gpsimport).
#include <array>
#include <cstdint>
#include <string>

constexpr int kMaxMapEntries = 11001;  // entries 0..11000
constexpr int kMaxMapNames = 255;      // names 1..255; entry 0 stays empty

// Element kinds of the first entry of an element; further rows follow the kind rule.
enum MapKind : int {
  kKindBorder = 1,
  kKindRoad = 2,
  kKindStructure = 3,
  kKindWater = 4,
  kKindPoint = 5,
  kKindTrace = 6,
  kKindMCTrace = 7,
  kKindMCImpact = 8,
  kKindSector = 9,
  kKindMark = 10,
  kKindReference = 50,
};

// A plain record over the entries 0..11000; coordinates are relative to the
// tower (a sector's entries hold their values as typed).
struct TMap {
  std::array<double, kMaxMapEntries> X{};
  std::array<double, kMaxMapEntries> Y{};
  std::array<std::uint8_t, kMaxMapEntries> Kind{};
  std::array<std::uint8_t, kMaxMapEntries> NameIndex{};
};

// The map's geographic reference: the point (X, Y) in map coordinates lies at
// Latitude (north positive) and Longitude (east positive), decimal degrees.
struct TMapRef {
  double Latitude = 0;
  double Longitude = 0;
  double X = 0;
  double Y = 0;
  bool Defined = false;
};

// The kind of an entry whose row carries no keyword, from the kind p of the
// entry before it: p + 100 below 100, p above; 105 becomes 50.
inline int nextMapKind(int p) {
  const int k = p < 100 ? p + 100 : p;
  return k == 105 ? kKindReference : k;
}

namespace Globals {
inline TMap RangeMap;
inline int MapCount = 0;  // entries 0..MapCount-1 in use; 0: no map
inline std::array<std::string, kMaxMapNames + 1> MapNames;
inline double TowerX = 0;
inline double TowerY = 0;
inline TMapRef MapRef;
}  // namespace Globals
