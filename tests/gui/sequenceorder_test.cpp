// The configuration windows used in unusual orders: the event editor opened
// beside the chooser or beside a new event's dialog, New and Open while the
// first motor is still to be set up. Nothing may be lost, and no count or event
// may promise a record that is not there.
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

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

using namespace Globals;
using sequencetest::choose;

namespace {

// Every event names a live record of its kind.
bool eventsNameLiveRecords() {
  for (int i = 1; i <= EventCount; ++i) {
    const TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    const int count = e.EventKind == kEventMotor       ? MotorCount
                      : e.EventKind == kEventStage     ? StageCount
                      : e.EventKind == kEventParachute ? ParachuteCount
                                                       : -1;
    if (count < 0) continue;
    if (e.EventIndex < 1 || e.EventIndex > count) return false;
  }
  return true;
}

}  // namespace

class SequenceOrderTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }

  // New, initial settings, the first stage; the first motor dialog is open.
  void upToTheFirstMotor() {
    main()->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());
  }

  // Stage 1, motor 1, a parachute; finished with "None".
  void finishedFlight() {
    upToTheFirstMotor();
    Forms::MotorDlg->OKBtn->click();
    choose("Parachute");
    Forms::ParaSetDlg->OKBtn->click();
    choose("None");
    QCOMPARE(EventCount, 3);
    QVERIFY(ProjectReady);
  }

  // The finished flight without its parachute and with a second stage
  // appended; the chooser is open.
  void appendASecondStage() {
    finishedFlight();
    main()->RemoveLast1Click();  // the parachute
    main()->AppendFlightEvent1Click();
    choose("Stage Separation");
    Forms::StageDlg->OKBtn->click();
  }

  void editRow(int row) {
    TEventEditDlg* editor = Forms::EventEditDlg;
    QVERIFY(editor->isVisible());
    editor->ListBox1->setCurrentRow(row);
    editor->OKBtn->click();
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  // The first motor dialog, closed by New, must not come back for the new
  // flight before its initial settings are even accepted.
  void newWhileTheFirstMotorIsOpen() {
    upToTheFirstMotor();
    main()->New1Click();
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    QVERIFY(!Forms::MotorDlg->isVisible());
    main()->MainPaint();  // the user clicks the main window
    QVERIFY(!Forms::MotorDlg->isVisible());
    QCOMPARE(MotorCount, 0);

    // The new flight runs its own course.
    Forms::InitSettingsDlg->OKBtn->click();
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());
    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(EventCount, 2);
  }

  // Nor after Open: its OK would append a second motor event to the project.
  void openWhileTheFirstMotorIsOpen() {
    finishedFlight();
    const QString path = fx.programDir() + "Order.OVD";
    fx.fileAnswers.push_back(path);
    main()->Save1Click();
    QVERIFY(QFileInfo::exists(path));

    upToTheFirstMotor();
    fx.fileAnswers.push_back(path);
    main()->Load1Click();
    QVERIFY(fx.boxes.empty());
    QVERIFY(!Forms::MotorDlg->isVisible());
    main()->MainPaint();
    QVERIFY(!Forms::MotorDlg->isVisible());
    QCOMPARE(EventCount, 3);
    QCOMPARE(main()->FlightEvMemo->toPlainText(),
             QString("0: Initial settings\n1: Stage 1\n2: Motor\n3: Parachute"));
  }

  // A first motor cancelled stops the configuration; the editor, reached by
  // a double-click on the list, neither reworks nor finishes that flight (its
  // OK tried to rebuild the unconfigured motor and then could not be closed).
  void editorAfterTheFirstMotorCancelled() {
    upToTheFirstMotor();
    Forms::MotorDlg->CancelBtn->click();
    QCOMPARE(EventCount, 1);
    main()->FlightEvMemoDblClick();
    QVERIFY(Forms::EventEditDlg->isVisible());
    editRow(1);
    QVERIFY(!ReworkMode);
    QVERIFY(!Forms::StageDlg->isVisible());
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(fx.boxes.empty());
    QVERIFY(!Forms::EventEditDlg->isVisible());
    main()->MainPaint();
    main()->MainPaint();
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(!ProjectReady);
    QVERIFY(!main()->runGroupEnabled());
  }

  // The chooser left open beside a rework pass must not open a new event's
  // dialog in rework, where it would change an existing record instead of
  // adding one.
  void chooserBesideAReworkedEventDoesNothing() {
    finishedFlight();
    const double release = Parachutes[1]->ReleaseTime;
    main()->FlightEventClick();
    Forms::EventEditDlg->CancelBtn->click();
    main()->MainPaint();  // the next activation opens the chooser
    QVERIFY(Forms::FlightEventDlg->isVisible());

    main()->FlightEventClick();  // Modify while the chooser is open
    editRow(2);                  // the first motor
    QVERIFY(Forms::MotorDlg->isVisible());
    QVERIFY(ReworkMode);

    choose("Parachute");
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(!Forms::ParaSetDlg->isVisible());
    QVERIFY(Forms::MotorDlg->isVisible());

    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::EventEditDlg->isVisible());
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(fx.boxes.empty());
    QVERIFY(!ReworkMode);
    QCOMPARE(ParachuteCount, 1);
    QCOMPARE(EventCount, 3);
    QCOMPARE(Parachutes[1]->ReleaseTime, release);
    QVERIFY(!Forms::FlightEventDlg->isVisible());
  }

  // Editor beside a new parachute's dialog: "Edit" waits until the dialog is
  // done, so that dialog's OK still adds its parachute and leaves the
  // existing one alone.
  void editorWaitsWhileANewEventsDialogIsOpen() {
    finishedFlight();
    Parachutes[1]->ParachuteArea = 3.5;
    main()->AppendFlightEvent1Click();
    choose("Parachute");
    TParaSetDlg* para = Forms::ParaSetDlg;
    QVERIFY(para->isVisible());

    main()->FlightEvMemoDblClick();
    QVERIFY(Forms::EventEditDlg->isVisible());
    editRow(3);  // parachute 1
    QVERIFY(!ReworkMode);
    QVERIFY(para->isVisible());
    Forms::EventEditDlg->Button1->click();  // "OK" waits as well
    QVERIFY(Forms::EventEditDlg->isVisible());
    QCOMPARE(PendingAction, int(kActionAskNext));

    para->Edit1->setText("2.00");
    para->OKBtn->click();
    QCOMPARE(ParachuteCount, 2);
    QCOMPARE(EventCount, 4);
    QCOMPARE(FlightEvents[4].EventIndex, 2);
    QCOMPARE(Parachutes[1]->ParachuteArea, 3.5);
    QCOMPARE(Parachutes[2]->ParachuteArea, 2.0);
    QVERIFY(eventsNameLiveRecords());
  }

  // Modify again while a reworked event's dialog is open: the editor's Cancel
  // would end the rework, and that dialog's OK would then append the motor a
  // second time.
  void editorCancelWaitsForAReworkedEvent() {
    finishedFlight();
    main()->FlightEventClick();
    editRow(2);  // the first motor
    QVERIFY(Forms::MotorDlg->isVisible());
    main()->FlightEventClick();
    Forms::EventEditDlg->CancelBtn->click();
    QVERIFY(ReworkMode);
    QVERIFY(Forms::EventEditDlg->isVisible());

    Forms::MotorDlg->BurnTimeEdit->setText("1.000");
    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::EventEditDlg->isVisible());
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(fx.boxes.empty());
    QVERIFY(!ReworkMode);
    QCOMPARE(EventCount, 3);
    QCOMPARE(MotorCount, 1);
    QCOMPARE(Motors[1]->BurnTime, 1.0);
  }

  // Remove Last while the last event is being reworked: the stop dialog's OK
  // would set a stop again that the list no longer holds.
  void removeLastWaitsForAReworkedEvent() {
    finishedFlight();
    main()->AppendFlightEvent1Click();
    choose("Stop");
    Forms::StopDlg->OKBtn->click();
    choose("None");
    QCOMPARE(EventCount, 4);
    main()->FlightEventClick();
    editRow(4);
    QVERIFY(Forms::StopDlg->isVisible());

    main()->RemoveLast1Click();
    QCOMPARE(EventCount, 4);
    QVERIFY(fx.boxes.empty());
    Forms::StopDlg->OKBtn->click();
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(!ReworkMode);

    main()->RemoveLast1Click();  // now it goes
    QCOMPARE(EventCount, 3);
    QCOMPARE(StopMode, -1);
  }

  // "Save it first?" answered Yes on New while a later motor's dialog is
  // open: the project is saved without that motor's unset record, which made
  // it impossible to open again.
  void savingOnNewLeavesOutAnUnfinishedEvent() {
    appendASecondStage();
    choose("Stop");
    Forms::StopDlg->OKBtn->click();  // the flight is ready again
    choose("Motor");                 // offered as after the stage
    QVERIFY(Forms::MotorDlg->isVisible());
    QCOMPARE(MotorCount, 2);

    const QString path = fx.programDir() + "Unfinished.OVD";
    fx.boxAnswers.push_back(QMessageBox::Yes);
    fx.fileAnswers.push_back(path);
    main()->New1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));  // the question only
    QVERIFY(QFileInfo::exists(path));
    QVERIFY(Forms::InitSettingsDlg->isVisible());

    fx.fileAnswers.push_back(path);
    main()->Load1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(EventCount, 4);
    QCOMPARE(MotorCount, 1);
    QCOMPARE(StageCount, 2);
    QVERIFY(eventsNameLiveRecords());
  }

  // Remove Last with the chooser open beside (after the editor's Cancel): it
  // offers what may follow the event that is last now, so no motor right
  // after a motor.
  void removeLastRebuildsAnOpenChooser() {
    appendASecondStage();
    choose("None");
    main()->FlightEventClick();
    Forms::EventEditDlg->CancelBtn->click();
    main()->MainPaint();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QVERIFY(sequencetest::items(Forms::FlightEventDlg->ComboBox1).contains("Motor"));

    main()->RemoveLast1Click();  // the second stage
    QCOMPARE(EventCount, 2);
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(sequencetest::items(Forms::FlightEventDlg->ComboBox1),
             (QStringList{"None", "Stop", "Parachute", "Stage Separation"}));
  }

  // A later motor's record exists while its dialog is open; the editor's OK
  // must not finish the flight with that record unnamed by any event.
  void editorOkWaitsForALaterMotor() {
    appendASecondStage();
    choose("Motor");
    QVERIFY(Forms::MotorDlg->isVisible());
    QCOMPARE(MotorCount, 2);

    main()->FlightEvMemoDblClick();
    Forms::EventEditDlg->Button1->click();  // "OK"
    QVERIFY(!ProjectReady);
    QVERIFY(!main()->saveGroupEnabled());
    Forms::EventEditDlg->Button2->click();  // "Calculate"
    QVERIFY(!ResultsValid);
    QVERIFY(fx.boxes.empty());
    QVERIFY(Forms::MotorDlg->isVisible());

    Forms::MotorDlg->CancelBtn->click();
    QCOMPARE(MotorCount, 1);
    QCOMPARE(EventCount, 3);
    QVERIFY(eventsNameLiveRecords());
  }
};

QTEST_MAIN(SequenceOrderTest)
#include "sequenceorder_test.moc"
