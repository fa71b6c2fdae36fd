#pragma once
// What the GPS writers share about the grid's rows: value rows, the element a
// row opens, and the conversion of a row to latitude and longitude.
#include <string>

#include "mapeditor/core/mapgrid.h"
#include "model/rangemap.h"

namespace orvane {

bool isKeywordRow(const MapGridRow& row);
bool isEmptyValueRow(const MapGridRow& row);
// A value row whose two cells read as numbers.
bool isPointRow(const MapGridRow& row, double& x, double& y);
// Whether the element whose keyword stands at row r has a row the writer
// would write: a point row (withPoints) or any row that is not empty.
bool elementHasRows(const MapGrid& grid, int r, bool withPoints);
// The row's map position as latitude and longitude; refused naming the row
// (counted from 1) when it lies beyond +-90 / +-180 degrees.
void rowLatLong(const MapGrid& grid, int r, double x, double y, const TMapRef& ref,
                const std::string& fileName, double& latitude, double& longitude);
// A name for a comma-separated line: commas (and quotes) become blanks.
std::string fieldSafeName(const std::string& name, bool quotesToo);

}  // namespace orvane
