/*
 * Sets up a new parachute event or changes an existing one. FormShow fills the working values from
 * defaults or from CurrentParachute and shows them; OKBtnClick checks the fields into the same
 * values and writes the record. A new record is not created until OK has passed its checks, so
 * Cancel has nothing to free.
 */
#include "dialogs/parachutedlg.h"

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

TParaSetDlg::TParaSetDlg(QWidget* parent) : TConfigDialog(parent, "Parachute Settings", true) {
  TitleLabel = newTitleLabel("Setup Parachute 1");
  Label1 = newLabel("Parachute Area [m2]");
  Label2 = newLabel("Parachute Drag Coefficient [ ]");
  Label3 = newLabel("Parachute Release Time [s]");
  Edit1 = newEdit();
  Edit2 = newEdit();
  Edit3 = newEdit();
  CheckBox1 = new QCheckBox("Discard Previous Parachutes on Release", this);
  makeButtons();

  auto* grid = new QGridLayout;
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label2, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Label3, 2, 0);
  grid->addWidget(Edit3, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TitleLabel);
  top->addLayout(grid);
  top->addWidget(CheckBox1);
  top->addLayout(buttons);

  connect(CheckBox1, &QCheckBox::toggled, this, [this] { CheckBox1Click(); });
}

// Also runs when code changes the box, but toggled is silent if the state stays the same. That is
// why FormShow sets ParaSetDlgDiscard itself as well.
void TParaSetDlg::CheckBox1Click() { ParaSetDlgDiscard = CheckBox1->isChecked(); }

void TParaSetDlg::FormShow() {
  bool offerDiscard = true;
  if (!ReworkMode) {
    ParaSetDlgArea = 1.25;
    ParaSetDlgCd = 0.85;
    // The first parachute has no earlier one to discard, so the box is not offered.
    offerDiscard = ParachuteCount != 0;
    TitleLabel->setText("Setup Parachute " + QString::number(ParachuteCount + 1));
    ParaSetDlgReleaseTime = DefaultReleaseTime();
    // A proposal of 20 gives a lower bound of 19.99999, so the proposed time itself is accepted
    // despite small rounding.
    ReleaseMin = ParaSetDlgReleaseTime - 0.00001;
    CheckBox1->setChecked(false);
    ParaSetDlgDiscard = false;
  } else {
    ReleaseMin = 0;
    int slot = 0;
    // The null test keeps an empty slot from matching a null CurrentParachute; slot then stays 0.
    for (int i = 1; i <= kMaxRecords; ++i)
      if (Parachutes[static_cast<size_t>(i)].get() == CurrentParachute && CurrentParachute) slot = i;
    TitleLabel->setText("Setup Parachute " + QString::number(slot));
    offerDiscard = slot != 1;
    if (CurrentParachute) {
      ParaSetDlgArea = CurrentParachute->ParachuteArea;
      ParaSetDlgCd = CurrentParachute->ParachuteCd;
      ParaSetDlgReleaseTime = CurrentParachute->ReleaseTime;
      CheckBox1->setChecked(CurrentParachute->DiscardPrevious);
      ParaSetDlgDiscard = CurrentParachute->DiscardPrevious;
    }
  }
  CheckBox1->setVisible(offerDiscard);
  CheckBox1->setEnabled(offerDiscard);
  ShowReal(Edit1, ParaSetDlgArea, 5, 2);
  ShowReal(Edit2, ParaSetDlgCd, 5, 2);
  ShowReal(Edit3, ParaSetDlgReleaseTime, 5, 2);
  OKBtn->setFocus();
  if (ReworkMode && FocusTimeField) Edit3->setFocus();
}

// Stops at the first field that fails. Fields before it have already updated their working values,
// but no record or event has changed by then.
void TParaSetDlg::OKBtnClick() {
  double area, cd, release;
  if (!TakeReal(Edit1, FieldBounds::ParachuteArea, area)) return;
  ParaSetDlgArea = area;
  if (!TakeReal(Edit2, FieldBounds::ParachuteCd, cd)) return;
  ParaSetDlgCd = cd;
  // The upper limit comes first here. ReleaseMin is the proposal less its margin for a new
  // parachute and 0 in rework.
  if (!TakeReal(Edit3, FieldBounds::ReleaseTime.max, ReleaseMin, release)) return;
  ParaSetDlgReleaseTime = release;

  if (!ReworkMode) {
    // Refuse before anything is created, so a full list changes nothing.
    if (ConfigSequence::EventListFull() || ParachuteCount >= kMaxRecords) {
      orvane::ui::showError(this, "No more flight events can be added");
      return;
    }
    // The record must exist and be selected before the writes below, and AppendEvent must read
    // ParachuteCount after this call.
    NewParachute();
    SelectCurrentParachute();
  }
  if (CurrentParachute) {
    CurrentParachute->ParachuteArea = ParaSetDlgArea;
    CurrentParachute->ParachuteCd = ParaSetDlgCd;
    CurrentParachute->ReleaseTime = ParaSetDlgReleaseTime;
    CurrentParachute->DiscardPrevious = ParaSetDlgDiscard;
  }
  if (!ReworkMode)
    ConfigSequence::AppendEvent(kEventParachute, ParachuteCount, ParaSetDlgReleaseTime);
  else
    ConfigSequence::HandBackRework();
  ConfigChanged = true;
  closeAccepted();
}

// The fields have changed only working values, so a rework needs no restoring, just the hand-back.
void TParaSetDlg::CancelBtnClick() {
  if (ReworkMode) ConfigSequence::HandBackRework();
  closeCancelled();
}
