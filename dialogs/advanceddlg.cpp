/*
 * Lets the user edit the altitude, velocity and elevation a flight starts with. FormShow fills the
 * fields from the globals and takes reference copies; OKBtnClick reads the fields back, stores
 * them and compares them with those copies to decide whether earlier results still hold.
 */
#include "dialogs/advanceddlg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/configsequence.h"
#include "model/fieldbounds.h"
#include "model/globals.h"

using namespace Globals;

TAdvSetDlg::TAdvSetDlg(QWidget* parent) : TConfigDialog(parent, "Advanced Initial Settings", false) {
  Label1 = newTitleLabel("Set Initial Conditions for Trajectory Calculation");
  Label2 = newLabel("Initial Altitude above Sea Level [m]");
  Label3 = newLabel("Initial Velocity [m/s]");
  Label4 = newLabel("Initial Elevation [Deg]");
  Edit1 = newEdit();
  Edit2 = newEdit();
  Edit3 = newEdit();
  makeButtons();

  auto* grid = new QGridLayout;
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(Edit2, 1, 1);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(Edit3, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(Label1);
  top->addLayout(grid);
  top->addLayout(buttons);
}

void TAdvSetDlg::FormShow() {
  ShowReal(Edit1, InitialAltitude, 7, 2);
  ShowReal(Edit2, InitialVelocity, 5, 1);
  ShowReal(Edit3, InitialElevation, 6, 4);
  OKBtn->setFocus();
  // The references come from the Work values, not from the globals shown in the fields.
  RefAltitude = WorkAltitude;
  RefVelocity = WorkVelocity;
  RefElevation = WorkElevation;
}

void TAdvSetDlg::OKBtnClick() {
  double altitude, velocity, elevation;
  // All three fields are read into locals first, so one refused field leaves every stored value as
  // it was and the dialog open. The altitude's bounds are worked out from TowerAltitude at each
  // OK.
  if (!TakeReal(Edit1, FieldBounds::InitialAltitude(TowerAltitude), altitude)) return;
  if (!TakeReal(Edit2, FieldBounds::InitialVelocity, velocity)) return;
  if (!TakeReal(Edit3, FieldBounds::InitialElevation, elevation)) return;
  InitialAltitude = WorkAltitude = altitude;
  InitialVelocity = WorkVelocity = velocity;
  InitialElevation = WorkElevation = elevation;
  // An exact comparison: with references 100, 0 and 90, entering 100, 0 and 85 invalidates the
  // results, while entering the same three numbers leaves both flags alone.
  if (altitude != RefAltitude || velocity != RefVelocity || elevation != RefElevation) {
    ResultsValid = false;
    ConfigChanged = true;
  }
  closeAccepted();
}

void TAdvSetDlg::CancelBtnClick() { closeCancelled(); }
