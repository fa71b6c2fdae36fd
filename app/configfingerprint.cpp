/*
 * Reduces the project's settings, events, motors, stages and parachutes to one 64-bit number, so
 * that two moments can be compared without keeping a copy of the configuration.
 * ConfigurationFingerprint feeds the globals in a fixed order into one Hasher, whose add overloads
 * all end in the same running state. A stored field that is not added here can change without the
 * number changing.
 */
#include "app/configfingerprint.h"

#include <cstring>
#include <string>

#include "model/globals.h"
#include "model/windprofile.h"

namespace orvane {

namespace {

// FNV-1a over the bytes of each value.
class Hasher {
 public:
  void bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      // Each byte is mixed into the state left by the bytes before it, so the same values in
      // another order give another number.
      h_ ^= p[i];
      h_ *= 1099511628211ULL;
    }
  }
  void add(double v) {
    if (v == 0) v = 0;  // -0 and 0 are the same value
    bytes(&v, sizeof v);
  }
  void add(int v) { bytes(&v, sizeof v); }
  void add(bool v) { add(v ? 1 : 0); }
  void add(const std::string& s) {
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" and
    // "a" then "bc" have the same bytes but different lengths.
    add(static_cast<int>(s.size()));
    bytes(s.data(), s.size());
  }
  template <class A>
  void addAll(const A& a) {
    for (double v : a) add(v);
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 14695981039346656037ULL;
};

}  // namespace

std::uint64_t ConfigurationFingerprint() {
  using namespace Globals;
  Hasher h;
  h.add(ProjectName);
  for (double v : {TowerLength, TowerElevation, FlightHeading, TowerAltitude, Latitude, TimeStep, WindSpeed,
                   WindDirection, WindReserve, InitialAltitude, InitialVelocity, InitialElevation, StopTime})
    h.add(v);
  h.add(WindFromFile);
  h.add(WindProfileFileName);
  if (WindFromFile) {
    // The profile the project embeds, which the Balloon Tracker may have
    // replaced. Not its top altitude: merely showing the tracker sets that.
    h.add(WindProfileComment);
    h.add(WindProfileLast);
    // WindProfileLast is an index, not a count: 2 hashes points 0, 1 and 2, and -1 hashes none.
    for (int i = 0; i <= WindProfileLast && i < kProfileSlots; ++i) {
      const TProfilePoint& p = WindProfile.Points[static_cast<std::size_t>(i)];
      for (double v : {p.Altitude, p.Velocity, p.Direction}) h.add(v);
    }
  }
  h.add(StopMode);
  h.add(EventCount);
  // Slot 0 is hashed even when there are no events. A count of 3 covers slots 0 to 3, and a
  // negative count covers slot 0 alone.
  const int last = EventCount < 0 ? 0 : (EventCount > kMaxEvents ? kMaxEvents : EventCount);
  for (int i = 0; i <= last; ++i) {
    const TFlightEvent& e = FlightEvents[static_cast<std::size_t>(i)];
    h.add(static_cast<int>(e.EventNumber));
    h.add(static_cast<int>(e.EventKind));
    h.add(static_cast<int>(e.EventIndex));
    h.add(e.EventTime);
  }
  // The Monte Carlo fields are drawn per run and not stored, so they are left out.
  h.add(MotorCount);
  // Records are numbered from 1, and an empty slot adds nothing to the hash.
  for (int k = 1; k <= MotorCount && k <= kMaxRecords; ++k) {
    const TMotorRec* m = Motors[static_cast<std::size_t>(k)].get();
    if (!m) continue;
    h.add(static_cast<int>(m->MotorType));
    for (double v : {m->BurnTime, m->PropellantWeight, m->SpecificImpulse, m->NozzleExitArea, m->Remanence,
                     m->TotalImpulse, m->IgnitionTime})
      h.add(v);
    h.add(m->ThrustFileName);
    h.addAll(m->Thrust);
  }
  h.add(StageCount);
  for (int k = 1; k <= StageCount && k <= kMaxRecords; ++k) {
    const TStageRec* s = Stages[static_cast<std::size_t>(k)].get();
    if (!s) continue;
    h.add(static_cast<int>(s->DragType));
    for (double v : {s->RocketDiameter, s->StageWeight, s->LowSpeedCd, s->SeparationTime}) h.add(v);
    h.add(s->DragFileName);
    h.addAll(s->CdTable);
    h.addAll(s->BaseCdTable);
  }
  h.add(ParachuteCount);
  for (int k = 1; k <= ParachuteCount && k <= kMaxRecords; ++k) {
    const TParaRec* p = Parachutes[static_cast<std::size_t>(k)].get();
    if (!p) continue;
    for (double v : {p->ParachuteArea, p->ParachuteCd, p->ReleaseTime}) h.add(v);
    h.add(p->DiscardPrevious);
  }
  return h.value();
}

}  // namespace orvane
