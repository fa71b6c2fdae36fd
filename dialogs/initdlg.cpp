/*
 * Fills, checks and stores the settings that begin a flight, together with the choice between
 * constant and file wind. FormShow fills the fields and then takes a snapshot; Cancel puts that
 * snapshot back, while OK reads the fields into locals and writes the globals after the last
 * check. A pick in the wind selector acts on the global wind at once, which is why the snapshot
 * holds the wind choice as well as the texts. With ReworkMode off, OK goes on to a first motor and
 * the stage dialog; with it on, both OK and Cancel hand control back to the configuration
 * sequence.
 */
#include "dialogs/initdlg.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/stagedlg.h"
#include "model/fieldbounds.h"
#include "model/globals.h"
#include "model/windprofile.h"
#include "ui/elidedlabel.h"
#include "ui/mainwindowlink.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

using namespace Globals;

TInitSettingsDlg::TInitSettingsDlg(QWidget* parent) : TConfigDialog(parent, "Initial Settings", true) {
  Label1 = newLabel("Project Name");
  Label5 = newLabel("Tower Length [m]");
  Label6 = newLabel("Tower Elevation [Deg]");
  Label8 = newLabel("Tower Position above Sea Level [m]");
  Label9 = newLabel("Geographical Latitude of Tower Position [Deg]");
  Label2 = newLabel("Flight Heading [Deg]");
  WindTypeLabel = new QLabel("Windprofile", this);
  Label3 = new QLabel("Wind Speed (m/s)", this);
  Label4 = new QLabel("Wind Direction (Deg)", this);
  Label7 = newLabel("Time Step [s]");
  Edit1 = newEdit();
  Edit5 = newEdit();
  Edit6 = newEdit();
  Edit8 = newEdit();
  Edit9 = newEdit();
  Edit2 = newEdit();
  ComboBox1 = new QComboBox(this);
  // The order matters: index 0 is read as constant wind and any other index as a profile, here and
  // in the snapshot.
  ComboBox1->addItems({"Constant", "File"});
  WindSourceLabel = new TElidedLabel(this);
  WindSourceLabel->setObjectName("WindSourceLabel");
  WindSourceLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  WindSourceLabel->setMinimumWidth(0);
  // Ignored makes the layout disregard the width of the text, so a long source name is elided
  // instead of widening the dialog.
  WindSourceLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  Edit3 = new QLineEdit(this);
  Edit4 = new QLineEdit(this);
  Edit7 = newEdit();
  makeButtons();

  auto* grid = new QGridLayout;
  int row = 0;
  auto add = [&](QLabel* l, QWidget* w) {
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1);
    ++row;
  };
  add(Label1, Edit1);
  add(Label5, Edit5);
  add(Label6, Edit6);
  add(Label8, Edit8);
  add(Label9, Edit9);
  add(Label2, Edit2);
  {
    // The source stands in the label column beside the choice, which is wide
    // for the latitude's label: the dialog keeps its size.
    auto* windType = new QHBoxLayout;
    windType->addWidget(WindTypeLabel);
    windType->addWidget(WindSourceLabel, 1);
    grid->addLayout(windType, row, 0);
    grid->addWidget(ComboBox1, row, 1);
    ++row;
  }
  add(Label3, Edit3);
  add(Label4, Edit4);
  add(Label7, Edit7);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addLayout(grid);
  top->addLayout(buttons);

  // Only the user's choice counts; filling the dialog sets the selector too.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

void TInitSettingsDlg::setWindFieldsEnabled(bool on) {
  Edit3->setEnabled(on);
  Edit4->setEnabled(on);
  Label3->setEnabled(on);
  Label4->setEnabled(on);
}

// Leaves the wind fields alone, because a new flight and a rework fill them differently.
void TInitSettingsDlg::showSettings() {
  Edit1->setText(QString::fromStdString(ProjectName));
  ShowReal(Edit5, TowerLength, 4, 2);
  ShowReal(Edit6, TowerElevation, 4, 2);
  ShowReal(Edit2, FlightHeading, 5, 2);
  ShowReal(Edit7, TimeStep, 8, 6);
  ShowReal(Edit8, TowerAltitude, 6, 2);
  ShowReal(Edit9, Latitude, 6, 2);
}

// The speed and direction are put into the fields alone; WindSpeed and WindDirection change when
// OK accepts them. WindFromFile is cleared right away to agree with the selector.
void TInitSettingsDlg::FillForNewFlight() {
  showSettings();
  Edit3->setText("5.0");
  Edit4->setText("270.0");
  setWindFieldsEnabled(true);
  ComboBox1->setCurrentIndex(0);
  WindFromFile = false;
  showWindSource();
  OKBtn->setFocus();
}

// Reads the selector, so callers set its index first. With "Constant" both the text and the
// tooltip are empty; the file name "**" gives no tooltip either.
void TInitSettingsDlg::showWindSource() {
  const QString source = QString::fromStdString(orvane::WindProfileSource());
  WindSourceLabel->setText(ComboBox1->currentIndex() == 0 ? QString() : source);
  WindSourceLabel->setToolTip(ComboBox1->currentIndex() == 0 || WindProfileFileName == "**"
                                  ? QString()
                                  : QString::fromStdString(WindProfileFileName));
}

void TInitSettingsDlg::changeEvent(QEvent* event) {
  TConfigDialog::changeEvent(event);
  // Qt sends ActivationChange on losing the focus too, hence the test for the active window.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) showWindSource();
}

// The snapshot stores texts by position in this list, so noteOpened and restoreOpened must both go
// through it.
QList<QLineEdit*> TInitSettingsDlg::fields() const {
  return {Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9};
}

void TInitSettingsDlg::noteOpened() {
  // A fresh record on each opening also resets windChanged, so a wind change from an earlier
  // opening cannot trigger a restore later.
  opened_ = std::make_unique<Opened>();
  for (const QLineEdit* f : fields()) opened_->fields << f->text();
  opened_->windType = ComboBox1->currentIndex();
  opened_->wind = orvane::CaptureWindChoice();
}

// Does nothing before the first snapshot. The wind itself goes back before showWindSource runs,
// since that call reads the current profile source.
void TInitSettingsDlg::restoreOpened() {
  if (!opened_) return;
  const QList<QLineEdit*> all = fields();
  for (qsizetype i = 0; i < all.size() && i < opened_->fields.size(); ++i)
    all[i]->setText(opened_->fields[i]);
  ComboBox1->setCurrentIndex(opened_->windType);
  setWindFieldsEnabled(opened_->windType == 0);
  if (opened_->windChanged) orvane::RestoreWindChoice(opened_->wind);
  showWindSource();
}

void TInitSettingsDlg::FormShow() {
  FormShowSettings();
  showWindSource();
  // Taken last, so that the snapshot holds the fields as FormShowSettings left them.
  noteOpened();
}

void TInitSettingsDlg::FormShowSettings() {
  if (!ReworkMode) return;  // a new flight shows what File > New put in
  SelectedEventName = "Rework";
  showSettings();
  OKBtn->setFocus();
  if (WindFromFile) {
    ComboBox1->setCurrentIndex(1);
    // A profile replaces the single speed and direction, so these fields are emptied as well as
    // disabled, and OK does not read them.
    Edit3->clear();
    Edit4->clear();
    setWindFieldsEnabled(false);
  } else {
    ComboBox1->setCurrentIndex(0);
    setWindFieldsEnabled(true);
    ShowReal(Edit3, WindSpeed, 5, 2);
    ShowReal(Edit4, WindDirection, 6, 2);
  }
}

void TInitSettingsDlg::ComboBox1Change() {
  // Set before the outcome is known: from here on Cancel restores the captured wind, even if the
  // file choice was called off.
  if (opened_) opened_->windChanged = true;
  if (ComboBox1->currentIndex() == 0) {
    setWindFieldsEnabled(true);
    WindFromFile = false;
  } else {
    // Every pick of "File" asks for the file, also when "File" was chosen
    // already. WindFromFile still follows the choice as it was before.
    const bool wasFile = WindFromFile;
    if (ReadWindProfile() == WindRead::Read) {
      setWindFieldsEnabled(false);
      Edit3->clear();
      Edit4->clear();
      WindFromFile = true;
    } else {
      // No file read: the previous choice stands, with its profile or its
      // wind fields; "File" over no profile would fly in calm air.
      ComboBox1->setCurrentIndex(wasFile ? 1 : 0);
    }
  }
  showWindSource();
}

// The name is stored after the load inside the same command, so a load that throws skips it. The
// caller treats Cancelled and Failed alike; in both cases the earlier choice stands.
TInitSettingsDlg::WindRead TInitSettingsDlg::ReadWindProfile() {
  const QString chosen = askDataFile(this, QString(), WindDirectory, "Windprofile Files", "WPR");
  if (chosen.isEmpty()) return WindRead::Cancelled;
  // A damaged file leaves the profile and its file name as they were.
  const std::string path = chosen.toStdString();
  const bool read = orvane::ui::runCommand(this, [&] {
    orvane::LoadWindProfile(path);
    WindProfileFileName = path;
  });
  return read ? WindRead::Read : WindRead::Failed;
}

// The numbers are collected in locals and stored after all checks have passed, so a refused field
// cannot leave the flight with a mixture of old and new values.
void TInitSettingsDlg::OKBtnClick() {
  WindFromFile = ComboBox1->currentIndex() != 0;
  const std::string name = Edit1->text().toStdString();
  // Speed and direction start at 0 because file wind skips their checks; WindSpeed and
  // WindDirection are then stored as 0.
  double length, elevation, heading, step, altitude, latitude, speed = 0, direction = 0;
  if (!TakeReal(Edit5, FieldBounds::TowerLength, length)) return;
  if (!TakeReal(Edit6, FieldBounds::TowerElevation, elevation)) return;
  if (!TakeReal(Edit2, FieldBounds::FlightHeading, heading)) return;
  if (!TakeReal(Edit7, FieldBounds::TimeStep, step)) return;
  if (!TakeReal(Edit8, FieldBounds::TowerAltitude, altitude)) return;
  if (!TakeReal(Edit9, FieldBounds::Latitude, latitude)) return;
  if (!WindFromFile) {
    if (!TakeReal(Edit3, FieldBounds::WindSpeed, speed)) return;
    if (!TakeReal(Edit4, FieldBounds::WindDirection, direction)) return;
  } else if (WindProfileFileName.empty()) {
    orvane::ui::showError(this,
                          "Windprofile: no wind profile file has been read. Choose a wind profile "
                          "file, or \"Constant\" wind.");
    ComboBox1->setFocus();
    return;
  }
  // Tested before the globals below are written, since a new flight goes on to NewMotor. A rework
  // adds no motor and may pass with the records full.
  if (!ReworkMode && MotorCount >= kMaxRecords) {
    orvane::ui::showError(this, "No more motors can be added");
    return;
  }

  // Entry 0 belongs to the initial settings and is written the same way for a new flight and a
  // rework, at time 0.
  FlightEvents[0].EventKind = kEventInitial;
  FlightEvents[0].EventIndex = 1;
  FlightEvents[0].EventTime = 0;
  WindSpeed = speed;
  WindDirection = direction;
  ProjectName = name;
  TowerLength = length;
  TowerElevation = elevation;
  FlightHeading = heading;
  TowerAltitude = altitude;
  InitialAltitude = TowerAltitude;
  Latitude = latitude;
  TimeStep = step;
  InitSettingsStatus = false;

  if (!ReworkMode) {
    NewMotor();
    SelectCurrentMotor();
    if (Forms::StageDlg) {
      Forms::StageDlg->SetCyclus(0);
      Forms::StageDlg->show();
    }
  } else {
    ConfigSequence::HandBackRework();
  }
  // Must precede the close: closing activates another window, and the event editor disables its
  // Cancel button on activation while this flag is set.
  ConfigChanged = true;
  closeAccepted();
  // Closing ran the activation handler, which empties the status line; the
  // stage dialog opened above is what the user works on now.
  if (!ReworkMode && Forms::MainLink) Forms::MainLink->promptFor(Forms::StageDlg, "Configure Initial Stage");
}

void TInitSettingsDlg::CancelBtnClick() {
  // Fields and wind are put back before control leaves the dialog, so whatever opens next finds
  // the wind as it was.
  restoreOpened();
  if (ReworkMode) ConfigSequence::HandBackRework();
  closeCancelled();
}
