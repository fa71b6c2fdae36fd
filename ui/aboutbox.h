#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The About box: a fixed modal dialog with the product, version and subtitle.
class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutBox(QWidget* parent = nullptr);

  QLabel* ProductName = nullptr;
  QLabel* Version = nullptr;
  QLabel* Comments = nullptr;
  QPushButton* OKButton = nullptr;

 private:
  void FormCreate();
};
