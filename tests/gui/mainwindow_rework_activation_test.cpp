// Reworking an event: the editor and the event's dialog take turns, and as
// one closes the window system activates the main window once more. That
// activation must not open the chooser beside them: its "None" would end the
// rework, and the editor's Calculate would then fly the old event time.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/parachutedlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "model/globals.h"

class ReworkActivationTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }

  // Opens the model rocket, reworks its parachute (entry 3, released at 7 s)
  // to the given release time and leaves the editor open again.
  void reworkParachute(const QString& releaseTime) {
    QVERIFY(main()->openProject(ORVANE_SOURCE_DIR "/data/projects/Model.OVD"));
    QCOMPARE(Globals::FlightEvents[3].EventKind, 2);
    main()->FlightEventClick();
    TEventEditDlg* editor = Forms::EventEditDlg;
    QVERIFY(editor->isVisible());
    editor->ListBox1->setCurrentRow(3);
    editor->OKBtn->click();
    TParaSetDlg* para = Forms::ParaSetDlg;
    QVERIFY(para->isVisible());
    para->Edit3->setText(releaseTime);
    para->OKBtn->click();
    QVERIFY(!para->isVisible());
    QVERIFY(editor->isVisible());
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void theActivationAfterTheDialogLeavesTheEditorAlone() {
    reworkParachute("6.50");
    main()->MainPaint();  // what the window system delivers as the dialog goes
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(Forms::EventEditDlg->isVisible());
    QVERIFY(!Forms::EventEditDlg->CancelBtn->isEnabled());
    QVERIFY(Globals::ConfigChanged);

    Forms::EventEditDlg->Button2->click();  // "Calculate"
    QVERIFY(!Forms::EventEditDlg->isVisible());
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(fx.boxes.empty());
    QCOMPARE(Globals::FlightEvents[3].EventTime, 6.5);
    // The flight released the parachute at the new time, as its summary line says.
    const QStringList lines = main()->summaryLines();
    const QStringList releases = lines.filter(QRegularExpression("^Parachute +[0-9]+\\.[0-9]"));
    QCOMPARE(releases.size(), 1);
    QVERIFY2(releases[0].contains(" 6.5"), qPrintable(releases[0]));
  }

  void theActivationAfterEditingTheInitialSettingsLeavesThemAlone() {
    QVERIFY(main()->openProject(ORVANE_SOURCE_DIR "/data/projects/Model.OVD"));
    main()->FlightEventClick();
    Forms::EventEditDlg->ListBox1->setCurrentRow(0);
    Forms::EventEditDlg->OKBtn->click();  // "Edit"
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    main()->MainPaint();  // what the window system delivers as the editor goes
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(Forms::InitSettingsDlg->isVisible());

    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(Forms::EventEditDlg->isVisible());
    main()->MainPaint();
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QCOMPARE(Globals::EventCount, 3);
  }

  void anActivationAfterTheReworkFindsNothingToAsk() {
    reworkParachute("6.50");
    Forms::EventEditDlg->Button1->click();  // "OK": the rework is over
    QVERIFY(!Forms::EventEditDlg->isVisible());
    QCOMPARE(Globals::FlightEvents[3].EventTime, 6.5);

    // An activation while the editor is open waits; once it is gone the
    // sequence goes on as before (here: nothing to ask, the flight is done).
    main()->MainPaint();
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(main()->runGroupEnabled());
  }
};

QTEST_MAIN(ReworkActivationTest)
#include "mainwindow_rework_activation_test.moc"
