// A flight configured the way a user does it: File > New, the initial
// settings, the first stage and motor, then events from the chooser, through
// the real windows and the main window's activation handler.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/windows.h"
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
QStringList items(const QComboBox* box) {
  QStringList list;
  for (int i = 0; i < box->count(); ++i) list << box->itemText(i);
  return list;
}

void choose(const QString& name) {
  QComboBox* box = Forms::FlightEventDlg->ComboBox1;
  const int i = box->findText(name);
  QVERIFY2(i >= 0, qPrintable(name + " not offered: " + items(box).join(", ")));
  box->setCurrentIndex(i);
  Forms::FlightEventDlg->OKBtn->click();
}
}  // namespace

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
    QVERIFY(Forms::MotorDlg->IgnitionEdit->isHidden());

    Forms::MotorDlg->OKBtn->click();
    QVERIFY(!Forms::MotorDlg->isVisible());
    QVERIFY(Forms::FlightEventDlg->isVisible());
    QCOMPARE(main->statusText(), QString("More FlightEvents ?"));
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
    QCOMPARE(MotorCount, 2);
    QCOMPARE(Forms::MotorDlg->IgnitionEdit->text(), QString("  1.580"));
    Forms::MotorDlg->CancelBtn->click();
    QCOMPARE(MotorCount, 1);
    QVERIFY(Forms::FlightEventDlg->isVisible());

    choose("Parachute");
    QVERIFY(Forms::ParaSetDlg->isVisible());
    QCOMPARE(Forms::ParaSetDlg->Edit3->text(), QString(" 1.58"));
    Forms::ParaSetDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());

    choose("None");
    QVERIFY(!Forms::FlightEventDlg->isVisible());
    QVERIFY(ProjectReady);
    QVERIFY(main->runGroupEnabled());
    QVERIFY(main->editGroupEnabled());
    QVERIFY(main->saveGroupEnabled());
    QCOMPARE(main->FlightEvMemo->toPlainText(),
             QString("0: Initial settings\n1: Stage 1\n2: Motor\n3: Stage Separation\n4: Parachute"));
    QCOMPARE(StageCount, 2);
    QCOMPARE(ParachuteCount, 1);
    QCOMPARE(EventCount, 4);
  }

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
    QCOMPARE(StopTime, 1.57);
    Forms::StopDlg->Edit1->setText("0");
    Forms::StopDlg->OKBtn->click();
    QVERIFY(Forms::StopDlg->isVisible());  // refused on the field
    QCOMPARE(fx.boxes.back().text.left(19), QString("Value out of Range "));
    Forms::StopDlg->Edit1->setText("30");
    Forms::StopDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    choose("None");
    QCOMPARE(StopMode, 0);
    QCOMPARE(StopTime, 30.0);
    QCOMPARE(main->FlightEvMemo->toPlainText(), QString("0: Initial settings\n1: Stage 1\n2: Motor\n3: Stop"));

    main->RemoveLast1Click();
    QCOMPARE(StopMode, -1);
    QCOMPARE(main->FlightEvMemo->toPlainText(), QString("0: Initial settings\n1: Stage 1\n2: Motor"));
  }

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

QTEST_MAIN(RoadTest)
#include "dialogs_road_test.moc"
