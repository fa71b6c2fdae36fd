/*
 * Drives the parachute and stop-condition dialogs through their own widgets, then reads the result
 * from the global flight state. A test first lays down the flight it needs, sets globals such as
 * TimeStep, ReworkMode or FocusTimeField, and only then shows the dialog, which fills its fields
 * from that state. An Answering object, created before the dialog, records message boxes and
 * activations, so a refused entry can be told from an accepted one. New items must add an event to
 * the list, while rework must change the stored settings and leave the list alone.
 */
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogs/parachutedlg.h"
#include "dialogs/stopdlg.h"
#include "dialogtestsupport.h"
#include "model/validatenumber.h"

using namespace Globals;
using dialogtest::Answering;

class ParachuteStopTest : public QObject {
  Q_OBJECT

 private slots:
  // QtTest runs this before each test function and again before each data row, so checks such as
  // ParachuteCount being 0 or StopMode being -1 do not depend on what ran earlier.
  void init() { dialogtest::resetFlight(); }

  void windowsStayOnTop() {
    TParaSetDlg p;
    TStopDlg s;
    QCOMPARE(p.windowTitle(), QString("Parachute Settings"));
    QCOMPARE(s.windowTitle(), QString("Trajectory Calculation Stop Condition"));
    QVERIFY(p.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(s.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(!p.isModal());
  }

  void firstParachuteAfterTheFirstMotor() {
    Answering answers;
    dialogtest::firstStageAndMotor(1.56);
    PendingAction = kActionAskNext;
    TParaSetDlg dlg;
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Parachute 1"));
    // The first parachute has no earlier one to discard, so the box is both hidden and disabled.
    QVERIFY(dlg.CheckBox1->isHidden());
    QVERIFY(!dlg.CheckBox1->isEnabled());
    QCOMPARE(dlg.Edit1->text(), QString(" 1.25"));
    QCOMPARE(dlg.Edit2->text(), QString(" 0.85"));
    QCOMPARE(dlg.Edit3->text(), QString(" 1.57"));  // 0 + 1.56 + 0.01
    QCOMPARE(dlg.focusWidget(), dlg.OKBtn);

    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(answers.activations, 1);
    QCOMPARE(ParachuteCount, 1);
    QCOMPARE(CurrentParachute, Parachutes[1].get());
    QCOMPARE(Parachutes[1]->ParachuteArea, 1.25);
    QCOMPARE(Parachutes[1]->ParachuteCd, 0.85);
    QCOMPARE(Parachutes[1]->ReleaseTime, 1.57);
    QVERIFY(!Parachutes[1]->DiscardPrevious);
    // Events 1 and 2 are the stage and the motor, so the parachute becomes event 3. Its EventIndex
    // is 1 all the same, because that counts parachute records and not events.
    QCOMPARE(LastEventIndex(), 3);
    QCOMPARE(EventCount, 3);
    QCOMPARE(FlightEvents[3].EventNumber, 3);
    // QCOMPARE wants both sides to have the same type, hence the cast of the enumerator to int.
    QCOMPARE(FlightEvents[3].EventKind, int(kEventParachute));
    QCOMPARE(FlightEvents[3].EventIndex, 1);
    QCOMPARE(FlightEvents[3].EventTime, 1.57);
    QCOMPARE(PendingAction, int(kActionAskNext));  // the chooser comes next
    QVERIFY(ConfigChanged);
  }

  void secondParachuteCannotComeBeforeTheFirst() {
    Answering answers;
    dialogtest::firstStageAndMotor(1.56);
    NewParachute();
    Parachutes[1]->ReleaseTime = 3.0;
    // The record and its event are set up by hand with the same time, as an accepted dialog would
    // leave them. The next proposal follows from this last event: 3.0 + 0.01 = 3.01, with the
    // burnout of 1.56 s not added again.
    ConfigSequence::AppendEvent(kEventParachute, 1, 3.0);

    TParaSetDlg dlg;
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Parachute 2"));
    QVERIFY(!dlg.CheckBox1->isHidden());
    QCOMPARE(dlg.Edit3->text(), QString(" 3.01"));
    // The bound sits 0.00001 below the proposal, so typing 3.01 passes even if the computed sum is
    // off by a rounding error in its last digits.
    QCOMPARE(dlg.ReleaseMin, 3.01 - 0.00001);

    // 3.0099 is just under the bound of 3.00999, so it is refused although it would show as 3.01
    // with two decimals.
    dlg.Edit3->setText("3.0099");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.lastText(),
             "Value out of Range " + QString::fromStdString(orvane::RangeText(3.01 - 0.00001, 10000)));
    QCOMPARE(answers.boxes[0].parent, &dlg);  // never behind the dialog
    QVERIFY(dlg.isVisible());
    QCOMPARE(dlg.focusWidget(), dlg.Edit3);
    // No record exists for the refused parachute: the count goes up only once OK has accepted all
    // the fields.
    QCOMPARE(ParachuteCount, 1);
    QCOMPARE(LastEventIndex(), 3);
    QCOMPARE(answers.activations, 0);

    dlg.Edit3->setText("3.01");
    dlg.CheckBox1->setChecked(true);
    dlg.OKBtn->click();
    // Still the one box from the refused attempt, so the second OK raised none.
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(ParachuteCount, 2);
    QVERIFY(Parachutes[2]->DiscardPrevious);
    QCOMPARE(FlightEvents[4].EventIndex, 2);
  }

  // Area, drag coefficient and release time are checked in that order; the
  // first failure is the one reported and nothing is stored.
  void fieldChecksInOrder_data() {
    QTest::addColumn<QString>("area");
    QTest::addColumn<QString>("cd");
    QTest::addColumn<QString>("release");
    QTest::addColumn<int>("failing");  // 1..3, 0 = all valid
    QTest::addColumn<QString>("message");
    // The drag coefficient is bad here too. Getting the range message instead of the format
    // message shows that the area was checked first.
    QTest::newRow("area 0") << "0"
                            << "abc"
                            << "1" << 1 << "Value out of Range ";
    // An area of 100 is still accepted. The comma makes the coefficient a format error, and the
    // release time of -1 is never reached.
    QTest::newRow("area 100 ok, cd text") << "100"
                                          << "1,5"
                                          << "-1" << 2 << "Invalid Floating Point Format ";
    QTest::newRow("cd 10.01") << "1"
                              << "10.01"
                              << "5" << 2 << "Value out of Range ";
    // Empty text counts as a format error; it is not read as zero.
    QTest::newRow("release empty") << "0.01"
                                   << "10"
                                   << "" << 3 << "Invalid Floating Point Format ";
    QTest::newRow("release 10000.1") << "1"
                                     << "1"
                                     << "10000.1" << 3 << "Value out of Range ";
    // An area and a coefficient of 0.01 and a release time of 10000 are all accepted, so these
    // limits are inclusive.
    QTest::newRow("bounds") << "0.01"
                            << "0.01"
                            << "10000" << 0 << "";
  }
  void fieldChecksInOrder() {
    QFETCH(QString, area);
    QFETCH(QString, cd);
    QFETCH(QString, release);
    QFETCH(int, failing);
    QFETCH(QString, message);
    Answering answers;
    dialogtest::firstStageAndMotor();
    TParaSetDlg dlg;
    dlg.show();
    dlg.Edit1->setText(area);
    dlg.Edit2->setText(cd);
    dlg.Edit3->setText(release);
    dlg.OKBtn->click();
    if (failing == 0) {
      QVERIFY(answers.boxes.isEmpty());
      QCOMPARE(ParachuteCount, 1);
      return;
    }
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(answers.lastText().startsWith(message));
    QLineEdit* edits[] = {dlg.Edit1, dlg.Edit2, dlg.Edit3};
    // The refused field gets the focus. The column counts from 1 and the array from 0, so failing
    // 2 means edits[1], the drag coefficient.
    QCOMPARE(dlg.focusWidget(), edits[failing - 1]);
    QCOMPARE(ParachuteCount, 0);
    // Only the stage and motor events are left in the list.
    QCOMPARE(LastEventIndex(), 2);
    QVERIFY(!ConfigChanged);
  }

  void cancelOfANewParachuteChangesNothing() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    PendingAction = kActionAskNext;
    TParaSetDlg dlg;
    dlg.show();
    QTest::keyClick(&dlg, Qt::Key_Escape);  // Esc goes the way of Cancel
    QVERIFY(!dlg.isVisible());
    QCOMPARE(answers.activations, 1);
    // Cancel has nothing to free here, unlike in the stage dialog, because showing this dialog
    // makes no parachute record.
    QCOMPARE(ParachuteCount, 0);
    QCOMPARE(LastEventIndex(), 2);
    QCOMPARE(PendingAction, int(kActionAskNext));
  }

  void reworkShowsTheDiscardBoxOnlyAfterTheFirst() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    // Gives release times 3, 4 and 5 in events 3, 4 and 5. Only parachute 2 has DiscardPrevious
    // set, so a checked box later on must have been loaded from its record.
    for (int i = 1; i <= 3; ++i) {
      NewParachute();
      Parachutes[i]->ParachuteArea = i;
      Parachutes[i]->ParachuteCd = 1;
      Parachutes[i]->ReleaseTime = 2 + i;
      Parachutes[i]->DiscardPrevious = i == 2;
      ConfigSequence::AppendEvent(kEventParachute, i, 2 + i);
    }
    ReworkMode = true;
    TParaSetDlg dlg;
    // One dialog object is shown for parachutes 3, 1 and 2 in turn. The box has to go from visible
    // to hidden and back, which fails if show only ever hides it or keeps state from the previous
    // showing.
    CurrentParachute = Parachutes[3].get();
    dlg.show();
    QVERIFY(!dlg.CheckBox1->isHidden());
    dlg.hide();
    CurrentParachute = Parachutes[1].get();
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Parachute 1"));
    QVERIFY(dlg.CheckBox1->isHidden());
    dlg.hide();
    CurrentParachute = Parachutes[2].get();
    // Asks for the focus to start in the release time field instead of on the OK button.
    FocusTimeField = true;
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Parachute 2"));
    QVERIFY(!dlg.CheckBox1->isHidden());
    QVERIFY(dlg.CheckBox1->isChecked());
    QCOMPARE(dlg.focusWidget(), dlg.Edit3);
    QCOMPARE(dlg.ReleaseMin, 0.0);

    dlg.Edit3->setText("0");  // rework accepts any time from 0
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(Parachutes[2]->ReleaseTime, 0.0);
    QCOMPARE(FlightEvents[4].EventTime, 4.0);  // the editor takes the times from the records
    QCOMPARE(ParachuteCount, 3);
    QCOMPARE(LastEventIndex(), 5);
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(PendingAction, int(kActionTranslate));
    QVERIFY(ConfigChanged);
  }

  void reworkCancelHandsBackRework() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    NewParachute();
    ConfigSequence::AppendEvent(kEventParachute, 1, 3);
    CurrentParachute = Parachutes[1].get();
    ReworkMode = true;
    TParaSetDlg dlg;
    dlg.show();
    dlg.close();  // the title-bar close goes the way of Cancel
    // Cancel in rework sets the same event name and pending action as OK does, so control goes
    // back the same way; only ConfigChanged tells the two apart.
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(PendingAction, int(kActionTranslate));
    QVERIFY(!ConfigChanged);
  }

  void aFullEventListTakesNoParachute() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    // Makes the list look full without appending events: slot 0 carries the number of the last
    // event, and EventCount is raised to match.
    FlightEvents[0].EventNumber = kMaxEvents;
    EventCount = kMaxEvents;
    TParaSetDlg dlg;
    dlg.show();
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(dlg.isVisible());
    QCOMPARE(ParachuteCount, 0);
    QCOMPARE(LastEventIndex(), kMaxEvents);
  }

  // ---- stop dialog ----

  // A stop at the time step of 0.014 s shows as "0.01"; its rework accepts it.
  void reworkOfAStopAtTheTimeStep() {
    Answering answers;
    TimeStep = 0.014;
    dialogtest::firstStageAndMotor();
    // StopMode is 0 for a stop at a time and 1 for a stop at apogee; it is -1 while no stop has
    // been set.
    StopMode = 0;
    StopTime = 0.014;
    ConfigSequence::AppendEvent(kEventStop, 0, StopTime);
    ReworkMode = true;
    TStopDlg dlg;
    dlg.show();
    QCOMPARE(dlg.Edit1->text(), QString("  0.01"));
    // Parsing the shown text would give 0.01, which is below the time step of 0.014. OK must
    // therefore keep the stored value while the text is unchanged.
    dlg.OKBtn->click();
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    QCOMPARE(StopTime, 0.014);
    QCOMPARE(PendingAction, int(kActionTranslate));
  }

  void newStopProposesTheTimeAndKeepsItOnCancel() {
    Answering answers;
    dialogtest::firstStageAndMotor(2.0);
    TStopDlg dlg;
    dlg.show();
    // Showing the dialog already writes the proposal, 2.0 + 0.01, to the global StopTime. Cancel
    // does not take it back, so StopMode and the event list are what tell whether a stop was set.
    QCOMPARE(StopTime, 2.01);
    QCOMPARE(dlg.Edit1->text(), QString("  2.01"));
    QVERIFY(!dlg.CheckBox1->isChecked());
    QVERIFY(dlg.Edit1->isEnabled());
    dlg.CancelBtn->click();
    QCOMPARE(StopTime, 2.01);
    QCOMPARE(StopMode, -1);
    QCOMPARE(LastEventIndex(), 2);
    QCOMPARE(answers.activations, 1);
  }

  void stopTimeBounds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Both limits are inclusive: the time step itself and 3600 pass, while 0 and 3600.01 do not.
    QTest::newRow("0") << "0" << false;
    QTest::newRow("time step") << "0.01" << true;
    QTest::newRow("3600") << "3600" << true;
    QTest::newRow("3600.01") << "3600.01" << false;
  }
  void stopTimeBounds() {
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    Answering answers;
    dialogtest::firstStageAndMotor();
    TStopDlg dlg;
    dlg.show();
    dlg.Edit1->setText(text);
    dlg.OKBtn->click();
    if (accepted) {
      QVERIFY(answers.boxes.isEmpty());
      QCOMPARE(StopMode, 0);
      QCOMPARE(StopTime, FieldValue(dlg.Edit1));
      QCOMPARE(FlightEvents[3].EventKind, int(kEventStop));
      // A stop has no numbered record; its settings live in StopMode and StopTime, so the index is
      // 0.
      QCOMPARE(FlightEvents[3].EventIndex, 0);
      QCOMPARE(FlightEvents[3].EventTime, StopTime);
      QVERIFY(ProjectReady);
    } else {
      QCOMPARE(answers.lastText(),
               "Value out of Range " + QString::fromStdString(orvane::RangeText(0.01, 3600)));
      QCOMPARE(dlg.focusWidget(), dlg.Edit1);
      QCOMPARE(StopMode, -1);
      QCOMPARE(LastEventIndex(), 2);
      QVERIFY(!ProjectReady);
    }
  }

  void stopAtApogeeSkipsTheTime() {
    Answering answers;
    dialogtest::firstStageAndMotor(1.56);
    TStopDlg dlg;
    dlg.show();
    // Clicks near the left edge, on the check indicator, because the middle of a wide check box
    // can lie outside the area that reacts to the mouse.
    QTest::mouseClick(dlg.CheckBox1, Qt::LeftButton, {}, QPoint(6, dlg.CheckBox1->height() / 2));
    QVERIFY(dlg.CheckBox1->isChecked());
    QVERIFY(!dlg.Edit1->isEnabled());
    QVERIFY(!dlg.Label1->isEnabled());
    // This text would raise a format error if it were read. No box appears, so the time field is
    // skipped when the stop is at apogee.
    dlg.Edit1->setText("no number");
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(StopMode, 1);
    QCOMPARE(StopTime, 1.57);  // the proposal, untouched
    // The event of an apogee stop gets a fixed 60.0 and not the 1.57 held in StopTime.
    QCOMPARE(FlightEvents[3].EventTime, 60.0);
  }

  void reworkOfAStopAtApogee() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    StopMode = 1;
    StopTime = 12.5;
    ConfigSequence::AppendEvent(kEventStop, 0, 60);
    ReworkMode = true;
    TStopDlg dlg;
    dlg.show();
    QVERIFY(dlg.CheckBox1->isChecked());
    QVERIFY(!dlg.Edit1->isEnabled());
    // The stored time stays visible in the disabled field, ready for use once the box is
    // unchecked.
    QCOMPARE(dlg.Edit1->text(), QString(" 12.50"));
    QCOMPARE(StopTime, 12.5);
    dlg.CheckBox1->setChecked(false);
    dlg.Edit1->setText("20");
    dlg.OKBtn->click();
    QCOMPARE(StopMode, 0);
    QCOMPARE(StopTime, 20.0);
    // Rework updates StopMode and StopTime but leaves the event at its old 60.0 and adds no second
    // stop event.
    QCOMPARE(FlightEvents[3].EventTime, 60.0);
    QCOMPARE(LastEventIndex(), 3);
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(PendingAction, int(kActionTranslate));
  }
};

// Supplies main with a QApplication, which the widgets need. The .moc include after it is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(ParachuteStopTest)
#include "dialogs_parachute_stop_test.moc"
