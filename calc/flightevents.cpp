// The flight events: parachute releases, stage separations and motor
// ignitions, executed at their times by the time loop.
#include <climits>
#include <cmath>
#include <numbers>

#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"

using namespace Globals;
using orvane::CalcError;
using orvane::RangeError;

namespace {

template <class Rec>
Rec* record(std::array<std::unique_ptr<Rec>, kMaxRecords + 1>& list, int i, const char* what) {
  Rec* r = list[static_cast<size_t>(i)].get();
  if (!r)
    throw CalcError(std::string("A flight event names ") + what + " " + std::to_string(i) +
                    ", which does not exist.");
  return r;
}

}  // namespace

const TFlightEvent& TCalcEngine::flightEvent(int k) {
  if (k < 0 || k > kMaxEvents)
    throw RangeError("Flight event " + std::to_string(k) + " is outside the event list (0 to " +
                     std::to_string(kMaxEvents) + ").");
  return FlightEvents[static_cast<size_t>(k)];
}

void TCalcEngine::advanceEventCursor() {
  if (EventCounter == INT_MAX) throw RangeError("The flight event counter overflows.");
  ++EventCounter;
  if (LastEventIndex() > EventCounter) {
    CurrentEvent = flightEvent(EventCounter + 1);
    NextEventTime = CurrentEvent.EventTime;
  } else {
    CurrentEvent = TFlightEvent{0, 0, 0, 1e9};
    NextEventTime = -1;
  }
}

void TCalcEngine::ChangeEvent() {
  const int index = CurrentEvent.EventIndex;
  switch (CurrentEvent.EventKind) {
    case kEventParachute: {
      writelog();
      if (index >= 1 && index <= kMaxRecords) CurrentParachute = record(Parachutes, index, "parachute");
      if (!CurrentParachute) throw CalcError("A parachute release names no parachute.");
      if (MonteCarloActive && CurrentParachute->ReleaseFails) break;
      ChuteOpen = true;
      line("Parachute        ",
           std::sqrt(VelocityX * VelocityX + VelocityZ * VelocityZ + VelocityY * VelocityY),
           std::sqrt(AccelX * AccelX + AccelZ * AccelZ + AccelY * AccelY));
      writelog();
      LogElapsed = 1000;
      const double f = MonteCarloActive ? 1 + 0.01 * CurrentParachute->DragAreaDeviation : 1;
      const double area = f * CurrentParachute->ParachuteArea * CurrentParachute->ParachuteCd;
      if (CurrentParachute->DiscardPrevious)
        ChuteDragArea = area;
      else
        ChuteDragArea += area;
      break;
    }
    case kEventStage: {
      writelog();
      LogElapsed = 1000;
      // What flies on: the separating stage, the stages above it and the
      // motors still to ignite; burnt-out motors go with the dropped part.
      double mass = 0;
      for (int k = CurrentEvent.EventNumber; k <= EventCount; ++k) {
        const TFlightEvent& ev = flightEvent(k);
        if (ev.EventIndex < 2 || ev.EventIndex > kMaxRecords) continue;
        if (ev.EventKind == kEventStage)
          mass += record(Stages, ev.EventIndex, "stage")->StageWeight;
        else if (ev.EventKind == kEventMotor)
          mass += record(Motors, ev.EventIndex, "motor")->PropellantWeight;
      }
      CurrentMass = mass;
      catchUpAir();  // what the latest air update left belongs to the stage that drops
      if (index >= 2 && index <= kMaxRecords) {
        CurrentStage = record(Stages, index, "stage");
        stageNumber_ = index;
      }
      const double d = CurrentStage->RocketDiameter;
      ReferenceArea = std::numbers::pi * d * d * 2.5e-7;
      line("Stage Separation ", speedInPlane(), accelInPlane());
      break;
    }
    case kEventMotor: {
      writelog();
      if (index >= 1 && index <= kMaxRecords) {
        CurrentMotor = record(Motors, index, "motor");
        motorNumber_ = index;
      }
      BurnoutTime = CurrentMotor->IgnitionTime + CurrentMotor->BurnTime;
      MotorBurning = true;
      ThrustIndex = 0;
      // An ignition that fell due before this pass (within the rail phase)
      // can find its burning time over already; it burns out in the next
      // pass rather than never, which would keep its thrust in the log and
      // the base drag out of the drag coefficient to the end of the flight.
      burnoutOverdue_ = CurrentEvent.EventTime <= previousStepTime_ && BurnoutTime <= FlightTime;
      line("Ignition         ", speedInPlane(), accelInPlane());
      break;
    }
    default:
      break;  // a stop works through StopMode and StopTime alone
  }
  advanceEventCursor();
}
