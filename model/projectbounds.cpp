#include "model/projectbounds.h"

#include <cmath>

#include "model/errors.h"
#include "model/fieldbounds.h"
#include "model/textformat.h"

namespace {

struct Checked {
  int line;
  double value;   // as the file gives it
  double judged;  // what is held to the bound
  std::string owner;
  FieldBound bound;
};

// As the dialogs' field check takes it: a value above the maximum, or one
// that is not at or above the minimum (no number at all), is refused.
bool outside(double v, const FieldBound& b) { return v > b.max || !(v >= b.min); }

// x as a saved project holds it: a bound computed from another field must
// pass again once both are written in the 23-character form and read back.
double asSaved(double x) {
  const std::string text = orvane::formatReal(x);
  double v = x;
  orvane::parseRealUnbounded(std::string_view(text).substr(text[0] == ' ' ? 1 : 0), v);
  return v;
}

std::string numbered(const char* what, size_t i) { return std::string(what) + " " + std::to_string(i + 1); }

// The fields of the configuration in the order of the file, each with the
// bound its dialog checks it against; fields the dialog does not check are
// left out.
std::vector<Checked> checkedFields(const ProjectConfig& cfg, const ProjectLines& lines) {
  namespace B = FieldBounds;
  std::vector<Checked> out;
  const auto add = [&](int line, double value, const std::string& owner, const FieldBound& bound) {
    if (line > 0) out.push_back({line, value, value, owner, bound});
  };
  const std::string settings = "initial settings";
  const double settingsValues[] = {cfg.TowerLength, cfg.TowerElevation, cfg.TowerAltitude,
                                   cfg.Latitude,    cfg.FlightHeading,  cfg.TimeStep};
  const FieldBound settingsBounds[] = {B::TowerLength, B::TowerElevation, B::TowerAltitude,
                                       B::Latitude,    B::FlightHeading,  B::TimeStep};
  for (size_t i = 0; i < 6; ++i) add(lines.settings[i], settingsValues[i], settings, settingsBounds[i]);
  // A wind from a file leaves the constant wind's fields unchecked.
  if (!cfg.WindFromFile) {
    add(lines.wind[0], cfg.WindSpeed, settings, B::WindSpeed);
    add(lines.wind[1], cfg.WindDirection, settings, B::WindDirection);
  }
  const std::string advanced = "advanced initial settings";
  add(lines.initial[0], cfg.InitialAltitude, advanced, B::InitialAltitude(cfg.TowerAltitude));
  add(lines.initial[1], cfg.InitialVelocity, advanced, B::InitialVelocity);
  add(lines.initial[2], cfg.InitialElevation, advanced, B::InitialElevation);
  // The stop time counts only for a stop at that time.
  if (cfg.StopMode == 0) add(lines.stopTime, cfg.StopTime, "stop condition", B::StopTime(cfg.TimeStep));

  // Each event's time is its record's, checked as the record's field is.
  for (int e = 1; e <= cfg.EventCount && e <= kMaxEvents; ++e) {
    const TFlightEvent& ev = cfg.FlightEvents[static_cast<size_t>(e)];
    const std::string owner = "flight event " + std::to_string(e) + " (" + EventKindName(ev.EventKind) + ")";
    const int line = lines.eventTimes[static_cast<size_t>(e)];
    switch (ev.EventKind) {
      case kEventStop:
        add(line, ev.EventTime, owner, B::StopTime(cfg.TimeStep));
        break;
      case kEventParachute:
        add(line, ev.EventTime, owner, B::ReleaseTime);
        break;
      case kEventStage:
        add(line, ev.EventTime, owner, B::SeparationTime);
        break;
      case kEventMotor:
        add(line, ev.EventTime, owner, B::IgnitionTime);
        break;
      default:
        break;
    }
  }

  for (size_t k = 0; k < cfg.Stages.size() && k < lines.stages.size(); ++k) {
    const TStageRec& s = cfg.Stages[k];
    const std::array<int, 4>& at = lines.stages[k];
    const std::string owner = numbered("stage", k);
    add(at[0], s.RocketDiameter, owner, B::RocketDiameter);
    add(at[1], s.StageWeight, owner, B::StageWeight);
    // A File stage takes its coefficient from the drag file.
    if (s.DragType != 2) add(at[2], s.LowSpeedCd, owner, B::LowSpeedCd);
    add(at[3], s.SeparationTime, owner, B::SeparationTime);
  }

  for (size_t k = 0; k < cfg.Motors.size() && k < lines.motors.size(); ++k) {
    const TMotorRec& m = cfg.Motors[k];
    const std::array<int, 6>& at = lines.motors[k];
    const std::string owner = numbered("motor", k);
    // A File motor takes these three from its thrust curve.
    if (m.MotorType != 2) {
      if (at[0] > 0)
        out.push_back({at[0], m.BurnTime, asSaved(m.BurnTime), owner, B::BurnTime(asSaved(cfg.TimeStep))});
      add(at[1], m.PropellantWeight, owner, B::PropellantWeight);
      add(at[2], m.SpecificImpulse, owner, B::SpecificImpulse);
    }
    add(at[3], m.NozzleExitArea, owner, B::NozzleExitArea);
    add(at[4], m.Remanence, owner, B::Remanence);
    add(at[5], m.IgnitionTime, owner, B::IgnitionTime);
  }

  for (size_t k = 0; k < cfg.Parachutes.size() && k < lines.parachutes.size(); ++k) {
    const TParaRec& p = cfg.Parachutes[k];
    const std::array<int, 3>& at = lines.parachutes[k];
    const std::string owner = numbered("parachute", k);
    add(at[0], p.ParachuteArea, owner, B::ParachuteArea);
    add(at[1], p.ParachuteCd, owner, B::ParachuteCd);
    add(at[2], p.ReleaseTime, owner, B::ReleaseTime);
  }
  return out;
}

}  // namespace

void CheckProjectBounds(const ProjectConfig& cfg, const ProjectLines& lines, const std::string& fileName) {
  const std::vector<Checked> fields = checkedFields(cfg, lines);
  const Checked* first = nullptr;
  for (const Checked& c : fields)
    if (outside(c.judged, c.bound) && (!first || c.line < first->line)) first = &c;
  if (!first) return;
  const Checked& c = *first;
  throw orvane::FormatError(fileName, c.line,
                            c.owner + ": \"" + c.bound.caption + "\" " + orvane::formatPlain(c.value) +
                                " is not within " + orvane::formatPlain(c.bound.min) + " to " +
                                orvane::formatPlain(c.bound.max));
}
