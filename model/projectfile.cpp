/*
 * Moves a whole flight configuration between the shared state in Globals, a ProjectConfig and the
 * project text. Saving runs CaptureProject, then ProjectText, then an atomic file write. Loading
 * runs CaptureProject, reads the file over that copy, checks it, and lets CommitProject put the
 * result into Globals. The text carries no field names, so ProjectText and the "03A" path of
 * ReadProjectText must keep the same order of values. Records sit in slots from 1 in Globals but
 * from index 0 in the vectors, and the current record travels as a slot number, with 0 for none.
 */
#include "model/projectfile.h"

#include <cmath>
#include <memory>

#include "model/atomicfile.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/projectbounds.h"
#include "model/textformat.h"

using orvane::TextReader;

namespace {

constexpr int kMaxEmbeddedWindPoints = kMaxProfilePoints;

// Reads the values of a project file and refuses a file that ends before
// the last value its version requires.
class ProjectReader {
 public:
  explicit ProjectReader(TextReader& in) : in_(in) {}

  // The argument what completes the message "the file ends before ...", so callers pass a phrase
  // such as "the tower length".
  double real(const char* what) {
    needMore(what);
    return in_.readReal();
  }
  // The same, also telling the line the number stands on.
  double real(const char* what, int& line) {
    const double v = real(what);
    line = in_.lineNo();
    return v;
  }
  int integer(const char* what) {
    needMore(what);
    return in_.readInteger();
  }
  // Here what opens the range message and therefore starts with a capital, which is lowered for
  // the message about a file that ends early. With "The drag type", 0 and 2, a value of 3 gives
  // "The drag type 3 is not within 0 to 2", and a missing one gives "the file ends before the drag
  // type". Both limits are accepted values.
  int integerIn(const char* what, int lo, int hi) {
    std::string lower = what;
    if (!lower.empty() && lower[0] >= 'A' && lower[0] <= 'Z')
      lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
    needMore(lower.c_str());
    const int line = in_.lineNo();
    const int v = in_.readInteger();
    if (v < lo || v > hi)
      throw orvane::FormatError(in_.fileName(), line,
                                std::string(what) + " " + std::to_string(v) + " is not within " +
                                    std::to_string(lo) + " to " + std::to_string(hi));
    return v;
  }
  std::string line(const char* what) {
    if (in_.atEof()) in_.fail(std::string("the file ends before ") + what);
    return in_.readLine();
  }
  // The rest of a line after the values a reader expects is ignored.
  void endLine() { in_.skipLine(); }
  TextReader& in() { return in_; }

 private:
  void needMore(const char* what) {
    if (in_.atEnd()) in_.fail(std::string("the file ends before ") + what);
  }
  TextReader& in_;
};

// Each real takes exactly kRealWidth characters. The length is passed to append, so buf needs no
// terminating zero.
void put(std::string& out, double x) {
  char buf[orvane::kRealWidth];
  orvane::formatRealTo(buf, x);
  out.append(buf, orvane::kRealWidth);
}
// Callers cast their int values to long long, because a plain int would convert equally well to
// double and the call would be ambiguous.
void put(std::string& out, long long v) { out += std::to_string(v); }
void endl(std::string& out) { out += orvane::kLineEnd; }

// The embedded wind points: point 0 up to the first point at or above the
// top altitude. When that rule finds nothing usable (a top at or below the
// first point, or no point reaching it), all loaded points are written, so
// the file always reads back with the same profile.
int embeddedWindCount(const Tprofile& wp, int last) {
  // With altitudes 0, 100, 200, 300 and a top of 150, the search stops at i = 2, since 200 reaches
  // the top and 100 lies below it. The result is 3, for points 0 to 2, so the altitude interval
  // that contains the top is complete in the file.
  for (int i = 1; i <= kMaxEmbeddedWindPoints; ++i) {
    if (wp.Points[static_cast<size_t>(i)].Altitude >= wp.TopAltitude) {
      // The size test keeps the count within what ReadProjectText accepts. A larger count would
      // make the saved file unreadable.
      if (wp.Points[static_cast<size_t>(i - 1)].Altitude < wp.TopAltitude && i + 1 <= kMaxEmbeddedWindPoints)
        return i + 1;
      // Point i - 1 already reaches the top, or the count would be too large. Later points are not
      // tried, and the count falls back to all loaded points.
      break;
    }
  }
  const int all = last + 1;
  // The reader refuses a wind point count of 0, so at least point 0 is written even when no
  // profile is loaded.
  if (all < 1) return 1;
  if (all > kMaxEmbeddedWindPoints) return kMaxEmbeddedWindPoints;
  return all;
}

// The samples of a File motor's table: N = BurnTime / TimeStep to the nearest
// (halves to even), but never fewer than reach the last nonzero sample, so a
// reopened project flies exactly as before.
int thrustSamplesToSave(const TMotorRec& m, double timeStep) {
  // The result is the index of the last sample, not the number of samples. With a burning time of
  // 2.5, a time step of 1 and a last nonzero sample at 3, the quotient rounds to 2 but 3 is
  // returned, and samples 0 to 3 are written.
  int lastNonzero = 0;
  // Sample 0 needs no test, because it is written whatever the result is.
  for (int j = kThrustSamples - 1; j > 0; --j)
    if (m.Thrust[static_cast<size_t>(j)] != 0.0) {
      lastNonzero = j;
      break;
    }
  int n = 0;
  if (timeStep > 0) {
    const double q = std::nearbyint(m.BurnTime / timeStep);
    // The quotient is limited while it is still a double, since converting a value outside the
    // range of int is undefined. An infinite or NaN quotient leaves n at 0, so the last nonzero
    // sample decides.
    if (std::isfinite(q)) n = q < 0 ? 0 : (q > kThrustSamples - 1 ? kThrustSamples - 1 : static_cast<int>(q));
  }
  return n > lastNonzero ? n : lastNonzero;
}

// Line 4 holds three numbers without a separator; a negative value would run
// into its neighbour, so it gets a blank of its own.
void putJoined(std::string& out, double x) {
  // signbit is also true for negative zero, and the second condition keeps that value from getting
  // the extra blank.
  if (std::signbit(x) && x != 0.0) out += ' ';
  put(out, x);
}

// Finds the slot by address, not by content, so two records with equal values are still told
// apart. A null pointer, or one that is not in slots 1 to count, gives 0.
template <class Rec, class List>
int indexOf(const List& list, int count, const Rec* p) {
  if (!p) return 0;
  for (int i = 1; i <= count && i <= kMaxRecords; ++i)
    if (list[static_cast<size_t>(i)].get() == p) return i;
  return 0;
}

// Slots 1 to count must hold records; a count that promises more is refused
// rather than followed into an empty slot.
template <class Rec, class List>
void copyRecords(const List& list, int count, const char* kind, std::vector<Rec>& out) {
  if (count < 0 || count > kMaxRecords)
    throw orvane::RangeError(std::string("The ") + kind + " count " + std::to_string(count) +
                             " is not within 0 to 5");
  for (int i = 1; i <= count; ++i) {
    const auto& slot = list[static_cast<size_t>(i)];
    if (!slot)
      throw orvane::CalcError(std::string("There is no record for ") + kind + " " + std::to_string(i));
    // Stores a copy of the record, so the configuration does not share it with the slot. Slot i
    // lands at out[i - 1] provided out was empty at the call.
    out.push_back(*slot);
  }
}

// A copy of cfg without its stage, motor and parachute records: they are
// lent out while the rest is copied, and come back whatever happens.
ProjectConfig settingsOf(ProjectConfig& cfg) {
  // Members are initialised in the order they are declared, so the reference cfg has to stand
  // before the three vectors that are moved out of it.
  struct Lent {
    ProjectConfig& cfg;
    std::vector<TStageRec> stages = std::move(cfg.Stages);
    std::vector<TMotorRec> motors = std::move(cfg.Motors);
    std::vector<TParaRec> chutes = std::move(cfg.Parachutes);
    // Runs on a normal return and also when copying cfg throws, so the caller's configuration has
    // its records again in both cases.
    ~Lent() {
      cfg.Stages = std::move(stages);
      cfg.Motors = std::move(motors);
      cfg.Parachutes = std::move(chutes);
    }
  } lent{cfg};
  // The returned copy is made before lent is destroyed. At that moment the three lists are empty,
  // which is why the copy has none.
  return cfg;
}

void checkEvents(const ProjectConfig& cfg, TextReader& in, int eventsLine) {
  // Indexed by event kind, so the order parachute, stage, motor must match the values of the
  // kEvent constants. The leading zeros only fill the places ahead of the parachute entry.
  const int counts[] = {0, 0, static_cast<int>(cfg.Parachutes.size()), static_cast<int>(cfg.Stages.size()),
                        static_cast<int>(cfg.Motors.size())};
  // Entry 0 carries the index of the last flight event in its EventNumber. It must point into
  // entries 0 to EventCount.
  const int last = cfg.FlightEvents[0].EventNumber;
  if (last < 0 || last > cfg.EventCount)
    throw orvane::FormatError(
        in.fileName(), eventsLine,
        "the index of the last flight event (" + std::to_string(last) + ") is outside the event list");
  for (int e = 1; e <= cfg.EventCount; ++e) {
    const TFlightEvent& ev = cfg.FlightEvents[static_cast<size_t>(e)];
    // Entry 0 stands on eventsLine itself, so event e is e lines further down, one line to an
    // event.
    const int line = eventsLine + e;
    // This test has to come before the next one, which uses the kind as an index into counts.
    if (ev.EventKind < kEventInitial || ev.EventKind > kEventMotor)
      throw orvane::FormatError(in.fileName(), line,
                                "unknown flight event kind " + std::to_string(ev.EventKind));
    // Record numbers start at 1. In a file with two motors, a motor event that names record 3 or
    // record 0 is refused. The initial kinds below kEventParachute name no record and are not
    // checked.
    if (ev.EventKind >= kEventParachute && (ev.EventIndex < 1 || ev.EventIndex > counts[ev.EventKind]))
      throw orvane::FormatError(in.fileName(), line,
                                std::string(EventKindName(ev.EventKind)) + " event names record " +
                                    std::to_string(ev.EventIndex) + ", which the file does not hold");
  }
}

}  // namespace

// Only reads the shared state, and throws from copyRecords when a count and its slots disagree.
ProjectConfig CaptureProject() {
  using namespace Globals;
  ProjectConfig cfg;
  cfg.ProjectName = ProjectName;
  cfg.TowerLength = TowerLength;
  cfg.TowerElevation = TowerElevation;
  cfg.FlightHeading = FlightHeading;
  cfg.TowerAltitude = TowerAltitude;
  cfg.Latitude = Latitude;
  cfg.TimeStep = TimeStep;
  cfg.WindFromFile = WindFromFile;
  cfg.WindSpeed = WindSpeed;
  cfg.WindDirection = WindDirection;
  cfg.WindReserve = WindReserve;
  cfg.WindProfileFileName = WindProfileFileName;
  cfg.WindProfileComment = WindProfileComment;
  cfg.InitialAltitude = InitialAltitude;
  cfg.InitialVelocity = InitialVelocity;
  cfg.InitialElevation = InitialElevation;
  cfg.StopMode = StopMode;
  cfg.StopTime = StopTime;
  cfg.FlightEvents = FlightEvents;
  cfg.EventCount = EventCount;
  copyRecords(Stages, StageCount, "stage", cfg.Stages);
  copyRecords(Motors, MotorCount, "motor", cfg.Motors);
  copyRecords(Parachutes, ParachuteCount, "parachute", cfg.Parachutes);
  // The current pointers refer to the records in Globals, not to the copies just made, so they are
  // kept as slot numbers that CommitProject can turn into pointers again.
  cfg.CurrentStageIndex = indexOf(Stages, StageCount, CurrentStage);
  cfg.CurrentMotorIndex = indexOf(Motors, MotorCount, CurrentMotor);
  cfg.CurrentParachuteIndex = indexOf(Parachutes, ParachuteCount, CurrentParachute);
  // These two serve the writer; CommitProject does not put them back. NewWindProfile stays empty
  // here, so committing a plain capture leaves the shared wind profile as it is.
  cfg.WindProfile = WindProfile;
  cfg.WindProfileLast = WindProfileLast;
  return cfg;
}

void CommitProject(ProjectConfig&& cfg) {
  using namespace Globals;
  // The one step that can refuse comes first, before anything has changed.
  if (cfg.NewWindProfile) orvane::CommitWindProfile(*cfg.NewWindProfile);
  ProjectName = std::move(cfg.ProjectName);
  TowerLength = cfg.TowerLength;
  TowerElevation = cfg.TowerElevation;
  FlightHeading = cfg.FlightHeading;
  TowerAltitude = cfg.TowerAltitude;
  Latitude = cfg.Latitude;
  TimeStep = cfg.TimeStep;
  WindFromFile = cfg.WindFromFile;
  WindSpeed = cfg.WindSpeed;
  WindDirection = cfg.WindDirection;
  WindReserve = cfg.WindReserve;
  WindProfileFileName = std::move(cfg.WindProfileFileName);
  WindProfileComment = std::move(cfg.WindProfileComment);
  InitialAltitude = cfg.InitialAltitude;
  InitialVelocity = cfg.InitialVelocity;
  InitialElevation = cfg.InitialElevation;
  StopMode = cfg.StopMode;
  StopTime = cfg.StopTime;
  FlightEvents = cfg.FlightEvents;
  EventCount = cfg.EventCount;

  // The old records go only after the wind profile has been accepted. The counts and the current
  // pointers are set again below, since the old pointers would refer to freed records.
  ClearProject();
  // Vector index i fills slot i + 1, and slot 0 is left alone. The second condition keeps the
  // index within the slots.
  for (size_t i = 0; i < cfg.Stages.size() && i < kMaxRecords; ++i)
    Stages[i + 1] = std::make_unique<TStageRec>(std::move(cfg.Stages[i]));
  for (size_t i = 0; i < cfg.Motors.size() && i < kMaxRecords; ++i)
    Motors[i + 1] = std::make_unique<TMotorRec>(std::move(cfg.Motors[i]));
  for (size_t i = 0; i < cfg.Parachutes.size() && i < kMaxRecords; ++i)
    Parachutes[i + 1] = std::make_unique<TParaRec>(std::move(cfg.Parachutes[i]));
  StageCount = static_cast<int>(cfg.Stages.size());
  MotorCount = static_cast<int>(cfg.Motors.size());
  ParachuteCount = static_cast<int>(cfg.Parachutes.size());
  // The slots own the records; the current pointers merely refer to them, so they are set after
  // the slots are filled. Index 0 gives a null pointer.
  CurrentStage =
      cfg.CurrentStageIndex > 0 ? Stages[static_cast<size_t>(cfg.CurrentStageIndex)].get() : nullptr;
  CurrentMotor =
      cfg.CurrentMotorIndex > 0 ? Motors[static_cast<size_t>(cfg.CurrentMotorIndex)].get() : nullptr;
  CurrentParachute = cfg.CurrentParachuteIndex > 0
                         ? Parachutes[static_cast<size_t>(cfg.CurrentParachuteIndex)].get()
                         : nullptr;
}

// Works from cfg alone and touches neither Globals nor a file.
std::string ProjectText(const ProjectConfig& cfg) {
  std::string o;
  o.reserve(4096);
  const char* sep = "  ";
  o += "03A";
  endl(o);
  o += cfg.ProjectName;
  endl(o);
  put(o, cfg.TowerLength);
  o += sep;
  put(o, cfg.TowerElevation);
  o += sep;
  put(o, cfg.TowerAltitude);
  o += sep;
  put(o, cfg.Latitude);
  o += sep;
  put(o, cfg.FlightHeading);
  o += sep;
  put(o, cfg.TimeStep);
  endl(o);
  putJoined(o, cfg.WindSpeed);
  putJoined(o, cfg.WindDirection);
  putJoined(o, cfg.WindReserve);
  endl(o);
  put(o, cfg.InitialAltitude);
  o += sep;
  put(o, cfg.InitialVelocity);
  o += sep;
  put(o, cfg.InitialElevation);
  endl(o);
  if (cfg.WindFromFile) {
    o += "0  **";
    endl(o);
    o += cfg.WindProfileComment;
    endl(o);
    const int count = embeddedWindCount(cfg.WindProfile, cfg.WindProfileLast);
    put(o, cfg.WindProfile.TopAltitude);
    o += ' ';
    put(o, static_cast<long long>(count));
    endl(o);
    for (int i = 0; i < count; ++i) {
      const TProfilePoint& p = cfg.WindProfile.Points[static_cast<size_t>(i)];
      put(o, p.Altitude);
      o += ' ';
      put(o, p.Velocity);
      o += ' ';
      put(o, p.Direction);
      endl(o);
    }
  } else {
    o += "1  *";
    endl(o);
  }
  put(o, static_cast<long long>(cfg.StopMode));
  o += sep;
  put(o, cfg.StopTime);
  endl(o);
  put(o, static_cast<long long>(cfg.EventCount));
  o += sep;
  put(o, static_cast<long long>(cfg.Stages.size()));
  o += sep;
  put(o, static_cast<long long>(cfg.Motors.size()));
  o += sep;
  put(o, static_cast<long long>(cfg.Parachutes.size()));
  endl(o);
  // Entry 0 is written as well, because its EventNumber holds the index of the last event. An
  // EventCount of 3 therefore gives four lines.
  for (int e = 0; e <= cfg.EventCount && e <= kMaxEvents; ++e) {
    const TFlightEvent& ev = cfg.FlightEvents[static_cast<size_t>(e)];
    put(o, static_cast<long long>(ev.EventNumber));
    o += sep;
    put(o, static_cast<long long>(ev.EventKind));
    o += sep;
    put(o, static_cast<long long>(ev.EventIndex));
    o += sep;
    put(o, ev.EventTime);
    endl(o);
  }
  for (const TStageRec& s : cfg.Stages) {
    put(o, s.RocketDiameter);
    o += sep;
    put(o, s.StageWeight);
    o += sep;
    put(o, s.LowSpeedCd);
    o += sep;
    put(o, s.SeparationTime);
    o += sep;
    put(o, static_cast<long long>(s.DragType));
    endl(o);
    // The reader decides by the mark, not by the drag type, whether a table follows. The "**" and
    // the table must therefore be written together.
    if (s.DragType == 2) {
      o += "**";
      endl(o);
      // No sample count is written here, unlike for the thrust table, so ReadProjectDragTable
      // relies on exactly kCdSamples lines.
      for (int i = 0; i < kCdSamples; ++i) {
        put(o, s.CdTable[static_cast<size_t>(i)]);
        o += ' ';
        put(o, s.BaseCdTable[static_cast<size_t>(i)]);
        endl(o);
      }
    } else {
      o += "*";
      endl(o);
    }
  }
  for (const TMotorRec& m : cfg.Motors) {
    put(o, static_cast<long long>(m.MotorType));
    o += sep;
    put(o, m.BurnTime);
    o += sep;
    put(o, m.PropellantWeight);
    o += sep;
    put(o, m.SpecificImpulse);
    o += sep;
    put(o, m.NozzleExitArea);
    o += sep;
    put(o, m.Remanence);
    o += sep;
    put(o, m.TotalImpulse);
    o += sep;
    put(o, m.IgnitionTime);
    endl(o);
    if (m.MotorType == 2) {
      o += "**";
      endl(o);
      const int n = thrustSamplesToSave(m, cfg.TimeStep);
      put(o, static_cast<long long>(n));
      endl(o);
      for (int j = 0; j <= n; ++j) {
        put(o, m.Thrust[static_cast<size_t>(j)]);
        endl(o);
      }
    } else {
      o += "*";
      endl(o);
    }
  }
  for (const TParaRec& p : cfg.Parachutes) {
    put(o, p.ParachuteArea);
    o += sep;
    put(o, p.ParachuteCd);
    o += sep;
    put(o, p.ReleaseTime);
    o += sep;
    // The file holds the opposite of the flag: 0 means the previous parachute is discarded. The
    // reader takes every other integer as false.
    put(o, static_cast<long long>(p.DiscardPrevious ? 0 : 1));
    endl(o);
  }
  return o;
}

void ReadProjectDragTable(TextReader& in, TStageRec& stage) {
  // A ProjectReader holds nothing but a reference to the reader, so this one continues exactly
  // where the caller's stopped.
  ProjectReader r(in);
  for (size_t i = 0; i < kCdSamples; ++i) {
    stage.CdTable[i] = r.real("the end of the drag table");
    stage.BaseCdTable[i] = r.real("the end of the drag table");
    r.endLine();
  }
}

void ReadProjectThrustTable(TextReader& in, TMotorRec& motor) {
  ProjectReader r(in);
  // The number is the last index, so it may be at most kThrustSamples - 1, and a value of 0 still
  // means one thrust line.
  const int n = r.integerIn("The thrust sample count", 0, kThrustSamples - 1);
  r.endLine();
  for (int j = 0; j <= n; ++j) {
    motor.Thrust[static_cast<size_t>(j)] = r.real("the end of the thrust table");
    r.endLine();
  }
  // Clears what the motor may still hold from a longer thrust table, which would otherwise remain
  // behind the new samples.
  for (int j = n + 1; j < kThrustSamples; ++j) motor.Thrust[static_cast<size_t>(j)] = 0.0;
}

bool ReadProjectFile(const std::string& path, ProjectConfig& out) {
  TextReader in = TextReader::fromFile(path);
  return ReadProjectText(in, out);
}

bool ReadProjectText(TextReader& in, ProjectConfig& out) {
  ProjectReader r(in);
  const std::string tag = in.readLine();
  const bool v01 = tag == "01A";
  const bool v02 = tag == "02A";
  const bool v03 = tag == "03A";
  // Returns before out has been touched, as the caller is promised an unchanged configuration for
  // an unknown tag.
  if (!v01 && !v02 && !v03) return false;
  // Version "01A" has no embedded tables, so a "**" in such a file is kept as a plain file name
  // and nothing is read after it.
  const bool embeds = v02 || v03;

  // What the file does not name stays as it is; the records it replaces whole,
  // so they are not copied (a motor record holds a 64 kB thrust table).
  ProjectConfig cfg = settingsOf(out);
  // The stage and motor indexes are set again below when an embedded table is read. The parachute
  // index stays 0, so a load leaves no current parachute.
  cfg.CurrentStageIndex = cfg.CurrentMotorIndex = cfg.CurrentParachuteIndex = 0;
  cfg.NewWindProfile.reset();
  // An older file without parachutes has no place for the constant wind. It then ends up as 0, not
  // as the wind of the project in memory.
  cfg.WindSpeed = cfg.WindDirection = cfg.WindReserve = 0;

  // Where the numbers held to the dialogs' bounds stand.
  ProjectLines at;
  cfg.ProjectName = r.line("the project name");
  cfg.TowerLength = r.real("the tower length", at.settings[0]);
  cfg.TowerElevation = r.real("the tower elevation", at.settings[1]);
  cfg.TowerAltitude = r.real("the tower altitude", at.settings[2]);
  cfg.Latitude = r.real("the latitude", at.settings[3]);
  cfg.FlightHeading = r.real("the flight heading", at.settings[4]);
  cfg.TimeStep = r.real("the time step", at.settings[5]);
  r.endLine();
  if (v03) {
    cfg.WindSpeed = r.real("the wind speed", at.wind[0]);
    cfg.WindDirection = r.real("the wind direction", at.wind[1]);
    cfg.WindReserve = r.real("the wind line");
    r.endLine();
  }
  cfg.InitialAltitude = r.real("the initial altitude", at.initial[0]);
  cfg.InitialVelocity = r.real("the initial velocity", at.initial[1]);
  cfg.InitialElevation = r.real("the initial elevation", at.initial[2]);
  r.endLine();

  const int windMode = r.integer("the wind mode");
  const std::string rest = in.readLine();
  cfg.WindFromFile = windMode == 0;
  if (cfg.WindFromFile)
    cfg.WindProfileFileName = rest == "**" ? rest : (rest.size() > 2 ? rest.substr(2) : std::string());
  else
    cfg.WindProfileFileName = rest;

  if (cfg.WindProfileFileName == "**" && embeds) {
    orvane::WindProfileData wind;
    wind.comment = r.line("the wind profile comment");
    wind.topAltitude = r.real("the wind profile top altitude");
    const int count = r.integerIn("The wind point count", 1, kMaxEmbeddedWindPoints);
    r.endLine();
    wind.points.resize(static_cast<size_t>(count));
    for (TProfilePoint& p : wind.points) {
      p.Altitude = r.real("the last wind point");
      p.Velocity = r.real("the last wind point");
      p.Direction = r.real("the last wind point");
      r.endLine();
    }
    // The comment is copied before wind is moved away on the next line. The profile itself waits
    // in NewWindProfile until CommitProject installs it.
    cfg.WindProfileComment = wind.comment;
    cfg.NewWindProfile = std::move(wind);
  }

  cfg.StopMode = r.integerIn("The stop mode", -1, 1);
  cfg.StopTime = r.real("the stop time", at.stopTime);
  r.endLine();
  // The four counts are checked before they drive a loop. FlightEvents has kMaxEvents + 1 entries,
  // so entry 0 and the largest accepted count both fit.
  cfg.EventCount = r.integerIn("The flight event count", 0, kMaxEvents);
  const int stages = r.integerIn("The stage count", 0, kMaxRecords);
  const int motors = r.integerIn("The motor count", 0, kMaxRecords);
  const int chutes = r.integerIn("The parachute count", 0, kMaxRecords);
  r.endLine();

  // Taken after the count line has been finished and before the first event is read, as
  // checkEvents counts its lines from here.
  const int eventsLine = in.lineNo();
  for (int e = 0; e <= cfg.EventCount; ++e) {
    TFlightEvent& ev = cfg.FlightEvents[static_cast<size_t>(e)];
    ev.EventNumber = r.integer("the last flight event");
    ev.EventKind = r.integer("the last flight event");
    ev.EventIndex = r.integer("the last flight event");
    ev.EventTime = r.real("the last flight event", at.eventTimes[static_cast<size_t>(e)]);
    r.endLine();
  }

  cfg.Stages.reserve(static_cast<size_t>(stages));
  cfg.Motors.reserve(static_cast<size_t>(motors));
  cfg.Parachutes.reserve(static_cast<size_t>(chutes));
  for (int k = 1; k <= stages; ++k) {
    TStageRec s;
    // The reference stays valid for this pass only, since the next emplace_back may move the list.
    std::array<int, 4>& line = at.stages.emplace_back();
    s.RocketDiameter = r.real("the last stage", line[0]);
    s.StageWeight = r.real("the last stage", line[1]);
    s.LowSpeedCd = r.real("the last stage", line[2]);
    s.SeparationTime = r.real("the last stage", line[3]);
    s.DragType = r.integerIn("The drag type", 0, 2);
    r.endLine();
    s.DragFileName = r.line("the drag file line of a stage");
    if (s.DragFileName == "**" && embeds) {
      ReadProjectDragTable(in, s);
      // A later stage with an embedded table overrides an earlier one. If stages 1 and 3 of three
      // have tables, the index ends at 3.
      cfg.CurrentStageIndex = k;
    }
    cfg.Stages.push_back(std::move(s));
  }

  for (int k = 1; k <= motors; ++k) {
    TMotorRec m;
    m.MotorType = r.integerIn("The motor type", 0, 2);
    std::array<int, 6>& line = at.motors.emplace_back();
    m.BurnTime = r.real("the last motor", line[0]);
    m.PropellantWeight = r.real("the last motor", line[1]);
    m.SpecificImpulse = r.real("the last motor", line[2]);
    m.NozzleExitArea = r.real("the last motor", line[3]);
    m.Remanence = r.real("the last motor", line[4]);
    m.TotalImpulse = r.real("the last motor");
    m.IgnitionTime = r.real("the last motor", line[5]);
    r.endLine();
    m.ThrustFileName = r.line("the thrust file line of a motor");
    if (m.ThrustFileName == "**" && embeds) {
      ReadProjectThrustTable(in, m);
      cfg.CurrentMotorIndex = k;
    }
    cfg.Motors.push_back(std::move(m));
  }

  for (int k = 1; k <= chutes; ++k) {
    TParaRec p;
    std::array<int, 3>& line = at.parachutes.emplace_back();
    p.ParachuteArea = r.real("the last parachute", line[0]);
    p.ParachuteCd = r.real("the last parachute", line[1]);
    // In the older layout the two wind numbers stand between the drag coefficient and the release
    // time, so they must be read at this point even though they belong to the whole project.
    if (!v03) {
      // Older files kept the constant wind on each parachute line; the last one stands.
      cfg.WindSpeed = r.real("the last parachute", at.wind[0]);
      cfg.WindDirection = r.real("the last parachute", at.wind[1]);
    }
    p.ReleaseTime = r.real("the last parachute", line[2]);
    p.DiscardPrevious = r.integer("the last parachute") == 0;
    r.endLine();
    cfg.Parachutes.push_back(p);
  }

  // Needs the finished record lists, because it compares the events with their sizes.
  checkEvents(cfg, in, eventsLine);
  CheckProjectBounds(cfg, at, in.fileName());
  // The result reaches out only here, after every step that can refuse the file. An exception
  // before this line leaves out with the values and records it came with.
  out = std::move(cfg);
  return true;
}

void SaveProject() {
  using namespace Globals;
  // The whole text is built before the file is touched, so a failing capture leaves the file on
  // disk alone.
  const std::string text = ProjectText(CaptureProject());
  orvane::writeFileAtomically(ProjectFileName, text);
  // The selection moves to the last records only once the write has returned; an exception from it
  // leaves the selection unchanged.
  SelectCurrentStage();
  SelectCurrentMotor();
  SelectCurrentParachute();
}

int LoadProject() {
  // Starting from the configuration in memory lets values the file does not name, such as events
  // above its count, keep their present state. The changes stay in this copy until CommitProject,
  // so an unknown tag or damaged text does not reach Globals.
  ProjectConfig cfg = CaptureProject();
  if (!ReadProjectFile(Globals::ProjectFileName, cfg)) return -1;
  CommitProject(std::move(cfg));
  return 0;
}
