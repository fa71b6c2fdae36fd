/*
 * Turns a wind profile into file text and stores it. WindProfileText builds the whole text in
 * memory, so WriteWindProfileFile hands over one finished string. Points are not checked: an empty
 * list leaves just the comment and top altitude.
 */
#include "model/windprofilewriter.h"

#include "model/atomicfile.h"
#include "model/textformat.h"

namespace orvane {

std::string WindProfileText(const std::string& comment, double topAltitude,
                            const std::vector<TProfilePoint>& points) {
  std::string text = comment + kLineEnd + formatReal(topAltitude) + kLineEnd;
  for (const TProfilePoint& p : points)
    text += formatReal(p.Altitude) + " " + formatReal(p.Velocity) + " " + formatReal(p.Direction) + kLineEnd;
  return text;
}

void WriteWindProfileFile(const std::string& fileName, const std::string& comment, double topAltitude,
                          const std::vector<TProfilePoint>& points) {
  writeFileAtomically(fileName, WindProfileText(comment, topAltitude, points));
}

}  // namespace orvane
