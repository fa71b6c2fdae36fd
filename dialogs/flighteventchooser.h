#pragma once
// The flight event chooser ("More Flight Events"): picks the next event of the
// configuration sequence. It only leaves its choice in the sequence state and
// closes; the main window's activation handler opens what comes next.
#include "ui/configdialog.h"

class QComboBox;
class QLabel;
class QPushButton;

class TFlightEventDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TFlightEventDlg(QWidget* parent = nullptr);

  QComboBox* ComboBox1 = nullptr;
  QLabel* Label1 = nullptr;
  QPushButton* Button1 = nullptr;  // "Calculate"; "OK" and "Cancel" come with TConfigDialog

  void OKBtnClick();
  void ComboBox1DblClick();
  void CancelBtnClick();
  void Button1Click();

  // Builds the list again for the events as they are now (an open chooser
  // whose last event was removed).
  void Rebuild() { FormShow(); }

  // The name OK hands back: the selected item, or "" when typed over.
  QString selectedName() const;

  // Title-bar close and Esc: closes without a choice, so the sequence asks again.
  void reject() override;

 protected:
  void FormShow() override;
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FormCreate();
};
