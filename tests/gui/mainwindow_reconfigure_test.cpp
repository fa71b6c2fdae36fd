// New or Open while a configuration dialog of the old flight is still open:
// the dialog must not stay behind to write into records that are gone.
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/stagedlg.h"
#include "mainwindow_fixture.h"
#include "model/globals.h"

class ReconfigureTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

 private slots:
  void init() { fx.setUp(); }
  void cleanup() { fx.tearDown(); }

  void newClosesTheDialogsOfTheOldFlight() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(Forms::StageDlg->isVisible());
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());

    main->New1Click();
    QVERIFY(Forms::InitSettingsDlg->isVisible());
    QVERIFY(!Forms::MotorDlg->isVisible());
    QVERIFY(!Forms::StageDlg->isVisible());
    QCOMPARE(Globals::MotorCount, 0);
    QCOMPARE(Globals::StageCount, 0);

    // The new flight goes its own way from the start.
    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(Forms::StageDlg->isVisible());
    Forms::StageDlg->OKBtn->click();
    Forms::MotorDlg->OKBtn->click();
    QCOMPARE(Globals::StageCount, 1);
    QCOMPARE(Globals::MotorCount, 1);
    QCOMPARE(Globals::EventCount, 2);
  }

  void openClosesTheDialogsOfTheOldFlight() {
    TMainform* main = fx.main();
    main->show();
    main->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    QVERIFY(Forms::StageDlg->isVisible());

    QVERIFY(main->openProject(ORVANE_SOURCE_DIR "/data/projects/Model.OVD"));
    QVERIFY(!Forms::StageDlg->isVisible());
    QVERIFY(!Forms::InitSettingsDlg->isVisible());
    QVERIFY(main->runGroupEnabled());
  }
};

QTEST_MAIN(ReconfigureTest)
#include "mainwindow_reconfigure_test.moc"
