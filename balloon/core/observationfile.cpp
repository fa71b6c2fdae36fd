/*
 * Turns the tracker's settings, unit choices and observation rows into file text and reads such
 * text back. Writer and reader each spell out the same sequence of 13 header lines, so a change to
 * one needs the same change in the other and in the table of header names. Units are stored as
 * codes, and four small functions translate between these and the item texts. The reader returns
 * the codes untranslated and leaves it to its caller to apply the result.
 */
#include "balloon/core/observationfile.h"

#include "balloon/core/balloontracker.h"
#include "model/datalines.h"
#include "model/errors.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

int AzimuthUnitCode(const std::string& itemText) { return itemText == kAzimuthDegrees ? 0 : 1; }

// A text that matches no item counts as m/s, code 1.
int ElevationUnitCode(const std::string& itemText) {
  if (itemText == kElevationDegrees) return 0;
  return itemText == kSpeedKnots ? 2 : 1;
}

const char* AzimuthUnitText(int code) { return code == 0 ? kAzimuthDegrees : kAzimuthTS; }

const char* ElevationUnitText(int code) {
  if (code == 0) return kElevationDegrees;
  return code == 2 ? kSpeedKnots : kSpeedMetres;
}

std::string ObservationFileText(const BalloonSettings& s, const std::string& azimuthUnit,
                                const std::string& elevationUnit, const TrackerGrid& grid) {
  std::string text = std::string("Balloon Settings:") + kLineEnd + s.Comment + kLineEnd;
  auto real = [&](double v) { text += formatReal(v) + kLineEnd; };
  real(s.EmptyWeight);
  real(s.Payload);
  text += s.GasName + kLineEnd;
  real(s.MaxDiameter);
  real(s.InitDiameter);
  real(s.TheodoliteDistance);
  real(s.InitAzimuth);
  real(s.SiteAltitude);
  real(s.AscentVelocity);
  text += std::to_string(AzimuthUnitCode(azimuthUnit)) + kLineEnd;
  text += std::to_string(ElevationUnitCode(elevationUnit)) + kLineEnd;
  for (int r = 1; r < grid.rowCount(); ++r) {
    double v[3];
    // A row with an empty or non-numeric cell among the first three is left out without an error,
    // so the file can hold fewer rows than the grid.
    if (cleanNumbers(grid, r, 3, v)) text += formatReal(v[0]) + " " + formatReal(v[1]) + " " + formatReal(v[2]) + kLineEnd;
  }
  return text;
}

namespace {

// Indexed by line number minus 1, so the entries must stay in file order.
constexpr const char* kHeaderNames[] = {
    "\"Balloon Settings:\"", "the comment",         "the empty weight",   "the payload",
    "the gas name",          "the maximum diameter", "the initial diameter", "the theodolite distance",
    "the initial azimuth",   "the site altitude",   "the ascent velocity", "the azimuth unit",
    "the elevation unit"};

// A header line that is missing would read as 0 (or an empty text).
void requireLine(const TextReader& reader, int line, bool number) {
  // An empty comment is written as an empty line, so text lines have an end test of their own,
  // apart from that for numbers.
  if (number ? reader.atEnd() : reader.atEof())
    reader.fail("the file ends before line " + std::to_string(line) + " (" + kHeaderNames[line - 1] + ")");
}

double realLine(TextReader& reader, int line) {
  requireLine(reader, line, true);
  return readValueLine(reader);
}

std::string textLine(TextReader& reader, int line) {
  requireLine(reader, line, false);
  return reader.readLine();
}

int unitLine(TextReader& reader, int line, int maxCode) {
  requireLine(reader, line, true);
  const int code = reader.readInteger();
  // Checked before skipLine, while the reader is still on the line the error has to name.
  if (code < 0 || code > maxCode)
    reader.fail(std::string(kHeaderNames[line - 1]) + " is " + std::to_string(code) + ", not a code from 0 to " +
                std::to_string(maxCode));
  reader.skipLine();
  return code;
}

}  // namespace

ObservationFileData ReadObservationFile(const std::string& fileName) {
  TextReader reader = TextReader::fromFile(fileName);
  return ReadObservationText(reader);
}

ObservationFileData ReadObservationText(TextReader& reader) {
  // Everything is collected in this local value, so an error halfway through hands the caller
  // nothing.
  ObservationFileData data;
  BalloonSettings& s = data.settings;
  // The first line has to exist, but its text is not compared with the title.
  textLine(reader, 1);
  s.Comment = textLine(reader, 2);
  s.EmptyWeight = realLine(reader, 3);
  s.Payload = realLine(reader, 4);
  s.GasName = textLine(reader, 5);
  s.MaxDiameter = realLine(reader, 6);
  s.InitDiameter = realLine(reader, 7);
  s.TheodoliteDistance = realLine(reader, 8);
  s.InitAzimuth = realLine(reader, 9);
  s.SiteAltitude = realLine(reader, 10);
  s.AscentVelocity = realLine(reader, 11);
  data.azimuthUnit = unitLine(reader, 12, 1);
  data.elevationUnit = unitLine(reader, 13, 2);
  // Reading stops at the row limit without an error; later rows are ignored.
  while (!reader.atEnd() && data.rows.size() < static_cast<size_t>(kMaxObservationRows))
    data.rows.push_back(readDataLine<3>(reader));
  return data;
}

}  // namespace orvane
