/*
 * Flies the nominal flight once, then repeats it with inputs drawn at random and written straight
 * into the global settings, records and event list. For each run drawRun() changes these values,
 * the view calculates, and restoreValues() puts them back before the next draw. verify_septime()
 * fits drawn times between their neighbours in the event list. Every draw is also logged, so that
 * drawnValues() can name the inputs of a run that failed. Whether the series ends normally or by
 * an error, the nominal values and event times come back.
 */
#include "calc/montecarlo.h"

#include <utility>

#include "calc/montecarlobounds.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using namespace Globals;

namespace {

// Slots count from 1, so an index of 0 or one past kMaxRecords gives null here, just like an empty
// slot. Callers need to test only the pointer.
template <class Rec>
Rec* slot(std::array<std::unique_ptr<Rec>, kMaxRecords + 1>& list, int i) {
  return i >= 1 && i <= kMaxRecords ? list[static_cast<size_t>(i)].get() : nullptr;
}

// The time an event's record gives it: its start, or with ending its end (a
// motor's burnout); otherwise for an event without such a record.
double recordTime(const TFlightEvent& e, bool ending, double otherwise) {
  switch (e.EventKind) {
    case kEventStage:
      if (const TStageRec* s = slot(Stages, e.EventIndex)) return s->SeparationTime;
      break;
    case kEventMotor:
      if (const TMotorRec* m = slot(Motors, e.EventIndex))
        return m->IgnitionTime + (ending ? m->BurnTime : 0);
      break;
    case kEventParachute:
      if (const TParaRec* p = slot(Parachutes, e.EventIndex)) return p->ReleaseTime;
      break;
    default:
      break;
  }
  return otherwise;
}

int lastEvent() { return EventCount < 0 ? 0 : (EventCount > kMaxEvents ? kMaxEvents : EventCount); }

}  // namespace

TMonteCarloSeries::TMonteCarloSeries(TCalcEngine& engine, MonteCarloView& view,
                                     std::function<double()> uniform)
    : engine_(engine), view_(view), uniform_(std::move(uniform)) {}

// Inside Nominal the bare names are its own members, hence the Globals:: prefix on the two
// settings. Empty slots keep their zeros, and restoreValues() skips them in the same way.
void TMonteCarloSeries::Nominal::save() {
  FlightHeading = Globals::FlightHeading;
  TowerElevation = Globals::TowerElevation;
  for (int i = 1; i <= kMaxRecords; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (const TStageRec* r = slot(Stages, i)) {
      StageWeight[s] = r->StageWeight;
      SeparationTime[s] = r->SeparationTime;
    }
    if (const TMotorRec* r = slot(Motors, i)) {
      PropellantWeight[s] = r->PropellantWeight;
      Remanence[s] = r->Remanence;
      IgnitionTime[s] = r->IgnitionTime;
    }
    if (const TParaRec* r = slot(Parachutes, i)) ReleaseTime[s] = r->ReleaseTime;
  }
  for (size_t k = 0; k < EventTime.size(); ++k) EventTime[k] = FlightEvents[k].EventTime;
}

// Event times may stay as a run left them until the series ends: verify_septime() reads the
// records instead, and a range that changed an event time writes it anew in the next run.
void TMonteCarloSeries::Nominal::restoreValues() const {
  Globals::FlightHeading = FlightHeading;
  Globals::TowerElevation = TowerElevation;
  for (int i = 1; i <= kMaxRecords; ++i) {
    const size_t s = static_cast<size_t>(i);
    if (TStageRec* r = slot(Stages, i)) {
      r->StageWeight = StageWeight[s];
      r->SeparationTime = SeparationTime[s];
    }
    if (TMotorRec* r = slot(Motors, i)) {
      r->PropellantWeight = PropellantWeight[s];
      r->Remanence = Remanence[s];
      r->IgnitionTime = IgnitionTime[s];
    }
    if (TParaRec* r = slot(Parachutes, i)) r->ReleaseTime = ReleaseTime[s];
  }
}

void TMonteCarloSeries::Nominal::restoreEventTimes() const {
  for (size_t k = 0; k < EventTime.size(); ++k) FlightEvents[k].EventTime = EventTime[k];
}

// Neighbours are judged by their records. As drawRun() follows the list order, the event before k
// already has this run's time, while the one after still has its nominal time. With TimeStep 0.01,
// a previous burnout at 8 and a next event at 12, a Time of 7.5 becomes 8.01 and Upper 11.99. Time
// is not pulled down to Upper; the caller compares the two.
void TMonteCarloSeries::verify_septime(int k, double& Time, double& Upper) {
  if (k < 1 || k > kMaxEvents) {
    Upper = 1e9;
    return;
  }
  const double end = recordTime(FlightEvents[static_cast<size_t>(k) - 1], true, 0);
  if (Time < end) Time = end + TimeStep;
  Upper = 1e9;
  if (k < EventCount) {
    const double start = recordTime(FlightEvents[static_cast<size_t>(k) + 1], false, 1e9);
    if (start < Upper) Upper = start - TimeStep;
  }
}

// Expects the records at their nominal values, because weights and times are added to what the
// record holds: 10 kg with draws of +1 and then -0.5 must give 11 and 9.5, not 11 and 10.5. The
// row numbers passed to draw() are indexes into the rows MonteCarloSource() lists, so both must
// change together.
void TMonteCarloSeries::drawRun(const Nominal& nominal) {
  engine_.McWindSpeedOffset = 0;
  engine_.McWindDirectionOffset = 0;
  Globals::TowerElevation = nominal.TowerElevation;
  Globals::FlightHeading = nominal.FlightHeading;
  draws_.clear();
  const TGlobalDeviation& g = GlobalDeviations;
  if (g.TowerElevation.Active)
    Globals::TowerElevation = nominal.TowerElevation + draw(g.TowerElevation, 0, 0);
  if (g.FlightHeading.Active) Globals::FlightHeading = nominal.FlightHeading + draw(g.FlightHeading, 0, 1);
  if (g.WindSpeed.Active) engine_.McWindSpeedOffset = draw(g.WindSpeed, 0, 2);
  if (g.WindDirection.Active) engine_.McWindDirectionOffset = draw(g.WindDirection, 0, 3);

  double upper = 0;
  for (int k = 1; k <= lastEvent(); ++k) {
    TFlightEvent& ev = FlightEvents[static_cast<size_t>(k)];
    const int i = ev.EventIndex;
    const size_t s = static_cast<size_t>(i);
    switch (ev.EventKind) {
      case kEventStage: {
        TStageRec* r = slot(Stages, i);
        if (!r) break;
        const TStageDeviation& d = StageDeviations[s];
        if (d.StageWeight.Active) r->StageWeight += draw(d.StageWeight, k, 0);
        // Set to 0 when the range is not active, so that no deviation carries over from an earlier
        // series.
        r->CdDeviation = d.DragCoefficient.Active ? draw(d.DragCoefficient, k, 1) : 0;
        if (d.SeparationTime.Active) {
          double t = r->SeparationTime + draw(d.SeparationTime, k, 2);
          verify_septime(k, t, upper);
          // The first stage keeps its separation time, in line with the time row that
          // MonteCarloSource() marks as not shown for slot 1.
          if (upper >= t && i >= 2) r->SeparationTime = t;
          ev.EventTime = t;
        }
        break;
      }
      case kEventMotor: {
        TMotorRec* r = slot(Motors, i);
        if (!r) break;
        const TMotorDeviation& d = MotorDeviations[s];
        if (d.PropellantWeight.Active) r->PropellantWeight += draw(d.PropellantWeight, k, 0);
        r->ThrustDeviation = d.Thrust.Active ? draw(d.Thrust, k, 1) : 0;
        if (d.Remanence.Active) r->Remanence = nominal.Remanence[s] + draw(d.Remanence, k, 2);
        if (d.IgnitionTime.Active) {
          double t = r->IgnitionTime + draw(d.IgnitionTime, k, 3);
          // This may move t behind the previous event. With upper 11.99 and a burn of 5 s, an
          // ignition at 6 leaves 5.99 s and is taken; one at 8 leaves 3.99 s and is not.
          verify_septime(k, t, upper);
          // The burnout follows from the record: an ignition the record
          // cannot take would burn short or never burn out, so the event
          // keeps the record's time then.
          if (upper >= t && i >= 2 && upper - t >= r->BurnTime) r->IgnitionTime = t;
          ev.EventTime = r->IgnitionTime;
        }
        break;
      }
      case kEventParachute: {
        TParaRec* r = slot(Parachutes, i);
        if (!r) break;
        const TParachuteDeviation& d = ParachuteDeviations[s];
        r->DragAreaDeviation = d.DragArea.Active ? draw(d.DragArea, k, 0) : 0;
        // With the flag set, about half of the runs have a failed release. uniform_() is called
        // only then, so the flag also shifts which random numbers the later draws receive.
        r->ReleaseFails = d.ReleaseFailure && uniform_() > 0.5;
        if (d.ReleaseFailure) draws_.push_back({k, 1, r->ReleaseFails ? 1.0 : 0.0});
        if (d.ReleaseTime.Active) {
          double t = r->ReleaseTime + draw(d.ReleaseTime, k, 2);
          verify_septime(k, t, upper);
          if (upper >= t) r->ReleaseTime = t;
          ev.EventTime = t;
        }
        break;
      }
      default:
        break;
    }
  }
}

std::vector<std::string> TMonteCarloSeries::drawnValues() const {
  std::vector<std::string> out;
  for (const Draw& d : draws_) {
    const std::optional<McSource> src = MonteCarloSource(d.event);
    if (!src || d.row < 0 || static_cast<size_t>(d.row) >= src->rows.size()) continue;
    // Indexed by McSourceType, so the order must follow that enum.
    static const char* const kSourceNames[] = {"", "stage ", "motor ", "parachute "};
    std::string text = src->type == kSourceGlobal ? std::string()
                                                  : kSourceNames[src->type] + std::to_string(src->slot) + " ";
    text += src->rows[static_cast<size_t>(d.row)].caption;
    if (!src->rows[static_cast<size_t>(d.row)].range)
      text += d.value != 0 ? " yes" : " no";
    else
      text += " " + orvane::formatPlain(d.value);
    out.push_back(text);
  }
  return out;
}

void TMonteCarloSeries::MonteCarlo() {
  Nominal nominal;
  nominal.save();
  bool nominalFlown = false;
  double nominalEndTime = 0;
  try {
    view_.seriesStarting();
    engine_.FormShow();
    // A "Stop" in the nominal run ends the series too.
    engine_.McAbort = false;
    view_.calculate(engine_);
    nominalFlown = true;
    nominalEndTime = FlightEndTime;
    if (engine_.UserStopped) engine_.McAbort = true;
    MonteCarloActive = true;
    view_.nominalRunDone();
    for (int r = 1; r <= MonteCarloRuns; ++r) {
      drawRun(nominal);
      try {
        // After a stop the remaining runs skip only the calculation; values are still drawn and
        // restored, and runDone() still comes for each r.
        if (!engine_.McAbort) view_.calculate(engine_);
        view_.runDone(r);
      } catch (const std::exception& e) {
        // The run is named with its draws, so that it can be flown again.
        std::string text = "Monte Carlo run " + std::to_string(r) + " of " + std::to_string(MonteCarloRuns);
        const std::vector<std::string> drawn = drawnValues();
        if (drawn.empty()) text += ", no range drawn";
        for (size_t i = 0; i < drawn.size(); ++i) text += (i == 0 ? ", drawn for it: " : ", ") + drawn[i];
        // The outer handler catches this too and restores the nominal flight before passing it on.
        throw orvane::CalcError(text + ":\n" + e.what());
      }
      nominal.restoreValues();
    }
  } catch (...) {
    nominal.restoreValues();
    nominal.restoreEventTimes();
    MonteCarloActive = false;
    // Left alone if the nominal flight itself failed, as no end time was saved then.
    if (nominalFlown) FlightEndTime = nominalEndTime;
    view_.seriesFailed();
    throw;
  }
  // The times saved at the start: deriving them from the records again would
  // change a project whose event times differ from its records'.
  nominal.restoreEventTimes();
  MonteCarloActive = false;
  // The log holds the nominal flight; the limits dialog judges it by this.
  FlightEndTime = nominalEndTime;
  view_.seriesEnded();
}
