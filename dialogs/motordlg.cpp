/*
 * Edits the motor record CurrentMotor, either as a new event or, with ReworkMode set, as a change
 * to an existing one. Values go from the record or the defaults into the working values and the
 * fields, and on OK back through the working values into the record. For a new motor Prepare has
 * to run before showing, since FormActivate relies on the cycle and the proposed ignition time it
 * sets. A thrust file goes straight into the record, and the working values are then refreshed
 * from it. Both writers keep a copy of the record and put it back when their command fails.
 */
#include "dialogs/motordlg.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include "dialogs/eventdefaults.h"
#include "model/errors.h"
#include "model/fieldbounds.h"
#include "model/globals.h"
#include "model/thrusttable.h"
#include "ui/busycursor.h"
#include "ui/messages.h"

using namespace Globals;

TMotorDlg::TMotorDlg(QWidget* parent) : TConfigDialog(parent, "Motor Setup", true) {
  TitleLabel = newTitleLabel("Setup Rocket Motor 1");
  TypeLabel = newLabel("Motortype");
  BurnTimeLabel = newLabel("Burning Time [s]");
  PropellantLabel = newLabel("Propellant Weight [kg]");
  ImpulseLabel = newLabel("Sea Level Specific Impulse [s]");
  NozzleLabel = newLabel("Nozzle Exit Area [mm2]");
  RemanenceLabel = newLabel("Remanence [%]");
  IgnitionLabel = newLabel("Ignition Time [s]");
  ComboBox1 = new QComboBox(this);
  ComboBox1->addItems({"Rectangular", "Triangular", "File"});
  BurnTimeEdit = newEdit();
  PropellantEdit = newEdit();
  ImpulseEdit = newEdit();
  NozzleEdit = newEdit();
  RemanenceEdit = newEdit();
  IgnitionEdit = newEdit();
  makeButtons();
  // The first motor hides its ignition row; the window keeps one layout.
  for (QWidget* w : std::initializer_list<QWidget*>{IgnitionLabel, IgnitionEdit}) {
    QSizePolicy keep = w->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    w->setSizePolicy(keep);
  }

  auto* grid = new QGridLayout;
  int row = 0;
  // The row counter is captured by reference and goes up with each call, so the order of the calls
  // below is the order on screen.
  auto add = [&](QLabel* l, QWidget* w) {
    grid->addWidget(l, row, 0);
    grid->addWidget(w, row, 1);
    ++row;
  };
  add(TypeLabel, ComboBox1);
  add(BurnTimeLabel, BurnTimeEdit);
  add(PropellantLabel, PropellantEdit);
  add(ImpulseLabel, ImpulseEdit);
  add(NozzleLabel, NozzleEdit);
  add(RemanenceLabel, RemanenceEdit);
  add(IgnitionLabel, IgnitionEdit);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  auto* top = new QVBoxLayout(this);
  top->addWidget(TitleLabel);
  top->addLayout(grid);
  top->addLayout(buttons);

  // Only the user's choice counts; the dialog sets the selector itself too.
  connect(ComboBox1, &QComboBox::activated, this, [this] { ChangeCombo(); });
}

// Worked out on each call because the limits depend on TimeStep, which may have changed since the
// dialog was built.
double TMotorDlg::BurnTimeMin() { return FieldBounds::BurnTime(TimeStep).min; }
double TMotorDlg::BurnTimeMax() { return FieldBounds::BurnTime(TimeStep).max; }

// Climbs from the active modal widget through its parents, so a box opened by a child of this
// dialog is found too. The climb starts at the modal widget itself, so the result is also true
// when that is this dialog; with no modal widget it is false.
bool TMotorDlg::ownModalChildOpen() const {
  for (QWidget* w = QApplication::activeModalWidget(); w; w = w->parentWidget())
    if (w == this) return true;
  return false;
}

bool TMotorDlg::event(QEvent* e) {
  // Must be noted when the focus is lost: by the time the window is active again the box is
  // usually closed and could no longer be found.
  if (e->type() == QEvent::WindowDeactivate) returningFromModal_ = ownModalChildOpen();
  const bool r = TConfigDialog::event(e);
  if (e->type() == QEvent::WindowActivate && isVisible()) {
    // Back from an error box or the file dialog the dialog is as the user
    // left it; reloading the record would throw away what was typed and take
    // the focus from the field the box named.
    if (returningFromModal_)
      returningFromModal_ = false;
    else
      FormActivate();
  }
  return r;
}

// The index is read back from the selector, so shownType_ holds what is really shown. Setting the
// index in code does not emit activated, so ChangeCombo does not run from here.
void TMotorDlg::showType(int type) {
  ComboBox1->setCurrentIndex(type);
  shownType_ = ComboBox1->currentIndex();
}

// OKClick skips the burning time, propellant and impulse fields while they are disabled, so this
// switch also decides whether the user's text or the working values taken from a thrust file reach
// the record.
void TMotorDlg::setCurveFieldsEnabled(bool on) {
  for (QWidget* w : std::initializer_list<QWidget*>{BurnTimeEdit, BurnTimeLabel, PropellantEdit,
                                                    PropellantLabel, ImpulseEdit, ImpulseLabel, RemanenceEdit,
                                                    RemanenceLabel, NozzleEdit, NozzleLabel})
    w->setEnabled(on);
}

void TMotorDlg::setIgnitionShown(bool on) {
  IgnitionEdit->setEnabled(on);
  IgnitionLabel->setEnabled(on);
  IgnitionEdit->setVisible(on);
  IgnitionLabel->setVisible(on);
}

// The ignition field is filled even while hidden, because OKClick reads and checks it in every
// case.
void TMotorDlg::showWorkingValues() {
  ShowReal(BurnTimeEdit, MotorDlgBurnTime, 7, 3);
  ShowReal(PropellantEdit, MotorDlgPropellantWeight, 7, 3);
  ShowReal(ImpulseEdit, MotorDlgSpecificImpulse, 5, 1);
  ShowReal(IgnitionEdit, MotorDlgIgnitionTime, 7, 3);
  ShowReal(RemanenceEdit, MotorDlgRemanence, 5, 1);
  ShowReal(NozzleEdit, MotorDlgNozzleExitArea, 5, 1);
}

// Any value other than 0 counts as cycle 1. For cycle 0 the record is selected here; for a later
// motor CurrentMotor must already point to the new record.
void TMotorDlg::Prepare(int cyclus) {
  ComboBox1->clear();
  ComboBox1->addItems({"Rectangular", "Triangular", "File"});
  showType(0);
  setCurveFieldsEnabled(true);
  OKBtn->setFocus();
  TitleLabel->setText("Setup Rocket Motor " + QString::number(MotorCount));
  if (cyclus == 0) SelectCurrentMotor();
  SetCyclus(cyclus == 0 ? 0 : 1);
  // A record without a positive propellant weight counts as not configured. The negated test
  // catches NaN as well.
  if (CurrentMotor && !(CurrentMotor->PropellantWeight > 0)) {
    MotorDlgBurnTime = 1.56;
    MotorDlgPropellantWeight = 5.54;
    MotorDlgSpecificImpulse = 37.0;
    MotorDlgRemanence = 5.0;
    MotorDlgNozzleExitArea = 0;
    MotorDlgIgnitionTime = MotorCyclus == 0 ? 0 : DefaultIgnitionTime();
    showWorkingValues();
  }
  // Has to follow the defaults above, so that it holds the time just proposed.
  proposedIgnition_ = MotorDlgIgnitionTime;
}

// Runs on showing and again on later activations, so it must be repeatable. For a new motor it
// sets just the ignition limits and the row's visibility and leaves the typed text alone; in
// rework it reloads everything from the record.
void TMotorDlg::FormActivate() {
  if (!ReworkMode) {
    if (MotorCyclus == 1) {
      // From the proposal, not from the working value: a refused OK has put
      // the typed time there, which must not become the new lower bound.
      IgnitionMin = proposedIgnition_ - 0.00001;
      IgnitionMax = FieldBounds::IgnitionTime.max;
      setIgnitionShown(true);
    } else {
      // With both limits at 0 the hidden field can supply no other ignition time than 0.
      IgnitionMin = 0;
      IgnitionMax = 0;
      setIgnitionShown(false);
    }
    return;
  }
  // Rework: every activation shows the record again.
  SelectedEventName = "Rework";
  if (!CurrentMotor) return;
  const TMotorRec& m = *CurrentMotor;
  MotorDlgBurnTime = m.BurnTime;
  MotorDlgPropellantWeight = m.PropellantWeight;
  MotorDlgSpecificImpulse = m.SpecificImpulse;
  MotorDlgIgnitionTime = m.IgnitionTime;
  MotorDlgNozzleExitArea = m.NozzleExitArea;
  MotorDlgRemanence = m.Remanence;
  // A reworked motor is not tied to the proposal and may also be moved to an earlier time.
  IgnitionMin = 0;
  IgnitionMax = 1000;
  setIgnitionShown(true);
  showWorkingValues();
  // A stored type outside 0 to 2 is shown as Rectangular.
  showType(m.MotorType >= 0 && m.MotorType <= 2 ? m.MotorType : 0);
  // Slots count from 1. If the record is not in the list, slot stays 0 and the title shows 0.
  int slot = 0;
  for (int i = 1; i <= kMaxRecords; ++i)
    if (Motors[static_cast<size_t>(i)].get() == CurrentMotor) slot = i;
  // Has to come after the general setIgnitionShown(true) above, which it overrides for the first
  // motor.
  if (slot == 1) setIgnitionShown(false);
  TitleLabel->setText("Setup Rocket Motor " + QString::number(slot));
  // Cycle 1 applies even to a reworked first motor, so OKClick leaves MotorDlgStatus alone.
  SetCyclus(1);
  setCurveFieldsEnabled(m.MotorType != 2);
  OKBtn->setFocus();
  // isHidden looks at the field's own hidden state, so the test also works while the window itself
  // is not on screen yet. It follows the focus on OK because the last call wins.
  if (FocusTimeField && !IgnitionEdit->isHidden()) IgnitionEdit->setFocus();
}

// For File, shownType_ is deliberately not updated here: it still holds the previous type while
// OpenThrustfile runs, which needs it if the read fails.
void TMotorDlg::ChangeCombo() {
  if (ComboBox1->currentIndex() == 2) {
    setCurveFieldsEnabled(false);
    OpenThrustfile();
  } else {
    setCurveFieldsEnabled(true);
    shownType_ = ComboBox1->currentIndex();
  }
}

void TMotorDlg::OpenThrustfile() {
  const QString chosen = askDataFile(this, "Load Thrust File", MotorDirectory, "Thrust Files", "THR");
  // A cancelled pick selects Rectangular, whereas a failed read further down returns to the type
  // shown before.
  if (chosen.isEmpty() || !CurrentMotor) {
    showType(0);
    setCurveFieldsEnabled(true);
    return;
  }
  // The reader changes the record only when the whole file was read; type,
  // ignition time and name are kept back until then as well.
  const TMotorRec before = *CurrentMotor;
  const bool read = orvane::ui::runCommand(this, [&] {
    orvane::BusyCursor busy;
    // ReadThrustFile takes no arguments, so the record has to be filled in before the call.
    CurrentMotor->MotorType = ComboBox1->currentIndex();
    CurrentMotor->IgnitionTime = MotorDlgIgnitionTime;
    CurrentMotor->ThrustFileName = chosen.toStdString();
    orvane::ReadThrustFile();
  });
  if (!read) {
    // Type and fields as before the pick: OK must not store another type
    // than the one the user had.
    *CurrentMotor = before;
    showType(shownType_);
    setCurveFieldsEnabled(shownType_ != 2);
    return;
  }
  // The working values must follow the record now. OKClick writes them all back, and without this
  // step it would replace the file's data with the old numbers.
  const TMotorRec& m = *CurrentMotor;
  MotorDlgBurnTime = m.BurnTime;
  MotorDlgPropellantWeight = m.PropellantWeight;
  MotorDlgSpecificImpulse = m.SpecificImpulse;
  MotorDlgRemanence = m.Remanence;
  MotorDlgNozzleExitArea = m.NozzleExitArea;
  showWorkingValues();
  showType(m.MotorType);
}

// Each field that passes is stored in its working value at once, so a refusal at the third field
// keeps the first two. The record is not touched until every check has passed.
void TMotorDlg::OKClick() {
  double v;
  if (BurnTimeEdit->isEnabled()) {
    // This form of TakeReal takes the upper limit before the lower one.
    if (!TakeReal(BurnTimeEdit, BurnTimeMax(), BurnTimeMin(), v)) return;
    MotorDlgBurnTime = v;
  }
  if (PropellantEdit->isEnabled()) {
    if (!TakeReal(PropellantEdit, FieldBounds::PropellantWeight, v)) return;
    MotorDlgPropellantWeight = v;
  }
  if (ImpulseEdit->isEnabled()) {
    if (!TakeReal(ImpulseEdit, FieldBounds::SpecificImpulse, v)) return;
    MotorDlgSpecificImpulse = v;
  }
  if (!TakeReal(IgnitionEdit, IgnitionMax, IgnitionMin, v)) return;
  MotorDlgIgnitionTime = v;
  if (!TakeReal(RemanenceEdit, FieldBounds::Remanence, v)) return;
  MotorDlgRemanence = v;
  if (!TakeReal(NozzleEdit, FieldBounds::NozzleExitArea, v)) return;
  MotorDlgNozzleExitArea = v;
  if (!CurrentMotor) return;
  // Tested before the record changes, so a full list leaves it as it was. A rework adds no event
  // and needs no free place.
  if (!ReworkMode && ConfigSequence::EventListFull()) {
    orvane::ui::showError(this, "No more flight events can be added");
    return;
  }

  const TMotorRec before = *CurrentMotor;
  const int type = ComboBox1->currentIndex();
  const bool built = orvane::ui::runCommand(this, [&] {
    TMotorRec& m = *CurrentMotor;
    m.BurnTime = MotorDlgBurnTime;
    m.PropellantWeight = MotorDlgPropellantWeight;
    m.SpecificImpulse = MotorDlgSpecificImpulse;
    m.NozzleExitArea = MotorDlgNozzleExitArea;
    m.Remanence = MotorDlgRemanence;
    m.MotorType = type;
    m.IgnitionTime = MotorDlgIgnitionTime;
    if (type != 2) m.ThrustFileName = "  ";
    // Part steps are dropped: a burning time of 1.0 with a time step of 0.3 gives 3.33 and so 3
    // steps.
    const double steps = std::trunc(MotorDlgBurnTime / TimeStep);
    // Converting a double outside the int range is undefined, so the limits are tested before the
    // cast. Written as a negation, the test also refuses NaN, and the infinity a zero time step
    // would give.
    if (!(steps >= std::numeric_limits<int>::min() && steps <= std::numeric_limits<int>::max()))
      throw orvane::RangeError("The burning time gives too many thrust steps");
    ThrustSteps = static_cast<int>(steps);
    orvane::BuildThrustTable(type, ThrustSteps);
  });
  if (!built) {
    *CurrentMotor = before;
    return;
  }

  if (MotorCyclus == 0) MotorDlgStatus = true;
  if (!ReworkMode) {
    PendingAction = kActionAskNext;
    ConfigSequence::AppendEvent(kEventMotor, MotorCount, CurrentMotor->IgnitionTime);
  } else {
    ConfigSequence::HandBackRework();
  }
  ConfigChanged = true;
  closeAccepted();
}

// A cancelled first motor sets MotorDlgStatus just as OK does. A later motor gives up its record,
// while a rework keeps the record and only hands control back.
void TMotorDlg::ClickCancel() {
  if (ReworkMode) {
    ConfigSequence::HandBackRework();
  } else if (MotorCyclus == 0) {
    MotorDlgStatus = true;
  } else if (MotorCount > 1) {
    FreeLastMotor();  // the record made for this later motor; never the first
  }
  closeCancelled();
}
