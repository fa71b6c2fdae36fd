/*
 * Offers the events that may come next and passes the pick to the configuration sequence. Each
 * show asks the sequence for its items and refills the list when it gets some. OK, Cancel and
 * Calculate each record their choice in the sequence first and close afterwards, because closing
 * makes the sequence take its next step.
 */
#include "dialogs/flighteventchooser.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "model/configsequence.h"

TFlightEventDlg::TFlightEventDlg(QWidget* parent) : TConfigDialog(parent, "Dialog", true) {
  setObjectName("FlightEventDlg");

  Label1 = new QLabel("Select FlightEvent", this);
  ComboBox1 = new QComboBox(this);
  ComboBox1->setObjectName("ComboBox1");
  ComboBox1->setEditable(true);
  ComboBox1->setInsertPolicy(QComboBox::NoInsert);
  // In an editable combo box the line edit covers the text and receives the mouse events, so
  // double clicks have to be caught there.
  ComboBox1->lineEdit()->installEventFilter(this);
  ComboBox1->setMinimumWidth(180);
  makeButtons();
  OKBtn->setObjectName("OKBtn");
  CancelBtn->setObjectName("CancelBtn");
  Button1 = new QPushButton("Calculate", this);
  Button1->setObjectName("Button1");

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  buttons->addWidget(Button1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Label1);
  layout->addWidget(ComboBox1);
  layout->addLayout(buttons);

  connect(Button1, &QPushButton::clicked, this, &TFlightEventDlg::Button1Click);
  FormCreate();
}

void TFlightEventDlg::FormCreate() { Label1->setFixedHeight(19); }

void TFlightEventDlg::FormShow() {
  auto items = ConfigSequence::ChooserItems();
  // After a stop the previous items stay; a chooser that never had any would
  // offer nothing to pick, so it offers "None" then.
  if (!items && ComboBox1->count() == 0) items = std::vector<std::string>{"None"};
  if (items) {
    setWindowTitle("More Flight Events");
    ComboBox1->clear();
    for (const auto& item : *items) ComboBox1->addItem(QString::fromStdString(item));
  }
  ComboBox1->setCurrentIndex(0);
  OKBtn->setFocus();
}

QString TFlightEventDlg::selectedName() const {
  const int i = ComboBox1->currentIndex();
  // Typing changes the text but can leave the index on the old item, so the index alone does not
  // prove a selection.
  if (i < 0 || ComboBox1->currentText() != ComboBox1->itemText(i)) return QString();
  return ComboBox1->itemText(i);
}

void TFlightEventDlg::OKBtnClick() {
  // This must come before closeAccepted(), or the sequence would move on without the choice.
  ConfigSequence::ChooserOK(selectedName().toStdString());
  closeAccepted();
}

void TFlightEventDlg::ComboBox1DblClick() { OKBtnClick(); }

void TFlightEventDlg::CancelBtnClick() {
  ConfigSequence::ChooserCancel();
  closeCancelled();
}

void TFlightEventDlg::Button1Click() {
  ConfigSequence::ChooserCalculate();
  closeAccepted();
}

// Unlike the base class this does not go through cancelClicked(), so ChooserCancel() is not
// called.
void TFlightEventDlg::reject() { closeCancelled(); }

bool TFlightEventDlg::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ComboBox1->lineEdit() && event->type() == QEvent::MouseButtonDblClick) {
    ComboBox1DblClick();
    // The event ends here, so the line edit does not also select the word under the mouse.
    return true;
  }
  return QDialog::eventFilter(watched, event);
}
