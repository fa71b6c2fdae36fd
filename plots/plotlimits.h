#pragma once
// The plot limits dialog: the plot time window within the last flight.
// Its state below is the dialog's own (plots/plotlimits.cpp).
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace Limitdlg {
inline double WindowStartValue = 0;  // s, as shown and entered
inline double WindowStopValue = 0;
}  // namespace Limitdlg

class TPltWindowDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPltWindowDlg(QWidget* parent = nullptr);

  void OKBtnClick();
  void CancelbtnClick();

  QLineEdit* Edit1 = nullptr;  // start time
  QLineEdit* Edit2 = nullptr;  // stop time
  QPushButton* OKBtn = nullptr;
  QPushButton* Cancelbtn = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormShow();
  // A field left as shown stands for the value it shows rounded.
  bool fieldNumber(QLineEdit* field, const QString& shown, double exact, double max, double min,
                   double& value);
  QString shownStart_, shownStop_;                   // the texts FormShow put in the fields
  double shownStartValue_ = 0, shownStopValue_ = 0;  // and the values they show
};
