#pragma once
// The Monte Carlo settings: the ranges of each source (the initial settings,
// a stage, a motor, a parachute of the flight), the number of runs, and the
// start of a series. A source's rows are checked against bounds from the
// nominal flight and stored when the user moves on to another source.
#include <QDialog>
#include <array>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TMonteCarloSetDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TMonteCarloSetDlg(QWidget* parent = nullptr);

  // Every range back to none; touches no control.
  static void Clear_All();

  void FormShow();
  void SrcListClick();
  void Catchevent();
  void checkenable();
  void Button1Click();  // Cancel / Close
  void Button2Click();  // Clear All
  void Button3Click();  // Run Calculation

  QLabel* Label1 = nullptr;  // "Flight Events", or the stage on display
  QListWidget* SrcList = nullptr;
  std::array<QCheckBox*, 5> CheckBox{};
  std::array<QLineEdit*, 5> MaxEdit{};
  std::array<QLineEdit*, 5> MinEdit{};
  std::array<QLabel*, 5> MaxLabel{};
  std::array<QLabel*, 5> MinLabel{};
  QLabel* RunsLabel = nullptr;
  QLineEdit* RunsEdit = nullptr;
  QPushButton* Button1 = nullptr;
  QPushButton* Button2 = nullptr;
  QPushButton* Button3 = nullptr;

  int SourceType = 0, SourceIndex = -10;
  int DisplayedSourceType = -10, DisplayedSourceIndex = -10, DisplayedRow = 0;

 signals:
  // Run Calculation: first the impact points of an earlier series go, then,
  // with the dialog hidden, the series runs.
  void clearImpactPoints();
  void runSeries();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void display(int event);
  void init_things();
  void CheckOut(int event);
  // Checks the ticked rows of the source of flight event entry `event` and
  // stores them; false (with the box shown) when a field is refused.
  bool Validate(int event);
  int rowEvent(int row) const;
  void selectRow(int row);
  // The value of a Max or Min field: the stored value itself while the field
  // still shows it, else the number typed, checked against [min, max]; a
  // refusal names the field (name).
  bool takeValue(QLineEdit* field, const QString& name, double max, double min, double& value);
  // "Thrust Deviation (%), Max": row r's field as a refusal names it.
  QString fieldName(size_t row, bool maxField) const;
  // The error box for a refused field, which then has the focus.
  void refuse(QLineEdit* field, const QString& name, const std::string& message);
  void showStored(QLineEdit* field, double value);
  // Row r's Max and Min fields and their labels.
  std::array<QWidget*, 4> rangeWidgets(size_t r) const;

  std::array<bool, 5> rowShown_{};
};
