#pragma once
// The motor dialog: thrust curve type and data, remanence, nozzle exit area
// and, for every motor after the first, the ignition time.
#include "model/configsequence.h"
#include "ui/configdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TMotorDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TMotorDlg(QWidget* parent = nullptr);

  // false: the first motor of the flight still has to be set up.
  static void SetStatus(bool value) { Globals::MotorDlgStatus = value; }
  static bool GetStatus() { return Globals::MotorDlgStatus; }
  // 0: the first motor (ignition fixed at 0, field hidden); 1: a later or
  // reworked motor.
  void SetCyclus(int value) { MotorCyclus = value; }

  // The opener's preparation before showing: type list, enabled fields,
  // cycle, title and, for a motor not configured yet, the default values.
  // The record to edit (a new one for a later motor) is CurrentMotor.
  void Prepare(int cyclus);

  void FormActivate();
  void OKClick();
  void ClickCancel();
  void ChangeCombo();
  void OpenThrustfile();

  QLabel* TitleLabel;
  QLabel* TypeLabel;
  QLabel* BurnTimeLabel;
  QLabel* PropellantLabel;
  QLabel* ImpulseLabel;
  QLabel* NozzleLabel;
  QLabel* RemanenceLabel;
  QLabel* IgnitionLabel;
  QComboBox* ComboBox1;
  QLineEdit* BurnTimeEdit;
  QLineEdit* PropellantEdit;
  QLineEdit* ImpulseEdit;
  QLineEdit* NozzleEdit;
  QLineEdit* RemanenceEdit;
  QLineEdit* IgnitionEdit;

  // Working values, kept for the whole run.
  double MotorDlgBurnTime = 0;
  double MotorDlgPropellantWeight = 0;
  double MotorDlgSpecificImpulse = 0;
  double MotorDlgIgnitionTime = 0;
  double MotorDlgNozzleExitArea = 0;
  double MotorDlgRemanence = 0;
  double IgnitionMin = 0;
  double IgnitionMax = 0;
  int MotorCyclus = 0;
  int ThrustSteps = 0;

  // The bounds of the burning time for the current time step.
  static double BurnTimeMin();
  static double BurnTimeMax();

 protected:
  void FormShow() override {
    returningFromModal_ = false;
    FormActivate();
  }
  bool event(QEvent* e) override;
  void okClicked() override { OKClick(); }
  void cancelClicked() override { ClickCancel(); }

 private:
  // A box or file dialog of this window was open when it lost the focus.
  bool ownModalChildOpen() const;
  void setCurveFieldsEnabled(bool on);
  void setIgnitionShown(bool on);
  void showWorkingValues();
  // The ignition time proposed for a new later motor; its lower bound.
  double proposedIgnition_ = 0;
  // The type the selector showed before the user's latest pick, so that a
  // thrust file that fails to read gives it back.
  int shownType_ = 0;
  void showType(int type);
  // The window comes back from its own box or file dialog: what the user
  // typed stays.
  bool returningFromModal_ = false;
};
