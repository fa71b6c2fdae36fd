#pragma once
// The plot setup dialog: which two flight quantities the trajectory plot
// draws against each other.
// Its state below is the dialog's own (plots/plotsetup.cpp).
#include <QDialog>
#include <string>

class QButtonGroup;
class QGroupBox;
class QPushButton;
class TOrvanePlot;

namespace Plotset {
// The current choice, kept from one showing to the next.
inline int SetupXQuantity = 2;
inline int SetupYQuantity = 3;
inline std::string SetupXName = "Range";
inline std::string SetupYName = "Altitude";
inline std::string SetupXUnit = "[m]";
inline std::string SetupYUnit = "[m]";
inline std::string SetupTitle;

// The quantity numbers of the list items, in list order (23 items: every
// quantity but the compass plot's 22 and 23).
inline constexpr int kItemCount = 23;
int itemQuantity(int item);
}  // namespace Plotset

class TPlotSetDlg : public QDialog {
  Q_OBJECT
 public:
  explicit TPlotSetDlg(QWidget* parent = nullptr);

  void RadioGroupxClick(int item);
  void RadioGroupyClick(int item);
  void OKBtnClick();
  void CancelBtnClick();

  QGroupBox* RadioGroupx = nullptr;  // "X-Axis"
  QGroupBox* RadioGroupy = nullptr;  // "Y-Axis"
  QButtonGroup* xItems = nullptr;
  QButtonGroup* yItems = nullptr;
  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 signals:
  // Cancel closed the plot: the main window's commands come back.
  void commandsGivenBack();

 protected:
  void showEvent(QShowEvent* event) override;
  // Esc and the title bar's close count as Cancel, so the plot window never
  // stays open with its commands switched off.
  void reject() override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormShow();
  bool closingByButton_ = false;
};
