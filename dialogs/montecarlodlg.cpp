/*
 * Edits the Monte Carlo ranges one source at a time and starts the series. Each list row carries
 * the index of a flight event, which MonteCarloSource turns into rows whose pointers lead straight
 * to the stored ranges. A change of row runs Catchevent: Validate checks and stores the source on
 * display, then display and CheckOut draw the new one. Run Calculation stores the current source
 * too, checks the stored ranges against the present flight and the number of runs, and then emits
 * clearImpactPoints and runSeries in that order.
 */
#include "dialogs/montecarlodlg.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/montecarlobounds.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "ui/configdialog.h"
#include "ui/messages.h"

using namespace Globals;

namespace {

// Dynamic properties on each Max and Min field: the text last put there by code and the exact
// number behind it. takeValue compares against them to tell an untouched field from an edited one.
constexpr const char* kShownText = "orvaneStoredText";
constexpr const char* kShownValue = "orvaneStoredValue";

QLabel* fixedLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFixedHeight(19);
  return l;
}

QLineEdit* fixedEdit(QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setFixedHeight(23);
  e->setFixedWidth(80);
  return e;
}

}  // namespace

TMonteCarloSetDlg::TMonteCarloSetDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("MonteCarloSetDlg");
  setWindowTitle("Monte Carlo Settings");
  setModal(false);

  Label1 = fixedLabel("Flight Events", this);
  Label1->setObjectName("Label1");
  SrcList = new QListWidget(this);
  SrcList->setObjectName("SrcList");
  SrcList->setFixedWidth(180);

  auto* grid = new QGridLayout;
  for (int r = 0; r < 5; ++r) {
    CheckBox[r] = new QCheckBox(this);
    CheckBox[r]->setObjectName(QString("CheckBox%1").arg(r + 1));
    MaxLabel[r] = fixedLabel("Max", this);
    MinLabel[r] = fixedLabel("Min", this);
    MaxEdit[r] = fixedEdit(this);
    MaxEdit[r]->setObjectName(QString("MaxEdit%1").arg(r + 1));
    MinEdit[r] = fixedEdit(this);
    MinEdit[r]->setObjectName(QString("MinEdit%1").arg(r + 1));
    // Each source row takes two grid rows, the check box above its fields: r = 4 uses 8 and 9, so
    // row 10 takes up the spare height.
    grid->addWidget(CheckBox[r], 2 * r, 0, 1, 4);
    grid->addWidget(MaxLabel[r], 2 * r + 1, 0);
    grid->addWidget(MaxEdit[r], 2 * r + 1, 1);
    grid->addWidget(MinLabel[r], 2 * r + 1, 2);
    grid->addWidget(MinEdit[r], 2 * r + 1, 3);
    connect(CheckBox[r], &QCheckBox::toggled, this, [this] { checkenable(); });
  }
  grid->setRowStretch(10, 1);
  grid->setColumnStretch(4, 1);

  RunsLabel = fixedLabel("Number Of Runs", this);
  RunsEdit = fixedEdit(this);
  RunsEdit->setObjectName("RunsEdit");
  Button1 = new QPushButton("Cancel", this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Clear All", this);
  Button2->setObjectName("Button2");
  Button3 = new QPushButton("Run Calculation", this);
  Button3->setObjectName("Button3");
  // In a QDialog, Enter in a line edit presses an auto-default button; switching this off keeps
  // Enter from cancelling, clearing or starting a run.
  Button1->setAutoDefault(false);
  Button2->setAutoDefault(false);
  Button3->setAutoDefault(false);

  auto* left = new QVBoxLayout;
  left->addWidget(Label1);
  left->addWidget(SrcList, 1);
  auto* top = new QHBoxLayout;
  top->addLayout(left);
  top->addSpacing(12);
  top->addLayout(grid, 1);
  auto* runs = new QHBoxLayout;
  runs->addWidget(RunsLabel);
  runs->addWidget(RunsEdit);
  runs->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(Button3);
  auto* column = new QVBoxLayout(this);
  column->addLayout(top, 1);
  column->addLayout(runs);
  column->addLayout(buttons);
  resize(560, 420);

  // Fires for keyboard moves as well as clicks. Code that changes the list or its current row
  // blocks this signal so that Catchevent does not run in between.
  connect(SrcList, &QListWidget::currentRowChanged, this, [this] { SrcListClick(); });
  connect(Button1, &QPushButton::clicked, this, &TMonteCarloSetDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TMonteCarloSetDlg::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TMonteCarloSetDlg::Button3Click);
  init_things();
}

void TMonteCarloSetDlg::Clear_All() { Globals::ClearDeviations(); }

void TMonteCarloSetDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window; refilling then would discard what has been typed.
  if (event->spontaneous()) return;
  // Subtracting the dialog's own centre gives its top left corner: a 1920 x 1040 area has its
  // centre at (959, 519), a 560 x 420 dialog at (279, 209), so it moves to (680, 310).
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  FormShow();
}

std::array<QWidget*, 4> TMonteCarloSetDlg::rangeWidgets(size_t r) const {
  return {MaxEdit[r], MinEdit[r], MaxLabel[r], MinLabel[r]};
}

void TMonteCarloSetDlg::init_things() {
  for (size_t r = 0; r < 5; ++r) {
    rowShown_[r] = false;
    CheckBox[r]->hide();
    for (QWidget* w : rangeWidgets(r)) w->hide();
  }
}

void TMonteCarloSetDlg::FormShow() {
  Button1->setText("Cancel");
  init_things();
  // The same limits as the check in Button3Click: a stored 1 shows as 2, a stored 250 as 100.
  MonteCarloRuns = std::clamp(MonteCarloRuns, 2, 100);
  RunsEdit->setText(QString::number(MonteCarloRuns));
  // Rebuilt for every flight, one without events too, so no row of an
  // earlier flight can stay behind.
  {
    const QSignalBlocker block(SrcList);
    SrcList->clear();
    for (int k : MonteCarloSourceEvents()) {
      auto* item = new QListWidgetItem(QString::fromStdString(MonteCarloSourceLabel(k)), SrcList);
      item->setData(Qt::UserRole, k);
    }
    DisplayedRow = 0;
  }
  SourceType = 0;
  SourceIndex = -10;
  DisplayedSourceIndex = -10;
  // The value -10 means that no source is on display yet. It makes Catchevent skip Validate, which
  // would otherwise store the leftover fields of the last showing into the new flight.
  DisplayedSourceType = -10;
  selectRow(0);
  Catchevent();
  CheckOut(rowEvent(DisplayedRow));
}

// Gives 0 when the row does not exist, as with an empty list, so the source lookup then runs for
// event 0.
int TMonteCarloSetDlg::rowEvent(int row) const {
  const QListWidgetItem* item = SrcList->item(row);
  return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TMonteCarloSetDlg::selectRow(int row) {
  const QSignalBlocker block(SrcList);
  SrcList->setCurrentRow(row);
}

void TMonteCarloSetDlg::SrcListClick() { Catchevent(); }

void TMonteCarloSetDlg::Catchevent() {
  // currentRow is -1 when nothing is selected; that counts as the first row.
  const int row = std::max(0, SrcList->currentRow());
  const int k = rowEvent(row);
  const std::optional<McSource> src = MonteCarloSource(k);
  SourceType = src ? src->type : kSourceGlobal;
  SourceIndex = src ? src->slot : 0;
  // Validates the source being left, found through DisplayedRow, not the one just picked. On a
  // refusal the Displayed values stay as they are and the selection goes back to that row.
  if (DisplayedSourceType != -10 && !Validate(rowEvent(DisplayedRow))) {
    selectRow(DisplayedRow);
    // A click selects its row after it has made it current: once the click
    // is through, the list shows the source on display again.
    QTimer::singleShot(0, this, [this] { selectRow(DisplayedRow); });
    return;
  }
  DisplayedRow = row;
  DisplayedSourceType = SourceType;
  DisplayedSourceIndex = SourceIndex;
  display(k);
  CheckOut(k);
}

void TMonteCarloSetDlg::showStored(QLineEdit* field, double value) {
  const QString text = QString::fromStdString(orvane::formatFixed(value, 6, 2));
  field->setText(text);
  field->setProperty(kShownText, text);
  field->setProperty(kShownValue, value);
}

// Hidden rows leave a gap instead of moving the others up, so index r means the same row in the
// controls, in rowShown_ and in the source. Ticks are set separately by CheckOut, which needs
// rowShown_ from here.
void TMonteCarloSetDlg::display(int k) {
  init_things();
  const std::optional<McSource> src = MonteCarloSource(k);
  if (!src) return;
  for (size_t r = 0; r < src->rows.size() && r < 5; ++r) {
    const McRow& row = src->rows[r];
    if (!row.shown) continue;
    rowShown_[r] = true;
    CheckBox[r]->setText(row.caption);
    CheckBox[r]->show();
    if (!row.range) {  // "Release Failure": a flag without edits
      MaxEdit[r]->clear();
      MinEdit[r]->clear();
      continue;
    }
    for (QWidget* w : rangeWidgets(r)) w->show();
    showStored(MaxEdit[r], row.range->Max);
    showStored(MinEdit[r], row.range->Min);
  }
  if (src->type == kSourceStage) Label1->setText(QString("Stage %1").arg(src->slot));
}

void TMonteCarloSetDlg::CheckOut(int k) {
  std::array<bool, 5> ticks{};
  if (const std::optional<McSource> src = MonteCarloSource(k)) {
    for (size_t r = 0; r < src->rows.size() && r < 5; ++r) {
      const McRow& row = src->rows[r];
      // A row without a range takes its tick from the release failure flag. Rows beyond the
      // source's own stay unticked.
      ticks[r] = row.range ? row.range->Active : (src->releaseFailure && *src->releaseFailure);
    }
  }
  for (size_t r = 0; r < 5; ++r) {
    // Blocked so that toggled does not run checkenable for each box; one call after the loop
    // covers them all.
    const QSignalBlocker block(CheckBox[r]);
    CheckBox[r]->setChecked(ticks[r]);
  }
  checkenable();
}

void TMonteCarloSetDlg::checkenable() {
  for (size_t r = 0; r < 5; ++r) {
    const bool on = rowShown_[r] && CheckBox[r]->isChecked();
    for (QWidget* w : rangeWidgets(r)) w->setEnabled(on);
  }
}

bool TMonteCarloSetDlg::takeValue(QLineEdit* field, const QString& name, double max, double min,
                                  double& value) {
  const QVariant shownText = field->property(kShownText);
  orvane::ValidationResult r;
  if (shownText.isValid() && shownText.toString() == field->text()) {
    // The field still shows a stored value: that value, not its rounded text.
    value = field->property(kShownValue).toDouble();
    if (value >= min && value <= max) return true;
    r = {false, "Value out of Range " + orvane::RangeText(min, max)};
  } else {
    r = orvane::CheckNumber("Real", field->text().toStdString(), max, min);
    value = FieldValue(field);
  }
  if (r.ok) return true;
  refuse(field, name, r.message);
  return false;
}

QString TMonteCarloSetDlg::fieldName(size_t row, bool maxField) const {
  return CheckBox[row]->text() + (maxField ? ", Max" : ", Min");
}

void TMonteCarloSetDlg::refuse(QLineEdit* field, const QString& name, const std::string& message) {
  orvane::ui::showError(this, name + ": " + QString::fromStdString(message));
  field->setFocus();
  field->selectAll();
}

// Works in two passes: the first collects the values, the second stores them, so a refusal in the
// third row leaves the stored ranges of the first two unchanged.
bool TMonteCarloSetDlg::Validate(int k) {
  const std::optional<McSource> src = MonteCarloSource(k);
  if (!src) return true;
  std::array<double, 5> mins{}, maxs{};
  for (size_t r = 0; r < src->rows.size() && r < 4; ++r) {
    const McRow& row = src->rows[r];
    if (!row.range || !rowShown_[r] || !CheckBox[r]->isChecked()) continue;
    if (!takeValue(MaxEdit[r], fieldName(r, true), row.upper, row.lower, maxs[r])) return false;
    // The Max just taken is the upper limit for Min: with a lower bound of -10 and a Max of 5, Min
    // must lie between -10 and 5.
    if (!takeValue(MinEdit[r], fieldName(r, false), maxs[r], row.lower, mins[r])) return false;
  }
  for (size_t r = 0; r < src->rows.size() && r < 4; ++r) {
    const McRow& row = src->rows[r];
    if (!row.range) continue;
    const bool ticked = rowShown_[r] && CheckBox[r]->isChecked();
    // An unticked row is switched off but keeps its Min and Max, which show again the next time
    // its source is drawn.
    row.range->Active = ticked;
    if (ticked) {
      row.range->Min = mins[r];
      row.range->Max = maxs[r];
    }
  }
  if (src->releaseFailure) *src->releaseFailure = rowShown_[1] && CheckBox[1]->isChecked();
  return true;
}

void TMonteCarloSetDlg::Button3Click() {
  orvane::ui::runCommand(this, [this] {
    if (!Validate(rowEvent(DisplayedRow))) return;
    // Ranges stored earlier must still fit the flight as it is now.
    if (const std::optional<McRangeFault> fault = FindRangeOutOfBounds()) {
      for (int row = 0; row < SrcList->count(); ++row)
        if (rowEvent(row) == fault->event) {
          // selectRow emits no signal, so Catchevent does not run and the steps below show the
          // source directly. This has to come before refuse: fieldName reads the caption of the
          // check box, and the focus goes to a field of the source on display.
          selectRow(row);
          DisplayedRow = row;
          display(fault->event);
          CheckOut(fault->event);
          break;
        }
      const size_t row = static_cast<size_t>(fault->row);
      refuse(fault->maxField ? MaxEdit[row] : MinEdit[row], fieldName(row, fault->maxField),
             "Value out of Range " + orvane::RangeText(fault->lower, fault->upper));
      return;
    }
    MonteCarloRuns = 10;
    if (!orvane::ui::ValidateField(RunsEdit, "Integer", 100, 2)) return;
    // Only a series that will run takes the earlier impact points away.
    emit clearImpactPoints();
    long long runs = 0;
    orvane::IntegerValue(RunsEdit->text().toStdString(), runs);
    // The cast cannot lose anything, as the field has passed the check for 2 to 100.
    MonteCarloRuns = static_cast<int>(runs);
    hide();
    emit runSeries();
  });
}

// The stored ranges are cleared at once, not on a later confirmation. The text and value
// properties are reset with the fields, so an untouched 0.00 is read as exactly 0 and not as the
// value shown before.
void TMonteCarloSetDlg::Button2Click() {
  Clear_All();
  for (size_t r = 0; r < 5; ++r) {
    const QSignalBlocker block(CheckBox[r]);
    CheckBox[r]->setChecked(false);
    for (QLineEdit* e : {MaxEdit[r], MinEdit[r]}) {
      e->setText("0.00");
      e->setProperty(kShownText, QString("0.00"));
      e->setProperty(kShownValue, 0.0);
    }
  }
  checkenable();
  Button1->setText("Close");
}

// Hides without Validate, so unsaved typing for the source on display is dropped; the next showing
// draws the fields from the stored ranges.
void TMonteCarloSetDlg::Button1Click() { hide(); }
