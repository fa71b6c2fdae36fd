/*
 * Collects the balloon's figures, sizes the balloon from them and hands the outcome to the
 * tracker's settings. FormShow() puts the defaults in; Button1Click() reads the fields into the
 * Dlg members, calls SizeBalloon() and, on success, freezes the inputs and enables OK. The ways of
 * closing the dialog meet in finish(), which stores the Dlg members when asked to, hides the
 * window and calls onClosed. The object outlives each showing, so FormShow() has to run before the
 * next one to unfreeze the fields.
 */
#include "balloon/ballondlg.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

#include "balloon/core/balloonbounds.h"
#include "balloon/core/balloonsettings.h"
#include "balloon/core/balloonsizing.h"
#include "model/textformat.h"
#include "ui/messages.h"

Tballondlg::Tballondlg(QWidget* parent) : QDialog(parent, Qt::Dialog) {
  setObjectName("ballondlg");
  setWindowTitle("Balloon Settings");
  setModal(false);
  QFont bold = font();
  bold.setBold(true);
  setFont(bold);

  auto* grid = new QGridLayout;
  int row = 0;
  // Adds one caption and edit box as a grid row and moves row on. The pointers come in by
  // reference because the members are created here: rows 0 to 2 hold the first three fields, the
  // gas group takes row 3 and the comment row 4.
  auto field = [&](QLabel*& label, QLineEdit*& edit, const char* name, const char* caption) {
    label = new QLabel(caption, this);
    label->setFixedHeight(19);
    edit = new QLineEdit(this);
    edit->setObjectName(name);
    edit->setFixedHeight(23);
    edit->setFixedWidth(110);
    label->setBuddy(edit);
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    ++row;
  };
  // Caption and limits come from the same bounds record, which readField() later uses to check
  // this field.
  field(Label1, Edit1, "Edit1", orvane::kEmptyWeightBounds.caption);
  field(Label2, Edit2, "Edit2", orvane::kPayloadBounds.caption);
  field(Label3, Edit3, "Edit3", orvane::kAscentVelocityBounds.caption);

  RadioGroup1 = new QGroupBox("Balloon Type", this);
  Hydrogen = new QRadioButton("Hydrogen", RadioGroup1);
  Helium = new QRadioButton("Helium", RadioGroup1);
  auto* gas = new QHBoxLayout(RadioGroup1);
  gas->addWidget(Hydrogen);
  gas->addWidget(Helium);
  grid->addWidget(RadioGroup1, row++, 0, 1, 2);

  field(Label10, edit10, "edit10", "Comment");
  edit10->setFixedWidth(220);
  field(Label4, Edit4, "Edit4", orvane::kMaxDiameterBounds.caption);
  field(Label5, Edit5, "Edit5", orvane::kTheodoliteDistanceBounds.caption);
  field(Label6, Edit6, "Edit6", orvane::kInitAzimuthBounds.caption);
  field(Label9, Edit9, "Edit9", orvane::kSiteAltitudeBounds.caption);
  field(Label7, Edit7, "Edit7", "Gas Volume [m3]");
  field(Label8, Edit8, "Edit8", "Initial Balloon Diameter [mm]");
  for (QLineEdit* r : {Edit7, Edit8}) {
    r->setReadOnly(true);
    r->setAlignment(Qt::AlignRight);
  }

  Button1 = new QPushButton("Calculate", this);
  OKBtn = new QPushButton("OK", this);
  CancelBtn = new QPushButton("Cancel", this);
  // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box would
  // then press one of them.
  for (QPushButton* b : {Button1, OKBtn, CancelBtn}) b->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addStretch();
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);

  auto* all = new QVBoxLayout(this);
  all->addLayout(grid);
  all->addLayout(buttons);
  all->setSizeConstraint(QLayout::SetFixedSize);

  connect(Button1, &QPushButton::clicked, this, &Tballondlg::Button1Click);
  connect(OKBtn, &QPushButton::clicked, this, &Tballondlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &Tballondlg::CancelBtnClick);
}

// The comment box is not in the list, so it can be edited before and after a calculation; finish()
// reads its text at the moment of storing.
void Tballondlg::setInputsEnabled(bool on) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{Button1, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit9, Label1,
                                       Label2, Label3, Label4, Label5, Label6, Label9, RadioGroup1})
    w->setEnabled(on);
}

void Tballondlg::setResultsEnabled(bool on) {
  for (QWidget* w : {static_cast<QWidget*>(Edit7), static_cast<QWidget*>(Edit8),
                     static_cast<QWidget*>(Label7), static_cast<QWidget*>(Label8)})
    w->setEnabled(on);
}

void Tballondlg::FormShow() {
  const std::pair<QLineEdit*, const char*> defaults[] = {
      {Edit1, "0.100"}, {Edit2, "0"}, {Edit3, "3.33"}, {Edit4, "700"},
      {Edit5, "100"},   {Edit6, "0"}, {Edit9, "0.0"},  {edit10, "Default Balloon"}};
  for (const auto& [field, text] : defaults) field->setText(text);
  Edit7->clear();
  Edit8->clear();
  setInputsEnabled(true);
  setResultsEnabled(false);
  Hydrogen->setChecked(true);
  // The Dlg members still hold the values of the last calculation, so OK must stay off until a new
  // one replaces them.
  OKBtn->setEnabled(false);
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    // Sizes the dialog before its frame is measured; otherwise the centring would use an outdated
    // size.
    adjustSize();
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
  }
}

// Checks the range first, then converts the trimmed text. On false the user has to correct the
// field and the caller must stop. Note that ValidateField takes the upper limit before the lower
// one.
bool Tballondlg::readField(QLineEdit* field, const orvane::BalloonFieldBounds& bounds, double& value) {
  if (!orvane::ui::ValidateField(field, "Real", bounds.max, bounds.min)) return false;
  if (!orvane::parseReal(field->text().trimmed().toStdString(), value)) {
    orvane::ui::showError(this, "Invalid Floating Point Format ");
    field->setFocus();
    return false;
  }
  return true;
}

void Tballondlg::Button1Click() {
  // In this order; the fields before a refused one keep their new values.
  if (!readField(Edit1, orvane::kEmptyWeightBounds, DlgEmptyWeight)) return;
  if (!readField(Edit2, orvane::kPayloadBounds, DlgPayload)) return;
  if (!readField(Edit3, orvane::kAscentVelocityBounds, DlgAscentVelocity)) return;
  if (!readField(Edit4, orvane::kMaxDiameterBounds, DlgMaxDiameter)) return;
  if (!readField(Edit5, orvane::kTheodoliteDistanceBounds, DlgTheodoliteDistance)) return;
  if (!readField(Edit6, orvane::kInitAzimuthBounds, DlgInitAzimuth)) return;
  if (!readField(Edit9, orvane::kSiteAltitudeBounds, DlgSiteAltitude)) return;

  orvane::BalloonSizingInput in;
  in.EmptyWeight = DlgEmptyWeight;
  in.Payload = DlgPayload;
  in.AscentVelocity = DlgAscentVelocity;
  in.MaxDiameter = DlgMaxDiameter;
  in.SiteAltitude = DlgSiteAltitude;
  // The two radio buttons share a group box and exclude each other, so Hydrogen unchecked means
  // helium.
  in.Helium = !Hydrogen->isChecked();
  setResultsEnabled(true);
  const orvane::BalloonSizingResult r = orvane::SizeBalloon(in);
  DlgGasName = r.GasName;
  StdGasDensity = r.StdGasDensity;
  // Having figures and being accepted are separate answers: a refused sizing can still show its
  // volume and diameter before the message below.
  if (r.hasResults) {
    DlgInitDiameter = r.InitDiameter;
    DlgGasVolume = r.GasVolume;
    Edit7->setText(QString::fromStdString(r.volumeText));
    Edit8->setText(QString::fromStdString(r.diameterText));
  }
  if (!r.ok) {
    orvane::ui::showError(this, QString::fromStdString(r.message));
    Edit1->setFocus();
    return;
  }
  // Reached on success alone. The Calculate button is frozen with the inputs, so another
  // calculation needs the dialog to be shown afresh.
  OKBtn->setEnabled(true);
  // The fields freeze; their labels stay as they were.
  for (QWidget* w : std::initializer_list<QWidget*>{Button1, Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit9,
                                                    Edit7, Edit8, RadioGroup1})
    w->setEnabled(false);
  OKBtn->setFocus();
}

// Millimetres become metres on the way to the settings: a maximum diameter of 700 in the dialog is
// stored as 0.7. The other values pass unchanged.
void Tballondlg::finish(bool store) {
  if (store) {
    orvane::BalloonSettings s;
    s.EmptyWeight = DlgEmptyWeight;
    s.Payload = DlgPayload;
    s.GasName = DlgGasName;
    s.MaxDiameter = DlgMaxDiameter / 1000;
    s.InitDiameter = DlgInitDiameter / 1000;
    s.TheodoliteDistance = DlgTheodoliteDistance;
    s.InitAzimuth = DlgInitAzimuth;
    s.SiteAltitude = DlgSiteAltitude;
    s.Comment = edit10->text().toStdString();
    s.AscentVelocity = DlgAscentVelocity;
    orvane::CommitBalloonSettings(s);
  }
  hide();
  // Called after hide(), so the tracker is activated when the dialog has already left the screen,
  // and also after a cancel.
  if (onClosed) onClosed();
}

void Tballondlg::OKBtnClick() {
  // OK is off until a Calculate succeeded; a stray call stores nothing.
  if (OKBtn->isEnabled()) finish(true);
}

void Tballondlg::CancelBtnClick() { finish(false); }

// Qt calls this for the Escape key. The base version is not called, so the dialog closes through
// finish() like the others.
void Tballondlg::reject() { finish(false); }

// Ignoring the event stops Qt's own closing; finish() hides the window instead and the object
// stays usable.
void Tballondlg::closeEvent(QCloseEvent* event) {
  event->ignore();
  finish(false);
}
