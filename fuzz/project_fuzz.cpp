// A project file (.OVD) read over the configuration of an example project, as
// File > Open reads it; what it accepts is written as Save writes it and must
// read back.
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/projectfile.h"

namespace {
const char* const kFile = "FUZZ.OVD";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ProjectConfig base = fuzz::exampleProject("TwoStage.OVD");
  ProjectConfig cfg = base;
  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  bool known = false;
  if (!fuzz::succeeds([&] { known = ReadProjectText(reader, cfg); }, kFile) || !known) {
    fuzz::require(cfg == base, "a refused project changed the configuration it was read over");
    return 0;
  }
  fuzz::require(cfg.Stages.size() <= kMaxRecords && cfg.Motors.size() <= kMaxRecords &&
                    cfg.Parachutes.size() <= kMaxRecords && cfg.EventCount >= 0 &&
                    cfg.EventCount <= kMaxEvents,
                "a project was read with more records or events than the lists hold");

  // As Save writes it once Open has put the embedded profile in place.
  ProjectConfig opened = cfg;
  if (opened.NewWindProfile) {
    const std::vector<TProfilePoint>& points = opened.NewWindProfile->points;
    opened.WindProfile = Tprofile{};
    opened.WindProfile.TopAltitude = opened.NewWindProfile->topAltitude;
    std::copy(points.begin(), points.end(), opened.WindProfile.Points.begin());
    opened.WindProfile.Points[points.size()] = {kSentinelAltitude, points.back().Velocity,
                                                points.back().Direction};
    opened.WindProfileLast = static_cast<int>(points.size()) - 1;
  }
  const std::string saved = ProjectText(opened);
  ProjectConfig again = base;
  orvane::TextReader savedReader(saved, "SAVED.OVD");
  const auto refused = fuzz::refusal([&] { known = ReadProjectText(savedReader, again); });
  fuzz::require(!refused && known, "a project that was read does not read back once saved: " +
                                       refused.value_or("unknown version tag"));
  return 0;
}
