// The status line's prompt of a configuration dialog stays while the dialog
// is open. Closing the chooser runs the activation step; a window manager
// then activates the main window once more, and that second step must not
// empty the line.
#include <QApplication>
#include <QPushButton>
#include <QtTest>

#include "dialogs/flighteventchooser.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mainwindow_fixture.h"
#include "sequencetestsupport.h"

class ConfigPromptTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }

  // What the window manager does as a dialog goes: this window becomes active
  // again, and its activation runs once more.
  void secondActivation() {
    QEvent change(QEvent::ActivationChange);
    QApplication::sendEvent(main(), &change);  // what an active window gets
    main()->MainPaint();
  }

  // File > New, OK through the first stage and the first motor: the chooser.
  void firstStageAndMotor() {
    if (main()->configurationModified()) fx.boxAnswers.push_back(QMessageBox::No);
    main()->New1Click();
    Forms::InitSettingsDlg->OKBtn->click();
    QCOMPARE(main()->statusText(), QString("Configure Initial Stage"));
    secondActivation();
    QCOMPARE(main()->statusText(), QString("Configure Initial Stage"));
    Forms::StageDlg->OKBtn->click();
    QVERIFY(Forms::MotorDlg->isVisible());
    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void thePromptStaysUntilItsDialogCloses() {
    const struct {
      QStringList choices;  // the last one's dialog is looked at
      const char* prompt;
      QWidget* (*dialog)();
    } cases[] = {
        {{"Stop"}, "Configure Stop Event", [] { return static_cast<QWidget*>(Forms::StopDlg); }},
        {{"Parachute"}, "Configure Parachute", [] { return static_cast<QWidget*>(Forms::ParaSetDlg); }},
        {{"Stage Separation"},
         "Configure Rocket Stage",
         [] { return static_cast<QWidget*>(Forms::StageDlg); }},
        {{"Stage Separation", "Motor"},
         "Configure Rocket Motor",
         [] { return static_cast<QWidget*>(Forms::MotorDlg); }},
    };
    for (const auto& c : cases) {
      const QString name = c.choices.join(", ");
      firstStageAndMotor();
      if (QTest::currentTestFailed()) return;
      for (qsizetype i = 0; i < c.choices.size(); ++i) {
        if (i > 0) {
          // The dialog of the earlier choice: OK, back to the chooser.
          Forms::StageDlg->OKBtn->click();
          secondActivation();
          QVERIFY2(Forms::FlightEventDlg->isVisible(), qPrintable(name));
        }
        sequencetest::choose(c.choices[i]);
      }
      QWidget* dialog = c.dialog();
      QVERIFY2(dialog->isVisible(), qPrintable(name));
      QCOMPARE(main()->statusText(), QString(c.prompt));
      secondActivation();
      QVERIFY2(dialog->isVisible(), qPrintable(name));
      QCOMPARE(main()->statusText(), QString(c.prompt));
      secondActivation();
      QCOMPARE(main()->statusText(), QString(c.prompt));

      // Its dialog gone, the prompt goes with it.
      QMetaObject::invokeMethod(dialog, "reject");
      QVERIFY2(!dialog->isVisible(), qPrintable(name));
      secondActivation();
      QVERIFY2(main()->statusText() != c.prompt, qPrintable(name));
      // On to the next case from a fresh flight.
      if (Forms::FlightEventDlg->isVisible()) Forms::FlightEventDlg->CancelBtn->click();
      secondActivation();
    }
  }
};

QTEST_MAIN(ConfigPromptTest)
#include "configprompt_test.moc"
