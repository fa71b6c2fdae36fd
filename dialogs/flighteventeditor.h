#pragma once
// The flight event editor ("Edit FlightEvent"): lists the events of the flight
// and hands one of them to the configuration sequence for rework. It edits no
// values itself; "OK" and "Calculate" check the order of the event times.
#include <functional>

#include "ui/configdialog.h"

class QListWidget;
class QPushButton;

class TEventEditDlg : public TConfigDialog {
  Q_OBJECT
 public:
  explicit TEventEditDlg(QWidget* parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  // OKBtn is "Edit", CancelBtn "Cancel" (both from TConfigDialog).
  QPushButton* Button1 = nullptr;  // "OK"
  QPushButton* Button2 = nullptr;  // "Calculate"

  // The main window's rebuild of the derived tables, run when reworked events pass.
  void setFillArrays(std::function<void()> fillArrays) { fillArrays_ = std::move(fillArrays); }

  void OKBtnClick();
  void ListBox1DblClick();
  void Button1Click();
  void Button2Click();
  void CancelBtnClick();

  // Result of the last event order check.
  bool EventsSequential() const { return eventsSequential_; }

  // Title-bar close and Esc act as "Cancel" while it is enabled; while a
  // change waits to be checked the editor stays open.
  void reject() override;

 protected:
  void FormShow() override { FormActivate(); }
  void changeEvent(QEvent* event) override;
  void okClicked() override { OKBtnClick(); }
  void cancelClicked() override { CancelBtnClick(); }

 private:
  void FormActivate();
  void CatchOK();
  void finish(bool calculate);
  std::function<void()> fillArrays_;
  bool eventsSequential_ = true;
};
