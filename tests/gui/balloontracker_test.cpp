// The Balloon Tracker from the main window: its settings dialog, acquiring
// observations with the stopwatch on a driven clock, the file commands,
// copying and printing, and a tracker profile flown by the project.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

#include "balloon/ballondlg.h"
#include "balloon/balloonform.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/observationfile.h"
#include "balloon/core/trackergrid.h"
#include "guitestsupport.h"
#include "mainwindow_fixture.h"
#include "model/windprofile.h"

namespace {

const QString kFixtures = QString(ORVANE_FIXTURE_DIR) + "/balloon/";
const QString kData = QString(ORVANE_SOURCE_DIR) + "/data/";

}  // namespace

// Each slot drives the real forms through the Forms pointers. The fixture takes the user's part:
// paths pushed to fileAnswers answer the file dialogs, boxAnswers answers message boxes, and boxes
// and fileRequests record what the program showed or asked for.
class BalloonTrackerTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;
  // The time the stopwatch reads. Changing it shows nothing by itself; the tests call OnTime
  // afterwards to bring the grid up to date.
  double now = 0;

  Tballoonform* form() const { return Forms::balloonform; }
  Tballondlg* dlg() const { return Forms::ballondlg; }
  QTableWidget* grid() const { return form()->StringGrid1; }
  QString cell(int col, int row) const { return form()->shownCell(col, row); }

  // Tools > Balloon Tracker, with the stopwatch on the test's clock.
  void openTracker() {
    fx.main()->BalloonTracker1->trigger();
    QVERIFY(form()->isVisible());
    // The lambda captures this and reads now at each call, so a later assignment to now moves the
    // stopwatch without replacing it again.
    form()->session().stopwatch = orvane::Stopwatch([this] { return now; });
  }

  // The settings dialog with its default balloon, sized and stored.
  void configureDefaultBalloon() {
    QTest::mouseClick(form()->SpeedButton4, Qt::LeftButton);
    QVERIFY(dlg()->isVisible());
    // Button1 sizes the balloon and has to come first, because OKBtn stays disabled until a sizing
    // has succeeded.
    dlg()->Button1->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    dlg()->OKBtn->click();
    QVERIFY(!dlg()->isVisible());
  }

  void clickCell(int col, int row) {
    // Rows here count the heading as row 0, while the table widget numbers its items from the
    // first data row, hence row - 1. visualItemRect answers in viewport coordinates, so the click
    // goes to the viewport and not to the grid itself.
    const QRect r = grid()->visualItemRect(grid()->item(row - 1, col));
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, r.center());
  }

  // The grid as the window shows it.
  orvane::TrackerGrid shownGrid() const {
    // The widget's rowCount leaves out the heading, so the copy needs one row more, and the loop
    // runs from 0 up to and including rowCount.
    orvane::TrackerGrid g(grid()->columnCount(), grid()->rowCount() + 1);
    for (int r = 0; r <= grid()->rowCount(); ++r)
      for (int c = 0; c < grid()->columnCount(); ++c) g.setCell(c, r, cell(c, r).toStdString());
    return g;
  }

  void loadFile(QAction* command, const QString& path) {
    // The answer has to be queued before the command runs, since the file dialog is asked for
    // inside trigger.
    fx.fileAnswers.push_back(path);
    command->trigger();
  }

 private slots:
  void init() {
    // Qt Test calls init and cleanup around each test function and around each row of a
    // data-driven one, so no row sees the windows or the clock of the row before.
    fx.setUp();
    fx.main()->show();
    now = 0;
  }
  void cleanup() { fx.tearDown(); }

  void shownFromTheMainWindowInStateOne() {
    // Values that opening the tracker can be seen to change or keep: the top altitude goes from
    // 3500 to -1 and the diameter from 0.7 to -1, while both wind points stay.
    orvane::CommitWindProfile({"project", 3500, {{0, 2.5, 200}, {25, 4.93, 201.9}}});
    Globals::BalloonMaxDiameter = 0.7;
    openTracker();
    QCOMPARE(form()->windowTitle(), QString("Balloon Tracker"));
    QCOMPARE(form()->centralWidget()->size(), QSize(610, 400));
    QCOMPARE(Globals::WindProfile.TopAltitude, -1.0);
    QCOMPARE(Globals::WindProfileLast, 1);
    QCOMPARE(Globals::WindProfile.Points[1].Velocity, 4.93);
    QCOMPARE(Globals::BalloonMaxDiameter, -1.0);
    QCOMPARE(cell(0, 0) + cell(1, 0) + cell(2, 0), QString("TimeAzimuthElevation"));
    QCOMPARE(grid()->rowCount(), 15);
    QVERIFY(!grid()->isEnabled());
    for (QToolButton* b :
         {form()->SpeedButton6, form()->SpeedButton5, form()->SpeedButton11, form()->SpeedButton3,
          form()->LoadWPR, form()->SpeedButton1, form()->SpeedButton9, form()->SpeedButton8})
      QVERIFY2(!b->isEnabled(), qPrintable(b->toolTip()));
    QVERIFY(form()->SpeedButton4->isEnabled());
    QVERIFY(form()->SpeedButton10->isEnabled());
    // Loading observations needs no configured balloon, because the file brings its own settings.
    // The commands checked above stay off until there is a balloon.
    QVERIFY(form()->LoadObservations1->isEnabled());
    QVERIFY(!form()->SaveObservations1->isEnabled());
    QVERIFY(!form()->Observations1->menuAction()->isEnabled());
    QVERIFY(!form()->StopBut->isEnabled());
    QCOMPARE(form()->StopBut->text(), QString("Start Stopwatch"));
    // The main window's commands stay on.
    QVERIFY(fx.main()->NewBut->isEnabled());
    QVERIFY(fx.main()->OpenBut->isEnabled());
    QVERIFY(fx.boxes.empty());

    // A second command on the open window raises it and resets nothing;
    // neither does Qt's show after a restore from minimised.
    configureDefaultBalloon();
    fx.main()->ballonbutClick();
    QVERIFY(Globals::BalloonMaxDiameter > 0);
    form()->showMinimized();
    form()->showNormal();
    QVERIFY(Globals::BalloonMaxDiameter > 0);
    QVERIFY(form()->SpeedButton6->isEnabled());
    // Closing the window and opening it again is a fresh show, unlike the raise and the restore
    // above, and so it forgets the balloon.
    form()->SpeedButton10->click();
    QVERIFY(!form()->isVisible());
    openTracker();
    QCOMPARE(Globals::BalloonMaxDiameter, -1.0);
  }

  void settingsDialogSizesTheDefaultBalloon() {
    openTracker();
    QTest::mouseClick(form()->SpeedButton4, Qt::LeftButton);
    QVERIFY(grid()->isEnabled());
    QCOMPARE(dlg()->windowTitle(), QString("Balloon Settings"));
    QVERIFY(!(dlg()->windowFlags() & Qt::WindowStaysOnTopHint));  // an ordinary modeless window
    QCOMPARE(dlg()->Edit1->text(), QString("0.100"));
    QCOMPARE(dlg()->edit10->text(), QString("Default Balloon"));
    QVERIFY(!dlg()->OKBtn->isEnabled());
    dlg()->Button1->click();
    // The leading blanks belong to the expected text: the numbers are padded on the left, here to
    // 8 and 10 characters.
    QCOMPARE(dlg()->Edit8->text(), QString(" 596.464"));
    QCOMPARE(dlg()->Edit7->text(), QString("   0.11111"));
    // The pictures are for looking at and are saved just when the variable is set; no check
    // depends on them.
    if (!qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR"))
      dlg()->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/ballondlg.png");
    QVERIFY(dlg()->OKBtn->isEnabled());
    // Once the balloon is sized its inputs freeze, so the values OK stores are the ones the sizing
    // was made with. The name in edit10 may still change afterwards.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg()->Edit1, dlg()->Edit5, dlg()->Edit9, dlg()->Edit7,
                                                      dlg()->Edit8, dlg()->RadioGroup1, dlg()->Button1})
      QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
    // Only the fields freeze, not their labels.
    for (QLabel* l : {dlg()->Label1, dlg()->Label5, dlg()->Label9, dlg()->Label7, dlg()->Label8})
      QVERIFY2(l->isEnabled(), qPrintable(l->text()));
    QVERIFY(dlg()->edit10->isEnabled());
    dlg()->edit10->setText("Morning ascent");
    dlg()->OKBtn->click();
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(Globals::BalloonMaxDiameter, 0.7);
    // The dialog keeps the initial diameter a thousand times larger than the shared setting does.
    QCOMPARE(Globals::BalloonInitDiameter, dlg()->DlgInitDiameter / 1000);
    QCOMPARE(Globals::WindProfileComment, std::string("Morning ascent"));
    // OK ran the tracker's activation.
    QVERIFY(form()->SpeedButton6->isEnabled());
    QVERIFY(form()->LoadWPR->isEnabled());
    QVERIFY(form()->Observations1->menuAction()->isEnabled());

    // Shown again: the defaults, not the stored settings.
    QTest::mouseClick(form()->SpeedButton4, Qt::LeftButton);
    QCOMPARE(dlg()->Edit8->text(), QString());
    QCOMPARE(dlg()->edit10->text(), QString("Default Balloon"));
    QVERIFY(!dlg()->OKBtn->isEnabled());
    dlg()->CancelBtn->click();
    QVERIFY(!dlg()->isVisible());
    // Cancel stores nothing, so the name from the earlier OK is still there although the dialog
    // showed the default again.
    QCOMPARE(Globals::WindProfileComment, std::string("Morning ascent"));
  }

  void settingsDialogRefusals_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    // An empty message means that one box must appear but its wording is not compared. Otherwise
    // the text must match exactly, trailing blank included.
    QTest::addColumn<QString>("message");
    QTest::newRow("empty weight below its minimum") << "Edit1"
                                                    << "0" << QString();
    QTest::newRow("site above its maximum") << "Edit9"
                                            << "10001" << QString();
    QTest::newRow("a heavy balloon") << "Edit1"
                                     << "2"
                                     << "Invalid Balloon Diameter - Change Settings ";
  }
  void settingsDialogRefusals() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    openTracker();
    QTest::mouseClick(form()->SpeedButton4, Qt::LeftButton);
    // The field column holds the Qt object name of the edit, so a renamed widget has to be renamed
    // in the data rows too.
    dlg()->findChild<QLineEdit*>(field)->setText(text);
    dlg()->Button1->click();
    QCOMPARE(int(fx.boxes.size()), 1);
    if (!message.isEmpty()) QCOMPARE(fx.boxes[0].text, message);
    QVERIFY(!dlg()->OKBtn->isEnabled());
    // After a refusal the sizing button stays on, so the values can be corrected and sized again,
    // while OK stays off. Closing the window then counts as a cancel and the diameter stays at -1.
    QVERIFY(dlg()->Button1->isEnabled());
    dlg()->close();  // the title bar's close
    QVERIFY(!dlg()->isVisible());
    QCOMPARE(Globals::BalloonMaxDiameter, -1.0);
    QVERIFY(!form()->SpeedButton6->isEnabled());
  }

  void acquiringWithTheStopwatch() {
    openTracker();
    configureDefaultBalloon();
    QTest::mouseClick(form()->SpeedButton6, Qt::LeftButton);
    QVERIFY(form()->RadioGroup1->isVisible());
    QCOMPARE(cell(1, 1), QString(" 0.0"));
    QVERIFY(!form()->SpeedButton1->isEnabled());
    QVERIFY(!form()->LoadWPR->isEnabled());

    // Starting at 10 and not at 0 shows that the grid holds the time since the start and not the
    // clock's own reading.
    now = 10;
    QTest::mouseClick(form()->StopBut, Qt::LeftButton);
    QCOMPARE(form()->StopBut->text(), QString("Stop Stopwatch"));
    QCOMPARE(cell(0, 1), QString("  0.0"));
    // Times are cut down to half seconds: 4.3 shows as 4.0, where rounding to the nearest half
    // would give 4.5, and 9.6 shows as 9.5.
    now = 10 + 4.3;
    form()->OnTime();
    QCOMPARE(cell(0, 2), QString("  4.0"));
    QTest::keyClick(form()->StopBut, Qt::Key_K);  // freezes instead of stopping
    QCOMPARE(form()->StopBut->text(), QString("Stop Stopwatch"));
    // The start filled row 1 with 0.0 and let the time run in row 2. Freezing keeps 4.0 there and
    // moves the running time on to row 3.
    QCOMPARE(form()->session().StopwatchRow, 3);
    QCOMPARE(cell(0, 2), QString("  4.0"));

    clickCell(1, 2);
    // A typed comma is stored as a decimal point. Digits and Tab edit the cell without freezing,
    // so the running row is still 3 afterwards.
    QTest::keyClicks(grid(), "1,5");
    QCOMPARE(cell(1, 2), QString("1.5"));
    QTest::keyClick(grid(), Qt::Key_Tab);
    QTest::keyClicks(grid(), "12");
    QCOMPARE(cell(2, 2), QString("12"));
    QCOMPARE(form()->session().StopwatchRow, 3);
    now = 10 + 9.6;
    form()->OnTime();
    QCOMPARE(cell(0, 3), QString("  9.5"));
    QTest::keyClick(grid(), Qt::Key_Q);  // a letter while running freezes
    QCOMPARE(form()->session().StopwatchRow, 4);
    // Space freezes as well, even when the form receives it and not the grid. The clock has not
    // moved since the last freeze, so row 4 gets the same 9.5 as row 3.
    QTest::keyClick(form(), Qt::Key_Space);
    QCOMPARE(form()->session().StopwatchRow, 5);

    // Erasing the running row keeps the observation above; erasing an
    // observation above moves the running time up.
    now = 10 + 20;
    form()->OnTime();
    // Row 5 is the running row. Erasing it leaves StopwatchRow at 5, and the next OnTime writes
    // 21.0 there again.
    clickCell(0, 5);
    form()->SpeedButton11->click();
    QCOMPARE(form()->session().StopwatchRow, 5);
    now = 10 + 21;
    form()->OnTime();
    QCOMPARE(cell(0, 4), QString("  9.5"));
    QCOMPARE(cell(0, 5), QString(" 21.0"));
    // Row 4 is a frozen observation. Taking it out moves the running row from 5 to 4 along with
    // its 21.0 at once, without another OnTime, and row 5 becomes empty.
    clickCell(0, 4);
    form()->DeleteThisRow1->trigger();
    QCOMPARE(form()->session().StopwatchRow, 4);
    QCOMPARE(cell(0, 4), QString(" 21.0"));
    QCOMPARE(cell(0, 5), QString());
    QCOMPARE(cell(1, 2), QString("1.5"));

    QTest::mouseClick(form()->StopBut, Qt::LeftButton);
    QCOMPARE(form()->StopBut->text(), QString("Start Stopwatch"));
    QVERIFY(!form()->SpeedButton11->isEnabled());
    QTest::keyClick(grid(), Qt::Key_Q);  // stopped: nothing
    QCOMPARE(form()->session().StopwatchRow, 4);
    QVERIFY(fx.boxes.empty());

    if (!qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR"))
      form()->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/tracker_acquire.png");
  }

  // Tab with any shift state but Shift alone moves on; Shift+Tab moves back.
  void tabKeysChooseTheEditCell_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("col");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << 2;
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 2;
    // Qt reports Tab with Shift held as Key_Backtab, so the two Shift rows send that key. With
    // Ctrl held as well it still moves forward.
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("Ctrl+Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                    << 2;
  }
  void tabKeysChooseTheEditCell() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, col);
    openTracker();
    configureDefaultBalloon();
    form()->SpeedButton6->click();
    // The middle column leaves room on both sides: a move on ends in column 2 and a move back in
    // column 0, both in row 3.
    clickCell(1, 3);
    QTest::keyClick(grid(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form()->session().EditCol, col);
    QCOMPARE(form()->session().EditRow, 3);
  }

  void simulateCalculateAndSaveTheProfile() {
    openTracker();
    configureDefaultBalloon();
    loadFile(form()->LoadWPR1, kFixtures + "SMALL.WPR");
    QCOMPARE(fx.fileRequests.back().title, QString("Load Windprofile"));
    QCOMPARE(fx.fileRequests.back().filter, QString("Windprofile Files (*.WPR)|*.WPR|All files (*.*)|*.*"));
    QCOMPARE(fx.fileRequests.back().directory, QString::fromStdString(Globals::WindDirectory));
    QCOMPARE(fx.fileRequests.back().fileName, QString("*.WPR"));
    QCOMPARE(cell(0, 0), QString("Altitude"));
    QCOMPARE(cell(0, 1), QString("100.0"));
    QCOMPARE(cell(1, 2), QString(" -1.25"));
    QVERIFY(form()->SpeedButton5->isEnabled());
    QVERIFY(!form()->SpeedButton6->isEnabled());

    // Simulating turns the loaded profile into the observations it would give, with the altitude
    // as a fourth column. Calculating below goes the other way and returns to three columns. The
    // commands follow what the grid holds: calculate needs observations, save needs a profile.
    form()->SpeedButton5->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(grid()->columnCount(), 4);
    QCOMPARE(cell(3, 0), QString("Altitude"));
    QVERIFY(grid()->rowCount() > 4);
    QVERIFY(form()->SpeedButton3->isEnabled());
    QVERIFY(!form()->SpeedButton1->isEnabled());
    if (!qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR"))
      form()->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/tracker_simulate.png");

    form()->SpeedButton3->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(grid()->columnCount(), 3);
    QCOMPARE(cell(1, 0), QString("Velocity"));
    QVERIFY(form()->SpeedButton1->isEnabled());
    QVERIFY(!form()->SpeedButton3->isEnabled());

    const QString out = fx.programDir() + "OUT.WPR";
    fx.fileAnswers.push_back(out);
    form()->SpeedButton1->click();
    QVERIFY(fx.boxes.empty());  // a new file: no question
    const orvane::WindProfileData saved = orvane::ReadWindProfileFile(out.toStdString());
    // The points are parsed from the text of the visible cells, so the file is compared with the
    // numbers as displayed and not with more exact ones held inside.
    const std::vector<TProfilePoint> shown = [&] {
      orvane::BalloonTracker t;
      t.grid = shownGrid();
      return t.GridPoints();
    }();
    // Without this an empty grid and an empty file would agree and the loop would check nothing.
    QVERIFY(shown.size() > 2);
    QCOMPARE(saved.points.size(), shown.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      QCOMPARE(saved.points[i].Altitude, shown[i].Altitude);
      QCOMPARE(saved.points[i].Velocity, shown[i].Velocity);
      QCOMPARE(saved.points[i].Direction, shown[i].Direction);
    }
    QCOMPARE(saved.topAltitude, Globals::WindProfile.TopAltitude);

    // Saving over it asks first; Cancel writes nothing.
    const QByteArray before = MainWindowFixture::readAll(out);
    form()->SpeedButton5->click();
    fx.fileAnswers.push_back(out);
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    form()->SaveWPR1->trigger();  // off now: the grid holds observations
    // Either outcome passes: the queued path was not used up, or one box came up and got its
    // Cancel. In both cases the file must keep its bytes.
    QVERIFY(fx.fileAnswers.size() == 1 || fx.boxes.size() == 1);
    QVERIFY(!form()->SpeedButton1->isEnabled());
    QCOMPARE(MainWindowFixture::readAll(out), before);
  }

  void observationsRoundTripAndADamagedFile() {
    openTracker();
    loadFile(form()->LoadObservations1, kFixtures + "SMALL.OBS");
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(fx.fileRequests.back().filter, QString("Observation Files (*.OBS)|*.OBS|All files (*.*)|*.*"));
    // The unit choices are shown but locked after a load, because the units come from the file.
    QVERIFY(form()->RadioGroup1->isVisible());
    QVERIFY(!form()->RadioGroup1->isEnabled());
    QCOMPARE(cell(0, 2), QString(" 60.0"));
    // These snapshots are compared twice: with the saved copy once it is loaded again, and with
    // the window after a damaged file.
    const orvane::TrackerGrid loaded = shownGrid();
    const orvane::BalloonSettings settings = orvane::CurrentBalloonSettings();
    form()->FormActivate();  // the loaded balloon counts as configured
    QVERIFY(form()->SpeedButton6->isEnabled());

    const QString copy = fx.programDir() + "COPY.OBS";
    fx.fileAnswers.push_back(copy);
    form()->SaveObservations1->setEnabled(true);  // off after a load; the command itself works
    form()->SaveObservations1Click();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(fx.fileRequests.back().title, QString("Save Observations"));

    fx.main()->ballonbutClick();
    // Closing and opening resets the settings, so the equal values below can come from COPY.OBS
    // and not from what the first load left behind.
    form()->SpeedButton10->click();
    openTracker();  // shown afresh: the settings forgotten
    loadFile(form()->LoadObservations1, copy);
    QCOMPARE(shownGrid(), loaded);
    const orvane::BalloonSettings again = orvane::CurrentBalloonSettings();
    QCOMPARE(again.Comment, settings.Comment);
    QCOMPARE(again.MaxDiameter, settings.MaxDiameter);
    QCOMPARE(again.InitAzimuth, settings.InitAzimuth);
    QCOMPARE(again.SiteAltitude, settings.SiteAltitude);
    QCOMPARE(form()->session().elevationUnits.selected, 2);

    // A damaged file: one error box, the window as it was.
    QByteArray bad = MainWindowFixture::readAll(copy);
    // A letter O takes the place of a digit zero. The length stays the same, so the layout is
    // intact and the number itself is what cannot be read.
    bad.replace(" 1.20000000000000E+0002", " 1.2000000000000OE+0002");
    MainWindowFixture::writeAll(fx.programDir() + "BAD.OBS", bad);
    // Activation may change which commands are on, so it runs before the snapshot that the failed
    // load is compared with.
    form()->FormActivate();
    const orvane::TrackerEnabling enabled = form()->session().enabled;
    loadFile(form()->LoadObservations1, fx.programDir() + "BAD.OBS");
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY(fx.boxes[0].text.contains("BAD.OBS"));
    QCOMPARE(shownGrid(), loaded);
    QVERIFY(form()->session().enabled == enabled);
    QCOMPARE(orvane::CurrentBalloonSettings().Comment, settings.Comment);
  }

  // The unfinished stopwatch row's time does not stay under "Altitude"
  // once the profile is calculated.
  void calculatingClearsTheUnfinishedStopwatchRow() {
    openTracker();
    configureDefaultBalloon();
    form()->SpeedButton6->click();
    // The buttons are found by their captions, so that the angles typed below are taken as
    // degrees.
    for (QRadioButton* b : form()->findChildren<QRadioButton*>())
      if (b->text() == "Degrees (0-360)" || b->text() == "Degrees") b->click();
    now = 10;
    form()->StopBut->click();
    const char* typed[][2] = {{"22.49", "20.25"}, {"31.61", "18.61"}};
    for (int i = 0; i < 2; ++i) {
      // The clock goes to 70 and then 130, which makes the frozen times 60 and 120. Row 1 holds
      // the start, so the two sightings stand in rows 2 and 3, hence i + 2.
      now = 10 + 60.0 * (i + 1);
      form()->OnTime();
      form()->BitBtn1->click();  // Freeze
      clickCell(1, i + 2);
      QTest::keyClicks(grid(), typed[i][0]);
      QTest::keyClick(grid(), Qt::Key_Tab);
      QTest::keyClicks(grid(), typed[i][1]);
    }
    // Row 4 now holds a running time of 140.0 without angles. That is the row that must not
    // survive the calculation.
    now = 10 + 140.3;
    form()->OnTime();
    QCOMPARE(cell(0, 4), QString("140.0"));
    form()->SpeedButton3->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(cell(0, 0), QString("Altitude"));
    QCOMPARE(form()->StopBut->text(), QString("Start Stopwatch"));
    QVERIFY(!cell(0, 1).isEmpty());
    QVERIFY(!cell(0, 2).isEmpty());
    for (int r = 3; r <= grid()->rowCount(); ++r)
      for (int c = 0; c < 3; ++c)
        QVERIFY2(cell(c, r).isEmpty(), qPrintable(QString("%1,%2: ").arg(c).arg(r) + cell(c, r)));
    // Three complete rows give two points, because the start row gives none of its own. They fill
    // rows 1 and 2, and the last index is 1.
    QCOMPARE(Globals::WindProfileLast, 1);
    if (!qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR"))
      form()->grab().save(qEnvironmentVariable("ORVANE_RENDER_DIR") + "/tracker_profile.png");
  }

  // Rows left out are said in a warning box; the profile comes from the rest.
  void rowsLeftOutAreSaid() {
    openTracker();
    const QString afterBurst = kFixtures + "table/AFTERBURST.OBS";
    loadFile(form()->LoadObservations1, afterBurst);
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    form()->SpeedButton3->click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Warning);
    QCOMPARE(fx.boxes[0].text,
             "3 observation rows were left out from row 24 (" + afterBurst +
                 ", line 37) on: the balloon bursts at 1652.2 s, at 5367.3 m, before their times");
    QCOMPARE(cell(0, 0), QString("Altitude"));
    // Rows 1 to 23 remain, and without the start row they give 22 points, with indexes 0 to 21.
    QCOMPARE(Globals::WindProfileLast, 21);
    QVERIFY(form()->SpeedButton1->isEnabled());

    // Rows past the 2000 that are read: said when the file is loaded.
    QByteArray text = MainWindowFixture::readAll(afterBurst);
    for (int i = 0; i < 1990; ++i)
      text += " 2.00000000000000E+0003  9.00000000000000E+0001  1.10000000000000E+0001\r\n";
    const QString longFile = fx.programDir() + "LONG.OBS";
    MainWindowFixture::writeAll(longFile, text);
    fx.boxes.clear();
    if (!qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR")) {
      // Once for the eye: the real box on the screen.
      orvane::ui::resetBoxHandler();
      // The callback has to be set before the load, because the real box is modal and holds the
      // load until the callback closes it. In this mode no box is recorded, so the text check
      // further down is skipped.
      guitest::whenModalShown([](QWidget* box) {
        QVERIFY(QTest::qWaitForWindowExposed(box));
        QTest::qWait(300);  // painted, the window manager's frame too
        QGuiApplication::primaryScreen()->grabWindow(0).save(qEnvironmentVariable("ORVANE_RENDER_DIR") +
                                                             "/tracker_rows_left_out.png");
        box->close();
      });
    }
    loadFile(form()->LoadObservations1, longFile);
    if (qEnvironmentVariableIsEmpty("ORVANE_RENDER_DIR")) {
      QCOMPARE(int(fx.boxes.size()), 1);
      QCOMPARE(
          fx.boxes[0].text,
          longFile + ": 16 observation rows were left out from line 2014 on: at most 2000 rows are read");
    }
    QCOMPARE(grid()->rowCount(), 2000);
  }

  // A profile whose altitudes would not rise is refused: the observations,
  // the shared profile and the commands stay as they were.
  void aProfileThatWouldNotRiseIsRefused() {
    openTracker();
    // Committed after the tracker is open, since opening would set the top altitude of 77 to -1.
    // The whole profile is compared at the end.
    orvane::CommitWindProfile({"before", 77, {{0, 1, 2}, {10, 3, 4}}});
    const QString file = kFixtures + "table/ONESTEP.OBS";
    loadFile(form()->LoadObservations1, file);
    const orvane::TrackerGrid loaded = shownGrid();
    const orvane::TrackerEnabling enabled = form()->session().enabled;
    const Tprofile profile = Globals::WindProfile;
    form()->SpeedButton3->click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY2(fx.boxes[0].text.startsWith("Rows 3 and 4 (" + file +
                                         ", lines 16 and 17): two sightings fall at one altitude"),
             qPrintable(fx.boxes[0].text));
    QCOMPARE(shownGrid(), loaded);
    QVERIFY(form()->session().enabled == enabled);
    QVERIFY(!form()->SpeedButton1->isEnabled());
    QVERIFY(Globals::WindProfile == profile);
  }

  void copyAndPrintTheGrid() {
    openTracker();
    loadFile(form()->LoadObservations1, kData + "wind/SHEAR.OBS");
    QVERIFY(grid()->rowCount() > 20);
    form()->SpeedButton8->click();
    QCOMPARE(QApplication::clipboard()->text(),
             QString::fromStdString(orvane::GridText(form()->session().grid(), "\n")));
    // The heading line is one blank followed by the three names, each padded to 13 characters:
    // Time gets 9 blanks, Azimuth 6 and Elevation 4.
    QVERIFY(QApplication::clipboard()->text().startsWith(" Time         Azimuth      Elevation    \n"));

    const QString pdf = fx.programDir() + "grid.pdf";
    // Takes the place of the print dialog: it sends the output to a PDF file and returns true as
    // if the user had accepted. The path is captured by reference and serves both prints in this
    // test, so the second one writes to the same file.
    orvane::setPrintDialogHandler([&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    });
    form()->SpeedButton9->click();
    QVERIFY(fx.boxes.empty());
    const QByteArray bytes = MainWindowFixture::readAll(pdf);
    // The rows that do not fit on one page go on the next.
    QVERIFY(bytes.count("/Type /Page") - bytes.count("/Type /Pages") == 1);

    // Sixty observations: the rows that do not fit on one page go on the next.
    orvane::TrackerGrid many(3, 61);
    for (int r = 1; r <= 60; ++r)
      for (int c = 0; c < 3; ++c) many.setCell(c, r, std::to_string(r * (c + 1)));
    const QString manyPath = fx.programDir() + "MANY.OBS";
    // The program's own writer makes the file, using the balloon settings that the observations
    // loaded above have left in force.
    MainWindowFixture::writeAll(
        manyPath, QByteArray::fromStdString(orvane::ObservationFileText(
                      orvane::CurrentBalloonSettings(), orvane::kAzimuthTS, orvane::kSpeedMetres, many)));
    loadFile(form()->LoadObservations1, manyPath);
    QCOMPARE(grid()->rowCount(), 60);
    form()->Print1->trigger();
    QVERIFY(fx.boxes.empty());
    const QByteArray pages = MainWindowFixture::readAll(pdf);
    QVERIFY(pages.count("/Type /Page") - pages.count("/Type /Pages") > 1);
  }

  // A profile made in the tracker is the project's wind: Run Calculation
  // flies it, Save embeds it, and the project opened again flies the same.
  void theTrackersProfileIsFlownAndSaved() {
    const QString project = fx.programDir() + "Wind.OVD";
    // The test saves over the project later, so it works on a copy and leaves the sample data as
    // it is.
    QVERIFY(QFile::copy(kData + "projects/Wind.OVD", project));
    QVERIFY(fx.main()->openProject(project));
    QVERIFY(Globals::WindFromFile);
    fx.main()->OnRunCalc();
    const QStringList own = fx.main()->summaryLines();
    QVERIFY(own.size() > 5);

    openTracker();
    QVERIFY(!fx.main()->configurationModified());  // showing sets only the top altitude
    loadFile(form()->LoadObservations1, kData + "wind/SHEAR.OBS");
    form()->SpeedButton3->click();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    // A calculated profile carries this text in place of a file name, and the project then counts
    // as modified.
    QCOMPARE(Globals::WindProfileFileName, std::string("**"));
    QVERIFY(fx.main()->configurationModified());

    fx.main()->OnRunCalc();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    const QStringList tracked = fx.main()->summaryLines();
    // The flight must differ from the one in the project's own wind. Otherwise the comparison at
    // the end would also hold if the tracker's profile had been ignored.
    QVERIFY(tracked != own);

    fx.fileAnswers.push_back(project);
    fx.main()->Save1Click();
    QVERIFY(!fx.main()->configurationModified());
    // Opening the project again reads its wind from the saved file, so the same summary shows that
    // the tracker's profile went into it.
    QVERIFY(fx.main()->openProject(project));
    fx.main()->OnRunCalc();
    QCOMPARE(fx.main()->summaryLines(), tracked);
  }
};

// Creates the QApplication that the widgets need and runs the slots. The moc file is included
// below because a Q_OBJECT class defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(BalloonTrackerTest)
#include "balloontracker_test.moc"
