/*
 * Sends message boxes through one replaceable handler, which shows a modal QMessageBox unless
 * another is installed. The helpers fill in a BoxRequest and pass it to showBox, so callers wait
 * until the handler answers. runCommand and ValidateNumber turn exceptions into error boxes, and
 * ValidateField adds the return to the faulty field.
 */
#include "ui/messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <exception>
#include <new>

#include "model/errors.h"
#include "model/validatenumber.h"

namespace orvane::ui {

namespace {

QMessageBox::StandardButton realBox(QWidget* parent, const BoxRequest& r) {
  QMessageBox::Icon icon = QMessageBox::Critical;
  switch (r.kind) {
    case BoxKind::Error:
      icon = QMessageBox::Critical;
      break;
    case BoxKind::Warning:
      icon = QMessageBox::Warning;
      break;
    case BoxKind::Question:
      icon = QMessageBox::Question;
      break;
    case BoxKind::Information:
      icon = QMessageBox::Information;
      break;
  }
  QMessageBox box(icon, r.title, r.text, r.buttons, parent);
  box.setDefaultButton(r.defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A function-local static is built on first use, so the handler is ready even for a call made
// during static initialization.
BoxHandler& handler() {
  static BoxHandler h = realBox;
  return h;
}

QString boxTitle(BoxKind kind) {
  switch (kind) {
    case BoxKind::Error:
      return QStringLiteral("Error");
    case BoxKind::Warning:
      return QStringLiteral("Warning");
    case BoxKind::Question:
      return QStringLiteral("Confirm");
    case BoxKind::Information:
      return QStringLiteral("Information");
  }
  return QString();
}

}  // namespace

// An empty h makes the next showBox throw std::bad_function_call; resetBoxHandler is the way back
// to the real dialog.
void setBoxHandler(BoxHandler h) { handler() = std::move(h); }
void resetBoxHandler() { handler() = realBox; }

QMessageBox::StandardButton showBox(QWidget* parent, const BoxRequest& request) {
  return handler()(parent, request);
}

void showError(QWidget* parent, const QString& text) {
  showBox(parent, {BoxKind::Error, boxTitle(BoxKind::Error), text, QMessageBox::Ok, QMessageBox::Ok});
}

void showWarning(QWidget* parent, const QString& text) {
  showBox(parent, {BoxKind::Warning, boxTitle(BoxKind::Warning), text, QMessageBox::Ok, QMessageBox::Ok});
}

bool confirmOverwrite(QWidget* parent, const QString& path) {
  // The name on a line of its own, so that it cannot run into the words.
  const QString text = "Filename already in use\n" + QFileInfo(path).fileName() + "\nconfirm overwrite";
  // Cancel is the default, so pressing Enter at once keeps the existing file; any answer but OK
  // counts as no.
  return showBox(parent, {BoxKind::Warning, boxTitle(BoxKind::Warning), text,
                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel}) == QMessageBox::Ok;
}

QMessageBox::StandardButton askSaveChanges(QWidget* parent) {
  return showBox(parent, {BoxKind::Question, boxTitle(BoxKind::Question),
                          "The flight configuration has changed. Save it first?",
                          QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes});
}

// bad_alloc is caught first because it derives from std::exception and would otherwise show its
// own what() text. Anything not derived from std::exception passes through to the caller.
bool runCommand(QWidget* parent, const std::function<void()>& command) {
  try {
    command();
    return true;
  } catch (const std::bad_alloc&) {
    showError(parent, "Out of memory");
  } catch (const std::exception& e) {
    showError(parent, QString::fromStdString(e.what()));
  }
  return false;
}

bool ValidateNumber(const QString& typeName, const QString& text, double max, double min, QWidget* parent) {
  ValidationResult r;
  try {
    r = CheckNumber(typeName.toStdString(), text.toStdString(), max, min);
  } catch (const std::exception& e) {
    // An exception from the check counts as a failed validation, so it reaches the user through
    // the same box.
    r = {false, e.what()};
  }
  // Without a parent the box belongs to the active window, or to none if the program has no active
  // window.
  if (!r.ok) showError(parent ? parent : QApplication::activeWindow(), QString::fromStdString(r.message));
  return r.ok;
}

bool ValidateField(QLineEdit* field, const QString& typeName, double max, double min) {
  if (ValidateNumber(typeName, field->text(), max, min, field->window())) return true;
  // The box has been answered by now, so focus goes back to the field, and typing replaces the
  // selected text.
  field->setFocus();
  field->selectAll();
  return false;
}

}  // namespace orvane::ui
