#pragma once
// The reference dialog: the map point and the latitude and longitude that tie
// the range map to the globe. Modeless; OK hands the checked values to the
// map editor.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TRefDLG : public QDialog {
  Q_OBJECT
 public:
  explicit TRefDLG(QWidget* parent = nullptr);

  // The four fields in their forms: X, Y (10:4), latitude, longitude (10:6).
  void setvalues(double x, double y, double latitude, double longitude);

  QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr;
  QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
  QLabel *Label5 = nullptr, *Label6 = nullptr;  // the two notes
  QPushButton *OKBtn = nullptr, *CancelBtn = nullptr;

 public slots:
  void OKBtnClick();
  void CancelBtnClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FormCreate();
};
