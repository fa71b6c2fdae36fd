// A motor whose thrust curve came with the project ("**") has no file to be
// read again: when the time step is changed through the initial settings, its
// table must follow the new step, or the motor burns a tenth of its impulse.
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "mainwindow_fixture.h"
#include "model/globals.h"

class TimeStepTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }

  // The apogee altitude of the summary's "Apogee" line.
  double apogee() {
    for (const QString& line : main()->summaryLines())
      if (line.startsWith("Apogee")) return line.split(' ', Qt::SkipEmptyParts).value(2).toDouble();
    return -1;
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void anEmbeddedThrustCurveFollowsANewTimeStep() {
    QVERIFY(main()->openProject(ORVANE_SOURCE_DIR "/data/projects/HighPower.OVD"));
    QCOMPARE(Globals::Motors[1]->ThrustFileName, std::string("**"));
    const double impulse = Globals::Motors[1]->TotalImpulse;
    main()->OnRunCalc();
    const double before = apogee();
    QVERIFY(before > 1000);

    for (const char* step : {"0.002", "0.02"}) {
      main()->FlightEventClick();
      Forms::EventEditDlg->ListBox1->setCurrentRow(0);
      Forms::EventEditDlg->OKBtn->click();  // "Edit" the initial settings
      QVERIFY(Forms::InitSettingsDlg->isVisible());
      Forms::InitSettingsDlg->Edit7->setText(step);
      Forms::InitSettingsDlg->OKBtn->click();
      QVERIFY(Forms::EventEditDlg->isVisible());
      Forms::EventEditDlg->Button2->click();  // "Calculate"
      QVERIFY2(fx.boxes.empty(), qPrintable(fx.boxes.empty() ? QString() : fx.boxes[0].text));
      QCOMPARE(Globals::TimeStep, QString(step).toDouble());
      QVERIFY2(std::abs(Globals::Motors[1]->TotalImpulse - impulse) < 0.01 * impulse,
               qPrintable(QString("%1 at step %2").arg(Globals::Motors[1]->TotalImpulse).arg(step)));
      QVERIFY2(std::abs(apogee() - before) < 0.02 * before,
               qPrintable(QString("apogee %1 at step %2, %3 before").arg(apogee()).arg(step).arg(before)));
    }
  }
};

QTEST_MAIN(TimeStepTest)
#include "mainwindow_timestep_test.moc"
