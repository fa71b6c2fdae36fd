// The flight event chooser and the flight event editor on their own: what they
// leave in the sequence state and that every way of closing them reports back.
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "model/configsequence.h"
#include "model/errors.h"
#include "model/globals.h"
#include "sequencetestsupport.h"
#include "ui/messages.h"

using namespace Globals;

using sequencetest::items;

namespace {

// Stage 1, motor 1 burning 1.56 s, a parachute released at `release`.
void flight(double release) {
  // The same small flight is set up for each test. Its burn ends at 1.56 s, so a `release` of 1.6
  // is in order and one of 1.5 comes too early.
  ClearProject();
  FlightEvents = {};
  NewStage();
  NewMotor();
  Motors[1]->BurnTime = 1.56;
  Motors[1]->PropellantWeight = 5.54;
  NewParachute();
  Parachutes[1]->ReleaseTime = release;
  // The first field of entry 0 holds the number of events and has to agree with EventCount below.
  // The other entries give their own number, the kind, the index of the record and the time.
  FlightEvents[0] = {3, kEventInitial, 1, 0};
  FlightEvents[1] = {1, kEventStage, 1, 0};
  FlightEvents[2] = {2, kEventMotor, 1, 0};
  FlightEvents[3] = {3, kEventParachute, 1, release};
  EventCount = 3;
}

}  // namespace

// The dialogs are made on the stack with no main window around them. A test sets the sequence
// state by hand, works one dialog and then reads the state back; the activation count shows
// whether the dialog reported its closing.
class SequenceDialogsTest : public QObject {
  Q_OBJECT
  QStringList boxes;
  int activations = 0;

 private slots:
  void init() {
    ConfigSequence::ResetForStartup();
    flight(1.6);
    boxes.clear();
    activations = 0;
    // Answering here keeps a modal box from stopping the test, and the recorded texts can be
    // compared afterwards.
    orvane::ui::setBoxHandler([this](QWidget*, const orvane::ui::BoxRequest& r) {
      boxes << r.text;
      return QMessageBox::Ok;
    });
    ConfigSequence::SetActivationHandler([this] { ++activations; });
  }
  void cleanup() {
    // Both handlers hold a pointer to this object, so they are taken out after each test.
    orvane::ui::resetBoxHandler();
    ConfigSequence::SetActivationHandler(nullptr);
    ClearProject();
  }

  void chooserBuildsItsListWhenShown() {
    TFlightEventDlg dlg;
    // The title is replaced on showing, so this check has to come before show().
    QCOMPARE(dlg.windowTitle(), QString("Dialog"));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.show();
    QCOMPARE(dlg.windowTitle(), QString("More Flight Events"));
    // The last event is a parachute, so neither a stage nor a motor is offered.
    QCOMPARE(items(dlg.ComboBox1), (QStringList{"None", "Stop", "Parachute"}));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("None"));

    // After a stop the list of the previous showing stays, "None" selected.
    dlg.ComboBox1->setCurrentIndex(2);
    // The list is dealt with on showing, so the dialog must be hidden and shown again to meet the
    // stop.
    dlg.hide();
    FlightEvents[4] = {4, kEventStop, 0, 30};
    FlightEvents[0].EventNumber = EventCount = 4;
    dlg.show();
    QCOMPARE(items(dlg.ComboBox1), (QStringList{"None", "Stop", "Parachute"}));
    QCOMPARE(dlg.ComboBox1->currentIndex(), 0);
  }

  void chooserAfterAStopWithNoPreviousListOffersNone() {
    // The events are those of the test above, but this dialog has never been shown and has no
    // earlier list to keep.
    FlightEvents[4] = {4, kEventStop, 0, 30};
    FlightEvents[0].EventNumber = EventCount = 4;
    TFlightEventDlg dlg;
    dlg.show();
    QCOMPARE(items(dlg.ComboBox1), QStringList{"None"});
  }

  void chooserOkHandsBackTheSelectedItem() {
    TFlightEventDlg dlg;
    // Stands for an append in progress. A real choice leaves AppendingEvents set for the next
    // question, while "None" below ends it.
    PendingAction = kActionAskNext;
    AppendingEvents = true;
    dlg.show();
    dlg.ComboBox1->setCurrentIndex(dlg.ComboBox1->findText("Parachute"));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(activations, 1);
    QCOMPARE(SelectedEventName, std::string("Parachute"));
    QCOMPARE(PendingAction, int(kActionTranslate));
    QVERIFY(AppendingEvents);

    PendingAction = kActionAskNext;  // as the sequence leaves it while asking
    dlg.show();
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QCOMPARE(SelectedEventName, std::string("None"));
    QVERIFY(!AppendingEvents);
  }

  void chooserTypedOverHandsBackNoName() {
    TFlightEventDlg dlg;
    PendingAction = kActionAskNext;
    dlg.show();
    // The box can be typed into, but a text that matches no item gives an empty name, not the text
    // itself.
    dlg.ComboBox1->lineEdit()->setText("Stage");
    QCOMPARE(dlg.selectedName(), QString());
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QCOMPARE(SelectedEventName, std::string());
    // Not recognised: the chooser is asked for again.
    ConfigSequence::MainPaint(false);
    QCOMPARE(PendingAction, int(kActionAskNext));
  }

  void chooserEscAndTitleBarCloseAskAgain() {
    TFlightEventDlg dlg;
    PendingAction = kActionAskNext;
    dlg.show();
    // Esc and the title bar must each raise the count by one and leave the question pending, so
    // that the chooser can be brought up again. No event is lost on the way.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(activations, 1);
    QCOMPARE(PendingAction, int(kActionAskNext));
    QCOMPARE(EventCount, 3);
    dlg.show();
    dlg.close();
    QCOMPARE(activations, 2);
    QCOMPARE(EventCount, 3);
  }

  void chooserCancelAndCalculate() {
    TFlightEventDlg dlg;
    ProjectReady = true;
    PendingAction = kActionAskNext;
    dlg.show();
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QVERIFY(CalculateRequested);
    QCOMPARE(PendingAction, int(kActionIdle));
    QCOMPARE(activations, 1);
    // The calculation left the action idle, so the asking state is restored before Cancel is
    // tried.
    PendingAction = kActionAskNext;
    dlg.show();
    QTest::mouseClick(dlg.CancelBtn, Qt::LeftButton);
    QCOMPARE(EventCount, 0);
    QCOMPARE(LastEventIndex(), 0);
    QVERIFY(!ProjectReady);
    QCOMPARE(activations, 2);
  }

  void editorListsTheEventsAndIgnoresEditWithoutARow() {
    TEventEditDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Edit FlightEvent"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowStaysOnTopHint));
    dlg.show();
    // Three events give four rows, because row 0 is the initial settings. A row number is
    // therefore also the index into FlightEvents: row 3 is the parachute.
    QCOMPARE(dlg.ListBox1->count(), 4);
    QCOMPARE(dlg.ListBox1->item(3)->text(), QString("3: Parachute"));
    dlg.ListBox1->clearSelection();
    // OKBtn is "Edit" in this dialog; the "OK" that finishes the editing is Button1, and Button2
    // is "Calculate".
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QVERIFY(dlg.isVisible());
    QCOMPARE(activations, 0);
    QVERIFY(!ReworkMode);
    QVERIFY(boxes.isEmpty());

    dlg.ListBox1->setCurrentRow(3);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(activations, 1);
    QVERIFY(ReworkMode);
    QCOMPARE(SelectedEventName, std::string("Parachute"));
    QCOMPARE(CurrentParachute, Parachutes[1].get());
  }

  void editorOkRefusesAnEventOutOfOrder() {
    TEventEditDlg dlg;
    int rebuilt = 0;
    dlg.setFillArrays([&] { ++rebuilt; });
    ConfigChanged = true;
    // The event table still says 1.6, which would pass. The refusal comes from the time in the
    // parachute's own record, 1.5 against a burnout at 1.56.
    Parachutes[1]->ReleaseTime = 1.5;
    dlg.show();
    QVERIFY(!dlg.CancelBtn->isEnabled());
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QCOMPARE(boxes, QStringList{"FlightEvents are not sequential. Parachute 1 is released too early"});
    QVERIFY(dlg.isVisible());
    // The refusal prepares the correction: the offending row is selected, "Edit" is the default
    // button, and the flag asks the event's dialog to start on its time field.
    QCOMPARE(dlg.ListBox1->currentRow(), 3);
    QVERIFY(dlg.OKBtn->isDefault());
    QVERIFY(FocusTimeField);
    QVERIFY(!dlg.EventsSequential());
    // The order check comes before the rebuild, so a refused flight never reaches the callback.
    QCOMPARE(rebuilt, 0);
    // While the change waits, Esc does not drop it.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(dlg.isVisible());

    // One step of 0.01 s after the burnout is enough to pass.
    Parachutes[1]->ReleaseTime = 1.57;
    QTest::mouseClick(dlg.Button2, Qt::LeftButton);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(rebuilt, 1);
    QVERIFY(CalculateRequested);
    QVERIFY(!ConfigChanged);
    QCOMPARE(activations, 1);
  }

  void editorShowsARebuildErrorAndStaysOpen() {
    TEventEditDlg dlg;
    // The exception has to be caught inside the dialog, since nothing in the test would catch it
    // on its way out of a button click.
    dlg.setFillArrays([] { throw orvane::FileError("m.THR", "cannot be opened"); });
    ConfigChanged = true;
    ReworkMode = true;
    dlg.show();
    QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    QCOMPARE(boxes.size(), 1);
    QVERIFY(boxes[0].contains("m.THR"));
    QVERIFY(dlg.isVisible());
    // The failed rebuild ends the rework although the editor stays open. With no window closed, no
    // activation is reported.
    QVERIFY(!ReworkMode);
    QCOMPARE(activations, 0);
  }

  void editorCancelAndEscHandBackNoChoice() {
    TEventEditDlg dlg;
    ReworkMode = true;
    dlg.show();
    // ConfigChanged is not set here, so there is no change to protect and Esc may close the
    // editor, unlike in the order test.
    QVERIFY(dlg.CancelBtn->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!ReworkMode);
    QVERIFY(ProjectReady);
    // "--" stands for no choice. It is handed over for translation like an event name, and the
    // flight stays ready.
    QCOMPARE(SelectedEventName, std::string("--"));
    QCOMPARE(PendingAction, int(kActionTranslate));
    QCOMPARE(activations, 1);
  }
};

QTEST_MAIN(SequenceDialogsTest)
#include "sequencedialogs_test.moc"
