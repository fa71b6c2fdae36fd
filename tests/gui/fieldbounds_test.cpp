// The bounds an opened project is held to are the dialogs' own: each field of
// each configuration dialog, refused just past a bound, names in its box the
// bounds of model/fieldbounds.h, and its label is the caption the table gives.
#include "model/fieldbounds.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <functional>

#include "dialogs/advanceddlg.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "dialogtestsupport.h"
#include "model/textformat.h"
#include "model/validatenumber.h"

using namespace Globals;
using dialogtest::Answering;

namespace {

// A text just past x, above it or below it.
QString past(double x, bool above) {
  const double d = std::fabs(x) * 1e-6 + 1e-6;
  return QString::fromStdString(orvane::formatPlain(above ? x + d : x - d));
}

struct Field {
  QLabel* label;
  QLineEdit* edit;
  FieldBound bound;
  bool minAsTable = true;  // false: the dialog's lower bound is a proposal
};

// Each field typed past each of its bounds, the others as the dialog shows
// them: the one box names the table's bounds.
void checkFields(QWidget& dlg, QPushButton* ok, const std::vector<Field>& fields,
                 const std::function<void()>& reset) {
  for (const Field& f : fields) {
    QCOMPARE(f.label->text(), QString(f.bound.caption));
    for (bool above : {true, false}) {
      if (!above && !f.minAsTable) continue;
      reset();
      Answering answers;
      const QString shown = f.edit->text();
      f.edit->setText(past(above ? f.bound.max : f.bound.min, above));
      ok->click();
      QVERIFY2(answers.boxes.size() == 1, f.bound.caption);
      const QString want =
          "Value out of Range " + QString::fromStdString(orvane::RangeText(f.bound.min, f.bound.max));
      if (f.minAsTable)
        QCOMPARE(answers.lastText(), want);
      else
        QVERIFY2(answers.lastText().endsWith(QString::fromStdString(orvane::formatReal(f.bound.max))),
                 qPrintable(answers.lastText()));
      QVERIFY(dlg.isVisible());
      f.edit->setText(shown);
    }
  }
}

}  // namespace

class FieldBoundsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialogtest::resetFlight(); }

  void initialSettings() {
    namespace B = FieldBounds;
    TInitSettingsDlg dlg;
    const auto reset = [&] {
      dialogtest::resetFlight();
      ReworkMode = true;  // OK then opens no stage dialog
      dlg.FillForNewFlight();
      dlg.show();
    };
    reset();
    checkFields(dlg, dlg.OKBtn,
                {{dlg.Label5, dlg.Edit5, B::TowerLength},
                 {dlg.Label6, dlg.Edit6, B::TowerElevation},
                 {dlg.Label2, dlg.Edit2, B::FlightHeading},
                 {dlg.Label7, dlg.Edit7, B::TimeStep},
                 {dlg.Label8, dlg.Edit8, B::TowerAltitude},
                 {dlg.Label9, dlg.Edit9, B::Latitude},
                 {dlg.Label3, dlg.Edit3, B::WindSpeed},
                 {dlg.Label4, dlg.Edit4, B::WindDirection}},
                reset);
    ReworkMode = false;
  }

  void advancedSettings() {
    namespace B = FieldBounds;
    TowerAltitude = 450;
    InitialAltitude = 450;
    TAdvSetDlg dlg;
    const auto reset = [&] { dlg.show(); };
    reset();
    checkFields(dlg, dlg.OKBtn,
                {{dlg.Label2, dlg.Edit1, B::InitialAltitude(450)},
                 {dlg.Label3, dlg.Edit2, B::InitialVelocity},
                 {dlg.Label4, dlg.Edit3, B::InitialElevation}},
                reset);
  }

  // A reworked later stage: its separation time from 0 on.
  void stage() {
    namespace B = FieldBounds;
    dialogtest::firstStageAndMotor();
    NewStage();
    Stages[2]->StageWeight = 5;
    Stages[2]->RocketDiameter = 50;
    Stages[2]->LowSpeedCd = 0.4;
    Stages[2]->SeparationTime = 2;
    ConfigSequence::AppendEvent(kEventStage, 2, 2);
    CurrentStage = Stages[2].get();
    ReworkMode = true;
    TStageDlg dlg;
    const auto reset = [&] {
      dlg.hide();
      dlg.show();
    };
    reset();
    checkFields(dlg, dlg.OKBtn,
                {{dlg.Label1, dlg.Edit1, B::StageWeight},
                 {dlg.Label2, dlg.Edit2, B::RocketDiameter},
                 {dlg.Label3, dlg.Edit3, B::LowSpeedCd},
                 {dlg.Label4, dlg.Edit4, B::SeparationTime}},
                reset);
    ReworkMode = false;
  }

  // A new later motor: its ignition up to the widest bound, 10000 s.
  void motor() {
    namespace B = FieldBounds;
    dialogtest::firstStageAndMotor();
    TMotorDlg dlg;
    const auto reset = [&] {
      if (MotorCount < 2) {
        NewMotor();
        SelectCurrentMotor();
        PendingAction = kActionAskNext;
      }
      dlg.hide();
      dlg.Prepare(1);
      dlg.show();
      dlg.FormActivate();
    };
    reset();
    checkFields(dlg, dlg.OKBtn,
                {{dlg.BurnTimeLabel, dlg.BurnTimeEdit, B::BurnTime(TimeStep)},
                 {dlg.PropellantLabel, dlg.PropellantEdit, B::PropellantWeight},
                 {dlg.ImpulseLabel, dlg.ImpulseEdit, B::SpecificImpulse},
                 {dlg.IgnitionLabel, dlg.IgnitionEdit, B::IgnitionTime, false},
                 {dlg.RemanenceLabel, dlg.RemanenceEdit, B::Remanence},
                 {dlg.NozzleLabel, dlg.NozzleEdit, B::NozzleExitArea}},
                reset);
  }

  // A reworked parachute: its release time from 0 on.
  void parachute() {
    namespace B = FieldBounds;
    dialogtest::firstStageAndMotor();
    NewParachute();
    Parachutes[1]->ParachuteArea = 1;
    Parachutes[1]->ParachuteCd = 1;
    Parachutes[1]->ReleaseTime = 5;
    ConfigSequence::AppendEvent(kEventParachute, 1, 5);
    CurrentParachute = Parachutes[1].get();
    ReworkMode = true;
    TParaSetDlg dlg;
    const auto reset = [&] {
      dlg.hide();
      dlg.show();
    };
    reset();
    checkFields(dlg, dlg.OKBtn,
                {{dlg.Label1, dlg.Edit1, B::ParachuteArea},
                 {dlg.Label2, dlg.Edit2, B::ParachuteCd},
                 {dlg.Label3, dlg.Edit3, B::ReleaseTime}},
                reset);
    ReworkMode = false;
  }

  void stop() {
    dialogtest::firstStageAndMotor();
    ReworkMode = true;
    StopMode = 0;
    TStopDlg dlg;
    const auto reset = [&] {
      dlg.hide();
      dlg.show();
    };
    reset();
    checkFields(dlg, dlg.OKBtn, {{dlg.Label1, dlg.Edit1, FieldBounds::StopTime(TimeStep)}}, reset);
    ReworkMode = false;
  }
};

QTEST_MAIN(FieldBoundsTest)
#include "fieldbounds_test.moc"
