/*
 * Sets up one rocket stage and its drag data. A new stage gets its record as soon as the dialog is
 * shown, so that a drag file can be read into it before OK; Cancel therefore has to free it again.
 * For a new stage StageCyclus must be set before showing, while in rework FormShow derives it from
 * the record's slot. Drag data is either built on OK or read from a file, and a failed command
 * puts the saved copy of the record back.
 */
#include "dialogs/stagedlg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/eventdefaults.h"
#include "dialogs/motordlg.h"
#include "model/configsequence.h"
#include "model/dragtable.h"
#include "model/fieldbounds.h"
#include "model/globals.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

using namespace Globals;

TStageDlg::TStageDlg(QWidget* parent) : TConfigDialog(parent, "Stage Separation", true) {
  TitleLabel = newTitleLabel("1st Stage Setup");
  Label1 = newLabel("Stage Weight Ex. Propellants [kg]");
  Label2 = newLabel("Rocket Diameter  [mm]");
  Label5 = newLabel("Drag Coefficient Type");
  Label3 = newLabel("Low Speed Drag Coefficient [ ]");
  Label4 = newLabel("Separation Time [s]");
  Label4->setFixedWidth(196);
  Edit1 = newEdit();
  Edit2 = newEdit();
  Edit3 = newEdit();
  Edit4 = newEdit();
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({"Standard", "Constant", "File"});
  makeButtons();

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Label5, 2, 0);
  grid->addWidget(ComboBox1, 2, 1);
  grid->addWidget(Label3, 3, 0);
  grid->addWidget(Edit3, 3, 1);
  grid->addWidget(Label4, 4, 0);
  grid->addWidget(Edit4, 4, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TitleLabel);
  top->addLayout(grid);
  top->addLayout(buttons);

  // Only the user's choice counts; the dialog sets the selector itself too.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ComboBox1Change(); });
}

// OKBtnClick reads the coefficient only while its field is enabled. With a drag file the working
// value comes from the file's table instead.
void TStageDlg::setCdEnabled(bool on) {
  Edit3->setEnabled(on);
  Label3->setEnabled(on);
}

// Hiding alone would not do: OKBtnClick tests isEnabled to decide whether to read the separation
// time.
void TStageDlg::setSeparationShown(bool on) {
  Edit4->setEnabled(on);
  Label4->setEnabled(on);
  Edit4->setVisible(on);
  Label4->setVisible(on);
}

void TStageDlg::FormShow() {
  setWindowTitle("Next Stage Setup");
  createdRecord_ = false;
  if (!ReworkMode) {
    // The sequence never asks for a sixth stage; should it, no record of the
    // flight may be taken over by this dialog.
    createdRecord_ = NewStage();
    if (createdRecord_) SelectCurrentStage();
    StageDlgDiameter = 75.0;
    // StageCount is read after NewStage. A count of 1 proposes 10.0 kg, a higher one 5.0 kg.
    StageDlgWeight = StageCount == 1 ? 10.0 : 5.0;
    StageDlgLowSpeedCd = 0.35;
    StageDlgSeparationTime = DefaultSeparationTime();
    if (LastEventIndex() == 0) setWindowTitle("Stage Setup");
  } else {
    SelectedEventName = "Rework";
    if (CurrentStage) {
      StageDlgDiameter = CurrentStage->RocketDiameter;
      StageDlgWeight = CurrentStage->StageWeight;
      StageDlgLowSpeedCd = CurrentStage->LowSpeedCd;
      StageDlgSeparationTime = CurrentStage->SeparationTime;
    }
  }
  ShowReal(Edit1, StageDlgWeight, 5, 1);
  ShowReal(Edit2, StageDlgDiameter, 5, 2);
  ShowReal(Edit3, StageDlgLowSpeedCd, 5, 2);
  ShowReal(Edit4, StageDlgSeparationTime, 5, 2);

  int number = StageCount;
  // In rework the slot of the record, not the number of stages, gives title and cycle: slot 1
  // means cycle 0 without a separation time, slot 2 means cycle 1.
  if (ReworkMode) {
    number = 0;
    for (int i = 1; i <= kMaxRecords; ++i)
      if (CurrentStage && Stages[static_cast<size_t>(i)].get() == CurrentStage) number = i;
    StageCyclus = number == 1 ? 0 : 1;
  }
  TitleLabel->setText(StageCount == 1 || number == 1 ? QString("1st Stage Setup")
                                                     : "Setup Rocket Stage " + QString::number(number));
  if (StageCyclus == 1) {
    // For a new stage proposed at 8 s the bound is 7.99999, which lets the proposal itself pass.
    // Rework replaces this bound with 0 further down.
    SeparationMin = StageDlgSeparationTime - 0.00001;
    setSeparationShown(true);
  } else {
    // The field was filled before this point, but it is now disabled and will not be read, so the
    // 0 set here is what OK stores.
    StageDlgSeparationTime = 0;
    SeparationMin = 0;
    setSeparationShown(false);
  }
  setCdEnabled(true);

  // Refilling the list and setting the index in code do not emit activated, so no file dialog
  // opens while a file stage is being shown.
  ComboBox1->clear();
  ComboBox1->addItems({"Standard", "Constant", "File"});
  if (!ReworkMode) {
    ComboBox1->setCurrentIndex(0);
  } else if (CurrentStage) {
    const int type = CurrentStage->DragType;
    // An unknown stored type is shown as Standard.
    ComboBox1->setCurrentIndex(type >= 0 && type <= 2 ? type : 0);
    if (type == 2) setCdEnabled(false);
  }

  OKBtn->setFocus();
  if (ReworkMode) {
    // Must stay after the cycle branch above, which sets the bound from the stage's own time; a
    // reworked stage may also separate earlier.
    SeparationMin = 0;
    if (FocusTimeField && !Edit4->isHidden()) Edit4->setFocus();
  }
}

void TStageDlg::ComboBox1Change() {
  if (ComboBox1->currentIndex() == 2) {
    setCdEnabled(false);
    OpenDragFile();
  } else {
    setCdEnabled(true);
  }
}

void TStageDlg::OpenDragFile() {
  const QString chosen =
      askDataFile(this, "Load Drag Coefficient File", AerodynDirectory, "Air Drag Files", "DRG");
  if (chosen.isEmpty() || !CurrentStage) {
    ComboBox1->setCurrentIndex(0);
    return;
  }
  // The reader changes the record only when the whole file was read; the
  // type and the name are kept back until then as well.
  const TStageRec before = *CurrentStage;
  const bool read = orvane::ui::runCommand(this, [&] {
    orvane::BusyCursor busy;
    // ReadDragFile takes no arguments, so type and file name are placed in the record first.
    CurrentStage->DragType = ComboBox1->currentIndex();
    CurrentStage->DragFileName = chosen.toStdString();
    orvane::ReadDragFile();
  });
  if (!read) {
    *CurrentStage = before;
    ComboBox1->setCurrentIndex(0);
    setCdEnabled(true);
    return;
  }
  // The first table entry becomes the low speed coefficient. OK writes this working value to the
  // record, so it has to match the file that was just read.
  StageDlgLowSpeedCd = CurrentStage->CdTable[0];
  ShowReal(Edit3, StageDlgLowSpeedCd, 5, 2);
}

// Checks the fields in order and keeps each accepted value, then changes the record in one command
// that can be undone from a copy.
void TStageDlg::OKBtnClick() {
  double v;
  if (!TakeReal(Edit1, FieldBounds::StageWeight, v)) return;
  StageDlgWeight = v;
  if (!TakeReal(Edit2, FieldBounds::RocketDiameter, v)) return;
  StageDlgDiameter = v;
  if (Edit3->isEnabled()) {
    if (!TakeReal(Edit3, FieldBounds::LowSpeedCd, v)) return;
    StageDlgLowSpeedCd = v;
  }
  if (Edit4->isEnabled()) {
    if (!TakeReal(Edit4, FieldBounds::SeparationTime.max, SeparationMin, v)) return;
    StageDlgSeparationTime = v;
  }
  if (!CurrentStage) return;
  // Without a record of its own the dialog would be writing to whatever stage CurrentStage points
  // to, so OK is refused before any write.
  if (!ReworkMode && (!createdRecord_ || ConfigSequence::EventListFull())) {
    orvane::ui::showError(this, "No more flight events can be added");
    return;
  }

  const TStageRec before = *CurrentStage;
  const bool built = orvane::ui::runCommand(this, [&] {
    // File has no line here because OpenDragFile has already stored that type in the record.
    const QString type = ComboBox1->currentText();
    if (type == "Standard") CurrentStage->DragType = 0;
    if (type == "Constant") CurrentStage->DragType = 1;
    CurrentStage->RocketDiameter = StageDlgDiameter;
    CurrentStage->LowSpeedCd = StageDlgLowSpeedCd;
    CurrentStage->StageWeight = StageDlgWeight;
    CurrentStage->SeparationTime = StageDlgSeparationTime;
    // Comes last, after the record has its new diameter, weight and coefficient.
    orvane::BuildDragTable(CurrentStage->DragType);
  });
  if (!built) {
    *CurrentStage = before;
    return;
  }

  if (!ReworkMode) {
    ConfigSequence::AppendEvent(kEventStage, StageCount, StageDlgSeparationTime);
    // The record now belongs to an event in the list, so this dialog must no longer free it.
    createdRecord_ = false;
    // A new first stage means the first motor has to be set up again.
    if (StageCyclus == 0) TMotorDlg::SetStatus(false);
  } else {
    ConfigSequence::HandBackRework();
  }
  ConfigChanged = true;
  closeAccepted();
}

// Only a record made by this showing is freed; clearing the flag keeps it from being freed twice.
void TStageDlg::CancelBtnClick() {
  if (!ReworkMode) {
    if (createdRecord_) FreeLastStage();
    createdRecord_ = false;
  } else
    ConfigSequence::HandBackRework();
  closeCancelled();
}
