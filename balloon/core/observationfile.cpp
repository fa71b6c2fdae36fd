/*
 * Turns the balloon settings, unit choices and grid rows into the text of an observation file, and
 * parses such text back. Writer and reader go through the header in the same fixed order, so a new
 * or moved line has to change in both, in kHeaderNames and in the line numbers handed to the
 * helpers. Reading runs strictly forward: each header helper checks that its line is there, takes
 * it and validates it, and the first bad value ends the read with an exception.
 */
#include "balloon/core/observationfile.h"

#include <cctype>

#include "balloon/core/balloonbounds.h"
#include "balloon/core/balloontracker.h"
#include "model/datalines.h"
#include "model/errors.h"
#include "model/textformat.h"
#include "model/textreader.h"

namespace orvane {

// Any text but the degrees item, an unknown one included, gives code 1, so the writer always has a
// code that the reader accepts.
int AzimuthUnitCode(const std::string& itemText) { return itemText == kAzimuthDegrees ? 0 : 1; }

// As with the azimuth, an unknown text falls to code 1, here metres per second.
int ElevationUnitCode(const std::string& itemText) {
  if (itemText == kElevationDegrees) return 0;
  return itemText == kSpeedKnots ? 2 : 1;
}

const char* AzimuthUnitText(int code) { return code == 0 ? kAzimuthDegrees : kAzimuthTS; }

// A code outside 0 to 2 would come out as metres per second; unitLine has refused such codes
// before they reach the file data.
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
  // A row without three clean numbers is left out whole, never written in part, so a row's place
  // in the file can differ from its place in the grid.
  for (int r = 1; r < grid.rowCount(); ++r) {
    double v[3];
    if (cleanNumbers(grid, r, 3, v))
      text += formatReal(v[0]) + " " + formatReal(v[1]) + " " + formatReal(v[2]) + kLineEnd;
  }
  return text;
}

namespace {

constexpr const char* kHeaderNames[] = {
    "\"Balloon Settings:\"", "the comment",          "the empty weight",     "the payload",
    "the gas name",          "the maximum diameter", "the initial diameter", "the theodolite distance",
    "the initial azimuth",   "the site altitude",    "the ascent velocity",  "the azimuth unit",
    "the elevation unit"};

// A header line that is missing would read as 0 (or an empty text).
void requireLine(const TextReader& reader, int line, bool number) {
  // A text line may be empty and still be present, so it has an end test of its own. The line
  // number is only a label that the caller must keep in step with the reading; counted from 1, it
  // has to stay within kHeaderNames.
  if (number ? reader.atEnd() : reader.atEof())
    reader.fail("the file ends before line " + std::to_string(line) + " (" + kHeaderNames[line - 1] + ")");
}

double realLine(TextReader& reader, int line) {
  requireLine(reader, line, true);
  return readValueLine(reader);
}

// A setting the balloon settings dialog would not take would fly a balloon
// nobody can set up; the dialog's bounds hold for the file as well.
double boundedLine(TextReader& reader, int line, const BalloonFieldBounds& bounds) {
  const double v = realLine(reader, line);
  if (!WithinBounds(bounds, v)) throw FormatError(reader.fileName(), line, OutOfBoundsText(bounds, v));
  return v;
}

// The file holds metres, the dialog's field millimetres: the bounds are
// divided as the dialog's OK divides the field's value.
double maxDiameterLine(TextReader& reader, int line) {
  const double v = realLine(reader, line);
  const BalloonFieldBounds& mm = kMaxDiameterBounds;
  // The field's 10 to 10000 mm become 0.01 to 10 m: 0.7 passes, while 700, a value in millimetres,
  // is refused and reported as 700000 against the dialog's own bounds.
  if (!WithinBounds({mm.caption, mm.min / 1000, mm.max / 1000}, v))
    throw FormatError(reader.fileName(), line,
                      OutOfBoundsText(mm, v * 1000) + " (the file holds metres: " + formatPlain(v) + ")");
  return v;
}

std::string textLine(TextReader& reader, int line) {
  requireLine(reader, line, false);
  return reader.readLine();
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

std::string trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && isBlank(s[a])) ++a;
  while (b > a && isBlank(s[b - 1])) --b;
  // For a text of blanks only, both ends meet at its size and the result is empty, which gasLine
  // reports separately.
  return s.substr(a, b - a);
}

bool sameLetters(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for a negative char, which a byte above 127 can be.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// Any other name flew as hydrogen, "helium" in lower case too.
std::string gasLine(TextReader& reader, int line) {
  const std::string text = textLine(reader, line);
  const std::string name = trimmed(text);
  // Returns the constant, not the file's spelling, so " helium " is stored as "Helium" and later
  // exact comparisons with kHelium hold.
  for (const char* gas : {kHydrogen, kHelium})
    if (sameLetters(name, gas)) return gas;
  throw FormatError(reader.fileName(), line,
                    name.empty() ? std::string("the gas name is empty, not Hydrogen or Helium")
                                 : "the gas " + quoteWord(name) + " is neither Hydrogen nor Helium");
}

int unitLine(TextReader& reader, int line, int maxCode) {
  requireLine(reader, line, true);
  const int code = reader.readInteger();
  // Checked before skipLine, while the reader still stands on the line at fault.
  if (code < 0 || code > maxCode)
    reader.fail(std::string(kHeaderNames[line - 1]) + " is " + std::to_string(code) +
                ", not a code from 0 to " + std::to_string(maxCode));
  reader.skipLine();
  return code;
}

// The blank-separated words of a line.
std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    while (i < text.size() && isBlank(text[i])) ++i;
    const size_t start = i;
    while (i < text.size() && !isBlank(text[i])) ++i;
    // Blanks at the end of a line lead to one more pass that finds no word; without this test "5 "
    // would yield "5" and an empty word.
    if (i > start) out.push_back(text.substr(start, i - start));
  }
  return out;
}

constexpr const char* kRowIs = ": a row is time, azimuth and elevation (or speed)";

// A row is one line of three numbers: read free-format, a row missing its
// last number would take it from the next line and shift every row after.
std::array<double, 3> observationRow(const std::string& fileName, int line, const std::string& text) {
  const std::vector<std::string> w = words(text);
  std::array<double, 3> row{};
  // The words are parsed before they are counted, and no more than three of them, which also keeps
  // the index inside the row: "12 x" is refused for its x, "1 2 3 m" for holding 4 words.
  for (size_t i = 0; i < w.size() && i < 3; ++i)
    if (!parseReal(w[i], row[i])) throw FormatError(fileName, line, quoteWord(w[i]) + " is not a number");
  const std::string count = std::to_string(w.size());
  if (w.size() < 3)
    throw FormatError(fileName, line,
                      "the row holds only " + count + (w.size() == 1 ? " number" : " numbers") + kRowIs);
  if (w.size() > 3) throw FormatError(fileName, line, "the row holds " + count + " words" + kRowIs);
  return row;
}

}  // namespace

ObservationFileData ReadObservationFile(const std::string& fileName) {
  TextReader reader = TextReader::fromFile(fileName);
  return ReadObservationText(reader);
}

ObservationFileData ReadObservationText(TextReader& reader) {
  ObservationFileData data;
  BalloonSettings& s = data.settings;
  // The title's wording is not compared; the line only has to exist.
  textLine(reader, 1);
  s.Comment = textLine(reader, 2);
  s.EmptyWeight = boundedLine(reader, 3, kEmptyWeightBounds);
  s.Payload = boundedLine(reader, 4, kPayloadBounds);
  s.GasName = gasLine(reader, 5);
  s.MaxDiameter = maxDiameterLine(reader, 6);
  s.InitDiameter = realLine(reader, 7);  // the sizing's result, no field of its own
  s.TheodoliteDistance = boundedLine(reader, 8, kTheodoliteDistanceBounds);
  s.InitAzimuth = boundedLine(reader, 9, kInitAzimuthBounds);
  s.SiteAltitude = boundedLine(reader, 10, kSiteAltitudeBounds);
  s.AscentVelocity = boundedLine(reader, 11, kAscentVelocityBounds);
  data.azimuthUnit = unitLine(reader, 12, 1);
  data.elevationUnit = unitLine(reader, 13, 2);
  while (!reader.atEnd()) {
    // Taken before readLine moves on, so that messages and rowLines name the row's own line.
    const int line = reader.lineNo();
    const std::string text = reader.readLine();
    if (words(text).empty()) continue;
    if (data.rows.size() < static_cast<size_t>(kMaxObservationRows)) {
      data.rows.push_back(observationRow(reader.fileName(), line, text));
      data.rowLines.push_back(line);
    } else if (data.rowsLeftOut++ == 0) {
      data.firstLineLeftOut = line;
    }
  }
  return data;
}

}  // namespace orvane
