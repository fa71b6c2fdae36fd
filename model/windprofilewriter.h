#pragma once
// Writing a wind profile file (.WPR): the comment, the top altitude, then one
// line of altitude, velocity and direction per point, every number in the
// 23-character real form, separated by one blank, lines ending in CR LF.
#include <string>
#include <vector>

#include "model/windprofile.h"

namespace orvane {

std::string WindProfileText(const std::string& comment, double topAltitude,
                            const std::vector<TProfilePoint>& points);

// Through a temporary file: a failed write leaves the old file whole.
void WriteWindProfileFile(const std::string& fileName, const std::string& comment, double topAltitude,
                          const std::vector<TProfilePoint>& points);

}  // namespace orvane
