/*
 * Takes the motor window through the first motor of a flight, a later motor and the rework of an
 * existing one, and checks the motor record, the thrust table and the event list afterwards. The
 * window works on CurrentMotor and on the events already listed, so helpers first bring Globals to
 * the right point of the sequence. Prepare() comes before show(), with 0 for the first motor of a
 * new flight and 1 for a later motor or a rework. An accepted OK fills the record and, outside
 * rework, appends a motor event; a refused one appends nothing.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogs/motordlg.h"
#include "dialogtestsupport.h"
#include "guitestsupport.h"
#include "model/validatenumber.h"

using namespace Globals;
using dialogtest::afterFirstStage;
using dialogtest::Answering;

namespace {
// The bounds must be the very numbers the window checks with, tolerance included: the ignition of
// a later motor is passed as 2.01 - 0.00001 and not as 2.01.
QString rangeMessage(double min, double max) {
  return "Value out of Range " + QString::fromStdString(orvane::RangeText(min, max));
}

// The first stage and motor, then a second stage separating at 2 s.
void secondStageAtTwoSeconds() {
  // After the initial event, the first stage and the first motor at 0 to 2, the event appended
  // below lands at index 3. The tests rely on that: LastEventIndex() of 3 means that no second
  // motor was added.
  dialogtest::firstStageAndMotor(1.56);
  NewStage();
  ConfigSequence::AppendEvent(kEventStage, 2, 2.0);
}

// A motor 2 after a second stage, as the event editor hands it over for rework.
TMotorRec& reworkSecondMotor() {
  secondStageAtTwoSeconds();
  NewMotor();
  // A reference into the record that Motors[2] owns. It holds as long as that slot is not emptied,
  // which a rework does not do, so the tests can read the stored values through it.
  TMotorRec& m = *Motors[2];
  m.BurnTime = 2;
  m.PropellantWeight = 1;
  m.SpecificImpulse = 100;
  m.IgnitionTime = 2.5;
  m.MotorType = 1;
  ConfigSequence::AppendEvent(kEventMotor, 2, 2.5);
  CurrentMotor = &m;
  ReworkMode = true;
  // Something other than kActionTranslate, so that a test can see the window change it when the
  // rework ends.
  PendingAction = kActionAskNext;
  return m;
}

// The later motor the sequence prepares: a new record, then the dialog.
void laterMotor(TMotorDlg& dlg) {
  // The record has to exist and be current before Prepare(1) looks at it. It raises MotorCount to
  // 2, which a cancelled window must take back.
  NewMotor();
  SelectCurrentMotor();
  PendingAction = kActionAskNext;
  dlg.Prepare(1);
  dlg.show();
}
}  // namespace

class MotorTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  // The tests compare fixed indexes such as FlightEvents[4] and Motors[2], which would shift if
  // records or events were left over from the test before.
  void init() { dialogtest::resetFlight(); }

  void firstMotorOfANewFlight() {
    Answering answers;
    afterFirstStage();
    TMotorDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Motor Setup"));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.Prepare(0);
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Motor 1"));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Rectangular"));
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("  1.560"));
    QCOMPARE(dlg.PropellantEdit->text(), QString("  5.540"));
    QCOMPARE(dlg.ImpulseEdit->text(), QString(" 37.0"));
    QCOMPARE(dlg.RemanenceEdit->text(), QString("  5.0"));
    QCOMPARE(dlg.NozzleEdit->text(), QString("  0.0"));
    QCOMPARE(dlg.IgnitionEdit->text(), QString("  0.000"));
    // The first motor ignites at 0, so the field is hidden and both its bounds are 0.
    QVERIFY(dlg.IgnitionEdit->isHidden());
    QVERIFY(dlg.IgnitionLabel->isHidden());
    QCOMPARE(dlg.IgnitionMin, 0.0);
    QCOMPARE(dlg.IgnitionMax, 0.0);

    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(answers.activations, 1);
    // Index 0 is the initial event and 1 the first stage, so the first motor comes at 2.
    // EventIndex is the number of the motor, not the place in the list.
    const TFlightEvent& e = FlightEvents[2];
    QCOMPARE(e.EventNumber, 2);
    QCOMPARE(e.EventKind, int(kEventMotor));
    QCOMPARE(e.EventIndex, 1);
    QCOMPARE(e.EventTime, 0.0);
    QCOMPARE(PendingAction, int(kActionAskNext));
    // True here means that the window is done with, by OK or by closing, and a refused OK leaves
    // it false. The status of TInitSettingsDlg reads the other way round.
    QVERIFY(TMotorDlg::GetStatus());
    QVERIFY(ConfigChanged);
    const TMotorRec& m = *Motors[1];
    QCOMPARE(m.BurnTime, 1.56);
    QCOMPARE(m.PropellantWeight, 5.54);
    QCOMPARE(m.MotorType, 0);
    // Two blanks, not an empty name, stand for a motor without a thrust file.
    QCOMPARE(m.ThrustFileName, std::string("  "));
    // 1.56 s at 0.01 s make 156 steps. The table has an entry at both ends, so 0 to 156 carry
    // thrust and 157 is the first zero.
    QCOMPARE(dlg.ThrustSteps, 156);
    QVERIFY(m.Thrust[0] > 0);
    QCOMPARE(m.Thrust[156], m.Thrust[0]);
    QCOMPARE(m.Thrust[157], 0.0);
    QVERIFY(m.TotalImpulse > 0);
  }

  void firstMotorCancelKeepsTheRecord() {
    Answering answers;
    afterFirstStage();
    TMotorDlg dlg;
    dlg.Prepare(0);
    dlg.show();
    dlg.close();
    QVERIFY(TMotorDlg::GetStatus());
    // Unlike a later motor's record, the first motor's stays when its window is closed: it was
    // made by the initial settings and not for this window.
    QCOMPARE(MotorCount, 1);
    QVERIFY(Motors[1]);
    QCOMPARE(LastEventIndex(), 1);
    QCOMPARE(PendingAction, 0);
  }

  // The longest burn is 8000 time steps; one shorter than a time step would
  // leave a table without steps and is refused on the field.
  void burningTimeBounds_data() {
    QTest::addColumn<double>("step");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // The lower bound is the larger of 0.01 and the time step: 0.1 for a step of 0.1, but still
    // 0.01 for a step of 0.001. The upper bound is worked out in the test as 8000 steps.
    QTest::addColumn<double>("min");
    QTest::newRow("80 s at 0.01") << 0.01 << "80" << true << 0.01;
    QTest::newRow("80.001 s at 0.01") << 0.01 << "80.001" << false << 0.01;
    QTest::newRow("0.01 s at 0.01") << 0.01 << "0.01" << true << 0.01;
    QTest::newRow("0.009 s at 0.01") << 0.01 << "0.009" << false << 0.01;
    QTest::newRow("0.05 s at 0.1") << 0.1 << "0.05" << false << 0.1;
    QTest::newRow("0.1 s at 0.1") << 0.1 << "0.1" << true << 0.1;
    QTest::newRow("800 s at 0.1") << 0.1 << "800" << true << 0.1;
    // Two whole steps long and refused all the same, because the floor of 0.01 s applies.
    QTest::newRow("0.002 s at 0.001") << 0.001 << "0.002" << false << 0.01;
    QTest::newRow("8 s at 0.001") << 0.001 << "8" << true << 0.01;
  }
  void burningTimeBounds() {
    QFETCH(double, step);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(double, min);
    Answering answers;
    // init() has reset the flight by now, so the row's step is put in here, before the window is
    // prepared.
    TimeStep = step;
    afterFirstStage();
    TMotorDlg dlg;
    dlg.Prepare(0);
    dlg.show();
    dlg.BurnTimeEdit->setText(text);
    dlg.OKBtn->click();
    if (accepted) {
      QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
      QCOMPARE(LastEventIndex(), 2);
      QVERIFY(dlg.ThrustSteps >= 1 && dlg.ThrustSteps <= 8000);
      // The last step must still carry thrust, in the shortest table of one step (0.01 s at 0.01)
      // as in the longest of 8000 (80 s at 0.01).
      QVERIFY(Motors[1]->Thrust[static_cast<size_t>(dlg.ThrustSteps)] > 0);
      return;
    }
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.lastText(), rangeMessage(min, 8000 * step));
    QCOMPARE(dlg.focusWidget(), dlg.BurnTimeEdit);
    QVERIFY(dlg.isVisible());
    QCOMPARE(Motors[1]->PropellantWeight, -2.0);  // nothing stored
    QCOMPARE(Motors[1]->BurnTime, 0.0);
    QCOMPARE(LastEventIndex(), 1);
    QVERIFY(!TMotorDlg::GetStatus());
  }

  void fieldChecksInOrder_data() {
    QTest::addColumn<QString>("burn");
    QTest::addColumn<QString>("propellant");
    QTest::addColumn<QString>("impulse");
    QTest::addColumn<QString>("ignition");
    QTest::addColumn<QString>("remanence");
    QTest::addColumn<QString>("nozzle");
    QTest::addColumn<int>("failing");  // 1..6 in check order
    // The fields behind the failing one are wrong as well, here and in the rows below as far as
    // any are left. If the checks ran in another order, a different field would be reported. The
    // fields before it are valid, some right on their bound, such as 1000 for the propellant.
    QTest::newRow("propellant") << "1"
                                << "0"
                                << "x"
                                << "x"
                                << "x"
                                << "x" << 2;
    QTest::newRow("impulse") << "1"
                             << "1000"
                             << "100000.1"
                             << "x"
                             << "x"
                             << "x" << 3;
    // Ignition 1 lies outside the first motor's 0 to 0, and 101 is over the 100 allowed for the
    // remanence. The ignition has to be the one reported.
    QTest::newRow("ignition before remanence") << "1"
                                               << "1"
                                               << "1"
                                               << "1"
                                               << "101"
                                               << "x" << 4;
    QTest::newRow("remanence") << "1"
                               << "1"
                               << "1"
                               << "0"
                               << "101"
                               << "-1" << 5;
    QTest::newRow("nozzle") << "1"
                            << "1"
                            << "1"
                            << "0"
                            << "100"
                            << "200001" << 6;
  }
  void fieldChecksInOrder() {
    QFETCH(QString, burn);
    QFETCH(QString, propellant);
    QFETCH(QString, impulse);
    QFETCH(QString, ignition);
    QFETCH(QString, remanence);
    QFETCH(QString, nozzle);
    QFETCH(int, failing);
    Answering answers;
    afterFirstStage();
    TMotorDlg dlg;
    dlg.Prepare(0);
    dlg.show();
    // Both arrays follow the order of the checks, so failing - 1 is the index of the field that
    // must get the focus.
    QLineEdit* edits[] = {dlg.BurnTimeEdit, dlg.PropellantEdit, dlg.ImpulseEdit,
                          dlg.IgnitionEdit, dlg.RemanenceEdit,  dlg.NozzleEdit};
    const QString texts[] = {burn, propellant, impulse, ignition, remanence, nozzle};
    for (int i = 0; i < 6; ++i) edits[i]->setText(texts[i]);
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    // A hidden field cannot show the focus, so this case is told by its message instead.
    if (failing == 4) {
      // The first motor's ignition is hidden but still checked: 0 to 0.
      QCOMPARE(answers.lastText(), rangeMessage(0, 0));
    } else {
      QCOMPARE(dlg.focusWidget(), edits[failing - 1]);
    }
    QCOMPARE(LastEventIndex(), 1);
    QCOMPARE(Motors[1]->PropellantWeight, -2.0);
  }

  void laterMotorAfterAStage() {
    Answering answers;
    secondStageAtTwoSeconds();
    TMotorDlg dlg;
    laterMotor(dlg);
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Motor 2"));
    QVERIFY(!dlg.IgnitionEdit->isHidden());
    QVERIFY(dlg.IgnitionEdit->isEnabled());
    // The proposal is 0.01 s after the last event, the stage separating at 2.0 s.
    QCOMPARE(dlg.IgnitionEdit->text(), QString("  2.010"));
    // The bound lies a little under the proposal, so that 2.01 read back from the text is not
    // refused over a rounding difference.
    QCOMPARE(dlg.IgnitionMin, 2.01 - 0.00001);
    QCOMPARE(dlg.IgnitionMax, 10000.0);

    // Just under the bound of 2.00999, so the tolerance does not let it through.
    dlg.IgnitionEdit->setText("2.0099");
    dlg.OKBtn->click();
    QCOMPARE(answers.lastText(), rangeMessage(2.01 - 0.00001, 10000));
    QCOMPARE(answers.boxes[0].parent, &dlg);
    QCOMPARE(dlg.focusWidget(), dlg.IgnitionEdit);
    QCOMPARE(LastEventIndex(), 3);

    dlg.IgnitionEdit->setText("2.01");
    dlg.OKBtn->click();
    // Still the one box from the refused 2.0099; the second OK must not add another.
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(FlightEvents[4].EventKind, int(kEventMotor));
    QCOMPARE(FlightEvents[4].EventIndex, 2);
    QCOMPARE(FlightEvents[4].EventTime, 2.01);
    QCOMPARE(Motors[2]->IgnitionTime, 2.01);
    QVERIFY(TMotorDlg::GetStatus());
  }

  // A reworked specific impulse of 0.04 s shows as "0.0", under the minimum
  // of 0.01 s; OK without a change keeps it.
  void reworkedImpulseShownAsZero() {
    Answering answers;
    TMotorRec& m = reworkSecondMotor();
    m.SpecificImpulse = 0.04;
    TMotorDlg dlg;
    dlg.Prepare(1);
    dlg.show();
    QCOMPARE(dlg.ImpulseEdit->text(), QString("  0.0"));
    dlg.OKBtn->click();
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    // With one decimal 0.04 shows as 0.0, and reading that text back would give 0. The value stays
    // only if OK leaves a field alone whose text has not changed.
    QCOMPARE(m.SpecificImpulse, 0.04);
  }

  void cancelOfALaterMotorFreesItsRecord() {
    Answering answers;
    secondStageAtTwoSeconds();
    TMotorDlg dlg;
    laterMotor(dlg);
    QCOMPARE(MotorCount, 2);
    dlg.CancelBtn->click();
    QCOMPARE(MotorCount, 1);
    QVERIFY(!Motors[2]);
    QVERIFY(Motors[1]);
    // Either is fine as long as it does not point to the record just freed.
    QCOMPARE(CurrentMotor == Motors[1].get() || CurrentMotor == nullptr, true);
    QCOMPARE(LastEventIndex(), 3);
    QCOMPARE(PendingAction, int(kActionAskNext));  // the chooser is offered again
    QCOMPARE(answers.activations, 1);
  }

  void reworkOfALaterMotor() {
    Answering answers;
    TMotorRec& m = reworkSecondMotor();
    // Asks the window to start on the ignition field; the focus is checked after show().
    FocusTimeField = true;
    TMotorDlg dlg;
    dlg.Prepare(1);
    dlg.show();
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Motor 2"));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Triangular"));
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("  2.000"));
    QCOMPARE(dlg.IgnitionEdit->text(), QString("  2.500"));
    QCOMPARE(dlg.focusWidget(), dlg.IgnitionEdit);

    // Typed and not confirmed: the next activation shows the record again.
    dlg.BurnTimeEdit->setText("9");
    // Called directly in place of the window system, so the reload does not depend on real focus
    // changes.
    dlg.FormActivate();
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("  2.000"));

    dlg.IgnitionEdit->setText("1000.5");
    dlg.OKBtn->click();
    // In rework the ignition may be anything from 0 to 1000, while a new later motor is held
    // between its proposal and 10000.
    QCOMPARE(answers.lastText(), rangeMessage(0, 1000));
    dlg.IgnitionEdit->setText("1000");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(m.IgnitionTime, 1000.0);
    QCOMPARE(m.MotorType, 1);
    QCOMPARE(FlightEvents[4].EventTime, 2.5);  // the editor takes the times from the records
    QCOMPARE(MotorCount, 2);
    QCOMPARE(LastEventIndex(), 4);
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(PendingAction, int(kActionTranslate));
  }

  // A real error box takes the focus from the dialog and gives it back: what
  // the user typed stays, and so does the focus on the refused field.
  void reworkKeepsWhatWasTypedAfterAnErrorBox() {
    Answering answers;
    TMotorRec& m = reworkSecondMotor();
    QStringList texts;
    // Replaces the canned answer with a real QMessageBox, so the messages are collected in texts
    // and not in answers.boxes. The lambda holds texts by reference and may only be called while
    // this test runs.
    orvane::ui::setBoxHandler([&texts](QWidget* parent, const orvane::ui::BoxRequest& r) {
      texts << r.text;
      // As a user would: the box goes only once it has taken the focus from
      // the dialog, so the dialog has seen itself left for its own box.
      guitest::whenModalShown([parent](QWidget* box) {
        // Waits two seconds at most. The box is closed even if it never took the focus, since
        // exec() below would otherwise not return and the test would hang.
        if (!QTest::qWaitFor([parent] { return !parent->isActiveWindow(); }, 2000))
          qWarning("the box never took the focus");
        box->close();
      });
      // exec() blocks until the box is closed, so the closing had to be arranged before it.
      QMessageBox box(QMessageBox::Critical, r.title, r.text, QMessageBox::Ok, parent);
      return static_cast<QMessageBox::StandardButton>(box.exec());
    });
    TMotorDlg dlg;
    dlg.Prepare(1);
    dlg.show();
    dlg.activateWindow();
    // The dialog must really be active first. Otherwise the wait in the handler would find it
    // inactive at once, and no loss of focus would have been tested.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("  2.000"));

    dlg.BurnTimeEdit->setText("3");
    dlg.IgnitionEdit->setText("1000.5");
    dlg.OKBtn->click();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(texts[0], rangeMessage(0, 1000));
    dlg.activateWindow();  // what the window manager does when the box goes
    QTRY_VERIFY(dlg.isActiveWindow());
    // Lets the pending activation events reach the dialog before the texts are compared. A reload
    // from the record would put 2.000 back over the typed 3.
    QCoreApplication::processEvents();
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("3"));
    QCOMPARE(dlg.IgnitionEdit->text(), QString("1000.5"));
    QCOMPARE(dlg.focusWidget(), dlg.IgnitionEdit);

    dlg.IgnitionEdit->setText("4");
    dlg.OKBtn->click();
    QCOMPARE(texts.size(), 1);
    QCOMPARE(m.BurnTime, 3.0);
    QCOMPARE(m.IgnitionTime, 4.0);
  }

  // A refused OK puts the valid times it read into the working values; the
  // lower bound of the ignition stays the proposal all the same.
  void ignitionBoundStaysTheProposalAfterARefusedOK() {
    Answering answers;
    secondStageAtTwoSeconds();
    TMotorDlg dlg;
    laterMotor(dlg);
    dlg.IgnitionEdit->setText("5");
    // The ignition is checked before the remanence, so the 5 has already been read when 150 is
    // refused.
    dlg.RemanenceEdit->setText("150");
    dlg.OKBtn->click();
    QCOMPARE(answers.lastText(), rangeMessage(0, 100));
    dlg.FormActivate();  // the user comes back to the window
    QCOMPARE(dlg.IgnitionMin, 2.01 - 0.00001);
    // Above the proposal of 2.01 but below the 5 read before. It would be refused if the bound had
    // moved up to the working value.
    dlg.IgnitionEdit->setText("3");
    dlg.RemanenceEdit->setText("5");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(Motors[2]->IgnitionTime, 3.0);
  }

  void reworkOfTheFirstMotorHidesTheIgnition() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    ReworkMode = true;
    CurrentMotor = Motors[1].get();
    TMotorDlg dlg;
    // Prepared with 1 like any rework, yet the window must still treat this as motor 1 and hide
    // the ignition.
    dlg.Prepare(1);
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Motor 1"));
    QVERIFY(dlg.IgnitionEdit->isHidden());
    dlg.CancelBtn->click();
    // Cancelling a rework frees nothing; only the record of a new later motor goes with its
    // window.
    QCOMPARE(MotorCount, 1);
    QCOMPARE(PendingAction, int(kActionTranslate));
  }

  void thrustFileFillsTheMotor() {
    Answering answers;
    afterFirstStage();
    MotorDirectory = "/some/motor";
    // After the comment come propellant weight 0.2, nozzle 15 and remanence 2, then pairs of time
    // and thrust. The last time, 1, becomes the burning time shown below.
    answers.nextFile = dialogtest::writeFile(dir, "good.THR", "test motor\n0.2\n15\n2\n0 10\n1 10\n");
    TMotorDlg dlg;
    dlg.Prepare(0);
    dlg.show();
    dlg.ComboBox1->setFocus();
    // End reaches "File", the last entry of the selector.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_End);
    QCOMPARE(answers.fileRequests.size(), 1);
    const orvane::FileDialogRequest& r = answers.fileRequests[0];
    QCOMPARE(r.title, QString("Load Thrust File"));
    QCOMPARE(r.filter, QString("Thrust Files (*.THR)|*.THR|All files (*.*)|*.*"));
    QCOMPARE(r.fileName, QString("*.THR"));
    QCOMPARE(r.defaultSuffix, QString("THR"));
    QCOMPARE(r.directory, QString("/some/motor"));
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("File"));
    QCOMPARE(dlg.BurnTimeEdit->text(), QString("  1.000"));
    QCOMPARE(dlg.PropellantEdit->text(), QString("  0.200"));
    QCOMPARE(dlg.NozzleEdit->text(), QString(" 15.0"));
    QCOMPARE(dlg.RemanenceEdit->text(), QString("  2.0"));
    for (QLineEdit* e :
         {dlg.BurnTimeEdit, dlg.PropellantEdit, dlg.ImpulseEdit, dlg.RemanenceEdit, dlg.NozzleEdit})
      QVERIFY(!e->isEnabled());
    // Type and file name are in the record as soon as the file is read, before OK.
    QCOMPARE(CurrentMotor->MotorType, 2);
    QCOMPARE(CurrentMotor->ThrustFileName, answers.nextFile.toStdString());

    dlg.OKBtn->click();
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    const TMotorRec& m = *Motors[1];
    QCOMPARE(m.MotorType, 2);
    QCOMPARE(m.ThrustFileName, answers.nextFile.toStdString());
    // Entry 50 at 0.01 s is 0.5 s, between the file's two points of 10, so the thrust there is 10
    // too.
    QCOMPARE(m.Thrust[50], 10.0);
    QCOMPARE(m.BurnTime, 1.0);
    QCOMPARE(LastEventIndex(), 2);
  }

  void thrustFileRemanenceOutOfRangeIsRefused() {
    Answering answers;
    afterFirstStage();
    answers.nextFile = dialogtest::writeFile(dir, "rem.THR", "test motor\n0.2\n15\n150\n0 10\n1 10\n");
    TMotorDlg dlg;
    dlg.Prepare(0);
    dlg.show();
    dlg.ComboBox1->setFocus();
    QTest::keyClick(dlg.ComboBox1, Qt::Key_End);
    dlg.OKBtn->click();
    // One box for the pick and OK together. The fields a file fills are disabled but still
    // checked, so the 150 from the file keeps the motor out of the event list.
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.lastText(), rangeMessage(0, 100));
    QCOMPARE(LastEventIndex(), 1);
    QVERIFY(dlg.isVisible());
  }
};

// The windows are widgets and need a QApplication, which this macro creates before it runs the
// slots.
QTEST_MAIN(MotorTest)
#include "dialogs_motor_test.moc"
