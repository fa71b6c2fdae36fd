#pragma once
// The flight event editor ("Edit FlightEvent"): lists the events of the flight
// and hands one of them to the configuration sequence for rework. It edits no
// values itself; "OK" and "Calculate" check the order of the event times.
#include <QDialog>
#include <functional>

class QListWidget;
class QPushButton;

class TEventEditDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TEventEditDlg(QWidget* parent = nullptr);

  QListWidget* ListBox1 = nullptr;
  QPushButton* OKBtn = nullptr;      // "Edit"
  QPushButton* Button1 = nullptr;    // "OK"
  QPushButton* Button2 = nullptr;    // "Calculate"
  QPushButton* CancelBtn = nullptr;  // "Cancel"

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
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void FormActivate();
  void CatchOK();
  void finish(bool calculate);
  void closeAndReport();
  std::function<void()> fillArrays_;
  bool eventsSequential_ = true;
  bool centred_ = false;
};
