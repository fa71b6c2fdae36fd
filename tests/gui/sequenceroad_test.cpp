// A flight configured the way a user does it, through the real windows:
// File > New, the initial settings, the first stage and motor, the chooser,
// a parachute, "None"; then a calculation, rework through the event editor
// with its order check, Remove Last, Append, Cancel, and save and reopen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "calc/calcengine.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "sequencetestsupport.h"
#include "ui/mainstate.h"

using namespace Globals;

using sequencetest::choose;
using sequencetest::items;

// The tests press the buttons of the windows in the Forms registry and call the main window's own
// commands, so the sequence itself decides which dialog opens next. The checks then compare what
// the user would see, such as the status text, the event list and the enabled commands, with the
// global model behind it. File names and box answers are queued in the fixture before the command
// that asks for them.
class SequenceRoadTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }
  QString status() { return main()->statusText(); }
  // An empty list gives one empty row here, not zero rows, because split() keeps empty parts.
  QStringList listRows() { return main()->FlightEvMemo->toPlainText().split('\n'); }
  bool runEditSaveOn() {
    return main()->runGroupEnabled() && main()->editGroupEnabled() && main()->saveGroupEnabled();
  }
  // One flight of the configuration in memory: its trajectory log.
  QByteArray fly() {
    // The engine works on the global configuration and leaves its result in TRAJ.OUT in the
    // program directory. The next flight writes to the same name, so a caller that wants to
    // compare two flights must keep the returned bytes.
    TCalcEngine engine;
    engine.Run_Calculation();
    return MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT");
  }
  // This is not the negation of runEditSaveOn(): with, say, run on and save off, both return
  // false, so a mixed state fails either check.
  bool runEditSaveOff() {
    return !main()->runGroupEnabled() && !main()->editGroupEnabled() && !main()->saveGroupEnabled();
  }

  // New, initial settings, stage, motor, a parachute, None.
  void buildFlight() {
    // By default a failed check here returns from this helper but not from the test that called
    // it, which then goes on with a half-built flight. The first failure reported is the one to
    // look at.
    main()->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    QVERIFY(init->isVisible());
    init->OKBtn->click();
    QVERIFY(!init->isVisible());
    QCOMPARE(status(), QString("Configure Initial Stage"));

    TStageDlg* stage = Forms::StageDlg;
    QVERIFY(stage->isVisible());
    // The first stage leads straight to its motor; the chooser is not asked in between.
    stage->OKBtn->click();
    QVERIFY(!stage->isVisible());

    TMotorDlg* motor = Forms::MotorDlg;
    QVERIFY(motor->isVisible());
    QCOMPARE(status(), QString("Configure Rocket Motor"));
    motor->OKBtn->click();
    QVERIFY(!motor->isVisible());

    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(status(), QString("More FlightEvents ?"));
    QCOMPARE(Forms::FlightEventDlg->windowTitle(), QString("More Flight Events"));
    // The list depends on the last event. After a motor there is no second "Motor", since a
    // further stage has to come first.
    QCOMPARE(items(Forms::FlightEventDlg->ComboBox1),
             (QStringList{"None", "Stop", "Parachute", "Stage Separation"}));
    QVERIFY(main()->listShown());
    QCOMPARE(listRows(), (QStringList{"0: Initial settings", "1: Stage 1", "2: Motor"}));
    // Two events already exist, but the flight is not finished until the chooser is answered with
    // "None", so the commands stay off.
    QVERIFY(runEditSaveOff());

    choose("Parachute");
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(Forms::ParaSetDlg->isVisible());
    QCOMPARE(status(), QString("Configure Parachute"));
    // The parachute is accepted with the values its dialog proposes. The tests below rely on the
    // release time this gives, 1.57 s.
    Forms::ParaSetDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());

    choose("None");
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(runEditSaveOn());
    QVERIFY(ProjectReady);
    QCOMPARE(PendingAction, int(kActionIdle));
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void newFlightThroughTheDialogs() {
    buildFlight();
    QCOMPARE(listRows(), (QStringList{"0: Initial settings", "1: Stage 1", "2: Motor", "3: Parachute"}));
    QCOMPARE(EventCount, 3);
    QCOMPARE(FlightEvents[3].EventKind, int(kEventParachute));
    QCOMPARE(FlightEvents[3].EventTime, 1.57);  // the first motor's burnout plus one step
    QVERIFY(fx.boxes.empty());

    main()->OnRunCalc();
    QVERIFY(fx.boxes.empty());
    QVERIFY(ResultsValid);
    QVERIFY(main()->viewGroupEnabled());
  }

  void fieldOutOfRangeKeepsTheDialogOpenWithTheFocusThere() {
    main()->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    // The limits in the message are 0.01 and 100, so 0 falls just below the range.
    init->Edit5->setText("0");
    init->OKBtn->click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QCOMPARE(fx.boxes[0].text,
             QString("Value out of Range  1.00000000000000E-0002 ...  1.00000000000000E+0002"));
    QVERIFY(init->isVisible());
    QCOMPARE(init->focusWidget(), init->Edit5);
    QVERIFY(!Forms::StageDlg->isVisible());
    // The refused OK must not move the sequence on, so this flag is still set and the stage dialog
    // has not opened.
    QCOMPARE(InitSettingsStatus, true);
  }

  void activationsWhileADialogIsOpen() {
    main()->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    QCOMPARE(status(), QString("Configure Initial Stage"));
    // The stage dialog is open: an activation of the main window opens nothing else.
    main()->MainPaint();
    QVERIFY(Forms::StageDlg->isVisible());
    QVERIFY(!Forms::MotorDlg->isVisible());
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    Forms::StageDlg->OKBtn->click();

    // The first motor dialog open: an activation brings it back and keeps
    // what was typed.
    TMotorDlg* motor = Forms::MotorDlg;
    QVERIFY(motor->isVisible());
    // The text is in the field alone until OK is pressed. If the activation filled the dialog
    // again from the record, 2.5 would be lost here and the burn time check below would fail.
    motor->BurnTimeEdit->setText("2.5");
    main()->MainPaint();
    QCOMPARE(motor->BurnTimeEdit->text(), QString("2.5"));
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    motor->OKBtn->click();
    QCOMPARE(Motors[1]->BurnTime, 2.5);
    QVERIFY(Forms::FlightEventDlg->isVisible());

    // The chooser open: an activation only brings it to the front, keeping the choice.
    Forms::FlightEventDlg->ComboBox1->setCurrentIndex(2);
    main()->MainPaint();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(Forms::FlightEventDlg->ComboBox1->currentText(), QString("Parachute"));
    QCOMPARE(PendingAction, int(kActionAskNext));
  }

  void modifyWithTheOrderCheck() {
    buildFlight();
    // A calculation first, so that there are results for the rework to invalidate at the end.
    main()->OnRunCalc();
    main()->FlightEventClick();
    TEventEditDlg* editor = Forms::EventEditDlg;
    QVERIFY(editor->isVisible());
    QCOMPARE(status(), QString("Select FlightEvent to Modify"));
    QCOMPARE(editor->ListBox1->count(), 4);

    // Edit with no row selected does nothing.
    editor->ListBox1->clearSelection();
    editor->OKBtn->click();
    QVERIFY(editor->isVisible());
    QVERIFY(!ReworkMode);

    editor->ListBox1->setCurrentRow(3);
    editor->OKBtn->click();
    QVERIFY(!editor->isVisible());
    TParaSetDlg* para = Forms::ParaSetDlg;
    QVERIFY(para->isVisible());
    // The dialog shows the values of the existing record, which proves that it was opened for
    // rework and not for a new parachute.
    QCOMPARE(para->Edit3->text().trimmed(), QString("1.57"));
    para->Edit3->setText("1.50");  // before the burnout at 1.56 s
    // The parachute dialog takes 1.50 without a message. The order between events is checked
    // later, by the editor's "OK", so the single box counted below is the editor's.
    para->OKBtn->click();
    QVERIFY(!para->isVisible());
    QVERIFY(editor->isVisible());
    // With a change made, the editor can no longer be left by Cancel; it has to pass the order
    // check.
    QVERIFY(!editor->CancelBtn->isEnabled());

    editor->Button1->click();  // "OK"
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QCOMPARE(fx.boxes[0].text, QString("FlightEvents are not sequential. Parachute 1 is released too early"));
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->ListBox1->currentRow(), 3);
    QVERIFY(FocusTimeField);

    // Rework the offending parachute: its dialog opens on the time field.
    editor->OKBtn->click();
    QVERIFY(para->isVisible());
    // The refused check set FocusTimeField, and this is its effect: the time field has the focus,
    // ready for the correction.
    QCOMPARE(para->focusWidget(), para->Edit3);
    para->Edit3->setText("2.00");
    para->OKBtn->click();
    QVERIFY(editor->isVisible());
    editor->Button1->click();
    // Still the one box from the first attempt, so the second "OK" passed without a message.
    QCOMPARE(fx.boxes.size(), size_t(1));
    QVERIFY(!editor->isVisible());
    // The release time was typed into the parachute's dialog; the event table must have followed
    // it, from 1.57 to 2.0.
    QCOMPARE(FlightEvents[3].EventTime, 2.0);
    QVERIFY(!ReworkMode);
    QVERIFY(!ConfigChanged);
    QVERIFY(runEditSaveOn());
    // The earlier results belong to another flight now.
    QVERIFY(!main()->viewGroupEnabled());
  }

  void removeLastStopsAtTheFirstMotor() {
    buildFlight();
    main()->RemoveLast1Click();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(ParachuteCount, 0);
    QCOMPARE(listRows(), (QStringList{"0: Initial settings", "1: Stage 1", "2: Motor"}));
    QVERIFY(!main()->viewGroupEnabled());

    // The last event is now the first motor. Stage 1 and its motor are the least a flight may
    // have, so this removal is refused with a warning and the counts below stay as they were.
    main()->RemoveLast1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Warning);
    QCOMPARE(fx.boxes[0].text, QString("ERROR: Can not remove Event"));
    QCOMPARE(EventCount, 2);
    QCOMPARE(LastEventIndex(), 2);
    QCOMPARE(MotorCount, 1);
    QCOMPARE(StageCount, 1);
  }

  void appendWithALaterMotorCancelledFreesItsRecord() {
    buildFlight();
    main()->AppendFlightEvent1Click();
    QVERIFY(runEditSaveOff());
    QVERIFY(Forms::FlightEventDlg->isVisible());
    // The parachute is last now, so "Stage Separation" is missing from the list.
    QCOMPARE(items(Forms::FlightEventDlg->ComboBox1), (QStringList{"None", "Stop", "Parachute"}));
    // Cancel appends nothing and keeps the flight.
    Forms::FlightEventDlg->CancelBtn->click();
    QVERIFY(runEditSaveOn());
    QVERIFY(main()->listShown());
    QCOMPARE(EventCount, 3);
    QVERIFY(ProjectReady);

    // After the parachute no stage can follow; remove it and append a stage.
    main()->RemoveLast1Click();
    main()->AppendFlightEvent1Click();
    choose("Stage Separation");
    QVERIFY(Forms::StageDlg->isVisible());
    QCOMPARE(status(), QString("Configure Rocket Stage"));
    Forms::StageDlg->OKBtn->click();
    QCOMPARE(StageCount, 2);
    choose("Motor");
    QVERIFY(Forms::MotorDlg->isVisible());
    // The second motor's record is made when its dialog opens, before OK, while its event is not
    // yet in the list. Cancel therefore has to take the record back, or MotorCount would promise a
    // motor that no event names.
    QCOMPARE(MotorCount, 2);
    Forms::MotorDlg->CancelBtn->click();
    QCOMPARE(MotorCount, 1);
    // The three events are stage 1, motor 1 and the second stage, which is kept although its motor
    // was cancelled.
    QCOMPARE(EventCount, 3);
    QVERIFY(Forms::FlightEventDlg->isVisible());
    // A stage is the last event, so this is the case in which "Motor" is offered.
    QCOMPARE(items(Forms::FlightEventDlg->ComboBox1),
             (QStringList{"None", "Stop", "Parachute", "Stage Separation", "Motor"}));
    choose("None");
    QVERIFY(runEditSaveOn());
    QCOMPARE(listRows().last(), QString("3: Stage Separation"));
  }

  void chooserCancelAfterTheEditorTurnsTheCommandsOff() {
    buildFlight();
    main()->FlightEventClick();
    // Cancel in the editor leaves the flight ready but still hands a "no choice" to the sequence,
    // which turns into the chooser's question at the next activation.
    Forms::EventEditDlg->CancelBtn->click();
    QVERIFY(!Forms::EventEditDlg->isVisible());
    QVERIFY(runEditSaveOn());
    main()->MainPaint();  // the next activation of the main window
    QVERIFY(Forms::FlightEventDlg->isVisible());
    // No append was started, so this Cancel drops the whole flight: the list is hidden, the events
    // are gone and the commands go off.
    Forms::FlightEventDlg->CancelBtn->click();
    QVERIFY(runEditSaveOff());
    QVERIFY(!main()->listShown());
    QVERIFY(!ProjectReady);
    QCOMPARE(EventCount, 0);
  }

  void aChooserLeftOpenAcrossNewDoesNothing() {
    buildFlight();
    main()->AppendFlightEvent1Click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    // The answer is queued first because New asks its question during the call. The flight was
    // never saved, so the question does come.
    fx.boxAnswers.push_back(QMessageBox::No);  // do not save the changed flight
    main()->New1Click();
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    // New closes the old flight's chooser, so it cannot act on the new one.
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(!Forms::ParaSetDlg->isVisible());
    QCOMPARE(EventCount, 0);
    QCOMPARE(ParachuteCount, 0);
    QVERIFY(runEditSaveOff());
    QVERIFY(Forms::InitSettingsDlg->isVisible());
  }

  void calculateFromTheChooserKeepsThePlotWindow() {
    // Both limits are set before the flight is built, so a reset at New or at the calculation
    // would show in the last two checks.
    PlotStartTime = 3;
    PlotStopTime = 5;
    buildFlight();
    main()->AppendFlightEvent1Click();
    // Button1 is "Calculate". It ends the append and flies at once, so the results are valid when
    // click() returns.
    Forms::FlightEventDlg->Button1->click();
    QVERIFY(fx.boxes.empty());
    QVERIFY(ResultsValid);
    QVERIFY(runEditSaveOn());
    QCOMPARE(PlotStartTime, 3.0);
    QCOMPARE(PlotStopTime, 5.0);
  }

  void savedAndReopenedFliesTheSame() {
    buildFlight();
    main()->AppendFlightEvent1Click();
    choose("Stop");
    QVERIFY(Forms::StopDlg->isVisible());
    Forms::StopDlg->CheckBox1->click();  // stop at apogee
    Forms::StopDlg->OKBtn->click();
    choose("None");
    const QByteArray flown = fly();
    // Two empty logs would also be equal, so the first flight must have left more than 20 lines
    // for the comparison at the end to mean something.
    QVERIFY(flown.count('\n') > 20);

    const QString path = fx.programDir() + "Road.OVD";
    fx.fileAnswers.push_back(path);
    main()->Save1Click();
    QVERIFY(QFileInfo::exists(path));
    // The same path is queued a second time, because saving used up the first answer.
    fx.fileAnswers.push_back(path);
    main()->Load1Click();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(listRows(),
             (QStringList{"0: Initial settings", "1: Stage 1", "2: Motor", "3: Parachute", "4: Stop"}));
    // The logs are compared byte for byte, so a value that the project file lost or rounded shows
    // up as soon as it changes one logged figure.
    QVERIFY(fly() == flown);
  }
};

QTEST_MAIN(SequenceRoadTest)
#include "sequenceroad_test.moc"
