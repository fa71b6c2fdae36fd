#pragma once
// The program's message boxes, reached through one small service so that
// tests can read a box's text and answer it without a modal loop.
#include <QMessageBox>
#include <QString>
#include <functional>

class QLineEdit;
class QWidget;

namespace orvane::ui {

enum class BoxKind { Error, Warning, Question, Information };

struct BoxRequest {
  BoxKind kind;
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton;
};

// Answers a box. The default shows a real modal QMessageBox; tests install
// their own and get the default back with resetBoxHandler().
using BoxHandler = std::function<QMessageBox::StandardButton(QWidget* parent, const BoxRequest&)>;
void setBoxHandler(BoxHandler handler);
void resetBoxHandler();

QMessageBox::StandardButton showBox(QWidget* parent, const BoxRequest& request);

// A modal error box with OK.
void showError(QWidget* parent, const QString& text);
// A modal warning box with OK.
void showWarning(QWidget* parent, const QString& text);
// "Filename already in use", the name (without its folder) on a line of its
// own, "confirm overwrite": a warning with OK and Cancel; true when the user
// chose OK.
bool confirmOverwrite(QWidget* parent, const QString& path);
// Yes, No or Cancel: whether to save a changed configuration first.
QMessageBox::StandardButton askSaveChanges(QWidget* parent);

// The command-level handler: runs command and shows any error it raises in
// an error box; the program then goes on. Returns false when it failed.
bool runCommand(QWidget* parent, const std::function<void()>& command);

// Checks a field's text with the core's rule; on failure shows the error box
// and returns false.
bool ValidateNumber(const QString& typeName, const QString& text, double max, double min,
                    QWidget* parent = nullptr);
// The same for an edit field: on failure the field also gets the focus.
bool ValidateField(QLineEdit* field, const QString& typeName, double max, double min);

}  // namespace orvane::ui
