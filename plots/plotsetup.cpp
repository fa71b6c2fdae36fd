/*
 * Lets the user choose the quantities for the two plot axes, and holds the plot window's commands
 * back meanwhile. A click on an item changes only the Plotset variables; OK loads the data, copies
 * the choice to the Plot and Globals state that the plot reads, and brings the plot forward.
 * Cancel, which Esc and the title bar also lead to, closes the plot too. Both ways out must switch
 * the plot's commands on again.
 */
#include "plots/plotsetup.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <array>

#include "calc/plotvectors.h"
#include "plots/trajectoryplot.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

namespace Plotset {

namespace {
// The position is the list item and button id, the value its quantity number: item 3 stands for
// quantity 17. FormCreate counts on items 1 and 2 being quantities 2 and 3.
constexpr std::array<int, kItemCount> kItemQuantities = {1,  2,  3,  17, 4,  5,  18, 6,  7,  19, 8, 9,
                                                         10, 11, 12, 13, 14, 15, 16, 24, 20, 21, 25};
}  // namespace

int itemQuantity(int item) {
  // 0 is not in the table, so it cannot pass for a listed quantity.
  if (item < 0 || item >= kItemCount) return 0;
  return kItemQuantities[static_cast<size_t>(item)];
}

}  // namespace Plotset

using namespace Plotset;

namespace {

// Hands the button group back through items. Each button's id is its list index, so idClicked
// delivers what itemQuantity expects.
QGroupBox* quantityGroup(QWidget* parent, const QString& title, QButtonGroup*& items) {
  auto* box = new QGroupBox(title, parent);
  auto* col = new QVBoxLayout(box);
  col->setSpacing(1);
  items = new QButtonGroup(box);
  for (int i = 0; i < kItemCount; ++i) {
    auto* b = new QRadioButton(QString::fromUtf8(plotQuantity(itemQuantity(i)).name), box);
    items->addButton(b, i);
    col->addWidget(b);
  }
  return box;
}

// Reverses itemQuantity by search; an unlisted quantity such as 22 gives -1, for which the group
// has no button.
int itemOf(int quantity) {
  for (int i = 0; i < kItemCount; ++i)
    if (itemQuantity(i) == quantity) return i;
  return -1;
}

}  // namespace

TPlotSetDlg::TPlotSetDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("PlotSetDlg");
  setWindowTitle("Plot Setup");
  setModal(false);
  QFont f(QStringLiteral("MS Sans Serif"));
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  setFont(f);

  auto* top = new QVBoxLayout(this);
  auto* groups = new QHBoxLayout;
  RadioGroupx = quantityGroup(this, "X-Axis", xItems);
  RadioGroupy = quantityGroup(this, "Y-Axis", yItems);
  groups->addWidget(RadioGroupx);
  groups->addWidget(RadioGroupy);
  top->addLayout(groups);
  auto* buttons = new QHBoxLayout;
  OKBtn = new QPushButton("OK", this);
  CancelBtn = new QPushButton("Cancel", this);
  buttons->addStretch(1);
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addStretch(1);
  top->addLayout(buttons);
  setFixedSize(sizeHint());

  // idClicked answers user clicks only, so the setChecked calls in FormCreate and FormShow do not
  // run these handlers.
  connect(xItems, &QButtonGroup::idClicked, this, &TPlotSetDlg::RadioGroupxClick);
  connect(yItems, &QButtonGroup::idClicked, this, &TPlotSetDlg::RadioGroupyClick);
  connect(OKBtn, &QPushButton::clicked, this, &TPlotSetDlg::OKBtnClick);
  connect(CancelBtn, &QPushButton::clicked, this, &TPlotSetDlg::CancelBtnClick);
  FormCreate();
}

void TPlotSetDlg::FormCreate() {
  OKBtn->setDefault(true);
  OKBtn->setFocus();
  // Number, name, unit and checked button describe one choice and must change together.
  SetupXQuantity = 2;
  SetupXName = plotQuantity(itemQuantity(1)).name;
  SetupXUnit = "[m]";
  SetupYQuantity = 3;
  SetupYName = plotQuantity(itemQuantity(2)).name;
  SetupYUnit = "[m]";
  xItems->button(1)->setChecked(true);
  yItems->button(2)->setChecked(true);
}

void TPlotSetDlg::FormShow() {
  if (Forms::OrvanePlot) Forms::OrvanePlot->setCommandsEnabled(false);
  // The items show the choice that the variables hold.
  if (QAbstractButton* b = xItems->button(itemOf(SetupXQuantity))) b->setChecked(true);
  if (QAbstractButton* b = yItems->button(itemOf(SetupYQuantity))) b->setChecked(true);
  raise();
  activateWindow();
}

void TPlotSetDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous events come from the window system, as on restoring a minimized window, and need
  // no new setup.
  if (!event->spontaneous()) FormShow();
}

void TPlotSetDlg::RadioGroupxClick(int item) {
  const PlotQuantity& q = plotQuantity(itemQuantity(item));
  SetupXQuantity = q.number;
  SetupXName = q.name;
  SetupXUnit = q.unit;
}

void TPlotSetDlg::RadioGroupyClick(int item) {
  const PlotQuantity& q = plotQuantity(itemQuantity(item));
  SetupYQuantity = q.number;
  SetupYName = q.name;
  SetupYUnit = q.unit;
}

void TPlotSetDlg::OKBtnClick() {
  // A log that cannot be read ends the command here; the dialog stays open.
  if (!orvane::ui::runCommand(this, [] { LoadPlotVectors(SetupXQuantity, SetupYQuantity); })) return;
  // Reached only after a successful load, so a failed one leaves the plot's labels and quantities
  // as they were.
  SetupTitle = SetupYName + " vs. " + SetupXName;
  TOrvanePlot* plot = Forms::OrvanePlot;
  if (plot) plot->setWindowTitle("Trajectory Plot: ");
  Plot::PlotTitle = SetupTitle;
  Plot::PlotXLabel = SetupXUnit;
  Plot::PlotYLabel = SetupYUnit;
  Plot::PlotXName = SetupXName;
  Plot::PlotYName = SetupYName;
  if (plot) plot->setCommandsEnabled(true);
  // Must be cleared before bringToFront, because FormActivate draws nothing while a selection is
  // pending.
  Globals::PlotSelectPending = false;
  Globals::PlotXQuantity = SetupXQuantity;
  Globals::PlotYQuantity = SetupYQuantity;
  // Works out the axis ranges from the newly loaded vectors, which the drawing below needs.
  if (plot) plot->PlotSettings();
  closingByButton_ = true;
  hide();
  closingByButton_ = false;
  // The plot, now in front, draws itself.
  if (plot) plot->bringToFront();
}

void TPlotSetDlg::CancelBtnClick() {
  TOrvanePlot* plot = Forms::OrvanePlot;
  if (plot) plot->setCommandsEnabled(true);
  closingByButton_ = true;
  hide();
  closingByButton_ = false;
  // The dialog is hidden by now, so ClosePlot finds no open setup dialog to put away.
  if (plot) plot->close();
  emit commandsGivenBack();
}

void TPlotSetDlg::reject() { CancelBtnClick(); }

void TPlotSetDlg::closeEvent(QCloseEvent* event) {
  if (closingByButton_) {
    QDialog::closeEvent(event);
    return;
  }
  // The close is refused because CancelBtnClick hides the dialog itself.
  event->ignore();
  CancelBtnClick();
}
