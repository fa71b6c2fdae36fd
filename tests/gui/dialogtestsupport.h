#pragma once
// Shared set-up of the configuration dialog tests: a fresh flight in the
// shared state, boxes and file dialogs answered by the test, and small data
// files written into a temporary folder.
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include "model/configsequence.h"
#include "model/globals.h"
#include "model/windprofile.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"

namespace dialogtest {

struct Box {
  QWidget* parent;
  QString text;
};

// Catches every message box and every file dialog while it lives.
class Answering {
 public:
  QList<Box> boxes;
  QList<orvane::FileDialogRequest> fileRequests;
  QString nextFile;  // the path the next file dialog answers ("" = cancelled)
  int activations = 0;

  Answering() {
    orvane::ui::setBoxHandler([this](QWidget* parent, const orvane::ui::BoxRequest& r) {
      boxes.append({parent, r.text});
      return QMessageBox::Ok;
    });
    orvane::setFileDialogHandler([this](const orvane::FileDialogRequest& r) {
      fileRequests.append(r);
      orvane::FileDialogAnswer a;
      a.path = nextFile;
      return a;
    });
    ConfigSequence::SetActivationHandler([this] { ++activations; });
  }
  ~Answering() {
    orvane::ui::resetBoxHandler();
    orvane::setFileDialogHandler(nullptr);
    ConfigSequence::SetActivationHandler(nullptr);
  }
  QString lastText() const { return boxes.isEmpty() ? QString() : boxes.last().text; }
};

// The state File > New leaves: no records, no events, the default settings.
inline void resetFlight() {
  using namespace Globals;
  ClearProject();
  FlightEvents = {};
  EventCount = 0;
  ConfigSequence::ResetForStartup();
  SelectedEventName = "Nothing";
  ProjectName = "New Project";
  TowerLength = 2.0;
  TowerElevation = 80.0;
  TimeStep = 0.01;
  InitialAltitude = 0;
  Latitude = 56.0;
  InitialVelocity = 0;
  InitialElevation = 80.0;
  TowerAltitude = 0;
  FlightHeading = 270.0;
  StopMode = -1;
  StopTime = 60.0;
  WindFromFile = false;
  WindSpeed = 0;
  WindDirection = 0;
  WindProfileFileName.clear();
  WindProfileComment.clear();
  WindProfile = Tprofile{};
  WindProfileLast = 0;
  ResultsValid = false;
}

// A configured first stage (entry 1) and first motor (entry 2) burning
// `burn` seconds, as the start of the sequence leaves them.
inline void firstStageAndMotor(double burn = 1.56) {
  using namespace Globals;
  NewMotor();
  NewStage();
  Stages[1]->StageWeight = 10;
  Stages[1]->RocketDiameter = 75;
  Stages[1]->LowSpeedCd = 0.35;
  TMotorRec& m = *Motors[1];
  m.BurnTime = burn;
  m.PropellantWeight = 5.54;
  m.SpecificImpulse = 37;
  m.Remanence = 5;
  ConfigSequence::AppendEvent(kEventStage, 1, 0);
  ConfigSequence::AppendEvent(kEventMotor, 1, 0);
  InitSettingsStatus = false;
  MotorDlgStatus = true;
  CurrentMotor = Motors[1].get();
  CurrentStage = Stages[1].get();
}

// The state after the first stage's OK: motor record 1 waits to be set up.
inline void afterFirstStage() {
  using namespace Globals;
  NewMotor();
  SelectCurrentMotor();
  NewStage();
  ConfigSequence::AppendEvent(kEventStage, 1, 0);
  InitSettingsStatus = false;
  MotorDlgStatus = false;
}

// Writes `lines` (separated by "\n") with CR LF line ends into dir.
inline QString writeFile(const QTemporaryDir& dir, const QString& name, const QString& lines) {
  const QString path = dir.filePath(name);
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    QString text = lines;
    text.replace("\n", "\r\n");
    f.write(text.toLatin1());
  }
  return path;
}

inline void type(QLineEdit* edit, const QString& text) { edit->setText(text); }

}  // namespace dialogtest
