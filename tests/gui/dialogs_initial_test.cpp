/*
 * Fills the initial settings window and the advanced one as a user would, by text, key and button,
 * and checks what reaches the flight state, the message boxes and the next window of the sequence.
 * The windows exchange their values through Globals, so init() resets the flight before each test.
 * An Answering object stands in for the message boxes and the file dialog: nextFile is set before
 * the pick, boxes, fileRequests and activations are read afterwards. A new flight needs
 * FillForNewFlight() before show(); the rework tests set ReworkMode and the globals instead and go
 * straight to show().
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "app/windows.h"
#include "dialogs/advanceddlg.h"
#include "dialogs/initdlg.h"
#include "dialogs/stagedlg.h"
#include "dialogtestsupport.h"
#include "model/validatenumber.h"

using namespace Globals;
using dialogtest::Answering;

namespace {
// Takes the text of the bounds from orvane::RangeText, so the tests pin which bounds a field has
// and the words before them, not how the numbers are written.
QString rangeMessage(double min, double max) {
  return "Value out of Range " + QString::fromStdString(orvane::RangeText(min, max));
}
// The first line ends up in WindProfileComment, 1500 in TopAltitude, and the other lines are
// points that start with altitude and velocity. Three points counted from 0 give WindProfileLast
// 2, so the line for 1000 is Points[2] with velocity 6.
const char* kWindFile = "calm morning\n1500\n0 2 270\n500 4 280\n1000 6 290\n";
}  // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each. The
// temporary directory belongs to the object, so it outlives the single test and the files written
// there can still be read after the window has gone.
class InitialSettingsTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  // Runs before each data row too, so a row of fieldBounds does not see the project name or motor
  // record an accepted row before it has stored.
  void init() { dialogtest::resetFlight(); }
  // newFlightFieldsAndOK puts the address of a local window here. A failing QCOMPARE returns from
  // the test early, so the pointer is cleared in cleanup(), which runs all the same; otherwise
  // later tests would find a dangling one.
  void cleanup() { Forms::StageDlg = nullptr; }

  void newFlightFieldsAndOK() {
    Answering answers;
    TStageDlg stage;
    // OK opens the first stage through this pointer, so it has to be set before the click.
    Forms::StageDlg = &stage;
    TInitSettingsDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Initial Settings"));
    QVERIFY(dlg.windowFlags() & Qt::WindowStaysOnTopHint);
    dlg.FillForNewFlight();
    dlg.show();
    QCOMPARE(dlg.Edit1->text(), QString("New Project"));
    QCOMPARE(dlg.Edit5->text(), QString("2.00"));
    QCOMPARE(dlg.Edit6->text(), QString("80.00"));
    QCOMPARE(dlg.Edit2->text(), QString("270.00"));
    QCOMPARE(dlg.Edit7->text(), QString("0.010000"));
    // The leading blanks belong to the expected text: two decimals padded to six characters, so 0
    // gives two blanks and 56 on the next line gives one.
    QCOMPARE(dlg.Edit8->text(), QString("  0.00"));
    QCOMPARE(dlg.Edit9->text(), QString(" 56.00"));
    QCOMPARE(dlg.Edit3->text(), QString("5.0"));
    QCOMPARE(dlg.Edit4->text(), QString("270.0"));
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Constant"));
    QCOMPARE(dlg.ComboBox1->count(), 2);
    QCOMPARE(dlg.focusWidget(), dlg.OKBtn);

    dlg.Edit1->setText("");  // an empty name is stored as it is
    dlg.Edit5->setText("3.5");
    dlg.Edit8->setText("120");
    // A value unlike the tower's, so that the 120 found after OK can only come from OK copying the
    // tower altitude.
    InitialAltitude = 55;
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(!dlg.isVisible());
    QCOMPARE(answers.activations, 1);
    QCOMPARE(ProjectName, std::string());
    QCOMPARE(TowerLength, 3.5);
    QCOMPARE(TowerElevation, 80.0);
    QCOMPARE(FlightHeading, 270.0);
    QCOMPARE(TimeStep, 0.01);
    QCOMPARE(TowerAltitude, 120.0);
    QCOMPARE(InitialAltitude, 120.0);
    QCOMPARE(Latitude, 56.0);
    QCOMPARE(WindSpeed, 5.0);
    QCOMPARE(WindDirection, 270.0);
    QVERIFY(!WindFromFile);
    QCOMPARE(FlightEvents[0].EventKind, int(kEventInitial));
    QCOMPARE(FlightEvents[0].EventIndex, 1);
    // False once the settings are taken; a refused OK leaves it true, which fieldBounds checks.
    QVERIFY(!TInitSettingsDlg::GetStatus());
    QCOMPARE(MotorCount, 1);  // the first motor's record
    QCOMPARE(CurrentMotor, Motors[1].get());
    // A fresh record holds -2.0 until the motor window stores into it. The motor tests use the
    // same value to tell that nothing was stored.
    QCOMPARE(Motors[1]->PropellantWeight, -2.0);
    QVERIFY(stage.isVisible());  // the first stage follows at once
    QCOMPARE(stage.TitleLabel->text(), QString("1st Stage Setup"));
    QVERIFY(stage.Edit4->isHidden());
    QCOMPARE(StageCount, 1);
    QCOMPARE(PendingAction, 0);
    QVERIFY(ConfigChanged);
  }

  // Most bounds are tried with a value just outside, several also with the bound itself, which is
  // accepted: 0.1 passes as time step, 0.11 does not.
  void fieldBounds_data() {
    QTest::addColumn<int>("field");  // the Edit number
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");  // "" = accepted
    QTest::newRow("tower length 0") << 5 << "0" << rangeMessage(0.01, 100);
    QTest::newRow("tower length 100") << 5 << "100"
                                      << "";
    QTest::newRow("elevation 90") << 6 << "90"
                                  << "";
    QTest::newRow("elevation 90.5") << 6 << "90.5" << rangeMessage(0.01, 90);
    QTest::newRow("heading 360.01") << 2 << "360.01" << rangeMessage(0, 360);
    QTest::newRow("time step 0.1") << 7 << "0.1"
                                   << "";
    QTest::newRow("time step 0.11") << 7 << "0.11" << rangeMessage(0.001, 0.1);
    QTest::newRow("time step 0.0009") << 7 << "0.0009" << rangeMessage(0.001, 0.1);
    QTest::newRow("tower position 12001") << 8 << "12001" << rangeMessage(0, 12000);
    QTest::newRow("latitude 360") << 9 << "360"
                                  << "";
    // A southern site: down to the pole.
    QTest::newRow("latitude -33") << 9 << "-33"
                                  << "";
    QTest::newRow("latitude -90") << 9 << "-90"
                                  << "";
    QTest::newRow("latitude -90.5") << 9 << "-90.5" << rangeMessage(-90, 360);
    // A comma is a format error and not a range error. The blank at the end of the message is part
    // of the compared text.
    QTest::newRow("latitude comma") << 9 << "56,0"
                                    << "Invalid Floating Point Format ";
    QTest::newRow("wind 30") << 3 << "30"
                             << "";
    QTest::newRow("wind 31") << 3 << "31" << rangeMessage(0, 30);
    // An empty wind field is refused while the constant wind is chosen; windProfileFromFile shows
    // that it passes when the wind comes from a file.
    QTest::newRow("direction empty") << 4 << ""
                                     << "Invalid Floating Point Format ";
  }
  void fieldBounds() {
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    Answering answers;
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    // The null entry at 0 lets the row's number be the Edit number. A row for field 1 would not
    // work, because the project name is typed over it below.
    QLineEdit* edits[] = {nullptr,   dlg.Edit1, dlg.Edit2, dlg.Edit3, dlg.Edit4,
                          dlg.Edit5, dlg.Edit6, dlg.Edit7, dlg.Edit8, dlg.Edit9};
    edits[field]->setText(text);
    // A valid change beside the field under test: it must be stored when the row is accepted and
    // must not be when the row is refused, which shows that OK checks all fields before it stores
    // the first.
    dlg.Edit1->setText("Changed");
    dlg.OKBtn->click();
    if (message.isEmpty()) {
      QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
      QCOMPARE(ProjectName, std::string("Changed"));
      return;
    }
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(answers.lastText(), message);
    QCOMPARE(answers.boxes[0].parent, &dlg);
    QCOMPARE(dlg.focusWidget(), edits[field]);
    QVERIFY(dlg.isVisible());
    QCOMPARE(ProjectName, std::string("New Project"));  // nothing stored
    // The first motor's record is made only by an OK that goes through, so the count is still 0
    // here, against 1 in newFlightFieldsAndOK.
    QCOMPARE(MotorCount, 0);
    QVERIFY(TInitSettingsDlg::GetStatus());
    QCOMPARE(answers.activations, 0);
  }

  // The fields are checked in the order of the settings, not of the window:
  // the heading (third) before the latitude shown above it.
  void checksFollowTheSettingsOrder() {
    Answering answers;
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    dlg.Edit9->setText("-5");
    dlg.Edit2->setText("400");
    dlg.OKBtn->click();
    QCOMPARE(answers.lastText(), rangeMessage(0, 360));
    QCOMPARE(dlg.focusWidget(), dlg.Edit2);
  }

  void windProfileFromFile() {
    Answering answers;
    // The directory need not exist: the request goes to the Answering object, and the test only
    // checks that the path is handed on.
    WindDirectory = "/some/wind";
    answers.nextFile = dialogtest::writeFile(dir, "calm.WPR", kWindFile);
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    dlg.ComboBox1->setFocus();
    // The selector has two entries and starts on "Constant", so one Down reaches "File".
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);  // the user picks "File"
    QCOMPARE(answers.fileRequests.size(), 1);
    const orvane::FileDialogRequest& r = answers.fileRequests[0];
    QCOMPARE(r.filter, QString("Windprofile Files (*.WPR)|*.WPR|All files (*.*)|*.*"));
    QCOMPARE(r.fileName, QString("*.WPR"));
    QCOMPARE(r.defaultSuffix, QString("WPR"));
    QCOMPARE(r.directory, QString("/some/wind"));
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    QVERIFY(WindFromFile);
    QCOMPARE(WindProfileFileName, answers.nextFile.toStdString());
    QCOMPARE(WindProfileComment, std::string("calm morning"));
    QCOMPARE(WindProfile.TopAltitude, 1500.0);
    QCOMPARE(WindProfileLast, 2);
    QCOMPARE(WindProfile.Points[2].Velocity, 6.0);
    // WindProfileLast counts the file's points only. Behind them stands one more at 120000, so
    // index 3 is filled although the last index is 2.
    QCOMPARE(WindProfile.Points[3].Altitude, 120000.0);
    QVERIFY(!dlg.Edit3->isEnabled());
    QVERIFY(!dlg.Label4->isEnabled());
    QVERIFY(dlg.Edit3->text().isEmpty());
    QVERIFY(dlg.Edit4->text().isEmpty());

    dlg.OKBtn->click();  // the empty wind fields are not checked
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(WindFromFile);
    // With a file chosen the constant wind ends up as 0, not as the 5.0 and 270.0 the fields had
    // proposed.
    QCOMPARE(WindSpeed, 0.0);
    QCOMPARE(WindDirection, 0.0);
  }

  void damagedWindFileLeavesTheProfile() {
    Answering answers;
    // A profile read earlier, which the damaged file must not disturb.
    orvane::LoadWindProfile(dialogtest::writeFile(dir, "calm.WPR", kWindFile).toStdString());
    // A bare name, so that it differs from the full path the window stores after a good read.
    WindProfileFileName = "calm.WPR";
    const Tprofile before = WindProfile;
    // The file breaks at the x, after the comment, the top altitude and one good point. A reader
    // that filled the globals line by line would leave "gusty" and 1000 behind.
    answers.nextFile = dialogtest::writeFile(dir, "bad.WPR", "gusty\n1000\n0 2 270\n500 x 280\n");
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    dlg.ComboBox1->setFocus();
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(answers.lastText().contains("bad.WPR"));
    QCOMPARE(answers.boxes[0].parent, &dlg);
    QCOMPARE(WindProfileFileName, std::string("calm.WPR"));
    QCOMPARE(WindProfileComment, std::string("calm morning"));
    QCOMPARE(WindProfileLast, 2);
    QCOMPARE(WindProfile.Points[1].Velocity, before.Points[1].Velocity);
    // The choice goes back to the constant wind it had, with its fields.
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Constant"));
    QVERIFY(!WindFromFile);
    QVERIFY(dlg.Edit3->isEnabled());
    QCOMPARE(dlg.Edit3->text(), QString("5.0"));
  }

  void cancelledWindFileKeepsThePreviousChoice() {
    Answering answers;
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    dlg.ComboBox1->setFocus();
    // nextFile was left unset, which makes the file dialog come back as cancelled.
    QTest::keyClick(dlg.ComboBox1, Qt::Key_Down);
    QCOMPARE(answers.fileRequests.size(), 1);
    // No file: the constant wind stands, with its fields.
    QCOMPARE(dlg.ComboBox1->currentText(), QString("Constant"));
    QVERIFY(!WindFromFile);
    QCOMPARE(WindProfileFileName, std::string());
    QVERIFY(dlg.Edit3->isEnabled());
    QCOMPARE(dlg.Edit3->text(), QString("5.0"));
    QCOMPARE(dlg.Edit4->text(), QString("270.0"));
  }

  void reworkShowsTheSettingsAndHandsBack() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    TowerAltitude = 300;
    // Differs from the tower altitude on purpose: OK sets both to 350 below, so an initial
    // altitude chosen earlier does not survive a rework of these settings.
    InitialAltitude = 900;  // set by the advanced dialog
    WindFromFile = false;
    WindSpeed = 3.25;
    WindDirection = 45;
    ReworkMode = true;
    TInitSettingsDlg dlg;
    dlg.show();
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(dlg.Edit8->text(), QString("300.00"));
    // In rework the wind shows with two decimals; the proposal for a new flight has one.
    QCOMPARE(dlg.Edit3->text(), QString(" 3.25"));
    QCOMPARE(dlg.Edit4->text(), QString(" 45.00"));
    QVERIFY(dlg.Edit3->isEnabled());
    dlg.Edit8->setText("350");
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QCOMPARE(TowerAltitude, 350.0);
    QCOMPARE(InitialAltitude, 350.0);
    QCOMPARE(MotorCount, 1);  // no new record in rework
    QCOMPARE(SelectedEventName, std::string("Rework"));
    QCOMPARE(PendingAction, int(kActionTranslate));
    QVERIFY(ConfigChanged);
  }

  void reworkWithAWindFileEmptiesTheWindFields() {
    Answering answers;
    dialogtest::firstStageAndMotor();
    WindFromFile = true;
    ReworkMode = true;
    TInitSettingsDlg dlg;
    dlg.show();
    QCOMPARE(dlg.ComboBox1->currentText(), QString("File"));
    QVERIFY(dlg.Edit3->text().isEmpty());
    QVERIFY(!dlg.Edit4->isEnabled());
    QTest::keyClick(&dlg, Qt::Key_Escape);
    // Leaving by Escape hands back to the same action as OK does. Only ConfigChanged tells the two
    // apart.
    QCOMPARE(PendingAction, int(kActionTranslate));
    QVERIFY(!ConfigChanged);
  }

  void cancelOfANewFlightStopsTheSequence() {
    Answering answers;
    TInitSettingsDlg dlg;
    dlg.FillForNewFlight();
    dlg.show();
    dlg.Edit5->setText("7");
    dlg.CancelBtn->click();
    QVERIFY(!dlg.isVisible());
    // The 7 typed above is dropped, no motor record is made and no action is left pending, so no
    // further window follows.
    QCOMPARE(TowerLength, 2.0);
    QCOMPARE(MotorCount, 0);
    QCOMPARE(PendingAction, 0);
    QCOMPARE(answers.activations, 1);
  }

  // ---- advanced initial settings ----

  void advancedDialog() {
    Answering answers;
    TowerAltitude = 100;
    InitialAltitude = 100;
    InitialVelocity = 0;
    InitialElevation = 80;
    // Set to true so that the test can see which OK clears it: a refused one must not, one with
    // new values must.
    ResultsValid = true;
    TAdvSetDlg dlg;
    QCOMPARE(dlg.windowTitle(), QString("Advanced Initial Settings"));
    QVERIFY(!(dlg.windowFlags() & Qt::WindowStaysOnTopHint));
    dlg.show();
    QCOMPARE(dlg.Label1->text(), QString("Set Initial Conditions for Trajectory Calculation"));
    QCOMPARE(dlg.Edit1->text(), QString(" 100.00"));
    QCOMPARE(dlg.Edit2->text(), QString("  0.0"));
    QCOMPARE(dlg.Edit3->text(), QString("80.0000"));
    QCOMPARE(dlg.focusWidget(), dlg.OKBtn);

    dlg.Edit1->setText("99.99");  // below the tower
    dlg.OKBtn->click();
    // The lower bound is the tower altitude of 100 set above and not a fixed number, hence 99.99
    // is refused.
    QCOMPARE(answers.lastText(), rangeMessage(100, 100000));
    QCOMPARE(dlg.focusWidget(), dlg.Edit1);
    QVERIFY(ResultsValid);

    // The first OK of the run compares with 0, so unchanged values count as new.
    dlg.Edit1->setText("100");
    dlg.OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY(!dlg.isVisible());
    QVERIFY(!ResultsValid);
    QVERIFY(ConfigChanged);
    QCOMPARE(InitialAltitude, 100.0);
    QCOMPARE(InitialElevation, 80.0);

    // The OK before this left 100, 0 and 80 as the values to compare with. With both flags put
    // back, an OK on the same values must not touch them.
    ResultsValid = true;
    ConfigChanged = false;
    dlg.show();
    dlg.OKBtn->click();
    QVERIFY(ResultsValid);
    QVERIFY(!ConfigChanged);

    dlg.show();
    dlg.Edit2->setText("2000.1");
    dlg.OKBtn->click();
    QCOMPARE(answers.lastText(), rangeMessage(0, 2000));
    dlg.Edit2->setText("50");
    dlg.Edit3->setText("90.01");
    dlg.OKBtn->click();
    QCOMPARE(answers.lastText(), rangeMessage(0, 90));
    QCOMPARE(dlg.focusWidget(), dlg.Edit3);
    // The 50 was valid but stood beside a refused elevation, so it must not have been stored on
    // its own.
    QCOMPARE(InitialVelocity, 0.0);
    dlg.Edit3->setText("45");
    dlg.OKBtn->click();
    QCOMPARE(InitialVelocity, 50.0);
    QCOMPARE(InitialElevation, 45.0);
    QVERIFY(!ResultsValid);
  }

  // A tower position typed to three decimals shows as the initial altitude
  // rounded below it; OK takes the shown proposal as it was, and a second OK
  // finds nothing changed.
  void advancedAcceptsATowerAltitudeWithThreeDecimals() {
    Answering answers;
    TowerAltitude = 100.005;
    InitialAltitude = TowerAltitude;
    InitialElevation = 80;
    TAdvSetDlg dlg;
    dlg.show();
    QCOMPARE(dlg.Edit1->text(), QString(" 100.00"));
    dlg.OKBtn->click();
    QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    // Read back from the field, 100.00 would lie below the tower's 100.005 and be refused. The
    // value survives only if OK sees that the text is still the one it showed.
    QCOMPARE(InitialAltitude, 100.005);
    ResultsValid = true;
    ConfigChanged = false;
    dlg.show();
    dlg.OKBtn->click();
    QVERIFY(answers.boxes.isEmpty());
    QVERIFY(ResultsValid);
    QVERIFY(!ConfigChanged);
  }

  void advancedCancelKeepsTheValues() {
    Answering answers;
    InitialVelocity = 12;
    TAdvSetDlg dlg;
    dlg.show();
    dlg.Edit2->setText("13");
    dlg.CancelBtn->click();
    QCOMPARE(InitialVelocity, 12.0);
    QCOMPARE(answers.activations, 1);
  }
};

// The Q_OBJECT class is declared in a .cpp, so its moc output has to be included after the class;
// without it the meta-object would be missing at link time.
QTEST_MAIN(InitialSettingsTest)
#include "dialogs_initial_test.moc"
