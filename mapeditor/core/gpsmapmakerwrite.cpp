// Map Maker file: the grid's map coordinates as the cells show them.
#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsexportrows.h"
#include "mapeditor/core/windows1252.h"

namespace orvane {

namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

std::string mapMakerText(const MapGrid& grid) {
  std::string out = quoted("ID") + ",x,y,z\r\n";
  const MapGridRow tower = grid.rowCount() > 1 ? grid.rows[1] : MapGridRow{};
  out += quoted("Tower:0") + "," + tower[1] + "," + tower[2] + "," + quoted("Tower:0") + "\r\n";

  const int start = grid.rowCount() > 2 && grid.rows[2][0] == "Reference:" ? 5 : 2;
  int number = 0;
  std::string name;
  bool isPoint = false;
  bool open = false;  // an element header was written
  int values = 0;     // value rows written for it
  auto endLine = [&] { out += "END," + quoted(name) + "\r\n"; };
  auto header = [&](const std::string& keyword, const std::string& elementName) {
    if (open && values > 0) endLine();
    ++number;
    name = toWindows1252(fieldSafeName(elementName, true));
    isPoint = keyword == "Point:";
    open = true;
    values = 0;
    out += quoted(keyword + std::to_string(number));
    out += isPoint ? "," : "\r\n";  // a point's first row continues its header
  };
  for (int r = start; r < grid.rowCount(); ++r) {
    const MapGridRow& row = grid.rows[static_cast<size_t>(r)];
    if (isKeywordRow(row)) {
      // An element without rows would leave a point's header open or give
      // an empty line element.
      if (elementHasRows(grid, r, false)) header(row[0], row[1]);
      continue;
    }
    if (isEmptyValueRow(row)) continue;  // "," would read back as a border
    if (!open) header("Border:", "");    // rows before any element keep a line of their own
    out += row[1] + "," + row[2];
    if (isPoint) out += "," + quoted(name + std::to_string(number));
    out += "\r\n";
    ++values;
  }
  if (!open) name.clear();
  if (!isPoint || !open) endLine();
  return out;
}

}  // namespace orvane
