// A flight configured the way a user does it: File > New, the initial
// settings, the first stage and motor, then events from the chooser, through
// the real windows and the main window's activation handler.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "dialogs/advanceddlg.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "model/globals.h"

using namespace Globals;

namespace {
// Texts are returned in list order, so a comparison against this also checks the order in which
// the events are offered.
QStringList items(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

// Picks an event in the chooser and presses OK, which opens the matching dialog or, for "None",
// ends the sequence. QVERIFY2 only returns from this helper, so after a missing name the calling
// test goes on with the chooser unanswered. click() also works on a hidden window, which is why
// the callers check isVisible() themselves.
void choose(const QString& name) {
  QComboBox* box = Forms::FlightEventDlg->ComboBox1;
  const int i = box->findText(name);
  QVERIFY2(i >= 0, qPrintable(name + " not offered: " + items(box).join(", ")));
  box->setCurrentIndex(i);
  Forms::FlightEventDlg->OKBtn->click();
}
}  // namespace

// The tests act on the dialogs through the Forms pointers and read the outcome from the Globals
// counters and records. Qt Test calls init() and cleanup() around each test function, so every
// test gets its own fixture set-up and none may rely on the flight of an earlier one.
class RoadTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

 private slots:
  void init() { fx.setUp(); }
  void cleanup() { fx.tearDown(); }

  void newFlightThroughTheDialogs() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    QCOMPARE(Forms::InitSettingsDlg->Edit5->text(), QString("2.00"));
    QCOMPARE(Forms::InitSettingsDlg->parentWidget(), main);

    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(!Forms::InitSettingsDlg->isVisible());
    QVERIFY(Forms::StageDlg->isVisible());
    QVERIFY(!Forms::MotorDlg->isVisible());  // the motor waits for the stage

    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());
    QCOMPARE(main->statusText(), QString("Configure Rocket Motor"));
    // The first motor has no ignition time to enter; the second one below shows the field with a
    // proposal.
    QVERIFY(Forms::MotorDlg->IgnitionEdit->isHidden());

    Forms::MotorDlg->OKBtn->click();
    QVERIFY(!Forms::MotorDlg->isVisible());
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(main->statusText(), QString("More FlightEvents ?"));
    // "Motor" is missing directly after a motor and is offered again once a stage separation has
    // been entered.
    QCOMPARE(items(Forms::FlightEventDlg->ComboBox1),
             QStringList({"None", "Stop", "Parachute", "Stage Separation"}));

    // A second stage, then a second motor that is cancelled: its record goes.
    choose("Stage Separation");
    QVERIFY(Forms::StageDlg->isVisible());
    QCOMPARE(Forms::StageDlg->Edit4->text(), QString(" 1.57"));
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QVERIFY(items(Forms::FlightEventDlg->ComboBox1).contains("Motor"));
    choose("Motor");
    QVERIFY(Forms::MotorDlg->isVisible());
    // The motor record already exists while its dialog is open, so the count is 2 here and Cancel
    // has to take it back to 1.
    QCOMPARE(MotorCount, 2);
    // The ignition is proposed 0.01 s after the separation at 1.57.
    QCOMPARE(Forms::MotorDlg->IgnitionEdit->text(), QString("  1.580"));
    Forms::MotorDlg->CancelBtn->click();
    QCOMPARE(MotorCount, 1);
    QVERIFY(Forms::FlightEventDlg->isVisible());

    choose("Parachute");
    QVERIFY(Forms::ParaSetDlg->isVisible());
    // With the second motor cancelled, the parachute is proposed from the separation as well: 1.57
    // + 0.01 = 1.58.
    QCOMPARE(Forms::ParaSetDlg->Edit3->text(), QString(" 1.58"));
    Forms::ParaSetDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());

    // "None" closes the chooser and completes the project; only then are the run, edit and save
    // groups checked as enabled.
    choose("None");
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(ProjectReady);
    QVERIFY(main->runGroupEnabled());
    QVERIFY(main->editGroupEnabled());
    QVERIFY(main->saveGroupEnabled());
    // The cancelled motor leaves no line. Entry 0 holds the initial settings and is not counted,
    // so the last number, 4, equals EventCount.
    QCOMPARE(main->FlightEvMemo->toPlainText(),
             QString("0: Initial settings\n1: Stage 1\n2: Motor\n3: Stage Separation\n4: Parachute"));
    QCOMPARE(StageCount, 2);
    QCOMPARE(ParachuteCount, 1);
    QCOMPARE(EventCount, 4);
  }

  // StopMode tells whether a stop is configured: 0 after the stop has been entered, -1 again once
  // it is removed.
  void appendAStopAndRemoveIt() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    Forms::StageDlg->OKBtn->click();
    Forms::MotorDlg->OKBtn->click();
    choose("None");
    QVERIFY(main->editGroupEnabled());

    main->AppendFlightEvent1Click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    choose("Stop");
    QVERIFY(Forms::StopDlg->isVisible());
    // The proposed time is already in the global while the dialog is open, before OK is pressed.
    QCOMPARE(StopTime, 1.57);
    Forms::StopDlg->Edit1->setText("0");
    Forms::StopDlg->OKBtn->click();
    QVERIFY(Forms::StopDlg->isVisible());  // refused on the field
    // Only the fixed 19 characters in front of the range are compared, so the test does not depend
    // on how the limits are printed.
    QCOMPARE(fx.boxes.back().text.left(19), QString("Value out of Range "));
    Forms::StopDlg->Edit1->setText("30");
    Forms::StopDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    choose("None");
    QCOMPARE(StopMode, 0);
    QCOMPARE(StopTime, 30.0);
    QCOMPARE(main->FlightEvMemo->toPlainText(),
             QString("0: Initial settings\n1: Stage 1\n2: Motor\n3: Stop"));

    main->RemoveLast1Click();
    QCOMPARE(StopMode, -1);
    QCOMPARE(main->FlightEvMemo->toPlainText(), QString("0: Initial settings\n1: Stage 1\n2: Motor"));
  }

  // Files chosen in the dialogs (wind profile, drag table, thrust curve), a
  // parachute and a stop: saved, opened again, the flight is the same.
  void savedAndReopenedFliesTheSame() {
    TMainform* main = fx.main();
    main->show();
    const QString dir = fx.programDir();
    // The first line is the title, which the wind profile check below finds again in
    // WindProfileComment.
    MainWindowFixture::writeAll(dir + "site.WPR",
                                "site wind\r\n3000\r\n0 2 90\r\n400 5 120\r\n2000 9 150\r\n");
    MainWindowFixture::writeAll(dir + "body.DRG",
                                "body\r\n0 0.45 0.1\r\n1 0.8 0.2\r\n3 0.5 0.1\r\n10 0.3 0.05\r\n");
    MainWindowFixture::writeAll(dir + "m1.THR",
                                "m1\r\n0.3\r\n20\r\n3\r\n0 0\r\n0.1 90\r\n1.2 70\r\n1.4 0\r\n");

    main->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    init->Edit1->setText("Road");
    init->Edit9->setText("48.5");
    // The path must be queued before the key press, because selecting the file entry asks for a
    // file at once. The same holds for the drag table and the thrust curve.
    fx.fileAnswers.push_back(dir + "site.WPR");
    init->ComboBox1->setFocus();
    QTest::keyClick(init->ComboBox1, Qt::Key_Down);
    QCOMPARE(WindProfileComment, std::string("site wind"));
    init->OKBtn->click();

    TStageDlg* stage = Forms::StageDlg;
    stage->Edit1->setText("1.2");
    stage->Edit2->setText("54");
    fx.fileAnswers.push_back(dir + "body.DRG");
    stage->ComboBox1->setFocus();
    QTest::keyClick(stage->ComboBox1, Qt::Key_End);
    stage->OKBtn->click();

    TMotorDlg* motor = Forms::MotorDlg;
    QVERIFY(motor->isVisible());
    fx.fileAnswers.push_back(dir + "m1.THR");
    motor->ComboBox1->setFocus();
    QTest::keyClick(motor->ComboBox1, Qt::Key_End);
    // The burn time is taken from the curve: 1.4 is the time in the last row of m1.THR.
    QCOMPARE(Motors[1]->BurnTime, 1.4);
    motor->OKBtn->click();

    choose("Parachute");
    Forms::ParaSetDlg->Edit1->setText("0.5");
    Forms::ParaSetDlg->Edit3->setText("6");
    Forms::ParaSetDlg->OKBtn->click();
    choose("None");
    QVERIFY(fx.boxes.empty());
    QVERIFY(main->runGroupEnabled());

    // The lines and the log of the first run are kept in memory, since the second run uses the
    // same TRAJ.OUT.
    main->OnRunCalc();
    const QStringList first = main->summaryLines();
    const QByteArray log = MainWindowFixture::readAll(dir + "TRAJ.OUT");
    QVERIFY2(first.filter(QRegularExpression("^Touchdown ")).size() == 1,
             qPrintable(first.mid(first.size() - 12).join(" | ")));
    // Guards the later comparison, which two empty logs would also pass.
    QVERIFY(log.size() > 1000);

    const QString project = dir + "road.OVD";
    fx.fileAnswers.push_back(project);
    main->Save1Click();
    QVERIFY(QFile::exists(project));

    // A new project comes between saving and opening, so the values compared below have to come
    // from road.OVD and not from the flight just entered.
    main->New1Click();
    Forms::InitSettingsDlg->CancelBtn->click();
    QVERIFY(main->openProject(project));
    // Stage, motor and parachute; the initial settings are not counted.
    QCOMPARE(EventCount, 3);
    main->OnRunCalc();
    QCOMPARE(main->summaryLines(), first);
    // The project carries the tables in 15 significant digits, so the log
    // agrees to their last digit rather than byte for byte.
    const QByteArray again = MainWindowFixture::readAll(dir + "TRAJ.OUT");
    QCOMPARE(again.count('\n'), log.count('\n'));
    // simplified() turns line ends and runs of blanks into single spaces, leaving one list item
    // per column value. The equal sizes checked next keep b[i] in range.
    const QList<QByteArray> a = log.simplified().split(' '), b = again.simplified().split(' ');
    QCOMPARE(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i) {
      // Text that is not a number converts to 0 on both sides, so this loop compares the numeric
      // columns only.
      const double x = a[i].toDouble(), y = b[i].toDouble();
      // The tolerance is absolute near zero and relative for large values: x = 1000 allows a
      // difference of about 1e-6.
      QVERIFY2(std::fabs(x - y) <= 1e-9 * (1 + std::fabs(x)), qPrintable(a[i] + " / " + b[i]));
    }
    // back() must not be called on an empty list, hence the condition around the message.
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes.back().text));
  }

  void optionsInitialConditions() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    Forms::InitSettingsDlg->Edit6->setText("85");
    Forms::InitSettingsDlg->OKBtn->click();
    Forms::StageDlg->OKBtn->click();
    Forms::MotorDlg->OKBtn->click();
    choose("None");
    // The view group is switched on and the elevation set to a wrong 10 first, so that the
    // disabled group and the 85 seen afterwards can only come from InitialConditions1Click().
    main->setViewGroup(true);
    InitialElevation = 10;
    main->InitialConditions1Click();
    QCOMPARE(main->statusText(), QString("Configure Advanced Initial Conditions"));
    QVERIFY(!main->viewGroupEnabled());
    QCOMPARE(InitialElevation, 85.0);  // also when the dialog is then cancelled
    QVERIFY(Forms::AdvSetDlg->isVisible());
    QCOMPARE(Forms::AdvSetDlg->Edit3->text(), QString("85.0000"));
    Forms::AdvSetDlg->CancelBtn->click();
    QVERIFY(!Forms::AdvSetDlg->isVisible());
    QCOMPARE(InitialElevation, 85.0);
  }

  // Cancel drops the stage record made when the dialog opened and ends the whole sequence: neither
  // the motor dialog nor the chooser follows, and the flight cannot be run.
  void cancelInTheFirstStageStopsTheSequence() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    Forms::StageDlg->CancelBtn->click();
    QCOMPARE(StageCount, 0);
    QVERIFY(!Forms::MotorDlg->isVisible());
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(!main->runGroupEnabled());
  }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class.
QTEST_MAIN(RoadTest)
#include "dialogs_road_test.moc"
