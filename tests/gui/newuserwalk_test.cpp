// A launch-day walk through the real windows: open a project, modify an
// event, run, append and cancel, save, reopen and run again. The flight
// flown is always the flight the windows show.
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/resultsstate.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/parachutedlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"

using namespace Globals;

class NewUserWalkTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }
  QStringList listRows() { return main()->FlightEvMemo->toPlainText().split('\n'); }
  QStringList pane() { return main()->Summary->toPlainText().split('\n'); }

  // The trajectory row of the first parachute: its time as flown.
  static double firstParachuteFlown(const QStringList& summary) {
    return MainWindowFixture::summaryValue(summary, "Parachute {5,}", 0);
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void openModifyRunAppendCancelSaveReopen() {
    const QString path = fx.programDir() + "HighPower.OVD";
    QVERIFY(QFile::copy(QString(ORVANE_SOURCE_DIR) + "/data/projects/HighPower.OVD", path));
    QFile(path).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    // Open.
    fx.fileAnswers.push_back(path);
    main()->Load1->trigger();
    QCOMPARE(main()->windowTitle(), "Orvane:" + path);
    const QStringList rows = listRows();
    QCOMPARE(rows.value(3), QString("3: Parachute"));

    // Modify: the first parachute opens two seconds earlier.
    main()->ChangeFlightEvent1->trigger();
    TEventEditDlg* editor = Forms::EventEditDlg;
    editor->ListBox1->setCurrentRow(3);
    editor->OKBtn->click();
    TParaSetDlg* para = Forms::ParaSetDlg;
    QVERIFY(para->isVisible());
    QCOMPARE(para->Edit3->text(), QString("22.00"));
    para->Edit3->setText("20.00");
    para->OKBtn->click();
    editor->Button1->click();
    QVERIFY(!editor->isVisible());
    QCOMPARE(FlightEvents[3].EventTime, 20.0);

    // Run: the flight flown is the one shown.
    main()->RunCalculation1->trigger();
    QVERIFY(fx.boxes.empty());
    const QStringList flown = pane();
    QVERIFY(flown.first().startsWith("Project:"));
    QCOMPARE(firstParachuteFlown(flown), 20.0);
    QVERIFY(flown.contains(QRegularExpression("^Parachute 1 Release Time \\[s\\]: +20\\.00$")));
    QVERIFY(main()->viewGroupEnabled());
    const QByteArray log = MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT");
    QVERIFY(!log.isEmpty());

    // Append, then Cancel: nothing appended, the results still this flight's.
    main()->AppendFlightEvent1->trigger();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    Forms::FlightEventDlg->CancelBtn->click();
    main()->MainPaint();
    QCOMPARE(listRows(), rows);
    QVERIFY(main()->runGroupEnabled() && main()->editGroupEnabled() && main()->saveGroupEnabled());
    QVERIFY(main()->viewGroupEnabled());
    QCOMPARE(pane(), flown);

    // Save under a new name, proposed from the open project.
    const QString saved = fx.programDir() + "Walk.OVD";
    fx.fileAnswers.push_back(saved);
    main()->Save1->trigger();
    QCOMPARE(fx.fileRequests.back().fileName, QString("HighPower.OVD"));
    QVERIFY(fx.boxes.empty());
    QCOMPARE(main()->windowTitle(), "Orvane:" + saved);

    // Reopen: nothing to ask, the same events, the same flight.
    fx.fileAnswers.push_back(saved);
    main()->Load1->trigger();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(listRows(), rows);
    QCOMPARE(FlightEvents[3].EventTime, 20.0);
    QVERIFY(!main()->viewGroupEnabled());
    main()->RunCalculation1->trigger();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(pane(), flown);
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT"), log);
    QVERIFY(main()->viewGroupEnabled());
  }
};

QTEST_MAIN(NewUserWalkTest)
#include "newuserwalk_test.moc"
