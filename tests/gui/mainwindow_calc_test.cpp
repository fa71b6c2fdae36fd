// Run Calculation from the main window: the summary it fills, the "Stop"
// button, the windows held inert during the run, and the state after an error.
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "app/calcdlg.h"
#include "calc/plotvectors.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "model/errors.h"
#include "plots/compassplot.h"
#include "tests/core/flightfixtures.h"
#include "ui/mainstate.h"

namespace {

// The engine tests' one-stage rocket, as after Open.
void smallRocket() {
  flightfixtures::simpleRocket();
  Globals::ProjectReady = true;
}

}  // namespace

class MainWindowCalcTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  void ready() {
    smallRocket();
    TMainform* w = fx.main();
    w->setRunGroup(true);
    w->setEditGroup(true);
    w->setSaveGroup(true);
  }

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
    TCalcDlg::ServiceHook = nullptr;
  }
  void cleanup() {
    TCalcDlg::ServiceHook = nullptr;
    fx.tearDown();
  }

  void runFillsTheSummary() {
    ready();
    TMainform* w = fx.main();
    Globals::PlotStartTime = 2;
    Globals::PlotStopTime = 3;
    bool dialogShown = false, locked = false;
    QString status;
    TCalcDlg::ServiceHook = [&](TCalcDlg& dlg, long) {
      dialogShown = dlg.isVisible() && dlg.Button1->text() == "Stop" && dlg.Button1->isVisible() &&
                    dlg.Label1->text() == "Calculating Trajectory ... Please Wait";
      locked = !Globals::MainIdle && !w->NewBut->isEnabled() && !w->File1->menuAction()->isEnabled() &&
               QGuiApplication::overrideCursor() != nullptr;
      status = w->statusText();
    };
    w->RunCalculation1->trigger();
    QVERIFY(fx.boxes.empty());
    QVERIFY(dialogShown);
    QVERIFY(locked);
    QCOMPARE(status, QString("Calculating Trajectory ... Please Wait"));

    QVERIFY(!w->Summary->isHidden());
    const QStringList lines = w->summaryLines();
    QVERIFY(lines.filter("Touchdown        ").size() == 1);
    QVERIFY(lines.filter("Nominal Touchdown Position: ").size() == 1);
    QStringList expected;
    for (const std::string& l : Globals::SummaryLines) expected << QString::fromStdString(l);
    QCOMPARE(lines, expected);

    QVERIFY(Globals::ResultsValid);
    QVERIFY(Globals::MainIdle);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(!Forms::CalcDlg->isVisible());
    QCOMPARE(w->statusText(), QString(" "));
    QVERIFY(w->runGroupEnabled() && w->editGroupEnabled() && w->saveGroupEnabled());
    QVERIFY(w->viewGroupEnabled());
    QVERIFY(w->NewBut->isEnabled() && w->File1->menuAction()->isEnabled());
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
    QVERIFY(QFile::exists(fx.programDir() + "TRAJ.OUT"));
  }

  // The compass plot gets the whole flight and leaves the time window alone.
  void compassPlotLoadsTheWholeFlight() {
    ready();
    fx.main()->OnRunCalc();
    Globals::PlotStartTime = 1;
    Globals::PlotStopTime = 2;
    Globals::XVector = Tvector{};
    fx.main()->CompassPlot1Click();
    // No box; the compass plot shows with its caption, the commands unlocked.
    QVERIFY(fx.boxes.empty());
    QVERIFY(Forms::CompassPlot->isVisible());
    QCOMPARE(Forms::CompassPlot->windowTitle(), QString("Compass Plot:"));
    QVERIFY(Globals::XVector.count() > 10);
    QCOMPARE(Globals::YVector.count(), Globals::XVector.count());
    QCOMPARE(Globals::TimeVector.Values[1], 0.0);
    QCOMPARE(Globals::PlotStartTime, 1.0);
    QCOMPARE(Globals::PlotStopTime, 2.0);
    QVERIFY(Globals::MainIdle);
  }

  // "Stop" pressed after a few log lines ends the run with "User Stop", and
  // nothing but the Stop button takes input meanwhile.
  void stopEndsTheRunAndOtherWindowsStayInert() {
    ready();
    TMainform* w = fx.main();
    QPushButton probe("elsewhere");
    probe.show();
    int probeClicks = 0;
    connect(&probe, &QPushButton::clicked, [&] { ++probeClicks; });
    long stoppedAt = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg& dlg, long n) {
      if (n == 3) QTest::mouseClick(&probe, Qt::LeftButton);
      if (n == 3) QTest::keyClick(w->Summary, Qt::Key_A);
      if (n == 5) {
        QTest::mouseClick(dlg.Button1, Qt::LeftButton);
        stoppedAt = n;
      }
    };
    w->OnRunCalc();
    QCOMPARE(stoppedAt, 5L);
    QCOMPARE(probeClicks, 0);
    // The run ended within a pass or two of the click.
    QVERIFY(Forms::CalcDlg->servicedCount() < 10);
    const QStringList lines = w->summaryLines();
    QVERIFY(!lines.isEmpty());
    QVERIFY2(lines.last().startsWith("User Stop        "), qPrintable(lines.last()));
    QVERIFY(lines.filter("Touchdown").isEmpty());
    QVERIFY(Globals::MainIdle);
    QVERIFY(!Forms::CalcDlg->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(w->runGroupEnabled() && w->viewGroupEnabled());

    // Afterwards the other windows take input again.
    QTest::mouseClick(&probe, Qt::LeftButton);
    QCOMPARE(probeClicks, 1);
  }

  // During the run the dialog repaints and the main window does not.
  void onlyTheDialogRepaintsDuringTheRun() {
    ready();
    TMainform* w = fx.main();
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
      }
    } dialogPaints, mainPaints;
    Forms::CalcDlg->Label1->installEventFilter(&dialogPaints);
    w->Summary->viewport()->installEventFilter(&mainPaints);
    int dialogDuring = -1, mainDuring = -1;
    TCalcDlg::ServiceHook = [&](TCalcDlg& dlg, long n) {
      if (n == 2) {
        dialogPaints.paints = mainPaints.paints = 0;
        dlg.Label1->update();
        w->Summary->viewport()->update();
      }
      if (n == 6) {
        dialogDuring = dialogPaints.paints;
        mainDuring = mainPaints.paints;
      }
    };
    w->OnRunCalc();
    QVERIFY(dialogDuring > 0);
    QCOMPARE(mainDuring, 0);
    QTRY_VERIFY(mainPaints.paints > 0);  // it catches up after the run
  }

  // A window whose repaint was held back during the run paints again after
  // it, and keeps taking later repaints: a held-back request must not leave
  // the window believing one is still on its way.
  void aWindowHeldBackDuringTheRunPaintsAfterIt() {
    ready();
    struct Probe : QWidget {
      int paints = 0;
      void paintEvent(QPaintEvent*) override { ++paints; }
    } probe;
    probe.resize(120, 60);
    probe.show();
    QVERIFY(QTest::qWaitForWindowExposed(&probe));
    QTRY_VERIFY(probe.paints > 0);
    int duringTheRun = -1;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long n) {
      if (n == 2) {
        probe.paints = 0;
        probe.update();
      }
      if (n == 6) duringTheRun = probe.paints;
    };
    fx.main()->OnRunCalc();
    QCOMPARE(duringTheRun, 0);
    QTRY_VERIFY(probe.paints > 0);
    probe.paints = 0;
    probe.update();
    QTRY_VERIFY(probe.paints > 0);
  }

  // A new showing of the dialog clears an earlier "Stop".
  void aStopDoesNotCarryOverToTheNextRun() {
    ready();
    TCalcDlg::ServiceHook = [](TCalcDlg& dlg, long n) {
      if (n == 2) QTest::mouseClick(dlg.Button1, Qt::LeftButton);
    };
    fx.main()->OnRunCalc();
    TCalcDlg::ServiceHook = nullptr;
    fx.main()->OnRunCalc();
    QVERIFY(fx.main()->summaryLines().filter("Touchdown        ").size() == 1);
  }

  // An error that ends the run gives the commands, the cursor and the dialog
  // back before the error box shows it.
  void anErrorInTheRunRestoresTheWindow_data() {
    QTest::addColumn<bool>("logIsAFolder");
    QTest::newRow("log cannot be written") << true;
    QTest::newRow("error in the middle of the run") << false;
  }
  void anErrorInTheRunRestoresTheWindow() {
    QFETCH(bool, logIsAFolder);
    ready();
    TMainform* w = fx.main();
    if (logIsAFolder)
      QVERIFY(QDir(fx.programDir()).mkdir("TRAJ.OUT"));
    else
      TCalcDlg::ServiceHook = [](TCalcDlg&, long n) {
        if (n == 4) throw orvane::CalcError("Trajectory calculation failed at a test point");
      };
    bool restoredBeforeTheBox = false;
    orvane::ui::setBoxHandler([&](QWidget*, const orvane::ui::BoxRequest& r) {
      fx.boxes.push_back({r.kind, r.text, r.buttons});
      restoredBeforeTheBox = Globals::MainIdle && !Forms::CalcDlg->isVisible() &&
                             QGuiApplication::overrideCursor() == nullptr && w->NewBut->isEnabled();
      return QMessageBox::Ok;
    });
    w->OnRunCalc();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    if (!logIsAFolder) QCOMPARE(fx.boxes[0].text, QString("Trajectory calculation failed at a test point"));
    QVERIFY(fx.boxes[0].text.size() > 0);
    QVERIFY(restoredBeforeTheBox);
    QVERIFY(Globals::MainIdle);
    QCOMPARE(w->lockDepth(), 0);
    QVERIFY(!Forms::CalcDlg->isVisible());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
    QVERIFY(w->runGroupEnabled() && w->editGroupEnabled() && w->saveGroupEnabled());
    QVERIFY(!w->viewGroupEnabled());
    QVERIFY(!Globals::ResultsValid);
    QCOMPARE(w->statusText(), QString(" "));
  }
};

QTEST_MAIN(MainWindowCalcTest)
#include "mainwindow_calc_test.moc"
