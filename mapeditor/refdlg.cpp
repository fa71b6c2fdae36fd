/*
 * Lets the user type a reference point as four numbers and hands them to the map editor. The
 * dialog keeps no values of its own: setvalues writes them into the edit fields as text, and OK
 * checks that text and reads it back. Closing by Cancel passes nothing on.
 */
#include "mapeditor/refdlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>

#include "mapeditor/core/mapreference.h"
#include "mapeditor/mapform.h"
#include "ui/configdialog.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

TRefDLG::TRefDLG(QWidget* parent) : QDialog(parent) {
  setObjectName("RefDLG");
  setWindowTitle("Reference Settings");
  setModal(false);
  const char* const labels[] = {"Position X (m)", "Position Y (m)", "Latitude (Deg)", "Longitude (Deg)"};
  // Addresses of the member pointers, so the loop below fills the members themselves, which
  // FormCreate, setvalues and OKBtnClick then use.
  QLabel** labelFields[] = {&Label1, &Label2, &Label3, &Label4};
  QLineEdit** edits[] = {&Edit1, &Edit2, &Edit3, &Edit4};
  for (int i = 0; i < 4; ++i) {
    *labelFields[i] = new QLabel(labels[i], this);
    (*labelFields[i])->setObjectName(QString("Label%1").arg(i + 1));
    (*labelFields[i])->setGeometry(16, 16 + 32 * i, 110, 19);
    *edits[i] = new QLineEdit(this);
    (*edits[i])->setObjectName(QString("Edit%1").arg(i + 1));
    (*edits[i])->setGeometry(136, 14 + 32 * i, 121, 23);
  }
  Label5 = new QLabel("Latitude and Longitude are in decimal degrees!", this);
  Label5->setObjectName("Label5");
  Label5->setGeometry(16, 148, 300, 19);
  Label6 = new QLabel("Eastern Longitude is positive", this);
  Label6->setObjectName("Label6");
  Label6->setGeometry(16, 168, 300, 19);
  OKBtn = new QPushButton("OK", this);
  OKBtn->setObjectName("OKBtn");
  OKBtn->setGeometry(76, 200, 75, 25);
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton("Cancel", this);
  CancelBtn->setObjectName("CancelBtn");
  CancelBtn->setGeometry(172, 200, 75, 25);
  connect(OKBtn, &QPushButton::clicked, this, &TRefDLG::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TRefDLG::CancelBtnClick);
  setFixedSize(324, 238);
  // Must come after all widgets are created, since it dereferences every label and edit.
  FormCreate();
}

void TRefDLG::FormCreate() {
  for (QLabel* l : {Label1, Label2, Label3, Label4, Label5, Label6}) l->setFixedHeight(19);
  for (QLineEdit* e : {Edit1, Edit2, Edit3, Edit4}) e->setFixedHeight(23);
}

void TRefDLG::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, such as a restore after minimizing; the
  // dialog then stays where the user put it.
  if (event->spontaneous()) return;
  // On a free area of 1920 by 1040 at the origin, the centre 959,519 less the dialog's own 161,118
  // puts the corner at 798,401.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void TRefDLG::setvalues(double x, double y, double latitude, double longitude) {
  Edit1->setText(Fixed(x, 10, 4));
  Edit2->setText(Fixed(y, 10, 4));
  Edit3->setText(Fixed(latitude, 10, 6));
  Edit4->setText(Fixed(longitude, 10, 6));
}

void TRefDLG::OKBtnClick() {
  using B = orvane::ReferenceBounds;
  using orvane::ui::ValidateField;
  // The upper bound is passed before the lower one. The first field that fails ends the command
  // with the dialog still open and the map untouched, so the values are read only once all four
  // have passed.
  if (!ValidateField(Edit1, "Real", B::kPositionMax, B::kPositionMin)) return;
  if (!ValidateField(Edit2, "Real", B::kPositionMax, B::kPositionMin)) return;
  if (!ValidateField(Edit3, "Real", B::kLatitudeMax, B::kLatitudeMin)) return;
  if (!ValidateField(Edit4, "Real", B::kLongitudeMax, B::kLongitudeMin)) return;
  // With no map editor window the values are dropped, and the dialog closes all the same.
  if (Tmapform* form = Forms::mapform)
    form->acceptReference(FieldValue(Edit1), FieldValue(Edit2), FieldValue(Edit3), FieldValue(Edit4));
  close();
}

void TRefDLG::CancelBtnClick() { close(); }
