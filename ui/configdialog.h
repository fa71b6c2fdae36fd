#pragma once
// What the configuration windows have in common: modeless, centred on the
// screen, optionally on top of every other window; OK and Cancel hide the
// window and then hand over to the configuration sequence. Esc and the
// title-bar close go the way of Cancel.
#include <QDialog>
#include <QString>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QShowEvent;
struct FieldBound;

class TConfigDialog : public QDialog {
  Q_OBJECT
 public:
  TConfigDialog(QWidget* parent, const QString& caption, bool stayOnTop);

  // Esc and the title-bar close arrive here.
  void reject() override;

  QPushButton* OKBtn = nullptr;
  QPushButton* CancelBtn = nullptr;

 protected:
  // The window's own Cancel handler.
  virtual void cancelClicked() = 0;
  // Runs each time the window is shown (not when it is merely brought back
  // from the task bar).
  virtual void FormShow() {}

  void showEvent(QShowEvent* event) override;

  // Hides the window and lets the configuration sequence take its next step.
  void closeAccepted();
  void closeCancelled();

  // Controls with the fixed heights of the forms.
  QLabel* newLabel(const QString& caption);
  // The bold heading line of a dialog.
  QLabel* newTitleLabel(const QString& caption);
  QLineEdit* newEdit();
  // The "OK" and "Cancel" buttons, wired to okClicked() and cancelClicked().
  void makeButtons();
  virtual void okClicked() = 0;

 private:
  void finish(int result);
  void fitCaption();
};

// The open dialog for one of the program's data files: it starts in folder,
// proposes "*.EXT" and offers "filterName (*.EXT)" and all files.
QString askDataFile(QWidget* parent, const QString& title, const std::string& folder,
                    const QString& filterName, const QString& ext);

// The value of a field that ValidateField has accepted.
double FieldValue(const QLineEdit* field);
// Checks a "Real" field against [min, max]; on failure the box is shown and
// the field has the focus. On success value holds the number.
// A field still showing what ShowReal put there, whose rounded text alone
// would be refused while the value it was filled from lies in range, gives
// that value: the dialog never refuses what it proposed itself.
bool TakeReal(QLineEdit* field, double max, double min, double& value);
// The same against a field's bounds of model/fieldbounds.h.
bool TakeReal(QLineEdit* field, const FieldBound& bound, double& value);
// x in the fixed form with w places and d decimals, as a field shows it.
QString Fixed(double x, int w, int d);
// Fills a field with Fixed(x, w, d) and remembers x for TakeReal.
void ShowReal(QLineEdit* field, double x, int w, int d);
