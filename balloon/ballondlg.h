#pragma once
// The balloon settings dialog: the balloon, its gas and where it is released
// relative to the theodolite. "Calculate" sizes the balloon; only then does
// "OK" store the settings for the tracker.
#include <QDialog>
#include <functional>
#include <string>

#include "balloon/core/balloonbounds.h"
#include "balloon/core/balloonsettings.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class Tballondlg : public QDialog {
  Q_OBJECT
 public:
  explicit Tballondlg(QWidget* parent = nullptr);

  // Every showing by the tracker's command: the defaults, whatever was stored.
  void FormShow();
  void Button1Click();  // "Calculate"
  void OKBtnClick();
  void CancelBtnClick();

  // Run when the dialog closes by OK, Cancel or its title bar: the tracker's
  // activation, which Qt would deliver late or not at all.
  std::function<void()> onClosed;

  QLineEdit *Edit1, *Edit2, *Edit3, *Edit4, *Edit5, *Edit6, *Edit7, *Edit8, *Edit9, *edit10;
  QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
  QGroupBox* RadioGroup1;  // "Balloon Type"
  QRadioButton* Hydrogen;
  QRadioButton* Helium;
  QPushButton* Button1;  // "Calculate"
  QPushButton* OKBtn;
  QPushButton* CancelBtn;

  // The working values of the latest Calculate.
  double DlgEmptyWeight = 0, DlgPayload = 0, DlgAscentVelocity = 0, DlgMaxDiameter = 0;  // MaxDiameter in mm
  double DlgTheodoliteDistance = 0, DlgInitAzimuth = 0, DlgSiteAltitude = 0;
  std::string DlgGasName = orvane::kHydrogen;
  double StdGasDensity = 0;
  double DlgInitDiameter = 0;  // mm
  double DlgGasVolume = 0;     // m3

 protected:
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void finish(bool store);
  void setInputsEnabled(bool on);
  void setResultsEnabled(bool on);
  bool readField(QLineEdit* field, const orvane::BalloonFieldBounds& bounds, double& value);
};
