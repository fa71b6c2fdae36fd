#pragma once
// The parachute dialog: area, drag coefficient, release time and whether the
// release discards the parachutes already open.
#include "ui/configdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TParaSetDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TParaSetDlg(QWidget* parent = nullptr);

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();
  void CheckBox1Click();

  QLabel* TitleLabel;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLineEdit* Edit1;  // area
  QLineEdit* Edit2;  // drag coefficient
  QLineEdit* Edit3;  // release time
  QCheckBox* CheckBox1;

  // Working values, kept for the whole run.
  double ParaSetDlgArea = 0;
  double ParaSetDlgCd = 0;
  double ParaSetDlgReleaseTime = 0;
  double ReleaseMin = 0;
  bool ParaSetDlgDiscard = false;

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }
};
