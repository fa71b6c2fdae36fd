/*
 * Runs the stage dialog through first stages, later stages, drag files and rework, and checks the
 * records and events it leaves behind. For a new stage SetCyclus comes before show, with 0 for the
 * first stage and 1 for a later one; rework instead sets ReworkMode and CurrentStage and does not
 * call it. A new stage's record exists as soon as the dialog is shown, so OK fills it and appends
 * an event, while Cancel has to free it again. Input is typed into the real widgets, and Answering
 * records message boxes, file requests and activations.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "dialogs/motordlg.h"
#include "dialogs/stagedlg.h"
#include "dialogtestsupport.h"
#include "model/dragtable.h"
#include "model/validatenumber.h"

using namespace Globals;
using dialogtest::Answering;

namespace {
// A title line, then rows of three numbers. The second number is the one the tests find in
// CdTable: 0.5 from the row starting with 0 lands in entry 0, and 0.9 from the row starting with 1
// in entry 10. The third column differs in every row, so a mix-up of the columns would show.
const char* kDragFile =
    "test drag\n"
    "0 0.5 0.1\n"
    "1 0.9 0.2\n"
    "2 0.7 0.15\n"
    "10 0.3 0.05\n";
}  // namespace

// The temporary directory is a member, so the drag file written into it lasts until the test
// object is destroyed, which also removes the directory.
class StageTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  // Runs before each test function and each data row, so the stage, motor and event counts checked
  // below start from the same state.
  void init() { dialogtest::resetFlight(); }

  void firstStageOfANewFlight() {
    Answering answers;
    NewMotor();  // the initial settings' OK made motor record 1
    SelectCurrentMotor();
    TStageDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Stage Separation"));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.SetCyclus(0);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Stage Setup"));
    QCOMPARE(dlg.TitleLabel->text(), QString("1st Stage Setup"));
    // The record is already there before OK; Cancel relies on this when it frees a new stage.
    QCOMPARE(StageCount, 1);
    QCOMPARE(CurrentStage, Stages[1].get());
    QCOMPARE(dlg.Edit1->text(), QString(" 10.0"));
    QCOMPARE(dlg.Edit2->text(), QString("75.00"));
    QCOMPARE(dlg.Edit3->text(), QString(" 0.35"));
    // The first stage does not separate from an earlier one, so its time field is hidden and its
    // event gets time 0.
    QVERIFY(dlg.Edit4->isHidden());
    QVERIFY(dlg.Label4->isHidden());
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Standard"));
    QCOMPARE(dlg.ComboBox1->count(), 3);

    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(answers.activations, 1);
    const TFlightEvent& e = FlightEvents[1];
    QCOMPARE(e.EventNumber, 1);
    QCOMPARE(e.EventKind, int(kEventStage));
    QCOMPARE(e.EventIndex, 1);
    QCOMPARE(e.EventTime, 0.0);
    QCOMPARE(LastEventIndex(), 1);
    QCOMPARE(EventCount, 1);
    QVERIFY(!TMotorDlg::GetStatus());  // the first motor comes next
    QCOMPARE(PendingAction, 0);
    QVERIFY(ConfigChanged);
    const TStageRec& s = *Stages[1];
    QCOMPARE(s.StageWeight, 10.0);
    QCOMPARE(s.RocketDiameter, 75.0);
    QCOMPARE(s.LowSpeedCd, 0.35);
    QCOMPARE(s.DragType, 0);
    // For drag type 0, OK builds the table by scaling the standard curve with the low-speed value,
    // here 0.35.
    QCOMPARE(s.CdTable[0], 0.35 * orvane::StandardDragCurve(0));  // the table was built
  }

  void laterStageSeparatesAfterTheBurnout() {
    Answering answers;
    dialogtest::firstStageAndMotor(1.56);
    PendingAction = kActionAskNext;
    TStageDlg dlg;
    dlg.SetCyclus(1);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("Next Stage Setup"));
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Stage 2"));
    QCOMPARE(dlg.Edit1->text(), QString("  5.0"));
    // The burnout plus one time step: 0 + 1.56 + 0.01 = 1.57.
    QCOMPARE(dlg.Edit4->text(), QString(" 1.57"));
    QVERIFY(!dlg.Edit4->isHidden());
    QVERIFY(dlg.Edit4->isEnabled());

    // Just below the bound of 1.57 - 0.00001 = 1.56999, so it is refused. That small margin lets
    // the shown 1.57 pass despite rounding in the sum.
    dlg.Edit4->setText("1.5699");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.lastText(),
             "Value out of Range " + QString::fromStdString(orvane::RangeText(1.57 - 0.00001, 10000)));
    QCOMPARE(answers.boxes[0].parent, &dlg);
    QCOMPARE(dlg.focusWidget(), dlg.Edit4);
    QVERIFY(dlg.isVisible());
    QCOMPARE(LastEventIndex(), 2);
    // The record was made on show, but its fields are filled only after every check has passed, so
    // a refused OK leaves the weight at 0.
    QCOMPARE(Stages[2]->StageWeight, 0.0);  // nothing stored

    dlg.Edit4->setText("1.57");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(FlightEvents[3].EventKind, int(kEventStage));
    QCOMPARE(FlightEvents[3].EventIndex, 2);
    QCOMPARE(FlightEvents[3].EventTime, 1.57);
    QCOMPARE(Stages[2]->SeparationTime, 1.57);
    QVERIFY(TMotorDlg::GetStatus());  // only the first stage hands over to a motor
    QCOMPARE(PendingAction, int(kActionAskNext));
  }

  void stageAfterAStageKeepsTheFirstBurnout() {
    dialogtest::firstStageAndMotor(2.0);
    NewStage();
    ConfigSequence::AppendEvent(kEventStage, 2, 4.0);
    TStageDlg dlg;
    dlg.SetCyclus(1);
    dlg.show();
    // The proposal is the motor's burnout plus a step, 2.0 + 0.01. Counting from the last event,
    // the stage at 4.0, would give 4.01.
    QCOMPARE(dlg.Edit4->text(), QString(" 2.01"));
  }

  void fieldChecksInOrder_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("diameter");
    QTest::addColumn<QString>("cd");
    QTest::addColumn<int>("failing");
    // The later fields hold text that is no number, so the focus landing on the weight shows that
    // checking stops at the first failure.
    QTest::newRow("weight 1000.1") << "1000.1"
                                   << "x"
                                   << "x" << 1;
    // A weight of 0 is accepted but a diameter of 0 is not; the next row shows that 0.01 is
    // enough.
    QTest::newRow("diameter 0") << "0"
                                << "0"
                                << "x" << 2;
    QTest::newRow("cd 10.5") << "1000"
                             << "0.01"
                             << "10.5" << 3;
    QTest::newRow("cd comma") << "1"
                              << "1000"
                              << "0,3" << 3;
    // The weight may be 0, and 1000 for the diameter and 10 for the coefficient are still inside
    // their limits.
    QTest::newRow("all at bounds") << "0"
                                   << "1000"
                                   << "10" << 0;
  }
  void fieldChecksInOrder() {
    QFETCH(QString, weight);
    QFETCH(QString, diameter);
    QFETCH(QString, cd);
    QFETCH(int, failing);
    Answering answers;
    NewMotor();
    TStageDlg dlg;
    dlg.SetCyclus(0);
    dlg.show();
    dlg.Edit1->setText(weight);
    dlg.Edit2->setText(diameter);
    dlg.Edit3->setText(cd);
    dlg.OKBtn->click();
    QLineEdit* edits[] = {dlg.Edit1, dlg.Edit2, dlg.Edit3};
    if (failing == 0) {
      QVERIFY(answers.boxes.isEmpty());
      QCOMPARE(LastEventIndex(), 1);
      return;
    }
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(dlg.focusWidget(), edits[failing - 1]);
    // No event existed before the dialog opened, so a refused first stage leaves the list empty.
    QCOMPARE(LastEventIndex(), 0);
    QVERIFY(!ConfigChanged);
  }

  void cancelFreesTheNewStage() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    PendingAction = kActionAskNext;
    TStageDlg dlg;
    dlg.SetCyclus(1);
    dlg.show();
    QCOMPARE(StageCount, 2);
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QCOMPARE(StageCount, 1);
    // The count goes back from 2 to 1 and the slot is emptied, so the next new stage can take
    // number 2 again.
    QVERIFY(!Stages[2]);
    QCOMPARE(LastEventIndex(), 2);
    QCOMPARE(PendingAction, int(kActionAskNext));
    QCOMPARE(answers.activations, 1);
  }

  void dragFileFillsTheTables() {
    Answering answers;
    NewMotor();
    // The answer has to be in place before the selection changes, because picking "File" asks for
    // the file at once.
    answers.nextFile = dialogtest::writeFile(dir, "good.DRG", kDragFile);
    AerodynDirectory = "/some/aerodyn";
    TStageDlg dlg;
    dlg.SetCyclus(0);
    dlg.show();
    dlg.ComboBox1->setFocus();
    // A key press is used because QComboBox emits its activated signal for user input but not for
    // setCurrentIndex.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_End);  // the user picks "File"
    QCOMPARE(answers.fileRequests.size(), 1);
    const orvane::FileDialogRequest& r = answers.fileRequests[0];
    QCOMPARE(r.title, QString("Load Drag Coefficient File"));
    QCOMPARE(r.filter, QString("Air Drag Files (*.DRG)|*.DRG|All files (*.*)|*.*"));
    QCOMPARE(r.fileName, QString("*.DRG"));
    QCOMPARE(r.defaultSuffix, QString("DRG"));
    QCOMPARE(r.directory, QString("/some/aerodyn"));
    QVERIFY(answers.boxes.isEmpty());
    // The type, file name and table are written to the current stage straight after the file is
    // chosen, before OK is pressed.
    QCOMPARE(CurrentStage->DragType, 2);
    QCOMPARE(CurrentStage->DragFileName, answers.nextFile.toStdString());
    QCOMPARE(CurrentStage->CdTable[0], 0.5);
    // The field shows the table's first entry, 0.5, and is locked because the value now comes from
    // the file.
    QCOMPARE(dlg.Edit3->text(), QString(" 0.50"));
    QVERIFY(!dlg.Edit3->isEnabled());

    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(Stages[1]->DragType, 2);
    QCOMPARE(Stages[1]->CdTable[10], 0.9);  // the file's table, not a built one
    QCOMPARE(Stages[1]->LowSpeedCd, 0.5);
  }

  void constantTypeFromTheSelector() {
    Answering answers;
    NewMotor();
    TStageDlg dlg;
    dlg.SetCyclus(0);
    dlg.show();
    dlg.ComboBox1->setFocus();
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Constant"));
    // Only "File" opens a file request; "Constant" just changes the type.
    QVERIFY(answers.fileRequests.isEmpty());
    dlg.Edit3->setText("0.6");
    dlg.OKBtn->click();
    QCOMPARE(Stages[1]->DragType, 1);
    // With the constant type the typed value goes into the table as it is, not scaled by a curve.
    QCOMPARE(Stages[1]->CdTable[50], 0.6);
  }

  void reworkOfTheFirstStage() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    Stages[1]->SeparationTime = 0;
    ReworkMode = true;
    // Set on purpose although the first stage hides its time field, so that the focus has to fall
    // back to the OK button.
    FocusTimeField = true;
    CurrentStage = Stages[1].get();
    TStageDlg dlg;
    dlg.show();
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(dlg.TitleLabel->text(), QString("1st Stage Setup"));
    QVERIFY(dlg.Edit4->isHidden());
    QCOMPARE(dlg.focusWidget(), dlg.OKBtn);  // no time field to focus
    QCOMPARE(StageCount, 1);
    dlg.Edit1->setText("12");
    dlg.OKBtn->click();
    QCOMPARE(Stages[1]->StageWeight, 12.0);
    QCOMPARE(Stages[1]->SeparationTime, 0.0);
    QCOMPARE(LastEventIndex(), 2);
    QCOMPARE(PendingAction, int(kActionTranslate));
    QCOMPARE(SelectedEventName, std::string("Rework"));
    // Rework of the first stage must not call for a motor as a new first stage does, where this
    // status turns false.
    QVERIFY(TMotorDlg::GetStatus());
  }

  void reworkOfAFileStageKeepsTheFile() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    NewStage();
    Stages[2]->DragType = 2;
    Stages[2]->DragFileName = "x.DRG";
    // A marker value: if OK rebuilt the table from the coefficient, entry 40 would no longer be
    // 0.77.
    Stages[2]->CdTable.fill(0.77);
    Stages[2]->SeparationTime = 3;
    Stages[2]->RocketDiameter = 50;
    ConfigSequence::AppendEvent(kEventStage, 2, 3);
    ReworkMode = true;
    FocusTimeField = true;
    CurrentStage = Stages[2].get();
    TStageDlg dlg;
    dlg.show();
    QCOMPARE(dlg.TitleLabel->text(), QString("Setup Rocket Stage 2"));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("File"));
    QVERIFY(!dlg.Edit3->isEnabled());
    QCOMPARE(dlg.focusWidget(), dlg.Edit4);
    QCOMPARE(dlg.SeparationMin, 0.0);
    dlg.Edit4->setText("0.5");  // any time from 0 in rework
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(Stages[2]->DragType, 2);
    QCOMPARE(Stages[2]->CdTable[40], 0.77);
    QCOMPARE(Stages[2]->SeparationTime, 0.5);
    // The record takes the new time of 0.5, while the event in the list keeps 3.0.
    QCOMPARE(FlightEvents[3].EventTime, 3.0);
  }

  void reworkCancelKeepsTheRecord() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    ReworkMode = true;
    CurrentStage = Stages[1].get();
    TStageDlg dlg;
    dlg.show();
    dlg.CancelBtn->click();
    // In rework the stage belongs to the flight already, so Cancel must not free it as it does a
    // newly made one.
    QCOMPARE(StageCount, 1);
    QVERIFY(Stages[1]);
    QCOMPARE(PendingAction, int(kActionTranslate));
  }
};

QTEST_MAIN(StageTest)
#include "dialogs_stage_test.moc"
