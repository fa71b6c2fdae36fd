#include "mapeditor/core/typingcheck.h"

#include "mapeditor/core/rangeline.h"

namespace orvane {

bool typingCheck(const MapGrid& grid, int row, int col, std::string& text) {
  if (row < 0 || row >= grid.rowCount() || col < 1 || col > 2) return false;
  if (!grid.rows[static_cast<size_t>(row)][0].empty()) return false;
  double v = 0;
  if (text == "-" || readsAsNumber(text, v)) return false;
  // The last character, not its last byte, when it is one of several bytes.
  while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80) text.pop_back();
  if (!text.empty()) text.pop_back();
  if (text.empty()) text = "0.0";
  return true;
}

}  // namespace orvane
