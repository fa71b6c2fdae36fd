// orvane-run --monte-carlo: a Monte Carlo series of a project, as the
// settings dialog's "Run Calculation" starts it, with the ranges given on the
// command line and checked against the dialog's bounds. Prints the flight
// summary, then each impact point: the run, its place east (X) and north (Y)
// of the tower, its distance and its bearing.
#include "calc/montecarlo.h"

#include <array>
#include <cstdio>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/compassimpact.h"
#include "calc/flightsummary.h"
#include "calc/montecarlobounds.h"
#include "calc/montecarlorandom.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "tools/run/runoption.h"

namespace {

using Error = std::runtime_error;

struct Impact {
  int run;
  double east, north, distance, bearing;
};

// Collects the impact points of the runs, numbered by their run.
class ImpactRecorder : public NullFlightView, public MonteCarloView {
 public:
  std::vector<Impact> impacts;
  void drop(double x, double y) override {
    // The range map's place of the point, as the compass plot records it.
    const orvane::ImpactPoint p = orvane::impactPoint(x, y, Globals::FlightHeading);
    pending_.push_back(
        {0, p.east, p.north, p.range, TCalcEngine::TouchdownBearing(x, y, Globals::FlightHeading)});
  }
  void runDone(int run) override {
    for (Impact& i : pending_) {
      i.run = run;
      impacts.push_back(i);
    }
    pending_.clear();
  }

 private:
  std::vector<Impact> pending_;
};

// The source of a range key's record: the first event of that kind and slot.
int sourceEvent(const std::string& key, int kind, int slot) {
  for (int k = 1; k <= Globals::EventCount && k <= kMaxEvents; ++k) {
    const TFlightEvent& e = Globals::FlightEvents[static_cast<size_t>(k)];
    if (e.EventKind == kind && e.EventIndex == slot) return k;
  }
  throw Error(key + ": the flight has no such event");
}

// "stage2.weight" into its event and row name; "elevation" belongs to the initial settings.
int eventOfKey(const std::string& key, std::string& rowName) {
  const size_t dot = key.find('.');
  if (dot == std::string::npos) {
    rowName = key;
    return 0;
  }
  rowName = key.substr(dot + 1);
  const std::string head = key.substr(0, dot);
  struct Prefix {
    const char* name;
    int kind;
  };
  for (const Prefix& p :
       {Prefix{"stage", kEventStage}, Prefix{"motor", kEventMotor}, Prefix{"chute", kEventParachute}}) {
    const std::string name = p.name;
    if (head.rfind(name, 0) != 0) continue;
    long long slot = 0;
    if (!orvane::parseInteger(head.substr(name.size()), slot) || slot < 1 || slot > kMaxRecords) break;
    return sourceEvent("--range " + key, p.kind, static_cast<int>(slot));
  }
  throw Error("--range " + key + ": not a range of the flight");
}

const McRow& rowOf(const McSource& src, const std::string& key, const std::string& rowName) {
  for (const McRow& r : src.rows)
    if (r.key == rowName && r.range && r.shown) return r;
  throw Error("--range " + key + ": not a range of the flight");
}

// As the dialog checks a row: the Max within the bounds, then the Min
// between the lower bound and that Max.
void setRange(const std::string& key, const std::string& minText, const std::string& maxText) {
  std::string rowName;
  const int k = eventOfKey(key, rowName);
  const std::optional<McSource> src = MonteCarloSource(k);
  if (!src) throw Error("--range " + key + ": not a range of the flight");
  const McRow& row = rowOf(*src, key, rowName);
  const orvane::ValidationResult maxOk = orvane::CheckNumber("Real", maxText, row.upper, row.lower);
  if (!maxOk.ok) throw Error("--range " + key + " MAX " + maxText + ": " + maxOk.message);
  double max = 0, min = 0;
  orvane::parseRealUnbounded(maxText, max);
  const orvane::ValidationResult minOk = orvane::CheckNumber("Real", minText, max, row.lower);
  if (!minOk.ok) throw Error("--range " + key + " MIN " + minText + ": " + minOk.message);
  orvane::parseRealUnbounded(minText, min);
  *row.range = TDeviation{min, max, true};
}

void setFailure(const std::string& key) {
  long long slot = 0;
  if (key.rfind("chute", 0) != 0 || !orvane::parseInteger(key.substr(5), slot) || slot < 1 ||
      slot > kMaxRecords)
    throw Error("--failure " + key + ": not a parachute (chute1 to chute5)");
  const std::optional<McSource> src =
      MonteCarloSource(sourceEvent("--failure " + key, kEventParachute, static_cast<int>(slot)));
  if (!src || !src->releaseFailure) throw Error("--failure " + key + ": not a parachute of the flight");
  *src->releaseFailure = true;
}

// The options as given, before the project is open: each option once (a
// failure option may name several parachutes), and the project last.
struct SeriesOptions {
  std::optional<std::uint64_t> seed;
  std::vector<std::array<std::string, 3>> ranges;  // KEY MIN MAX
  std::vector<std::string> failures;
  std::string project;
};

SeriesOptions seriesOptions(const std::vector<std::string>& args) {
  SeriesOptions o;
  size_t i = 1;
  for (; i + 1 < args.size() && args[i].rfind("--", 0) == 0;) {
    const std::string& opt = args[i];
    if (opt == "--seed" && i + 2 < args.size()) {
      if (o.seed) throw Error("--seed " + args[i + 1] + ": the seed is given twice");
      long long s = 0;
      if (!orvane::parseInteger(args[i + 1], s) || s < 0)
        throw Error("--seed " + args[i + 1] + ": not a whole number from 0 to " +
                    std::to_string(std::numeric_limits<long long>::max()));
      o.seed = static_cast<std::uint64_t>(s);
      i += 2;
    } else if (opt == "--range" && i + 4 < args.size()) {
      for (const auto& r : o.ranges)
        if (r[0] == args[i + 1]) throw Error("--range " + args[i + 1] + ": the range is given twice");
      o.ranges.push_back({args[i + 1], args[i + 2], args[i + 3]});
      i += 4;
    } else if (opt == "--failure" && i + 2 < args.size()) {
      o.failures.push_back(args[i + 1]);
      i += 2;
    } else {
      throw Error(opt + ": not an option of --monte-carlo, or its values are missing");
    }
  }
  if (i + 1 < args.size())
    throw Error("--monte-carlo: \"" + args[i + 1] + "\" follows the project " + args[i] +
                ": the project comes last, after the options");
  o.project = args[i];
  return o;
}

int runMonteCarlo(const std::vector<std::string>& args) {
  if (args.size() < 2)
    throw Error("--monte-carlo: usage N [--seed S] [--range KEY MIN MAX]... [--failure chuteK] PROJECT.OVD");
  const orvane::ValidationResult runsOk = orvane::CheckNumber("Integer", args[0], 100, 2);
  if (!runsOk.ok) throw Error("--monte-carlo N " + args[0] + ": " + runsOk.message);
  long long runs = 0;
  if (!orvane::parseInteger(args[0], runs))
    throw Error("--monte-carlo N " + args[0] + ": write the number of runs in decimal digits");
  const SeriesOptions options = seriesOptions(args);

  Globals::ProjectFileName = options.project;
  if (OpenProject() != 0) throw Error(options.project + ": " + kInvalidProjectFormat);
  Globals::ClearDeviations();
  for (const auto& r : options.ranges) setRange(r[0], r[1], r[2]);
  for (const std::string& chute : options.failures) setFailure(chute);
  const std::optional<std::uint64_t> seed = options.seed;
  Globals::MonteCarloRuns = static_cast<int>(runs);

  McRandom random(seed ? *seed : McRandom::clockSeed());
  ImpactRecorder recorder;
  TCalcEngine engine(&recorder);
  TMonteCarloSeries series(engine, recorder, [&random] { return random.uniform(); });
  series.MonteCarlo();

  for (const std::string& line : Globals::SummaryLines) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  std::puts(" Run            X            Y     Distance  Bearing");
  for (const Impact& i : recorder.impacts)
    std::printf("%s%s%s%s%s\n", orvane::formatInt(i.run, 4).c_str(),
                orvane::formatFixed(i.east, 13, 2).c_str(), orvane::formatFixed(i.north, 13, 2).c_str(),
                orvane::formatFixed(i.distance, 13, 2).c_str(), orvane::formatFixed(i.bearing, 9, 2).c_str());
  if (std::fflush(stdout) != 0) throw Error("orvane-run: cannot write the summary");
  return 0;
}

const RunOptionRegistrar registrar({"--monte-carlo",
                                    "N [--seed S] [--range KEY MIN MAX]... [--failure chuteK] PROJECT.OVD",
                                    runMonteCarlo});

}  // namespace
