#pragma once
// The stop condition dialog: end the calculation at a given time or at apogee.
#include "ui/configdialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TStopDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TStopDlg(QWidget* parent = nullptr);

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();
  void CheckBox1Click();

  QLabel* Label1;
  QLineEdit* Edit1;      // stop time
  QCheckBox* CheckBox1;  // "Stop at Apogee"

  double StopDlgTime = 0;

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }
};
