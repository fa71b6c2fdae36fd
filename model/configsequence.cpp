#include "model/configsequence.h"

#include <algorithm>
#include <utility>

#include "model/errors.h"
#include "model/globals.h"

namespace ConfigSequence {

using namespace Globals;

namespace {

std::function<void()> activationHandler;

// Set when the chooser's Cancel dropped the events; the next activation turns
// the Run, Edit and Save groups off, so nothing acts on a flight without events.
bool eventsAbandoned = false;

// The last entry that a loop over the list may read.
int lastReadableEntry() { return std::clamp(EventCount, 0, kMaxEvents); }

int lastEventIndex() { return FlightEvents[0].EventNumber; }

template <class List>
auto* recordAt(List& list, int count, int index) {
  using Ptr = decltype(list[1].get());
  if (index < 1 || index > count || index > kMaxRecords) return Ptr{nullptr};
  return list[static_cast<size_t>(index)].get();
}

Step status(std::string text) { return Step{StepKind::SetStatus, std::move(text), {}, 0, false}; }
Step plain(StepKind kind) { return Step{kind, {}, {}, 0, false}; }

}  // namespace

void AppendEvent(int32_t kind, int32_t index, double time) {
  if (EventListFull()) throw orvane::RangeError("The flight event list is full (50 events)");
  const int n = lastEventIndex() + 1;
  FlightEvents[static_cast<size_t>(n)] = TFlightEvent{n, kind, index, time};
  FlightEvents[0].EventNumber = n;
  EventCount = EventCount + 1;
}

bool EventListFull() {
  const int n = lastEventIndex();
  return n < 0 || n >= kMaxEvents || EventCount < 0 || EventCount >= kMaxEvents;
}

void HandBackRework() {
  SelectedEventName = "Rework";
  PendingAction = kActionTranslate;
}

void DialogClosed() {
  if (activationHandler) activationHandler();
}

void SetActivationHandler(std::function<void()> handler) { activationHandler = std::move(handler); }

std::vector<std::string> EventListRows() {
  std::vector<std::string> rows;
  const int last = lastReadableEntry();
  for (int i = 0; i <= last; ++i) {
    std::string row = std::to_string(i);
    switch (FlightEvents[static_cast<size_t>(i)].EventKind) {
      case kEventInitial:
        row += ": Initial settings";
        break;
      case kEventNone:
        row += ": None";
        break;
      case kEventStop:
        row += ": Stop";
        break;
      case kEventParachute:
        row += ": Parachute";
        break;
      case kEventMotor:
        row += ": Motor";
        break;
      case kEventStage:
        row += i <= 1 ? ": Stage 1" : ": Stage Separation";
        break;
      default:
        break;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::vector<Step> MainPaint(bool eventDialogVisible) {
  std::vector<Step> steps;

  steps.push_back(status(""));
  if (ResultsValid && PendingAction == kActionIdle) steps.push_back(plain(StepKind::EnableView));
  if (eventsAbandoned) {
    eventsAbandoned = false;
    steps.push_back(plain(StepKind::DisableRunEditSave));
  }

  steps.push_back(plain(StepKind::UpdatePlotCommand));

  if (PendingAction == kActionIdle) steps.push_back(plain(StepKind::HideEventList));
  if (EventCount > 0) steps.push_back(Step{StepKind::ShowEventList, ProjectName, EventListRows(), 0, false});

  // The first motor follows the first stage; every activation until its OK or
  // Cancel prepares it again.
  if (!InitSettingsStatus && !MotorDlgStatus && PendingAction == kActionIdle) {
    steps.push_back(status("Configure Rocket Motor"));
    SelectCurrentMotor();
    steps.push_back(Step{StepKind::ShowMotor, {}, {}, 0, false});
  }

  if (PendingAction == kActionAskNext) {
    SelectedEventName = "--";
    PendingAction = kActionTranslate;
    if (!eventDialogVisible) {
      steps.push_back(status("More FlightEvents ?"));
      steps.push_back(plain(StepKind::ShowChooser));
    }
  }

  if (PendingAction == kActionTranslate) {
    PendingAction = kActionAskNext;
    static const std::pair<const char*, int> names[] = {
        {"None", kActionIdle},           {"Stop", kActionStop},
        {"Parachute", kActionParachute}, {"Stage Separation", kActionStage},
        {"Motor", kActionMotor},         {"Initial settings", kActionInitSettings},
        {"Rework", kActionEditor}};
    for (const auto& [name, action] : names)
      if (SelectedEventName == name) PendingAction = action;
    if (PendingAction == kActionIdle) {
      ProjectReady = true;
      steps.push_back(plain(StepKind::EnableRunEditSave));
      if (ConfigChanged) steps.push_back(plain(StepKind::DisableView));
      ConfigChanged = false;
    }
  }

  if (PendingAction == kActionEditor) {
    PendingAction = kActionAskNext;
    steps.push_back(plain(StepKind::ShowEditor));
    SelectedEventName = "--";
  }

  if (PendingAction == kActionInitSettings) {
    PendingAction = kActionAskNext;
    steps.push_back(plain(StepKind::ShowInitSettings));
  }

  if (PendingAction == kActionStop) {
    steps.push_back(status("Configure Stop Event"));
    PendingAction = kActionAskNext;
    steps.push_back(plain(StepKind::ShowStop));
  }

  if (PendingAction == kActionParachute) {
    steps.push_back(status("Configure Parachute"));
    PendingAction = kActionAskNext;
    steps.push_back(plain(StepKind::ShowParachute));
  }

  if (PendingAction == kActionStage) {
    steps.push_back(status("Configure Rocket Stage"));
    PendingAction = kActionAskNext;
    steps.push_back(Step{StepKind::ShowStage, {}, {}, 1, !ReworkMode});
  }

  if (PendingAction == kActionMotor) {
    steps.push_back(status("Configure Rocket Motor"));
    PendingAction = kActionAskNext;
    // The chooser offers "Motor" only while a slot is free; should the list be
    // full anyway, no dialog opens and the chooser comes back.
    bool ready = true;
    if (!ReworkMode) {
      ready = NewMotor();
      if (ready) SelectCurrentMotor();
    }
    if (ready) steps.push_back(Step{StepKind::ShowMotor, {}, {}, 1, false});
  }

  if (CalculateRequested) {
    PendingAction = kActionIdle;
    steps.push_back(status("Calculating Trajectory ... Please Wait"));
    CalculateRequested = false;
    // The flight is finished here as after "None", so New and Open release it.
    ProjectReady = true;
    steps.push_back(plain(StepKind::EnableRunEditSave));
    steps.push_back(plain(StepKind::RunCalc));
  }

  return steps;
}

std::optional<std::vector<std::string>> ChooserItems() {
  // At the end of the list nothing more can be appended.
  if (EventListFull()) return std::vector<std::string>{"None"};

  std::optional<std::vector<std::string>> items;
  const TFlightEvent& last = FlightEvents[static_cast<size_t>(lastEventIndex())];
  switch (last.EventKind) {
    case kEventParachute:
      items = std::vector<std::string>{"None", "Stop"};
      if (ParachuteCount < 4) items->push_back("Parachute");
      break;
    case kEventStage:
      items = std::vector<std::string>{"None", "Stop"};
      if (ParachuteCount < 5) items->push_back("Parachute");
      if (StageCount < 4) items->push_back("Stage Separation");
      if (MotorCount < 5) items->push_back("Motor");
      break;
    case kEventMotor:
      items = std::vector<std::string>{"None", "Stop"};
      if (ParachuteCount < 5) items->push_back("Parachute");
      if (StageCount < 5) items->push_back("Stage Separation");
      break;
    default:  // after a stop the previous items stay
      break;
  }
  if (EventCount < 3) {
    items = std::vector<std::string>{"None", "Stop"};
    if (ParachuteCount < 5) items->push_back("Parachute");
    if (StageCount < 4) items->push_back("Stage Separation");
  }
  return items;
}

// While the chooser is open the sequence waits for a choice (-1). A chooser
// left open across File > New or Open no longer belongs to the flight in
// memory: it then closes without acting. So does a chooser left open beside a
// rework pass: its choice would open the dialog in rework, on an existing
// record, instead of adding an event.
namespace {
bool chooserAsked() { return PendingAction == kActionAskNext && !ReworkMode; }
// The event editor works on a configured flight only: one with its first
// stage and first motor. A first motor dialog cancelled has stopped the
// configuration; reworking from there would hand the flight to the chooser
// and let "None" finish it with a motor record that no event names.
bool flightHasEvents() { return EventCount >= 2; }
}  // namespace

void ChooserOK(const std::string& name) {
  if (!chooserAsked()) return;
  PendingAction = kActionTranslate;
  SelectedEventName = name;
  if (name == "None") AppendingEvents = false;
}

void ChooserCancel() {
  if (!chooserAsked()) return;
  if (AppendingEvents) {
    // Appending to a finished flight: Cancel appends nothing more and the
    // flight stays finished, with the events it has, as after "None".
    ChooserOK("None");
    return;
  }
  PendingAction = kActionIdle;
  EventCount = 0;
  FlightEvents[0].EventNumber = 0;
  AppendingEvents = false;
  ProjectReady = false;
  eventsAbandoned = true;
}

void ChooserCalculate() {
  if (!chooserAsked()) return;
  AppendingEvents = false;
  PendingAction = kActionIdle;
  CalculateRequested = true;
}

EditorView EditorActivate() {
  EditorView view;
  // "Cancel" comes back once the change has been checked.
  view.cancelEnabled = !ConfigChanged;
  FocusTimeField = false;
  if (EventCount > 0) {
    view.refillRows = true;
    view.rows = EventListRows();
  }
  return view;
}

bool EditorEdit(int row) {
  if (!flightHasEvents() || row < 0 || row > lastReadableEntry()) return false;
  const TFlightEvent& e = FlightEvents[static_cast<size_t>(row)];
  std::string name = "--";
  switch (e.EventKind) {
    case kEventInitial:
      name = "Initial settings";
      break;
    // A "None" entry has nothing to rework: handing it on would finish the
    // sequence with the rework flag still set, so it is ignored.
    case kEventNone:
      break;
    case kEventStop:
      name = "Stop";
      break;
    case kEventParachute:
      if (auto* rec = recordAt(Parachutes, ParachuteCount, e.EventIndex)) {
        CurrentParachute = rec;
        name = "Parachute";
      }
      break;
    case kEventStage:
      if (auto* rec = recordAt(Stages, StageCount, e.EventIndex)) {
        CurrentStage = rec;
        name = "Stage Separation";
      }
      break;
    case kEventMotor:
      if (auto* rec = recordAt(Motors, MotorCount, e.EventIndex)) {
        CurrentMotor = rec;
        name = "Motor";
      }
      break;
    default:
      break;
  }
  SelectedEventName = name;
  if (name == "--") return false;
  ReworkMode = true;
  PendingAction = kActionTranslate;
  ProjectReady = false;
  return true;
}

EventOrder CompileEvents() {
  EventOrder order;
  const int last = lastReadableEntry();
  for (int i = 3; i <= last && order.sequential; ++i) {
    const TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    const TFlightEvent& before = FlightEvents[static_cast<size_t>(i - 1)];
    long double burn = 0;
    if (before.EventKind == kEventMotor)
      if (const auto* m = recordAt(Motors, MotorCount, before.EventIndex)) burn = m->BurnTime;
    const long double d = static_cast<long double>(e.EventTime) - before.EventTime - burn;
    if (d > 0) continue;
    const std::string index = std::to_string(e.EventIndex);
    std::string text;
    switch (e.EventKind) {
      case kEventParachute:
        text = "Parachute " + index + " is released too early";
        break;
      case kEventStage:
        text = "Stage " + index + " is separated too early";
        break;
      case kEventMotor:
        text = "Motor " + index + " ignites too early";
        break;
      default:
        break;  // a stop too early is only selected
    }
    if (!text.empty()) {
      order.sequential = false;
      order.message = "FlightEvents are not sequential. " + text;
    }
    order.selectedRow = i;
  }
  return order;
}

namespace {

// The event times as the records hold them; entries 1 and 2 stay at 0.
void takeEventTimes() {
  const int last = lastReadableEntry();
  for (int i = 3; i <= last; ++i) {
    TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    switch (e.EventKind) {
      case kEventParachute:
        if (auto* p = recordAt(Parachutes, ParachuteCount, e.EventIndex)) e.EventTime = p->ReleaseTime;
        break;
      case kEventStage:
        if (auto* s = recordAt(Stages, StageCount, e.EventIndex)) e.EventTime = s->SeparationTime;
        break;
      case kEventMotor:
        if (auto* m = recordAt(Motors, MotorCount, e.EventIndex)) e.EventTime = m->IgnitionTime;
        break;
      default:
        break;
    }
  }
}

void finishRework(bool calculate) {
  ProjectReady = true;
  SelectedEventName = "None";
  PendingAction = kActionTranslate;
  if (calculate) CalculateRequested = true;
}

}  // namespace

EditorEnd EditorOK(bool calculate, const std::function<void()>& fillArrays) {
  EditorEnd end;
  FocusTimeField = false;
  if (!flightHasEvents()) {
    end.close = true;
    return end;
  }
  if (!ConfigChanged) {
    ReworkMode = false;
    finishRework(calculate);
    end.close = true;
    return end;
  }
  takeEventTimes();
  const EventOrder order = CompileEvents();
  end.selectedRow = order.selectedRow;
  if (!order.sequential) {
    end.message = order.message;
    FocusTimeField = true;
    return end;
  }
  ReworkMode = false;
  if (fillArrays) fillArrays();
  finishRework(calculate);
  ConfigChanged = false;
  end.close = true;
  return end;
}

void EditorCancel() {
  if (!flightHasEvents()) return;
  ReworkMode = false;
  ProjectReady = true;
  SelectedEventName = "--";
  PendingAction = kActionTranslate;
}

void AppendFlightEvent() {
  PendingAction = kActionAskNext;
  AppendingEvents = true;
  CalculateRequested = false;
  // The results stay until an event is appended: a Cancel appends nothing.
  ProjectReady = false;
}

namespace {

// Frees the record that the last event (entry n) names. A flight built here
// names the highest record of its kind there; a project file may order its
// events otherwise, or let two events share a record. So a record another
// event still names stays, and freeing one below the top moves the records
// above it down one slot and renumbers the events that name them, so that
// slots 1 to the count stay live and every event keeps its own record.
template <class List, class Rec>
void releaseRecordOf(int n, int kind, List& list, int& count, Rec*& current) {
  const int k = FlightEvents[static_cast<size_t>(n)].EventIndex;
  if (k < 1 || k > count || count > kMaxRecords) return;
  for (int i = 1; i < n; ++i) {
    const TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    if (e.EventKind == kind && e.EventIndex == k) return;
  }
  auto& slot = list[static_cast<size_t>(k)];
  if (current == slot.get()) current = nullptr;
  slot.reset();
  for (int j = k; j < count; ++j) list[static_cast<size_t>(j)] = std::move(list[static_cast<size_t>(j) + 1]);
  --count;
  for (int i = 1; i < n; ++i) {
    TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    if (e.EventKind == kind && e.EventIndex > k) --e.EventIndex;
  }
}

}  // namespace

bool RemoveLast() {
  const int n = lastEventIndex();
  if (n <= 2 || n > kMaxEvents) return false;
  switch (const int kind = FlightEvents[static_cast<size_t>(n)].EventKind) {
    case kEventStop: {
      // The flight goes on to touchdown, unless an earlier stop stays in the
      // list (the chooser offers "Stop" again after a stop): that one then
      // still ends it, at its own time when it stops by time.
      int earlier = 0;
      for (int i = 1; i < n; ++i)
        if (FlightEvents[static_cast<size_t>(i)].EventKind == kEventStop) earlier = i;
      if (earlier == 0)
        StopMode = -1;
      else if (StopMode == 0)
        StopTime = FlightEvents[static_cast<size_t>(earlier)].EventTime;
      break;
    }
    case kEventParachute:
      releaseRecordOf(n, kind, Parachutes, ParachuteCount, CurrentParachute);
      break;
    case kEventStage:
      releaseRecordOf(n, kind, Stages, StageCount, CurrentStage);
      break;
    case kEventMotor:
      releaseRecordOf(n, kind, Motors, MotorCount, CurrentMotor);
      break;
    default:
      break;
  }
  FlightEvents[0].EventNumber = n - 1;
  EventCount = n - 1;
  ResultsValid = false;
  ProjectReady = true;
  return true;
}

void ResetForStartup() {
  PendingAction = kActionIdle;
  SelectedEventName.clear();
  ReworkMode = false;
  AppendingEvents = false;
  CalculateRequested = false;
  ConfigChanged = false;
  ProjectReady = false;
  FocusTimeField = false;
  InitSettingsStatus = true;
  MotorDlgStatus = true;
  eventsAbandoned = false;
}

}  // namespace ConfigSequence
