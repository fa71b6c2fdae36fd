/*
 * Sets how the calculation ends through the globals StopMode and StopTime instead of a record of
 * its own. FormShow proposes or reloads the values, the check box switches the time field off, and
 * OKBtnClick stores the choice and adds the stop event or hands back the rework.
 */
#include "dialogs/stopdlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/eventdefaults.h"
#include "model/configsequence.h"
#include "model/fieldbounds.h"
#include "model/globals.h"
#include "ui/messages.h"

using namespace Globals;

TStopDlg::TStopDlg(QWidget* parent) : TConfigDialog(parent, "Trajectory Calculation Stop Condition", true) {
  Label1 = newLabel("Stop at Time [s]");
  Label1->setFixedWidth(125);
  Edit1 = newEdit();
  CheckBox1 = new QCheckBox("Stop at Apogee", this);
  makeButtons();

  auto* row = new QHBoxLayout;
  row->addWidget(Label1);
  row->addWidget(Edit1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addLayout(row);
  top->addWidget(CheckBox1);
  top->addLayout(buttons);

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

// FormShow also calls this directly, because setChecked emits nothing when the state stays the
// same and the field would keep its old enabled state.
void TStopDlg::CheckBox1Click() {
  const bool byTime = !CheckBox1->isChecked();
  Edit1->setEnabled(byTime);
  Label1->setEnabled(byTime);
}

void TStopDlg::FormShow() {
  if (!ReworkMode) {
    // The proposal is stored at once; a Cancel keeps it.
    StopTime = DefaultReleaseTime();
    CheckBox1->setChecked(false);
  } else {
    CheckBox1->setChecked(StopMode == 1);
    StopDlgTime = StopTime;
  }
  ShowReal(Edit1, StopTime, 6, 2);
  CheckBox1Click();
  OKBtn->setFocus();
}

void TStopDlg::OKBtnClick() {
  // With apogee chosen, the 60.0 stays as the time of the event and StopTime is left unchanged.
  StopDlgTime = 60.0;
  const bool atApogee = CheckBox1->isChecked();
  if (!atApogee) {
    double t;
    if (!TakeReal(Edit1, FieldBounds::StopTime(TimeStep), t)) return;
    StopDlgTime = t;
  }
  // Comes before the globals are written, so a refusal leaves StopMode and StopTime as they were.
  if (!ReworkMode && ConfigSequence::EventListFull()) {
    orvane::ui::showError(this, "No more flight events can be added");
    return;
  }
  StopMode = atApogee ? 1 : 0;
  if (StopMode == 0) StopTime = StopDlgTime;
  if (!ReworkMode) {
    ProjectReady = true;
    ConfigSequence::AppendEvent(kEventStop, 0, StopDlgTime);
  } else {
    ConfigSequence::HandBackRework();
  }
  ConfigChanged = true;
  closeAccepted();
}

void TStopDlg::CancelBtnClick() {
  if (ReworkMode) ConfigSequence::HandBackRework();
  closeCancelled();
}
