#include "dialogs/flighteventeditor.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/openconfigdialog.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

namespace {

QStringList toQt(const std::vector<std::string>& rows) {
  QStringList list;
  for (const auto& row : rows) list << QString::fromStdString(row);
  return list;
}

QStringList shownRows(const QListWidget* list) {
  QStringList rows;
  for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
  return rows;
}

// Ending the rework or starting another while a configuration dialog is open
// would let that dialog's OK write into the wrong record, or leave a record
// that no event names. True when one is open; it is brought to the front.
bool waitForConfigurationDialog() {
  QWidget* w = orvane::openConfigurationDialog();
  if (!w) return false;
  w->raise();
  w->activateWindow();
  return true;
}

}  // namespace

TEventEditDlg::TEventEditDlg(QWidget* parent) : TConfigDialog(parent, "Edit FlightEvent", false) {
  setObjectName("EventEditDlg");

  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName("ListBox1");
  ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
  makeButtons();
  OKBtn->setText("Edit");
  OKBtn->setObjectName("OKBtn");
  CancelBtn->setObjectName("CancelBtn");
  Button1 = new QPushButton("OK", this);
  Button1->setObjectName("Button1");
  Button2 = new QPushButton("Calculate", this);
  Button2->setObjectName("Button2");

  auto* buttons = new QVBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addWidget(CancelBtn);
  buttons->addStretch();
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(ListBox1);
  layout->addLayout(buttons);

  connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TEventEditDlg::ListBox1DblClick);
  connect(Button1, &QPushButton::clicked, this, &TEventEditDlg::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TEventEditDlg::Button2Click);
}

// Qt reports activation late (after a box closes, for instance), so the full
// refresh runs when the editor is shown; a later activation only brings the
// rows up to date when the list changed meanwhile, keeping the selection.
void TEventEditDlg::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() != QEvent::ActivationChange || !isActiveWindow() || !isVisible()) return;
  CancelBtn->setEnabled(!Globals::ConfigChanged);
  if (Globals::EventCount > 0) {
    const QStringList rows = toQt(ConfigSequence::EventListRows());
    if (rows != shownRows(ListBox1)) {
      ListBox1->clear();
      ListBox1->addItems(rows);
    }
  }
}

void TEventEditDlg::FormActivate() {
  const auto view = ConfigSequence::EditorActivate();
  CancelBtn->setEnabled(view.cancelEnabled);
  if (view.refillRows) {
    ListBox1->clear();
    ListBox1->addItems(toQt(view.rows));
  }
}

void TEventEditDlg::OKBtnClick() { CatchOK(); }
void TEventEditDlg::ListBox1DblClick() { CatchOK(); }

void TEventEditDlg::CatchOK() {
  if (waitForConfigurationDialog()) return;
  // With no row selected there is nothing to edit.
  const int row =
      ListBox1->currentItem() && ListBox1->currentItem()->isSelected() ? ListBox1->currentRow() : -1;
  if (ConfigSequence::EditorEdit(row)) closeAccepted();
}

void TEventEditDlg::Button1Click() { finish(false); }
void TEventEditDlg::Button2Click() { finish(true); }

void TEventEditDlg::finish(bool calculate) {
  if (waitForConfigurationDialog()) return;
  ConfigSequence::EditorEnd end;
  if (!orvane::ui::runCommand(this, [&] { end = ConfigSequence::EditorOK(calculate, fillArrays_); })) return;
  eventsSequential_ = end.close || end.message.empty();
  if (end.close) {
    closeAccepted();
    return;
  }
  if (!end.message.empty()) orvane::ui::showError(this, QString::fromStdString(end.message));
  if (end.selectedRow >= 0 && end.selectedRow < ListBox1->count()) ListBox1->setCurrentRow(end.selectedRow);
  ListBox1->setFocus();
  OKBtn->setDefault(true);
}

void TEventEditDlg::CancelBtnClick() {
  if (waitForConfigurationDialog()) return;
  ConfigSequence::EditorCancel();
  closeCancelled();
}

void TEventEditDlg::reject() {
  if (CancelBtn->isEnabled()) CancelBtnClick();
}
