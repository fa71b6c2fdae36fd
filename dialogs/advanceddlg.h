#pragma once
// The advanced initial settings: altitude, velocity and flight-path elevation
// of a flight that starts in the air.
#include "ui/configdialog.h"

class QLabel;
class QLineEdit;

class TAdvSetDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TAdvSetDlg(QWidget* parent = nullptr);

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();

  QLabel* Label1;    // heading
  QLabel* Label2;    // initial altitude
  QLabel* Label3;    // initial velocity
  QLabel* Label4;    // initial elevation
  QLineEdit* Edit1;  // initial altitude
  QLineEdit* Edit2;  // initial velocity
  QLineEdit* Edit3;  // initial elevation

  // The values of the last OK (0 before the first), and the copy taken at
  // showing that OK compares with.
  double WorkAltitude = 0, WorkVelocity = 0, WorkElevation = 0;
  double RefAltitude = 0, RefVelocity = 0, RefElevation = 0;

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }
};
