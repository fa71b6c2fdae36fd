#pragma once
// The configuration sequence: the shared state that the configuration dialogs
// leave behind when they close, and the steps the main window takes from it.
//
// No dialog opens its successor (the initial settings dialog, which opens the
// first stage dialog, is the one exception). Each dialog, on OK or Cancel,
// leaves in this state what should happen next, hides itself and then calls
// ConfigSequence::DialogClosed(), which runs the main window's activation
// handler. OK, Cancel, the title-bar close and Esc all go that way.
//
// No widgets here: the main window and the dialogs turn the results into window
// actions, and the core tests drive the whole sequence without a display.
//
// Writers and readers: this sequence reads and writes all of it. Besides,
// the dialogs write SelectedEventName and ConfigChanged as they close (the
// motor dialog also PendingAction, the stop dialog ProjectReady); the main
// window's commands (app/mainwindow, app/montecarlowindows) write
// PendingAction, SelectedEventName, ReworkMode, AppendingEvents,
// CalculateRequested and ProjectReady. The dialogs read ReworkMode and
// FocusTimeField, the event editor ConfigChanged. The two Status flags are
// the initial settings and motor dialogs' own.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Globals {

// What the next activation of the main window does (values below).
inline int PendingAction = 0;
// The name a dialog or the chooser hands back: "None", "Stop", "Parachute",
// "Stage Separation", "Motor", "Initial settings", "Rework"; "--" and
// "Nothing" mean no choice.
inline std::string SelectedEventName;
// An existing event is being edited through the event editor: the dialogs
// change records in place, append nothing and hand back "Rework".
inline bool ReworkMode = false;
// Events are being appended to a finished flight (Edit > Append FlightEvent).
inline bool AppendingEvents = false;
// A "Calculate" button asked for a calculation at the next activation.
inline bool CalculateRequested = false;
// A configuration dialog was accepted since the sequence last finished.
inline bool ConfigChanged = false;
// The flight records form a finished (or opened) configuration.
inline bool ProjectReady = false;
// The event order check failed: a dialog opened for rework puts the focus on
// its time field.
inline bool FocusTimeField = false;
// True until the initial settings are accepted for the first time in the run.
inline bool InitSettingsStatus = true;
// False while the first motor of a new flight still has to be set up.
inline bool MotorDlgStatus = true;

}  // namespace Globals

// Values of Globals::PendingAction.
enum : int {
  kActionIdle = 0,           // nothing pending
  kActionAskNext = -1,       // open the chooser
  kActionTranslate = -2,     // translate SelectedEventName
  kActionStop = 1,           // open the stop dialog
  kActionParachute = 2,      // open the parachute dialog
  kActionStage = 3,          // open the stage dialog
  kActionMotor = 4,          // open the motor dialog
  kActionInitSettings = -5,  // open the initial settings dialog (rework)
  kActionEditor = -6,        // open the event editor again
};

namespace ConfigSequence {

// ---- What every sequence dialog calls ----

// Appends one event after the last (OK of a new stage, motor, parachute or
// stop): entry LastEventIndex + 1 := (its number, kind, index, time), and
// LastEventIndex and EventCount grow by one. Throws orvane::RangeError, with
// nothing changed, when the list already ends at entry 50; call it before
// anything else of the OK is stored, or test EventListFull() first.
void AppendEvent(int32_t kind, int32_t index, double time);
bool EventListFull();

// OK or Cancel of a reworked event: SelectedEventName := "Rework",
// PendingAction := -2.
void HandBackRework();

// Called by a sequence dialog (and the chooser and the event editor) after it
// has hidden itself, however it was closed. Runs the activation handler that
// the main window registered; does nothing when none is registered.
void DialogClosed();
void SetActivationHandler(std::function<void()> handler);

// ---- The main window's activation handler ----

enum class StepKind {
  SetStatus,           // status line := text ("" empties it)
  EnableView,          // View group on
  DisableView,         // View group off
  UpdatePlotCommand,   // View > Trajectory Plot off while the plot window is active, else on
  HideEventList,       // hide the event-list block
  ShowEventList,       // show the block: title := text (the project name), rows := rows
  EnableRunEditSave,   // Run, Edit and Save groups on
  DisableRunEditSave,  // Run, Edit and Save groups off (events were abandoned)
  ShowMotor,           // prepare the motor dialog for cycle `cyclus` (0 first, 1 later), show it
  ShowChooser,         // show the flight event chooser (or bring it to the front)
  ShowEditor,          // show the flight event editor
  ShowInitSettings,    // show the initial settings dialog
  ShowStop,            // show the stop dialog
  ShowParachute,       // show the parachute dialog
  ShowStage,           // show the stage dialog; when setCyclus, SetCyclus(cyclus) first
  RunCalc,             // one calculation (the plot time window is not reset)
};

struct Step {
  StepKind kind;
  std::string text;               // SetStatus, ShowEventList
  std::vector<std::string> rows;  // ShowEventList
  int cyclus = 0;                 // ShowMotor, ShowStage
  bool setCyclus = false;         // ShowStage
};

// One activation of the main window. Changes the sequence state and the
// records as the sequence requires (a new motor record before a later motor
// dialog, ProjectReady when the flight is finished, ...) and returns the
// window actions in the order the main window must carry them out.
// eventDialogVisible: the stop, parachute, stage or motor dialog is visible.
std::vector<Step> MainPaint(bool eventDialogVisible);

// Rows of the event list, shared by the main window and the event editor:
// "0: Initial settings", "1: Stage 1", "2: Motor", ...
std::vector<std::string> EventListRows();

// ---- The flight event chooser ----

// Items to offer after the last event, in order. nullopt: keep the items of
// the previous showing (after a stop). At the end of the list only "None".
std::optional<std::vector<std::string>> ChooserItems();
// Each of the three acts only while the sequence waits for a choice
// (PendingAction -1) outside a rework pass; a chooser left open across New or
// Open, or beside a reworked event, just closes.
// OK and double-click: the selected item's text (empty when typed over).
void ChooserOK(const std::string& name);
// Cancel: the events are abandoned; the next activation turns the Run, Edit
// and Save groups off and the project is no longer ready. While events are
// appended to a finished flight it appends nothing and finishes the flight
// as "None" does.
void ChooserCancel();
// "Calculate": finish and calculate at the next activation.
void ChooserCalculate();

// ---- The flight event editor ----

struct EditorView {
  bool refillRows = false;        // false: keep the rows shown (no events)
  std::vector<std::string> rows;  // when refillRows
  bool cancelEnabled = true;      // "Cancel" is off while a change waits to be checked
};
// Showing (activation) of the editor: clears FocusTimeField.
EditorView EditorActivate();

// "Edit" or a double-click on a row. row < 0 (nothing selected), a row beyond
// the list, a "None" entry or one naming no record is ignored. Returns true when the editor is to close (the
// event's dialog then opens in rework at the next activation).
bool EditorEdit(int row);

struct EventOrder {
  bool sequential = true;
  int selectedRow = -1;  // the row to select (-1: none)
  std::string message;   // the error box text when not sequential
};
// The event order check over the entries 3 ... EventCount.
EventOrder CompileEvents();

struct EditorEnd {
  bool close = false;  // false: stay open, select selectedRow, focus the list, Edit default
  int selectedRow = -1;
  std::string message;  // error box text ("FlightEvents are not sequential. ...")
};
// Without the first stage and motor among the events (a New, an abandoned
// flight, a first motor cancelled) "OK", "Calculate" and "Cancel" only close
// the editor and "Edit" is ignored.
// "OK" (calculate false) and "Calculate" (true). With a change waiting, the
// event times are taken from the records, the order is checked and, when it
// passes, fillArrays rebuilds the derived tables. An exception from
// fillArrays leaves the editor open with ReworkMode already cleared.
EditorEnd EditorOK(bool calculate, const std::function<void()>& fillArrays);
// "Cancel": the chooser opens at the activation after the next.
void EditorCancel();

// ---- The Edit menu of the main window ----

// Edit > Append FlightEvent: the caller then disables the Run, Edit and Save
// groups and runs the activation handler, which opens the chooser.
void AppendFlightEvent();
// Edit > Remove Last FlightEvent. false: refused (at most the first motor
// left); the caller shows the warning "ERROR: Can not remove Event" and
// nothing changed. true: the caller disables the View group and runs the
// activation handler.
bool RemoveLast();

// The sequence state at start-up (the main window's creation).
void ResetForStartup();

}  // namespace ConfigSequence
