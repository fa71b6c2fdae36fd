#pragma once
// The initial settings dialog: project name, tower, site, heading, time step
// and wind, the first dialog of every new flight.
#include <QString>
#include <memory>

#include "model/configsequence.h"
#include "model/windsource.h"
#include "ui/configdialog.h"

class QComboBox;
class QLabel;
class QLineEdit;
class TElidedLabel;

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
  enum class WindRead { Read, Cancelled, Failed };  // Failed: the box has been shown
  WindRead ReadWindProfile();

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
  // Beside the choice: where the profile of a wind "File" comes from.
  TElidedLabel* WindSourceLabel;

 protected:
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }
  // The Balloon Tracker may have replaced the profile meanwhile.
  void changeEvent(QEvent* event) override;

 private:
  // What the dialog showed and the wind it chose when it opened; Cancel puts
  // both back (the wind when the dialog changed it: a profile the Balloon
  // Tracker calculated meanwhile stays).
  struct Opened {
    QStringList fields;
    int windType = 0;
    orvane::WindChoice wind;
    bool windChanged = false;
  };
  std::unique_ptr<Opened> opened_;
  QList<QLineEdit*> fields() const;
  void noteOpened();
  void restoreOpened();
  void showWindSource();
  // The rework's filling of the fields from the settings.
  void FormShowSettings();

  // The project name and the six settings above the wind, in their forms.
  void showSettings();
  void setWindFieldsEnabled(bool on);
};
