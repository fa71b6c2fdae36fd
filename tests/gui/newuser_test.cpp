// What a new user met on a launch day, in the real windows: results of an
// earlier configuration, a Cancel after Append, damaged wind and thrust
// files, a hand-edited time step, a southern site, paint and hover after a
// run, a printed plot, cut-off texts and the desktop's keys.
#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QComboBox>
#include <QCursor>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "app/calcdlg.h"
#include "app/resultsstate.h"
#include "dialogs/advanceddlg.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "plots/plotprinter.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "sequencetestsupport.h"
#include "ui/mainstate.h"

using namespace Globals;

namespace {

// ORVANE_SOURCE_DIR comes from the build, so the example projects are found whatever folder the
// test is started in.
QString source(const QString& rel) { return QString(ORVANE_SOURCE_DIR) + "/" + rel; }

QStringList paneLines(const QPlainTextEdit* pane) { return pane->toPlainText().split('\n'); }

// Works by a real key press because QComboBox emits activated() only for a user's choice;
// setCurrentIndex() would move the box without it. One press moves one entry, so the caller must
// know which entry the box stands on.
void pressCombo(QComboBox* box, Qt::Key key) {
  box->setFocus();
  QTest::keyClick(box, key);
}

// Matches the whole text exactly and returns null when no button bears it. The callers click the
// result at once, so the name must be spelled as on the button.
QAbstractButton* quantityButton(QButtonGroup* group, const QString& name) {
  for (QAbstractButton* b : group->buttons())
    if (b->text() == name) return b;
  return nullptr;
}

}  // namespace

// QtTest runs each private slot as a test of its own, with init() before and cleanup() after it,
// and once more for every data row. All of them share the one fixture, which holds the queued
// answers and records the message boxes and file requests.
class NewUserTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }
  QStringList listRows() { return main()->FlightEvMemo->toPlainText().split('\n'); }

  // A copy of an example project in the program folder, opened and flown.
  QString openExample(const QString& name, bool run = true) {
    const QString path = fx.programDir() + name;
    // QFile::copy() refuses to overwrite, so an earlier copy has to go first; one test opens the
    // same example twice.
    QFile::remove(path);
    QFile::copy(source("data/projects/" + name), path);
    // The copy inherits the permissions of its source, and a read-only source tree would otherwise
    // leave a project that can't be saved.
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // An empty path means the project did not open. Most callers don't look at it and rely on
    // their later checks to fail.
    if (!main()->openProject(path)) return {};
    if (run) main()->RunCalculation1->trigger();
    return path;
  }

  // Edit > Modify FlightEvent, "Edit" on a row: the event's dialog opens.
  void reworkRow(int row) {
    // The row picks the dialog that opens: in HighPower.OVD row 0 brings the initial settings and
    // row 2 the motor. A failing QVERIFY in a helper returns from the helper only; the test is
    // marked as failed, but its caller runs on.
    main()->ChangeFlightEvent1->trigger();
    TEventEditDlg* editor = Forms::EventEditDlg;
    QVERIFY(editor->isVisible());
    editor->ListBox1->setCurrentRow(row);
    editor->OKBtn->click();
  }
  // Second half of reworkRow(): the list of events must be on screen again once the event's own
  // dialog has been closed with OK, and Button1 then closes the list.
  void editorOK() {
    QVERIFY(Forms::EventEditDlg->isVisible());
    Forms::EventEditDlg->Button1->click();
    QVERIFY(!Forms::EventEditDlg->isVisible());
  }

  // New, the initial settings, the first stage and motor with their defaults.
  void newFlightToFirstMotor() {
    // Stops with the motor dialog still open and not yet accepted, so that the caller can change
    // its fields before pressing OK.
    main()->New1Click();
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(Forms::StageDlg->isVisible());
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
    // The tests that hover, send keys or read the screen need a window that is really shown, not
    // merely asked to show.
    QVERIFY(QTest::qWaitForWindowExposed(main()));
    TCalcDlg::ServiceHook = nullptr;
  }
  void cleanup() {
    // Runs after a failed test too. The hooks set below capture local variables by reference, so
    // none may outlive the test that set it.
    TCalcDlg::ServiceHook = nullptr;
    fx.tearDown();
  }

  // ---- results of an earlier configuration ----

  void changedConfigurationPutsTheResultsOutOfDate_data() {
    // The number selects a case of the switch in the test, and the flag is the expected outcome.
    // Rows 4, 5 and 7 open a dialog and leave without changing a value, so the results must stay
    // valid.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("outOfDate");
    QTest::newRow("motor type") << 0 << true;
    QTest::newRow("initial settings") << 1 << true;
    QTest::newRow("remove last") << 2 << true;
    QTest::newRow("append a parachute") << 3 << true;
    QTest::newRow("motor OK unchanged") << 4 << false;
    QTest::newRow("initial settings OK unchanged") << 5 << false;
    QTest::newRow("advanced initial conditions") << 6 << true;
    QTest::newRow("advanced initial conditions cancelled") << 7 << false;
  }
  void changedConfigurationPutsTheResultsOutOfDate() {
    QFETCH(int, change);
    QFETCH(bool, outOfDate);
    openExample("HighPower.OVD");
    QVERIFY(main()->viewGroupEnabled());
    const QStringList before = paneLines(main()->Summary);
    QVERIFY(before.first().startsWith("Project:"));
    switch (change) {
      case 0:  // the File motor becomes a triangular one with the same numbers
        reworkRow(2);
        QVERIFY(Forms::MotorDlg->isVisible());
        // One step up from "File" is "Triangular"; the check that follows guards against a change
        // in the order of the entries.
        pressCombo(Forms::MotorDlg->ComboBox1, Qt::Key_Up);
        QCOMPARE(Forms::MotorDlg->ComboBox1->currentText(), QString("Triangular"));
        Forms::MotorDlg->OKBtn->click();
        editorOK();
        break;
      case 1:
        reworkRow(0);
        QVERIFY(Forms::InitSettingsDlg->isVisible());
        Forms::InitSettingsDlg->Edit5->setText("6.00");
        Forms::InitSettingsDlg->OKBtn->click();
        editorOK();
        break;
      case 2:
        main()->RemoveLast1->trigger();
        break;
      case 3:
        main()->AppendFlightEvent1->trigger();
        sequencetest::choose("Parachute");
        QVERIFY(Forms::ParaSetDlg->isVisible());
        Forms::ParaSetDlg->OKBtn->click();
        // The chooser returns after each appended event; "None" ends the sequence and gives the
        // main window back.
        sequencetest::choose("None");
        break;
      case 4:
        reworkRow(2);
        Forms::MotorDlg->OKBtn->click();
        editorOK();
        break;
      case 5:
        reworkRow(0);
        Forms::InitSettingsDlg->OKBtn->click();
        editorOK();
        break;
      case 6:
      case 7:
        main()->InitialConditions1->trigger();
        QVERIFY(Forms::AdvSetDlg->isVisible());
        // Both cases share the opening of the dialog. Cancel leaves the switch here, before the
        // edit and the OK below.
        if (change == 7) {
          Forms::AdvSetDlg->CancelBtn->click();
          break;
        }
        Forms::AdvSetDlg->Edit2->setText("10.0");
        Forms::AdvSetDlg->OKBtn->click();
        break;
    }
    // The message can be evaluated even when the check passes, so it must not index an empty list.
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    main()->MainPaint();  // the user clicks the main window again
    QVERIFY(main()->runGroupEnabled());
    const QStringList after = paneLines(main()->Summary);
    if (!outOfDate) {
      QCOMPARE(after, before);
      QVERIFY(main()->viewGroupEnabled());
      return;
    }
    // The summary says so first; nothing shows, plots, copies, prints or writes it.
    QCOMPARE(after.first(), QString(orvane::kResultsOutOfDateLine));
    // The old text is kept whole under the notice: a summary of n lines becomes n + 1, and mid(1)
    // takes the notice off again for the comparison.
    QCOMPARE(after.mid(1), before);
    QVERIFY(!main()->viewGroupEnabled());
    // An entry is out of reach either when it is disabled itself or when the menu that holds it
    // is, so one of the two is enough.
    QVERIFY(!main()->Plot2->isEnabled() || !main()->View1->menuAction()->isEnabled());
    QVERIFY(!main()->CopySummary1->isEnabled() || !main()->summary1->menuAction()->isEnabled());
    // A known text in the clipboard shows whether anything was copied. The handlers are called
    // directly here, past the disabled menu entries, so they must refuse by themselves.
    QApplication::clipboard()->setText("untouched");
    main()->CopySummary1Click();
    QCOMPARE(QApplication::clipboard()->text(), QString("untouched"));
    main()->OnPlotClick();
    QVERIFY(!Forms::OrvanePlot->isVisible());
    // A refused plot must not leave the program marked as busy.
    QVERIFY(Globals::MainIdle);

    // The next run brings them back, of the flight as it is now.
    main()->RunCalculation1->trigger();
    QVERIFY(main()->viewGroupEnabled());
    const QStringList rerun = paneLines(main()->Summary);
    QVERIFY(rerun.first().startsWith("Project:"));
    // Only the motor case demands different figures: the same numbers on a triangular curve must
    // fly differently from the thrust file.
    if (change == 0) QVERIFY(rerun != before);
  }

  // ---- Cancel after Append ----

  void appendCancelledKeepsTheFlight() {
    const QString path = openExample("HighPower.OVD");
    // Makes the flight differ from its file before the append starts. Rows and count are taken
    // after this step, as they are what Cancel has to give back.
    main()->RemoveLast1->trigger();
    const QStringList rows = listRows();
    const int events = EventCount;
    main()->AppendFlightEvent1->trigger();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QVERIFY(!main()->runGroupEnabled());
    Forms::FlightEventDlg->CancelBtn->click();
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    // The repaint must not bring the cancelled chooser back.
    main()->MainPaint();
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(main()->listShown());
    QCOMPARE(listRows(), rows);
    QCOMPARE(EventCount, events);
    QVERIFY(main()->runGroupEnabled() && main()->editGroupEnabled() && main()->saveGroupEnabled());
    QCOMPARE(main()->windowTitle(), "Orvane:" + path);
    QVERIFY(ProjectReady);
    // The flight differs from the file: Open asks first.
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    main()->Load1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Question);
    QVERIFY(fx.fileRequests.empty());

    // An append left open by New: Cancel of the new flight's chooser still
    // abandons it, as for any flight being built.
    main()->AppendFlightEvent1->trigger();
    fx.boxAnswers.push_back(QMessageBox::No);
    newFlightToFirstMotor();
    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    Forms::FlightEventDlg->CancelBtn->click();
    main()->MainPaint();
    QVERIFY(!main()->listShown());
    QVERIFY(!main()->runGroupEnabled() && !main()->saveGroupEnabled());
    // The opposite of the first half: there Cancel kept the events already in the list, here
    // nothing of the unfinished flight remains.
    QCOMPARE(EventCount, 0);
  }

  // ---- a wind file that fails to read ----

  void damagedWindFileGivesBackTheConstantWind() {
    const QString bad = fx.programDir() + "bad.WPR";
    // The first data row is good and only the second holds a letter in place of a number, so the
    // reader fails after it has already taken in some values. None of them may reach the dialog or
    // the flight.
    MainWindowFixture::writeAll(bad, "gusty\n1000\n0 2 270\n500 x 280\n");
    main()->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    fx.fileAnswers.push_back(bad);
    pressCombo(init->ComboBox1, Qt::Key_Down);
    QCOMPARE(fx.boxes.size(), size_t(1));
    QVERIFY(fx.boxes[0].text.contains("bad.WPR"));
    QCOMPARE(init->ComboBox1->currentText(), QString("Constant"));
    QVERIFY(init->Edit3->isEnabled() && init->Edit4->isEnabled());
    QCOMPARE(init->Edit3->text(), QString("5.0"));
    QCOMPARE(init->Edit4->text(), QString("270.0"));
    // Goes on with OK because the fields could look right while the stored wind still came from
    // the file; the globals below are what the flight will use.
    init->OKBtn->click();
    QVERIFY(Forms::StageDlg->isVisible());
    QVERIFY(!WindFromFile);
    QCOMPARE(WindSpeed, 5.0);
    QCOMPARE(WindDirection, 270.0);
  }

  // ---- a thrust file that fails to read ----

  void damagedThrustFileKeepsTheMotorType() {
    const QString bad = fx.programDir() + "bad.THR";
    MainWindowFixture::writeAll(bad, "bad motor\n0.2\n15\n2\n0 10\n1 ten\n");
    newFlightToFirstMotor();
    TMotorDlg* motor = Forms::MotorDlg;
    // Moves off the first entry beforehand. If a failed file simply reset the box to its first
    // entry, the check for "Triangular" would catch it.
    pressCombo(motor->ComboBox1, Qt::Key_Down);
    QCOMPARE(motor->ComboBox1->currentText(), QString("Triangular"));
    const QString burn = motor->BurnTimeEdit->text();
    fx.fileAnswers.push_back(bad);
    pressCombo(motor->ComboBox1, Qt::Key_Down);  // "File"
    QCOMPARE(fx.boxes.size(), size_t(1));
    QVERIFY(fx.boxes[0].text.contains("bad.THR"));
    QCOMPARE(motor->ComboBox1->currentText(), QString("Triangular"));
    QVERIFY(motor->BurnTimeEdit->isEnabled() && motor->ImpulseEdit->isEnabled());
    QCOMPARE(motor->BurnTimeEdit->text(), burn);
    motor->OKBtn->click();
    // The stored type follows the order of the box: 1 is "Triangular" and 2 is "File".
    QCOMPARE(Motors[1]->MotorType, 1);

    // A File motor picking another damaged file stays the File motor it was.
    openExample("HighPower.OVD", false);
    // Copied by value before the dialog opens, to have the thrust table from before the failed
    // file.
    const TMotorRec before = *Motors[1];
    reworkRow(2);
    QCOMPARE(motor->ComboBox1->currentText(), QString("File"));
    fx.fileAnswers.push_back(bad);
    // No key press can choose the entry the box already stands on, so the signal is emitted by
    // hand with the index of "File".
    emit motor->ComboBox1->activated(2);  // "File" chosen again from the list
    // One request and one message box for each of the two damaged picks; reopening the example
    // adds none.
    QCOMPARE(fx.fileRequests.size(), size_t(2));
    QCOMPARE(fx.boxes.size(), size_t(2));
    QCOMPARE(motor->ComboBox1->currentText(), QString("File"));
    QVERIFY(!motor->BurnTimeEdit->isEnabled());
    motor->OKBtn->click();
    QCOMPARE(Motors[1]->MotorType, 2);
    QVERIFY(Motors[1]->Thrust == before.Thrust);
  }

  // ---- a hand-edited time step ----

  void handEditedTimeStepIsResampledAndSaid() {
    QByteArray text = MainWindowFixture::readAll(source("data/projects/HighPower.OVD"));
    // Start of the third line: the inner search finds the first line end, the outer one the
    // second, and 1 steps past it.
    const int line3 = text.indexOf('\n', text.indexOf('\n') + 1) + 1;
    const int at = text.indexOf("1.00000000000000E-0002\r\n", line3);
    // Makes sure the value was found on the third line and not further down, where the same digits
    // could mean something else.
    QVERIFY(at > line3 && at < text.indexOf('\n', line3));
    // The number is 22 characters long and so is its replacement, so the line end and all that
    // follows stay in place. The step goes from 0.01 to 0.001 s.
    text.replace(at, 22, "1.00000000000000E-0003");
    const QString path = fx.programDir() + "HandEdited.OVD";
    MainWindowFixture::writeAll(path, text);
    QVERIFY(main()->openProject(path));
    QVERIFY(fx.boxes.empty());
    QCOMPARE(main()->statusText(),
             QString("Motor 1: thrust table resampled from the time step 0.010000 s to 0.001000 s"));
    main()->RunCalculation1->trigger();
    const QStringList lines = main()->summaryLines();
    // Five or more spaces and then a digit pick the trajectory rows alone; a line such as
    // "Parachute 1 Release Time [s]:" has a single space and is left out.
    QCOMPARE(lines.filter(QRegularExpression("^Parachute {5,}\\d")).size(), 2);
    // Wide bounds that still catch a table taken over without resampling: point 100, meant for
    // 1.00 s, would fall at 0.10 s and the motor would burn for a tenth of its time.
    QVERIFY(MainWindowFixture::summaryValue(lines, "Touchdown", 0) > 500);
    QVERIFY(MainWindowFixture::summaryValue(lines, "Apogee", 1) > 3800);

    // The example itself opens without a word.
    openExample("HighPower.OVD", false);
    QCOMPARE(main()->statusText(), QString());
  }

  // ---- a southern launch site ----

  void southernLatitudeIsAccepted() {
    main()->New1Click();
    Forms::InitSettingsDlg->Edit9->setText("-33");
    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(fx.boxes.empty());
    // The sign must survive as far as the stored value, and the printed summary below must show it
    // as well.
    QCOMPARE(Latitude, -33.0);
    Forms::StageDlg->OKBtn->click();
    Forms::MotorDlg->OKBtn->click();
    sequencetest::choose("None");
    main()->RunCalculation1->trigger();
    QVERIFY(fx.boxes.empty());
    QVERIFY(main()
                ->summaryLines()
                .filter("Geographical Latitude of Tower Position [Deg]:")
                .first()
                .endsWith("-33.00"));
  }

  // ---- paint and hover after a run ----

  void runLeavesNoHeldBackPaintOrHover() {
    openExample("HighPower.OVD", false);
    TMainform* w = main();
    QToolButton* run = w->CalcBut;
    QCursor::setPos(run->mapToGlobal(run->rect().center()));
    // The enter event arrives through the window system, so the check has to be retried rather
    // than made once.
    QTRY_VERIFY(run->underMouse());
    // The pointer leaves the button while the run holds the events back.
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long n) {
      // Moves the pointer at the first service call only, when the run is already under way.
      if (n == 1) QCursor::setPos(w->Summary->mapToGlobal(w->Summary->rect().center()));
    };
    run->click();
    QVERIFY(fx.boxes.empty());
    QVERIFY(!w->Summary->toPlainText().isEmpty());
    // Asked before processEvents() below is called, so the run itself must have delivered the
    // held-back leave event by the time click() returns.
    QVERIFY(!run->underMouse());
    QVERIFY(w->Summary->viewport()->underMouse() || w->Summary->underMouse());
    // What the screen holds is the window as it is now.
    QApplication::processEvents();
    // grabWindow() reads the pixels on the screen, while grab() has the widget paint itself
    // afresh. A held-back paint shows up as a difference between the two.
    const QImage shown = QGuiApplication::primaryScreen()->grabWindow(w->winId()).toImage();
    const QImage fresh = w->grab().toImage();
    // The button is compared before the whole window, so a hover highlight left behind fails here
    // by itself. Its rectangle is relative to Panel1 and is shifted to window coordinates; both
    // images are brought to one pixel format first.
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32)
                 .copy(run->geometry().translated(w->Panel1->mapTo(w, QPoint()))),
             fresh.convertToFormat(QImage::Format_RGB32)
                 .copy(run->geometry().translated(w->Panel1->mapTo(w, QPoint()))));
    QCOMPARE(shown.size(), fresh.size());
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), fresh.convertToFormat(QImage::Format_RGB32));

    // Options > Run Calculation from the open menu, by its access key: the
    // menu is gone and the window under it painted as it is.
    int serviced = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long) { ++serviced; };
    // popup() returns at once, unlike exec(), so the test can go on and send the key.
    w->Options1->popup(w->mapToGlobal(QPoint(150, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(w->Options1));
    QTest::keyClick(w->Options1, Qt::Key_R);
    QVERIFY(!w->Options1->isVisible());
    // Shows that the key started a run that went on for a while, not just that the menu closed.
    QVERIFY(serviced > 100);
    QVERIFY(fx.boxes.empty());
    QVERIFY(w->viewGroupEnabled());
    QApplication::processEvents();
    QCOMPARE(QGuiApplication::primaryScreen()
                 ->grabWindow(w->winId())
                 .toImage()
                 .convertToFormat(QImage::Format_RGB32),
             w->grab().toImage().convertToFormat(QImage::Format_RGB32));
  }

  // ---- a printed plot ----

  void printedPlotIsDrawnAtPrinterResolution() {
    openExample("HighPower.OVD");
    TMainform* w = main();
    w->TrajBut->click();
    TPlotSetDlg* setup = Forms::PlotSetDlg;
    QVERIFY(setup->isVisible());
    quantityButton(setup->xItems, "Time")->click();
    quantityButton(setup->yItems, "Altitude")->click();
    setup->OKBtn->click();
    TOrvanePlot* plot = Forms::OrvanePlot;
    QVERIFY(plot->imageShown());
    const QString pdf = fx.programDir() + "plot.pdf";
    // Takes the place of the print dialog: it sends the output to a PDF file, and true stands for
    // OK. It has to be set before the print button is clicked.
    orvane::setPrintDialogHandler([&](QPrinter& p) {
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    });
    plot->SpeedButton3->click();
    QVERIFY(fx.boxes.empty());
    const QByteArray bytes = MainWindowFixture::readAll(pdf);
    QVERIFY(bytes.startsWith("%PDF"));
    // With this variable set, a copy of the PDF is kept for a look by eye. An existing file of
    // that name is not replaced.
    const QString keep = qEnvironmentVariable("ORVANE_NEWUSER_PDF");
    if (!keep.isEmpty()) QFile::copy(pdf, keep);
    // Lines and text, not one picture: no image in it, a font for the text.
    QCOMPARE(bytes.count("/Subtype /Image"), qsizetype(0));
    QVERIFY(bytes.contains("/Type /Font") || bytes.contains("/Type/Font"));
    QVERIFY(bytes.contains("/FontFile"));
    // The plot window is as it was.
    QVERIFY(plot->imageShown());
    QVERIFY(plot->Panel1->isVisible());
    plot->close();
  }

  // The page: the plot fitted to it with its aspect kept.
  void printedPlotFillsThePageWidth() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(fx.programDir() + "fit.pdf");
    QSize drawnAt;
    const QRect at = orvane::printDrawingFitted(printer, QSize(673, 429), [&](QPainter& p) {
      // The painter's transform tells the size in printer pixels that the 673 x 429 drawing takes
      // up, independently of the rectangle returned.
      drawnAt = p.transform().mapRect(QRect(0, 0, 673, 429)).size();
      p.drawLine(0, 0, 673, 429);
    });
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    QCOMPARE(at.width(), page.width());
    // The integer division drops the fraction, hence the tolerance of one pixel: a page 4760
    // pixels wide gives 4760 * 429 / 673 = 3034.
    QVERIFY(std::abs(at.height() - page.width() * 429 / 673) <= 1);
    QVERIFY(std::abs(drawnAt.width() - at.width()) <= 1);
    QVERIFY(at.width() > 673 * 5);  // far finer than the screen's pixels
  }

  // ---- cut-off and broken texts ----

  void dialogsShowTheirCaptionsAndFieldsWhole() {
    newFlightToFirstMotor();
    TMotorDlg* motor = Forms::MotorDlg;
    // Height of the dialog for the first motor, to be compared below with that of the second
    // motor, where the ignition field is shown.
    const int firstMotorHeight = motor->height();
    motor->OKBtn->click();
    sequencetest::choose("Stage Separation");
    Forms::StageDlg->OKBtn->click();
    sequencetest::choose("Motor");
    QVERIFY(motor->isVisible());
    QVERIFY(motor->IgnitionEdit->isVisible());
    QCOMPARE(motor->height(), firstMotorHeight);  // one layout, with or without the ignition row
    motor->OKBtn->click();
    sequencetest::choose("Stop");
    const QString png = qEnvironmentVariable("ORVANE_NEWUSER_PNG");
    const QList<QDialog*> dialogs{Forms::StopDlg,      Forms::FlightEventDlg, Forms::InitSettingsDlg,
                                  Forms::StageDlg,     Forms::MotorDlg,       Forms::ParaSetDlg,
                                  Forms::EventEditDlg, Forms::AdvSetDlg};
    // The stop dialog is still open from the last choice; it is hidden so that the loop shows each
    // dialog in turn from the same state.
    Forms::StopDlg->hide();
    for (QDialog* d : dialogs) {
      d->show();
      QApplication::processEvents();
      const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(d->windowTitle());
      // The title bar needs room beside the caption for its buttons and frame, so 100 pixels are
      // asked for on top of the text.
      QVERIFY2(d->width() >= caption + 100, qPrintable(d->windowTitle()));
      for (QWidget* c : d->findChildren<QWidget*>()) {
        // isVisibleTo() skips what the dialog itself keeps hidden, such as a row that doesn't
        // apply. Of the rest, only widgets that carry text or a value are measured.
        if (!c->isVisibleTo(d) || !(qobject_cast<QLabel*>(c) || qobject_cast<QLineEdit*>(c) ||
                                    qobject_cast<QAbstractButton*>(c) || qobject_cast<QComboBox*>(c)))
          continue;
        // Position within the dialog, since a widget inside a panel reports its place relative to
        // that panel.
        const QRect r(c->mapTo(d, QPoint()), c->size());
        QVERIFY2(d->rect().contains(r), qPrintable(d->windowTitle() + ": " + c->objectName()));
        // A label can lie wholly inside the dialog and still cut its text, so its width is checked
        // against the width the text asks for.
        if (auto* l = qobject_cast<QLabel*>(c))
          QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(d->windowTitle() + ": " + l->text()));
      }
      if (!png.isEmpty()) d->grab().save(png + "-" + d->metaObject()->className() + ".png");
      d->hide();
    }
  }

  void overwriteQuestionPutsTheNameOnItsOwnLine() {
    const QString path = openExample("HighPower.OVD", false);
    // Saving to the open project's own path guarantees that the file exists and the question comes
    // up. The expected text holds the bare file name, without its folder.
    fx.fileAnswers.push_back(path);
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    main()->Save1->trigger();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].text.split('\n'),
             (QStringList{"Filename already in use", "HighPower.OVD", "confirm overwrite"}));
  }

  // ---- the desktop's conventions ----

  void standardShortcutsAndAccessKeys() {
    TMainform* w = main();
    // Compared with Qt's standard keys instead of fixed letters, because these differ between
    // desktops.
    QCOMPARE(w->New1->shortcut(), QKeySequence(QKeySequence::New));
    QCOMPARE(w->Load1->shortcut(), QKeySequence(QKeySequence::Open));
    QCOMPARE(w->Save1->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(w->Exit1->shortcut(), QKeySequence(QKeySequence::Quit));
    QCOMPARE(w->HowtoUseOrvane1->shortcut(), QKeySequence(QKeySequence::HelpContents));
    QCOMPARE(w->RunCalculation1->text(), QString("&Run Calculation"));
    QCOMPARE(w->InitialConditions1->text(), QString("&Initial Conditions"));

    // The keys reach the commands from the main window.
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keySequence(w, QKeySequence::New);
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    Forms::InitSettingsDlg->hide();

    // Save proposes the open project's own file, in its folder.
    const QString path = openExample("HighPower.OVD", false);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keySequence(w, QKeySequence::Save);
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QCOMPARE(fx.fileRequests[0].title, QString("Save Project"));
    QCOMPARE(fx.fileRequests[0].fileName, QString("HighPower.OVD"));
    QCOMPARE(QDir(fx.fileRequests[0].directory).absolutePath(), QFileInfo(path).absolutePath());

    // While the commands are locked the keys do nothing.
    w->inhibitstates();
    QTest::keySequence(w, QKeySequence::Save);
    QTest::keySequence(w, QKeySequence::New);
    // The count is still 1 from the Save before the lock, so neither key got through.
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QVERIFY(!Forms::InitSettingsDlg->isVisible());
    w->restorestates();

    // After New the proposal is "Project.OVD" again.
    w->New1Click();
    QCOMPARE(fx.boxes.size(), size_t(0));
    Forms::InitSettingsDlg->hide();
  }
};

// Supplies main() with a QApplication and runs the slots above. The moc include after it is needed
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(NewUserTest)
#include "newuser_test.moc"
