// The configuration sequence driven without windows: each test plays the part
// of the dialogs (what they leave behind on OK and Cancel) and checks what the
// main window's activation handler then asks for.
#include "model/configsequence.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/errors.h"
#include "model/globals.h"

using namespace Globals;
using ConfigSequence::StepKind;
using Steps = std::vector<ConfigSequence::Step>;
using Names = std::vector<std::string>;

namespace {

// The result points into the given vector, or is null when the kind is absent. Use it before the
// vector is assigned again, because the next activation's steps replace the elements it points to.
const ConfigSequence::Step* find(const Steps& steps, StepKind kind) {
  auto it = std::find_if(steps.begin(), steps.end(), [&](const auto& s) { return s.kind == kind; });
  return it == steps.end() ? nullptr : &*it;
}
bool has(const Steps& steps, StepKind kind) { return find(steps, kind) != nullptr; }
// One activation can set the status more than once; the last text is the one the user is left
// with.
std::string lastStatus(const Steps& steps) {
  std::string text = "(none)";
  for (const auto& s : steps)
    if (s.kind == StepKind::SetStatus) text = s.text;
  return text;
}

// The sequence keeps its state in globals, so the fixture resets them around each test. The
// helpers below write the globals a dialog leaves behind, and a test then calls MainPaint to see
// which steps the sequence asks for.
class ConfigSequenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearProject();
    FlightEvents = {};
    EventCount = 0;
    ResultsValid = false;
    StopMode = -1;
    TimeStep = 0.01;
    ProjectName = "New Project";
    ConfigSequence::ResetForStartup();
    ConfigSequence::SetActivationHandler(nullptr);
  }
  // The same reset runs afterwards so that nothing leaks into the next test. It also drops the
  // activation handler, which in the last test refers to a local variable of that test.
  void TearDown() override { SetUp(); }

  // What the dialogs do on OK of a new event.
  void initSettingsOK() {
    // Entry 0 is the initial settings, but its EventNumber is kept: the tests that fill the table
    // by hand store the index of the last event there.
    FlightEvents[0] = TFlightEvent{FlightEvents[0].EventNumber, kEventInitial, 1, 0};
    InitSettingsStatus = false;
    // The first motor's record is made here, before any stage exists. That is why the first motor
    // dialog finds Motors[1] ready, while a later motor gets its record on activation.
    NewMotor();
    SelectCurrentMotor();
    ConfigChanged = true;
  }
  void stageOK(double separation) {
    NewStage();
    SelectCurrentStage();
    CurrentStage->SeparationTime = separation;
    // This has to be read before the append, which raises the last index. For the first stage it
    // clears MotorDlgStatus, and the next activation then asks for the first motor.
    const bool first = LastEventIndex() == 0;
    ConfigSequence::AppendEvent(kEventStage, StageCount, separation);
    if (first) MotorDlgStatus = false;
    ConfigChanged = true;
  }
  // Works on CurrentMotor, so the motor must have been selected first, by the initial settings or
  // by an activation after "Motor" was chosen.
  void motorOK(double ignition, double burn) {
    CurrentMotor->IgnitionTime = ignition;
    CurrentMotor->BurnTime = burn;
    CurrentMotor->PropellantWeight = 5.54;
    PendingAction = kActionAskNext;
    // A last index of 1 means that only the first stage is in the list, so this is the first
    // motor. The test must come before the append, which moves the index to 2.
    if (LastEventIndex() == 1) MotorDlgStatus = true;
    ConfigSequence::AppendEvent(kEventMotor, MotorCount, ignition);
    ConfigChanged = true;
  }
  void parachuteOK(double release) {
    // The record comes first, because the event stores the new ParachuteCount as the number of its
    // record.
    NewParachute();
    SelectCurrentParachute();
    CurrentParachute->ReleaseTime = release;
    ConfigSequence::AppendEvent(kEventParachute, ParachuteCount, release);
    ConfigChanged = true;
  }
  void stopOK(double time) {
    ProjectReady = true;
    StopMode = 0;
    StopTime = time;
    // A stop has no record of its own, hence index 0; its time lives in StopTime and in the event.
    ConfigSequence::AppendEvent(kEventStop, 0, time);
    ConfigChanged = true;
  }

  // Initial settings, first stage, first motor (burning 1.56 s): the chooser is open.
  Steps firstStageAndMotor() {
    initSettingsOK();
    stageOK(0);
    // Stage and motor need an activation between them: this is the pass that asks for the motor
    // dialog. The pass returned at the end is the one that opens the chooser.
    Steps steps = ConfigSequence::MainPaint(false);
    EXPECT_TRUE(has(steps, StepKind::ShowMotor));
    motorOK(0, 1.56);
    return ConfigSequence::MainPaint(false);
  }
  // A finished flight with stage 1, motor 1 and a parachute at `release`.
  void finishedFlight(double release) {
    // ChooserOK only notes the choice and the following MainPaint acts on it, so each choice is
    // paired with an activation. The flight ends with EventCount 3, entries 0 to 3 filled and
    // ProjectReady set. The release time is not checked against the burnout at 1.56 s on the way.
    firstStageAndMotor();
    ConfigSequence::ChooserOK("Parachute");
    ConfigSequence::MainPaint(false);
    parachuteOK(release);
    ConfigSequence::MainPaint(false);
    ConfigSequence::ChooserOK("None");
    ConfigSequence::MainPaint(false);
  }
};

}  // namespace

TEST_F(ConfigSequenceTest, NewFlightWalksFromFirstMotorThroughChooserToNone) {
  initSettingsOK();
  // The initial settings dialog opens the first stage itself: nothing pending.
  Steps steps = ConfigSequence::MainPaint(false);
  EXPECT_FALSE(has(steps, StepKind::ShowMotor));
  EXPECT_TRUE(has(steps, StepKind::HideEventList));

  stageOK(0);
  steps = ConfigSequence::MainPaint(false);
  const auto* motor = find(steps, StepKind::ShowMotor);
  ASSERT_NE(motor, nullptr);
  // Cycle 0 marks the first motor; a later one is shown with cycle 1.
  EXPECT_EQ(motor->cyclus, 0);
  EXPECT_EQ(lastStatus(steps), "Configure Rocket Motor");
  EXPECT_EQ(CurrentMotor, Motors[1].get());
  // Every activation until the first motor's OK prepares it again.
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowMotor));

  motorOK(0, 1.56);
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::ShowChooser));
  EXPECT_FALSE(has(steps, StepKind::ShowMotor));
  EXPECT_EQ(lastStatus(steps), "More FlightEvents ?");
  EXPECT_EQ(PendingAction, kActionAskNext);
  // "Motor" is missing because it is offered after a stage only, and one already burns here. After
  // the parachute below, "Stage Separation" drops out as well.
  EXPECT_EQ(*ConfigSequence::ChooserItems(), (Names{"None", "Stop", "Parachute", "Stage Separation"}));
  const auto* list = find(steps, StepKind::ShowEventList);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->text, "New Project");
  EXPECT_EQ(list->rows, (Names{"0: Initial settings", "1: Stage 1", "2: Motor"}));

  ConfigSequence::ChooserOK("Parachute");
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::ShowParachute));
  EXPECT_EQ(lastStatus(steps), "Configure Parachute");
  parachuteOK(1.6);
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::ShowChooser));
  EXPECT_EQ(*ConfigSequence::ChooserItems(), (Names{"None", "Stop", "Parachute"}));

  ConfigSequence::ChooserOK("None");
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::EnableRunEditSave));
  EXPECT_TRUE(has(steps, StepKind::DisableView));
  EXPECT_FALSE(has(steps, StepKind::ShowChooser));
  // Choosing "None" is what finishes the flight: the project becomes ready, the change flag is
  // cleared and nothing stays pending.
  EXPECT_TRUE(ProjectReady);
  EXPECT_FALSE(ConfigChanged);
  EXPECT_EQ(PendingAction, kActionIdle);
  EXPECT_EQ(ConfigSequence::EventListRows(),
            (Names{"0: Initial settings", "1: Stage 1", "2: Motor", "3: Parachute"}));
}

TEST_F(ConfigSequenceTest, LaterMotorGetsANewRecordAndCycleOne) {
  firstStageAndMotor();
  ConfigSequence::ChooserOK("Stage Separation");
  Steps steps = ConfigSequence::MainPaint(false);
  const auto* stage = find(steps, StepKind::ShowStage);
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(stage->setCyclus);
  EXPECT_EQ(stage->cyclus, 1);
  EXPECT_EQ(lastStatus(steps), "Configure Rocket Stage");
  stageOK(1.57);
  ConfigSequence::MainPaint(false);
  EXPECT_EQ(*ConfigSequence::ChooserItems(),
            (Names{"None", "Stop", "Parachute", "Stage Separation", "Motor"}));

  ConfigSequence::ChooserOK("Motor");
  steps = ConfigSequence::MainPaint(false);
  const auto* motor = find(steps, StepKind::ShowMotor);
  ASSERT_NE(motor, nullptr);
  EXPECT_EQ(motor->cyclus, 1);
  EXPECT_EQ(MotorCount, 2);
  EXPECT_EQ(CurrentMotor, Motors[2].get());
  // The value of a fresh record, not the 5.54 that the first motor's OK wrote, so the later motor
  // does not share or copy the first one.
  EXPECT_EQ(CurrentMotor->PropellantWeight, -2);
  EXPECT_EQ(PendingAction, kActionAskNext);
}

TEST_F(ConfigSequenceTest, ActivationWhileAnEventDialogIsOpenKeepsTheChooserClosed) {
  firstStageAndMotor();
  ConfigSequence::ChooserOK("Stage Separation");
  ConfigSequence::MainPaint(false);               // the stage dialog opens
  // The argument tells MainPaint that an event dialog is open. The pending question is kept for
  // later instead of being answered with a second dialog.
  Steps steps = ConfigSequence::MainPaint(true);  // the user clicks the main window
  EXPECT_FALSE(has(steps, StepKind::ShowChooser));
  EXPECT_EQ(PendingAction, kActionAskNext);
  // The stage dialog's Cancel leaves -1: the chooser comes back.
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowChooser));
}

// An empty optional in items means that the chooser keeps the list it already has, which differs
// from an empty list.
struct ChooserCase {
  const char* what;
  int lastKind;
  int stages, motors, parachutes;
  std::optional<Names> items;
};

TEST_F(ConfigSequenceTest, ChooserOffersWhatMayFollowTheLastEvent) {
  const ChooserCase cases[] = {
      {"after a parachute, 3 parachutes", kEventParachute, 1, 1, 3, Names{"None", "Stop", "Parachute"}},
      {"after a parachute, 4 parachutes", kEventParachute, 1, 1, 4, Names{"None", "Stop"}},
      {"after a stage", kEventStage, 3, 4, 4,
       Names{"None", "Stop", "Parachute", "Stage Separation", "Motor"}},
      {"after a stage, 4 stages 5 motors 5 parachutes", kEventStage, 4, 5, 5, Names{"None", "Stop"}},
      {"after a motor, 4 stages", kEventMotor, 4, 2, 0,
       Names{"None", "Stop", "Parachute", "Stage Separation"}},
      {"after a motor, 5 stages", kEventMotor, 5, 2, 5, Names{"None", "Stop"}},
      {"after a stop: previous items stay", kEventStop, 2, 2, 0, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StageCount = c.stages;
    MotorCount = c.motors;
    ParachuteCount = c.parachutes;
    // The event is placed at entry 5 because a last index of 2 would bring up the short list of
    // the first motor. Only the counts are set; the cases need no records.
    EventCount = 5;
    FlightEvents[0].EventNumber = 5;
    FlightEvents[5] = TFlightEvent{5, c.lastKind, 1, 3.0};
    EXPECT_EQ(ConfigSequence::ChooserItems(), c.items);
  }
  // With only the first stage and motor the short list replaces any other.
  EventCount = 2;
  FlightEvents[0].EventNumber = 2;
  FlightEvents[2] = TFlightEvent{2, kEventMotor, 1, 0};
  StageCount = 4;
  MotorCount = 1;
  ParachuteCount = 0;
  // Four stages would otherwise matter here, but with the last event at entry 2 the list is the
  // short one.
  EXPECT_EQ(*ConfigSequence::ChooserItems(), (Names{"None", "Stop", "Parachute"}));
  // These counts have no records behind them, so they are put back to zero before TearDown clears
  // the project.
  StageCount = MotorCount = ParachuteCount = 0;
}

TEST_F(ConfigSequenceTest, AtFiftyEntriesOnlyNoneIsOfferedAndAppendIsRefused) {
  firstStageAndMotor();
  // Entries 1 and 2 are the first stage and motor, so 48 stops fill the table exactly up to entry
  // 50.
  for (int i = 3; i <= 50; ++i) stopOK(10.0 + i);
  ASSERT_EQ(LastEventIndex(), 50);
  ASSERT_EQ(EventCount, 50);
  EXPECT_EQ(ConfigSequence::ChooserItems(), Names{"None"});
  EXPECT_TRUE(ConfigSequence::EventListFull());
  const TFlightEvent last = FlightEvents[50];
  // The refusal must come before any write: the last index, the count and entry 50 are all
  // unchanged afterwards.
  EXPECT_THROW(ConfigSequence::AppendEvent(kEventStop, 0, 99.0), orvane::RangeError);
  EXPECT_EQ(LastEventIndex(), 50);
  EXPECT_EQ(EventCount, 50);
  EXPECT_EQ(FlightEvents[50].EventTime, last.EventTime);
  // One below the end the stop still offers its previous items.
  ConfigSequence::RemoveLast();
  EXPECT_FALSE(ConfigSequence::EventListFull());
  EXPECT_EQ(ConfigSequence::ChooserItems(), std::nullopt);
}

TEST_F(ConfigSequenceTest, ChooserCancelAbandonsEventsAndTurnsCommandsOff) {
  finishedFlight(1.6);
  // Modify, then the editor's Cancel: the chooser opens with Run, Edit, Save on.
  ConfigSequence::EditorCancel();
  // After the editor's Cancel two activations are needed. The first deals with the closed editor
  // and does not open the chooser; the second one does.
  ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowChooser));
  EXPECT_TRUE(ProjectReady);

  // Nothing is being appended at this point, so Cancel gives up the whole event list and the
  // project is no longer ready. The next test shows the other outcome, when an append was started.
  ConfigSequence::ChooserCancel();
  EXPECT_EQ(EventCount, 0);
  EXPECT_EQ(LastEventIndex(), 0);
  EXPECT_FALSE(ProjectReady);
  EXPECT_FALSE(AppendingEvents);
  Steps steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::DisableRunEditSave));
  EXPECT_TRUE(has(steps, StepKind::HideEventList));
  EXPECT_FALSE(has(steps, StepKind::ShowEventList));
  EXPECT_FALSE(has(steps, StepKind::ShowChooser));
  // Once only.
  EXPECT_FALSE(has(ConfigSequence::MainPaint(false), StepKind::DisableRunEditSave));
}

// Cancel of an append keeps the finished flight: nothing appended, the
// flight finished again with Run, Edit and Save on.
TEST_F(ConfigSequenceTest, ChooserCancelWhileAppendingKeepsTheFlight) {
  finishedFlight(1.6);
  const int events = EventCount;
  // This sets AppendingEvents, which makes the chooser's Cancel fall back to the finished flight.
  // ProjectReady is off meanwhile and returns with the next activation.
  ConfigSequence::AppendFlightEvent();
  EXPECT_TRUE(AppendingEvents);
  EXPECT_FALSE(ProjectReady);
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowChooser));
  ConfigSequence::ChooserCancel();
  EXPECT_FALSE(AppendingEvents);
  const Steps steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::EnableRunEditSave));
  EXPECT_FALSE(has(steps, StepKind::DisableRunEditSave));
  EXPECT_FALSE(has(steps, StepKind::ShowChooser));
  EXPECT_EQ(EventCount, events);
  EXPECT_EQ(LastEventIndex(), events);
  EXPECT_TRUE(ProjectReady);
  EXPECT_EQ(PendingAction, kActionIdle);
}

TEST_F(ConfigSequenceTest, CalculateFinishesAndRunsLast) {
  firstStageAndMotor();
  ConfigSequence::ChooserCalculate();
  Steps steps = ConfigSequence::MainPaint(false);
  ASSERT_FALSE(steps.empty());
  // The calculation has to come after the other steps, so that the commands are switched and the
  // "Please Wait" status is set before it starts. The request is used up by this pass, and the
  // next activation does not calculate again.
  EXPECT_EQ(steps.back().kind, StepKind::RunCalc);
  EXPECT_TRUE(has(steps, StepKind::EnableRunEditSave));
  EXPECT_EQ(lastStatus(steps), "Calculating Trajectory ... Please Wait");
  EXPECT_FALSE(CalculateRequested);
  EXPECT_TRUE(ProjectReady);
  EXPECT_EQ(PendingAction, kActionIdle);
  EXPECT_FALSE(has(ConfigSequence::MainPaint(false), StepKind::RunCalc));
}

TEST_F(ConfigSequenceTest, ReworkPassReturnsToTheEditorAndCancelToTheChooser) {
  finishedFlight(1.6);
  const auto view = ConfigSequence::EditorActivate();
  EXPECT_TRUE(view.refillRows);
  EXPECT_TRUE(view.cancelEnabled);
  // Rows and entries share their numbers, so row 1 is the first stage. EditorEdit selects the
  // existing record, and the dialog is then shown without setting a cycle, unlike the one for a
  // new stage.
  ASSERT_TRUE(ConfigSequence::EditorEdit(1));
  EXPECT_TRUE(ReworkMode);
  EXPECT_FALSE(ProjectReady);
  EXPECT_EQ(CurrentStage, Stages[1].get());
  Steps steps = ConfigSequence::MainPaint(false);
  const auto* stage = find(steps, StepKind::ShowStage);
  ASSERT_NE(stage, nullptr);
  EXPECT_FALSE(stage->setCyclus);

  // The stage dialog's OK in rework.
  ConfigChanged = true;
  ConfigSequence::HandBackRework();
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::ShowEditor));
  EXPECT_EQ(PendingAction, kActionAskNext);
  // Cancel was possible while the flight was untouched; after a rework pass that changed the
  // configuration it is turned off.
  EXPECT_FALSE(ConfigSequence::EditorActivate().cancelEnabled);

  // Row 0 reworks the initial settings, a motor row the motor in place.
  ASSERT_TRUE(ConfigSequence::EditorEdit(0));
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowInitSettings));
  ConfigSequence::HandBackRework();
  ConfigSequence::MainPaint(false);
  ASSERT_TRUE(ConfigSequence::EditorEdit(2));
  steps = ConfigSequence::MainPaint(false);
  EXPECT_TRUE(has(steps, StepKind::ShowMotor));
  // Reworking a motor uses the record in place. A new one would raise the count to 2 and leave the
  // event pointing at the old motor.
  EXPECT_EQ(MotorCount, 1);
  EXPECT_EQ(CurrentMotor, Motors[1].get());
  ConfigSequence::HandBackRework();
  ConfigSequence::MainPaint(false);

  ConfigSequence::EditorCancel();
  EXPECT_FALSE(ReworkMode);
  EXPECT_FALSE(has(ConfigSequence::MainPaint(false), StepKind::ShowChooser));
  EXPECT_TRUE(has(ConfigSequence::MainPaint(false), StepKind::ShowChooser));
}

TEST_F(ConfigSequenceTest, EditWithoutASelectedRowIsIgnored) {
  finishedFlight(1.6);
  SelectedEventName = "Nothing";
  const int pending = PendingAction;
  // Row 4 lies beyond the list, row 5 holds an entry of kind "None" (only a
  // project file can bring one), row 3 a parachute without a record.
  FlightEvents[5] = {5, kEventNone, 0, 0};
  Parachutes[1].reset();
  ParachuteCount = 0;
  // EventCount is still 3, so 4 is just past the list, while 51 and 1000 lie beyond the table's
  // last entry. A refused edit must not touch the rework mode, the pending action or the selected
  // name.
  for (int row : {-1, 4, 51, 1000}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(ConfigSequence::EditorEdit(row));
    EXPECT_FALSE(ReworkMode);
    EXPECT_EQ(PendingAction, pending);
    EXPECT_EQ(SelectedEventName, "Nothing");
  }
  // Raising the last index to 5 brings rows 3 and 5 inside the list, so they are now refused for
  // what they hold and not for their position.
  EventCount = 5;
  FlightEvents[0].EventNumber = 5;
  for (int row : {3, 5}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(ConfigSequence::EditorEdit(row));
    EXPECT_FALSE(ReworkMode);
    EXPECT_EQ(PendingAction, pending);
  }
}

// A row of -1 means that no row is selected. Sequential and row are separate answers: an early
// stop gives true together with row 4.
struct OrderCase {
  const char* what;
  std::vector<TFlightEvent> laterEvents;  // entries 3, 4, ...
  bool sequential;
  int row;
  std::string message;
};

TEST_F(ConfigSequenceTest, EventOrderCheck) {
  const OrderCase cases[] = {
      {"parachute before burnout",
       {{3, kEventParachute, 1, 1.5}},
       false,
       3,
       "FlightEvents are not sequential. Parachute 1 is released too early"},
      {"parachute at burnout",
       {{3, kEventParachute, 1, 1.56}},
       false,
       3,
       "FlightEvents are not sequential. Parachute 1 is released too early"},
      {"parachute after burnout", {{3, kEventParachute, 1, 1.57}}, true, -1, ""},
      {"stage 0.5 s after a parachute",
       {{3, kEventParachute, 1, 2.0}, {4, kEventStage, 2, 2.5}},
       true,
       -1,
       ""},
      {"stage at the parachute time",
       {{3, kEventParachute, 1, 2.0}, {4, kEventStage, 2, 2.0}},
       false,
       4,
       "FlightEvents are not sequential. Stage 2 is separated too early"},
      {"motor after a stage",
       {{3, kEventStage, 2, 2.0}, {4, kEventMotor, 2, 1.9}},
       false,
       4,
       "FlightEvents are not sequential. Motor 2 ignites too early"},
      {"an early stop is only selected",
       {{3, kEventParachute, 1, 2.0}, {4, kEventStop, 0, 1.0}, {5, kEventParachute, 2, 3.0}},
       true,
       4,
       ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ClearProject();
    NewMotor();
    // Motor 1 ignites at 0 and burns 1.56 s, so an event after it must come later than 1.56. Being
    // equal is not enough: 1.56 is refused and 1.57 passes.
    Motors[1]->BurnTime = 1.56;
    NewMotor();
    Motors[2]->BurnTime = 1.0;
    FlightEvents[1] = {1, kEventStage, 1, 0};
    FlightEvents[2] = {2, kEventMotor, 1, 0};
    int n = 2;
    // The index is raised before it is used, so the first later event lands in entry 3, behind the
    // stage and the motor, and n ends as the index of the last event.
    for (const auto& e : c.laterEvents) FlightEvents[static_cast<size_t>(++n)] = e;
    EventCount = n;
    FlightEvents[0].EventNumber = n;
    const auto order = ConfigSequence::CompileEvents();
    EXPECT_EQ(order.sequential, c.sequential);
    EXPECT_EQ(order.selectedRow, c.row);
    EXPECT_EQ(order.message, c.message);
  }
}

TEST_F(ConfigSequenceTest, EditorOkWithoutChangeClosesWithoutRebuilding) {
  finishedFlight(1.6);
  int rebuilt = 0;
  Parachutes[1]->ReleaseTime = 1.0;  // not re-read, so not refused
  // The function passed in stands for the rebuild and counts its calls. Finishing the flight
  // cleared ConfigChanged, so OK has nothing to rebuild.
  const auto end = ConfigSequence::EditorOK(false, [&] { ++rebuilt; });
  EXPECT_TRUE(end.close);
  EXPECT_EQ(rebuilt, 0);
  // The record now says 1.0 but the event still has 1.6, which shows that the times were not
  // copied again.
  EXPECT_EQ(FlightEvents[3].EventTime, 1.6);
  EXPECT_EQ(SelectedEventName, "None");
  EXPECT_EQ(PendingAction, kActionTranslate);
  EXPECT_TRUE(ProjectReady);
}

TEST_F(ConfigSequenceTest, EditorOkRefusesAParachuteBeforeBurnoutThenAcceptsTheFix) {
  finishedFlight(1.6);
  ASSERT_TRUE(ConfigSequence::EditorEdit(3));
  EXPECT_EQ(CurrentParachute, Parachutes[1].get());
  ConfigSequence::MainPaint(false);
  CurrentParachute->ReleaseTime = 1.5;  // the parachute dialog's OK in rework
  ConfigChanged = true;
  ConfigSequence::HandBackRework();
  ConfigSequence::MainPaint(false);

  int rebuilt = 0;
  auto end = ConfigSequence::EditorOK(false, [&] { ++rebuilt; });
  EXPECT_FALSE(end.close);
  EXPECT_EQ(end.selectedRow, 3);
  EXPECT_EQ(end.message, "FlightEvents are not sequential. Parachute 1 is released too early");
  EXPECT_TRUE(FocusTimeField);
  EXPECT_EQ(rebuilt, 0);
  // The new time has already been copied from the record into the event although OK was refused;
  // only the rebuild is held back until the order is right.
  EXPECT_EQ(FlightEvents[3].EventTime, 1.5);

  // The refused OK left the parachute selected, so this changes the same record again.
  CurrentParachute->ReleaseTime = 2.0;
  // Passing true asks for a calculation after closing. The next activation carries it out as its
  // last step.
  end = ConfigSequence::EditorOK(true, [&] { ++rebuilt; });
  EXPECT_TRUE(end.close);
  EXPECT_EQ(rebuilt, 1);
  EXPECT_FALSE(ConfigChanged);
  EXPECT_FALSE(ReworkMode);
  EXPECT_TRUE(CalculateRequested);
  EXPECT_EQ(FlightEvents[3].EventTime, 2.0);
  const Steps steps = ConfigSequence::MainPaint(false);
  EXPECT_FALSE(has(steps, StepKind::DisableView));  // the old results stay viewable
  EXPECT_EQ(steps.back().kind, StepKind::RunCalc);
}

TEST_F(ConfigSequenceTest, EditorOkLeavesTheEditorOpenWhenTheRebuildFails) {
  finishedFlight(1.6);
  ConfigChanged = true;
  ReworkMode = true;
  SelectedEventName = "--";
  PendingAction = kActionAskNext;
  // The rebuild's exception passes through EditorOK. Rework mode is already off by then, but
  // ConfigChanged and the pending action survive, so the change is not lost and a second OK would
  // rebuild again.
  EXPECT_THROW(ConfigSequence::EditorOK(false, [] { throw orvane::FileError("x.THR", "cannot open"); }),
               orvane::FileError);
  EXPECT_FALSE(ReworkMode);
  EXPECT_TRUE(ConfigChanged);
  EXPECT_EQ(SelectedEventName, "--");
  EXPECT_EQ(PendingAction, kActionAskNext);
}

TEST_F(ConfigSequenceTest, RemoveLast) {
  finishedFlight(1.6);
  ConfigSequence::AppendFlightEvent();
  ConfigSequence::MainPaint(false);
  ConfigSequence::ChooserOK("Stop");
  ConfigSequence::MainPaint(false);
  stopOK(30);
  ConfigSequence::MainPaint(false);
  ConfigSequence::ChooserOK("None");
  ConfigSequence::MainPaint(false);
  // Set by hand, to show below that removing an event makes earlier results invalid.
  ResultsValid = true;

  ASSERT_TRUE(ConfigSequence::RemoveLast());  // the stop
  // A StopMode of -1 means that no stop is set. StopTime keeps its 30 even though the event is
  // gone.
  EXPECT_EQ(StopMode, -1);
  EXPECT_EQ(StopTime, 30);
  EXPECT_EQ(LastEventIndex(), 3);
  EXPECT_EQ(EventCount, 3);
  EXPECT_FALSE(ResultsValid);
  EXPECT_TRUE(ProjectReady);
  EXPECT_EQ(ConfigSequence::EventListRows().back(), "3: Parachute");

  ASSERT_TRUE(ConfigSequence::RemoveLast());  // the parachute
  EXPECT_EQ(ParachuteCount, 0);
  EXPECT_EQ(EventCount, 2);

  // The initial settings, the first stage and the first motor stay.
  EXPECT_FALSE(ConfigSequence::RemoveLast());
  EXPECT_EQ(EventCount, 2);
  EXPECT_EQ(MotorCount, 1);
  EXPECT_EQ(StageCount, 1);
}

// After a stop the chooser offers "Stop" again; removing the second keeps the first.
TEST_F(ConfigSequenceTest, RemoveLastOfASecondStopKeepsTheFirst) {
  finishedFlight(1.6);
  stopOK(30);
  stopOK(40);
  // The 40 s stop goes and StopTime returns to 30, the time of the stop that is still listed.
  // StopMode changes to -1 only when the last remaining stop is removed.
  ASSERT_TRUE(ConfigSequence::RemoveLast());
  EXPECT_EQ(StopMode, 0);
  EXPECT_EQ(StopTime, 30);
  ASSERT_TRUE(ConfigSequence::RemoveLast());
  EXPECT_EQ(StopMode, -1);
  EXPECT_EQ(StopTime, 30);
}

// A project file may name the records of a kind out of order, or twice.
TEST_F(ConfigSequenceTest, RemoveLastFreesTheRecordTheLastEventNames) {
  finishedFlight(1.6);
  NewParachute();
  NewParachute();
  Parachutes[1]->ReleaseTime = 2;
  Parachutes[2]->ReleaseTime = 5;
  Parachutes[3]->ReleaseTime = 4;
  // Kept to recognise the record after it has moved to another slot. CurrentParachute is set to
  // the record that will be freed.
  TParaRec* third = Parachutes[3].get();
  CurrentParachute = Parachutes[2].get();
  // Entries 3 to 6: parachute 1, parachute 3, parachute 2, parachute 1 again.
  ConfigSequence::AppendEvent(kEventParachute, 3, 4);
  ConfigSequence::AppendEvent(kEventParachute, 2, 5);
  ConfigSequence::AppendEvent(kEventParachute, 1, 6);

  ASSERT_TRUE(ConfigSequence::RemoveLast());  // parachute 1 stays: entry 3 names it
  EXPECT_EQ(ParachuteCount, 3);
  EXPECT_EQ(Parachutes[1]->ReleaseTime, 2);

  // Slot 2 is freed and the third record moves into it, so the numbers stay without a gap. Entry 4
  // must follow from 3 to 2, while entry 3 names a lower record and keeps its 1. CurrentParachute
  // pointed to the freed record and has to become null.
  ASSERT_TRUE(ConfigSequence::RemoveLast());  // parachute 2: parachute 3 moves down
  EXPECT_EQ(ParachuteCount, 2);
  EXPECT_EQ(Parachutes[2].get(), third);
  EXPECT_EQ(Parachutes[3], nullptr);
  EXPECT_EQ(FlightEvents[4].EventIndex, 2);
  EXPECT_EQ(FlightEvents[3].EventIndex, 1);
  EXPECT_EQ(CurrentParachute, nullptr);
  EXPECT_EQ(EventCount, 4);

  // Entry 4 now names parachute 2, so this frees the record that moved down and leaves the first
  // one alone.
  ASSERT_TRUE(ConfigSequence::RemoveLast());
  EXPECT_EQ(ParachuteCount, 1);
  EXPECT_EQ(Parachutes[1]->ReleaseTime, 2);
}

TEST_F(ConfigSequenceTest, ChooserAndEditorLeftOpenAcrossNewDoNothing) {
  finishedFlight(1.6);
  ConfigSequence::AppendFlightEvent();
  ConfigSequence::MainPaint(false);  // the chooser opens
  // File > New as the main window does it: the chooser and editor stay open.
  ClearProject();
  FlightEvents = {};
  EventCount = 0;
  PendingAction = kActionIdle;
  SelectedEventName = "Nothing";
  ConfigChanged = false;
  ProjectReady = false;

  // The dialogs still open belong to a flight that is gone. Their buttons must not start an event,
  // request a calculation or select anything in the new project.
  ConfigSequence::ChooserOK("Parachute");
  ConfigSequence::ChooserCalculate();
  ConfigSequence::ChooserCancel();
  EXPECT_EQ(PendingAction, kActionIdle);
  EXPECT_FALSE(CalculateRequested);
  EXPECT_EQ(SelectedEventName, "Nothing");
  EXPECT_FALSE(ConfigSequence::EditorEdit(0));
  // No rebuild function is given, which works because ConfigChanged is false and the rebuild is
  // therefore not called. The editor still closes, and the requested calculation is dropped.
  EXPECT_TRUE(ConfigSequence::EditorOK(true, nullptr).close);
  ConfigSequence::EditorCancel();
  EXPECT_FALSE(ReworkMode);
  EXPECT_FALSE(ProjectReady);
  EXPECT_FALSE(CalculateRequested);
  EXPECT_EQ(PendingAction, kActionIdle);
  const Steps steps = ConfigSequence::MainPaint(false);
  for (auto kind : {StepKind::ShowParachute, StepKind::ShowChooser, StepKind::EnableRunEditSave,
                    StepKind::RunCalc, StepKind::DisableRunEditSave})
    EXPECT_FALSE(has(steps, kind));
}

TEST_F(ConfigSequenceTest, ChooserBesideAReworkPassDoesNothing) {
  finishedFlight(1.6);
  ConfigSequence::EditorCancel();
  ConfigSequence::MainPaint(false);
  // The pass before this one only handles the editor's Cancel.
  ConfigSequence::MainPaint(false);            // the chooser opens
  ASSERT_TRUE(ConfigSequence::EditorEdit(2));  // Modify beside it: the first motor
  ConfigSequence::MainPaint(false);            // its dialog opens in rework
  // The pending action is the same as while the chooser waits for an answer, so this value alone
  // cannot tell the chooser that a rework pass is running.
  ASSERT_EQ(PendingAction, kActionAskNext);

  ConfigSequence::ChooserOK("Parachute");
  EXPECT_EQ(PendingAction, kActionAskNext);
  EXPECT_FALSE(has(ConfigSequence::MainPaint(true), StepKind::ShowParachute));
  ConfigSequence::ChooserCalculate();
  EXPECT_FALSE(CalculateRequested);
  ConfigSequence::ChooserCancel();
  // Outside a rework pass this Cancel would empty the list; here the three events and the rework
  // mode have to survive it.
  EXPECT_EQ(EventCount, 3);
  EXPECT_TRUE(ReworkMode);
}

TEST_F(ConfigSequenceTest, DialogClosedRunsTheRegisteredHandler) {
  int runs = 0;
  // Without a handler the call simply returns. Once one is set, each closed dialog runs it once,
  // so the count is 1 and not 2.
  ConfigSequence::DialogClosed();  // none registered
  ConfigSequence::SetActivationHandler([&] { ++runs; });
  ConfigSequence::DialogClosed();
  EXPECT_EQ(runs, 1);
}
