// NMEA 0183 log: the positions of RMC and GLL sentences. A sentence that is
// not whole (checksum, fields, hemispheres) is skipped, and the skips are
// told in one warning; a log that gives no position says what it held.
#include <algorithm>
#include <cctype>

#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/gpsline.h"
#include "mapeditor/core/rangeline.h"
#include "model/errors.h"
#include "model/textreader.h"

namespace orvane {

namespace {

// None lines are passed over uncounted, Other ones only feed the message for a log without
// positions, and Rmc and Gll ones go on to be decoded.
enum class Sentence { None, Other, Rmc, Gll };

// "$" and a two-letter talker ("GP", "GN", "GL", "GA", "GB", "BD" ...); any
// other line that starts with "$" is a sentence that gives no position here.
Sentence sentenceOf(std::string_view name) {
  name = trimBlanks(name);
  if (name.empty() || name[0] != '$') return Sentence::None;
  // Six characters are "$", two capitals and a three-letter type, as in "$GPRMC". The match is
  // case-sensitive, so "$gprmc" is Other.
  if (name.size() != 6 || !std::isupper(static_cast<unsigned char>(name[1])) ||
      !std::isupper(static_cast<unsigned char>(name[2])))
    return Sentence::Other;
  const std::string_view type = name.substr(3);
  if (type == "RMC") return Sentence::Rmc;
  if (type == "GLL") return Sentence::Gll;
  return Sentence::Other;
}

// What a log held besides its positions, for the message when it gave none.
struct SentenceCounts {
  // Raised for each RMC or GLL sentence before its checks, so it is the total of which noFix,
  // badChecksum and cutShort are shares.
  int positionSentences = 0;  // RMC and GLL
  int noFix = 0;
  int badChecksum = 0;
  int cutShort = 0;
  int gga = 0;
  int other = 0;
};

std::string countOf(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "nothing was imported: ..." and why, for a log without a position.
std::string nothingFoundText(const SentenceCounts& c) {
  std::string why;
  if (c.positionSentences == 0 && c.gga + c.other == 0) {
    why = "it holds no NMEA sentence (a line starting with \"$\")";
  } else if (c.positionSentences == 0) {
    why = "it holds no RMC or GLL sentence, the sentences that give positions";
  } else {
    // With 5 sentences, 3 without a fix, 1 with a bad checksum and 1 cut short, this gives "of its
    // 5 RMC and GLL sentences, 3 had no fix (status V), 1 a bad checksum and 1 was cut short".
    why = "of its " + countOf(c.positionSentences, "RMC or GLL sentence", "RMC and GLL sentences") + ",";
    std::vector<std::string> parts;
    if (c.noFix > 0) parts.push_back(std::to_string(c.noFix) + " had no fix (status V)");
    if (c.badChecksum > 0) parts.push_back(std::to_string(c.badChecksum) + " a bad checksum");
    if (c.cutShort > 0)
      parts.push_back(std::to_string(c.cutShort) + (c.cutShort == 1 ? " was" : " were") + " cut short");
    for (size_t k = 0; k < parts.size(); ++k)
      why += (k == 0 ? " " : k + 1 == parts.size() ? " and " : ", ") + parts[k];
  }
  // Follows either of the last two reasons; the first one has no other sentences to tell of.
  if (c.gga + c.other > 0) {
    why += "; ";
    if (c.gga > 0) why += countOf(c.gga, "GGA sentence", "GGA sentences");
    if (c.gga > 0 && c.other > 0) why += " and ";
    if (c.other > 0)
      why += countOf(c.other, c.gga > 0 ? "other sentence" : "sentence of another type",
                     c.gga > 0 ? "other sentences" : "sentences of other types");
    why += c.gga + c.other == 1 ? " is not read" : " are not read";
    why += " (only RMC and GLL give positions)";
  }
  return "the log holds no position fix; nothing was imported: " + why;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Cuts "*hh" off the sentence; false when it is there and does not match.
bool cutChecksum(std::string_view& sentence) {
  // The checksum is the XOR of the bytes between "$" and "*": "$AB*03" matches, as 0x41 ^ 0x42 is
  // 0x03. A sentence without "*" passes unchecked.
  const size_t star = sentence.find('*');
  if (star == std::string_view::npos) return true;
  const std::string_view sum = trimBlanks(sentence.substr(star + 1));
  const std::string_view body = sentence.substr(0, star);
  // Cut before the comparison, so the caller's view loses the "*hh" even when the result is false.
  sentence = body;
  // Anything but two hex digits counts as a mismatch, which also keeps the -1 of hexDigit out of
  // the sum below.
  if (sum.size() != 2 || hexDigit(sum[0]) < 0 || hexDigit(sum[1]) < 0) return false;
  const size_t dollar = body.find('$');
  unsigned char x = 0;
  for (size_t i = dollar == std::string_view::npos ? 0 : dollar + 1; i < body.size(); ++i)
    x = static_cast<unsigned char>(x ^ static_cast<unsigned char>(body[i]));
  return x == hexDigit(sum[0]) * 16 + hexDigit(sum[1]);
}

}  // namespace

// Damage to a sentence's frame skips that sentence, but a position that is no number throws and
// ends the whole import.
GpsImport readNmeaText(std::string_view text, const std::string& fileName) {
  const std::vector<std::string_view> lines = gpsLines(text);
  GpsGridBuilder grid(fileName);
  grid.reserve(lines.size() + 8);
  int skipped = 0;
  int firstSkipped = 0;
  SentenceCounts counts;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int lineNo = static_cast<int>(i) + 1;
    std::string_view line = trimBlanks(lines[i]);
    const size_t comma = line.find(',');
    // A line without a comma is all name, so a bare "$GPRMC" is still recognised and then counted
    // as cut short.
    const std::string_view name = line.substr(0, comma == std::string_view::npos ? line.size() : comma);
    const Sentence kind = sentenceOf(name);
    if (kind == Sentence::None) continue;
    if (kind == Sentence::Other) {
      ++(name.size() >= 6 && name.substr(name.size() - 3) == "GGA" ? counts.gga : counts.other);
      continue;
    }
    ++counts.positionSentences;
    // Keeps the per-reason count and the warning's total in step, and notes the first line. A
    // sentence without a fix is whole, so it raises noFix directly and stays out of the warning.
    auto skip = [&](int& count) {
      ++count;
      if (skipped++ == 0) firstSkipped = lineNo;
    };
    // Has to come before the split into fields: a GLL status that ends the sentence would
    // otherwise read "A*hh" and be taken for no fix.
    if (!cutChecksum(line)) {
      skip(counts.badChecksum);
      continue;
    }
    const std::vector<std::string_view> f = commaFields(line);
    // Fields counted from 1 as the sentence's: f[1] is field 2.
    size_t lat = 0;
    if (kind == Sentence::Rmc) {
      // Status is f[2] and the position f[3] to f[6], hence at least 7 fields.
      if (f.size() < 7) {
        skip(counts.cutShort);
        continue;
      }
      if (trimBlanks(f[2]) != "A") {
        ++counts.noFix;
        continue;
      }
      lat = 3;
    } else {
      // The position is f[1] to f[4], so 5 fields are enough. The status in f[6] may be missing or
      // empty, and the position then counts as valid.
      if (f.size() < 5) {
        skip(counts.cutShort);
        continue;
      }
      const std::string_view status = f.size() >= 7 ? trimBlanks(f[6]) : std::string_view();
      if (!status.empty() && status != "A") {
        ++counts.noFix;
        continue;
      }
      lat = 1;
    }
    const std::string_view latText = trimBlanks(f[lat]);
    const std::string_view ns = trimBlanks(f[lat + 1]);
    const std::string_view lonText = trimBlanks(f[lat + 2]);
    const std::string_view ew = trimBlanks(f[lat + 3]);
    // An empty coordinate or an unknown hemisphere letter is counted as cut short too, even when
    // the fields are there.
    if (latText.empty() || lonText.empty() || (ns != "N" && ns != "S") || (ew != "E" && ew != "W")) {
      skip(counts.cutShort);
      continue;
    }
    double check = 0;
    for (std::string_view t : {latText, lonText})
      if (!readsAsNumber(t, check))
        throw FormatError(fileName, lineNo, quoteWord(std::string(t)) + " is not a position");
    // NMEA writes degrees and minutes run together: 4807.038 is 48 degrees 7.038 minutes, or
    // 48.1173. The text has no sign, so S and W negate the value afterwards.
    double latitude = roundToFiveDecimals(PCX5(latText, "DM"));
    double longitude = roundToFiveDecimals(PCX5(lonText, "DM"));
    if (ns == "S") latitude = -latitude;
    if (ew == "W") longitude = -longitude;
    grid.addPoint(lineNo, latitude, longitude);
  }
  if (!grid.hasPoint())
    throw FormatError(fileName, std::max<int>(static_cast<int>(lines.size()), 1), nothingFoundText(counts));
  GpsImport out = grid.finish(static_cast<int>(lines.size()));
  if (skipped > 0)
    out.warnings.push_back(fileName + ": " + std::to_string(skipped) +
                           (skipped == 1 ? " sentence was" : " sentences were") +
                           " not whole and skipped, the first at line " + std::to_string(firstSkipped));
  return out;
}

}  // namespace orvane
