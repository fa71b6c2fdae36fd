#include "plots/plotlimits.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <algorithm>

#include "calc/calcengine.h"
#include "calc/plotvectors.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "plots/trajectoryplot.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

using namespace Limitdlg;

namespace {

double flightEndTime() { return Globals::FlightEndTime; }

// The stop time as the dialog shows it: one decimal.
QString stopText(double t) { return QString::fromStdString(orvane::formatFixed(t, 7, 1)); }

// Converts an accepted field; a text that passed the check but does not
// convert gets the error box and the focus.
bool fieldValue(QLineEdit* field, double& value) {
  if (orvane::parseReal(field->text().trimmed().toStdString(), value)) return true;
  orvane::ui::showError(field->window(), "Invalid Floating Point Format ");
  field->setFocus();
  return false;
}

}  // namespace

TPltWindowDlg::TPltWindowDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PltWindowDlg");
  setWindowTitle("Plot Limits");
  setModal(false);
  auto* top = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName("Edit1");
  Edit2 = new QLineEdit(this);
  Edit2->setObjectName("Edit2");
  grid->addWidget(new QLabel("Start Time [s]", this), 0, 0);
  grid->addWidget(Edit1, 0, 1);
  grid->addWidget(new QLabel("Stop Time [s]", this), 1, 0);
  grid->addWidget(Edit2, 1, 1);
  top->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton("OK", this);
  Cancelbtn = new QPushButton("Cancel", this);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(Cancelbtn);
  top->addLayout(buttons);
  setFixedSize(sizeHint());
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, &TPltWindowDlg::OKBtnClick);
  connect(Cancelbtn, &QPushButton::clicked, this, &TPltWindowDlg::CancelbtnClick);
}

void TPltWindowDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void TPltWindowDlg::FormShow() {
  const double end = flightEndTime();
  WindowStopValue = Globals::PlotStopTime;
  WindowStartValue = Globals::PlotStartTime;
  if (Globals::PlotStartTime < 0) WindowStartValue = 0;
  if (Globals::PlotStopTime > end) WindowStopValue = end;
  shownStart_ = QString::fromStdString(orvane::formatFixed(WindowStartValue, 7, 2));
  shownStop_ = stopText(WindowStopValue);
  shownStartValue_ = WindowStartValue;
  shownStopValue_ = WindowStopValue;
  Edit1->setText(shownStart_);
  Edit2->setText(shownStop_);
  OKBtn->setFocus();
}

void TPltWindowDlg::OKBtnClick() {
  const double end = flightEndTime();
  double start = 0;
  if (!fieldNumber(Edit1, shownStart_, shownStartValue_, end, 0, start)) return;
  WindowStartValue = start;

  // The end of the flight is shown rounded to one decimal; that shown value
  // means "to the end" and must pass, also when it rounds up past the end.
  double shownEnd = end;
  orvane::parseReal(stopText(end).trimmed().toStdString(), shownEnd);
  double stop = 0;
  if (!fieldNumber(Edit2, shownStop_, shownStopValue_, std::max(end, shownEnd), WindowStartValue, stop))
    return;
  WindowStopValue = stop;

  // A log that cannot be read ends the command with the time window unchanged.
  if (!orvane::ui::runCommand(this, [] { LoadPlotVectors(Globals::PlotXQuantity, Globals::PlotYQuantity); }))
    return;
  Globals::PlotStopTime = WindowStopValue;
  Globals::PlotStartTime = WindowStartValue;
  if (WindowStartValue == 0) Globals::PlotStartTime = -100;
  if (WindowStopValue >= end || WindowStopValue == shownEnd) Globals::PlotStopTime = 1e9;
  TOrvanePlot* plot = Forms::OrvanePlot;
  if (plot) plot->PlotSettings();
  hide();
  if (plot) plot->bringToFront();
}

bool TPltWindowDlg::fieldNumber(QLineEdit* field, const QString& shown, double exact, double max, double min,
                                double& value) {
  // OK on the fields as shown keeps the window they show: the stop, shown
  // with one decimal, may round below a start shown with two (2.25 .. 2.25
  // shows as 2.25 .. 2.2), and must not be refused for it.
  if (field->text() == shown) {
    if (exact > max || !(exact >= min)) {
      orvane::ui::showError(field->window(),
                            QString::fromStdString("Value out of Range " + orvane::RangeText(min, max)));
      field->setFocus();
      field->selectAll();
      return false;
    }
    value = exact;
    return true;
  }
  if (!orvane::ui::ValidateField(field, "Real", max, min)) return false;
  return fieldValue(field, value);
}

void TPltWindowDlg::CancelbtnClick() { hide(); }
