#pragma once
// Shared pieces of the GPS import and export tests: a text read as an import
// (or its refusal), and a grid tied to 56 N 9 E at map (0, 0).
#include <string>
#include <vector>

#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/mapgrid.h"
#include "model/errors.h"
#include "model/rangemap.h"

namespace gpstest {

inline orvane::GpsImport imp(orvane::GpsFormat f, const std::string& text) {
  return orvane::readGpsText(f, text, "T.GPS");
}

// The message of the refusal, or "" when the text was read.
inline std::string refusal(orvane::GpsFormat f, const std::string& text) {
  try {
    imp(f, text);
  } catch (const orvane::FormatError& e) {
    return e.what();
  }
  return "";
}

inline TMapRef ref56n9e() {
  TMapRef r;
  r.Latitude = 56;
  r.Longitude = 9;
  r.Defined = true;
  return r;
}

// Tower and reference block at (0, 0), 56 N 9 E, then the rows given.
inline orvane::MapGrid gridWith(const std::vector<orvane::MapGridRow>& rows) {
  orvane::MapGrid g;
  g.rows = {{"Tower:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"Reference:", "", ""},
            {"", "  0.0000", "  0.0000"},
            {"", " 9.000000", "56.000000"}};
  g.rows.insert(g.rows.end(), rows.begin(), rows.end());
  g.fixedRows = 5;
  return g;
}

}  // namespace gpstest
