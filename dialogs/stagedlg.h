#pragma once
// The stage dialog: weight, diameter and drag data of one rocket stage, and
// for every stage after the first its separation time.
#include "ui/configdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TStageDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TStageDlg(QWidget* parent = nullptr);

  // 0: the first stage (separation fixed at 0, field hidden); 1: a later stage.
  void SetCyclus(int value) { StageCyclus = value; }

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();
  void ComboBox1Change();
  void OpenDragFile();

  QLabel* TitleLabel;
  QLabel* Label1;    // stage weight
  QLabel* Label2;    // diameter
  QLabel* Label3;    // low speed Cd
  QLabel* Label4;    // separation time
  QLabel* Label5;    // drag coefficient type
  QLineEdit* Edit1;  // stage weight
  QLineEdit* Edit2;  // diameter
  QLineEdit* Edit3;  // low speed Cd
  QLineEdit* Edit4;  // separation time
  QComboBox* ComboBox1;

  // Working values, kept for the whole run.
  double StageDlgWeight = 0;
  double StageDlgDiameter = 0;
  double StageDlgLowSpeedCd = 0;
  double StageDlgSeparationTime = 0;
  double SeparationMin = 0;
  int StageCyclus = 0;

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }

 private:
  void setCdEnabled(bool on);
  void setSeparationShown(bool on);
  bool createdRecord_ = false;  // this showing made a new stage record
};
