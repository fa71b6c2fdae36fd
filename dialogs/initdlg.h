#pragma once
// The initial settings dialog: project name, tower, site, heading, time step
// and wind, the first dialog of every new flight.
#include "dialogs/configdialog.h"
#include "model/configsequence.h"

class QComboBox;
class QLabel;
class QLineEdit;

class TInitSettingsDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TInitSettingsDlg(QWidget* parent = nullptr);

  // true until the initial settings are accepted for the first time in the run.
  static void SetStatus(bool value) { Globals::InitSettingsStatus = value; }
  static bool GetStatus() { return Globals::InitSettingsStatus; }

  // File > New: the fields of a new flight, a constant wind, OK focused.
  void FillForNewFlight();

  void FormShow() override;
  void OKBtnClick();
  void CancelBtnClick();
  void ComboBox1Change();
  // False when a file was chosen and could not be read (the box has been
  // shown); a cancelled file dialog is no failure.
  bool ReadWindProfile();

  QLabel* Label1;  // project name
  QLabel* Label2;  // flight heading
  QLabel* Label3;  // wind speed
  QLabel* Label4;  // wind direction
  QLabel* Label5;  // tower length
  QLabel* Label6;  // tower elevation
  QLabel* Label7;  // time step
  QLabel* Label8;  // tower position
  QLabel* Label9;  // latitude
  QLabel* WindTypeLabel;
  QLineEdit* Edit1;      // project name
  QLineEdit* Edit2;      // flight heading
  QLineEdit* Edit3;      // wind speed
  QLineEdit* Edit4;      // wind direction
  QLineEdit* Edit5;      // tower length
  QLineEdit* Edit6;      // tower elevation
  QLineEdit* Edit7;      // time step
  QLineEdit* Edit8;      // tower position above sea level
  QLineEdit* Edit9;      // latitude
  QComboBox* ComboBox1;  // "Constant", "File"

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }

 private:
  // The project name and the six settings above the wind, in their forms.
  void showSettings();
  void setWindFieldsEnabled(bool on);
};
