/*
 * Gives the configuration windows a common life: a show sizes and centres the window and runs
 * FormShow, and closing goes through finish, which hides it and moves ConfigSequence on. The free
 * functions carry numbers between fields and doubles. ShowReal leaves the unrounded value on the
 * field as a property, and TakeReal reads it back when the field is accepted.
 */
#include "ui/configdialog.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QVariant>
#include <string>

#include "model/configsequence.h"
#include "model/fieldbounds.h"
#include "model/textformat.h"
#include "model/validatenumber.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"

TConfigDialog::TConfigDialog(QWidget* parent, const QString& caption, bool stayOnTop)
    : QDialog(parent, stayOnTop ? Qt::Dialog | Qt::WindowStaysOnTopHint : Qt::Dialog) {
  setWindowTitle(caption);
  setModal(false);
}

// Does not call QDialog::reject, so Esc leaves the window open unless the derived handler closes
// it. finish uses done(), which does not come back through here.
void TConfigDialog::reject() { cancelClicked(); }

void TConfigDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, as on a restore from the task bar. Going
  // on would run FormShow again and move the window back to the centre.
  if (event->spontaneous()) return;
  adjustSize();
  fitCaption();
  if (QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
    // The frame rectangle includes the title bar, and move() places the frame's corner, so the two
    // agree. The size has to be settled first, or the centre would be off.
    QRect r = frameGeometry();
    r.moveCenter(s->availableGeometry().center());
    move(r.topLeft());
  }
  FormShow();
  fitCaption();  // the show handler may have set the caption
}

void TConfigDialog::fitCaption() {
  // Wide enough for the caption in the title bar, beside the window
  // manager's icon and buttons.
  const int caption = QFontMetrics(QApplication::font()).horizontalAdvance(windowTitle()) * 5 / 4 + 160;
  // Only widens: a caption measuring 400 pixels asks for 400 * 5 / 4 + 160 = 660, and a window
  // already 700 wide stays as it is.
  if (width() < caption) resize(caption, height());
}

void TConfigDialog::finish(int result) {
  // Hide first, so that this window is gone before the sequence takes its next step.
  done(result);
  ConfigSequence::DialogClosed();
}

void TConfigDialog::closeAccepted() { finish(QDialog::Accepted); }
void TConfigDialog::closeCancelled() { finish(QDialog::Rejected); }

QLabel* TConfigDialog::newLabel(const QString& caption) {
  auto* l = new QLabel(caption, this);
  l->setFixedHeight(19);
  return l;
}

QLabel* TConfigDialog::newTitleLabel(const QString& caption) {
  QLabel* l = newLabel(caption);
  QFont bold = l->font();
  bold.setBold(true);
  l->setFont(bold);
  return l;
}

QString askDataFile(QWidget* parent, const QString& title, const std::string& folder,
                    const QString& filterName, const QString& ext) {
  orvane::FileDialogRequest request;
  request.kind = orvane::FileDialogRequest::Open;
  request.title = title;
  request.directory = QString::fromStdString(folder);
  // askFileName does not put a name with a wildcard into Qt's dialog, so there the filter alone
  // carries the extension; an installed handler does see it.
  request.fileName = "*." + ext;
  request.filter = filterName + " (*." + ext + ")|*." + ext + "|All files (*.*)|*.*";
  request.defaultSuffix = ext;
  return orvane::askFileName(parent, request).path;
}

QLineEdit* TConfigDialog::newEdit() {
  auto* e = new QLineEdit(this);
  e->setFixedHeight(23);
  return e;
}

void TConfigDialog::makeButtons() {
  OKBtn = new QPushButton("OK", this);
  CancelBtn = new QPushButton("Cancel", this);
  OKBtn->setDefault(true);
  connect(OKBtn, &QPushButton::clicked, this, [this] { okClicked(); });
  connect(CancelBtn, &QPushButton::clicked, this, [this] { cancelClicked(); });
}

double FieldValue(const QLineEdit* field) {
  std::string t = field->text().toStdString();
  const size_t first = t.find_first_not_of(' ');
  t = first == std::string::npos ? std::string() : t.substr(first);
  // A point with no digits counts as zero, also after leading spaces: "  -." is cut to "-." and
  // gives 0.
  if (t == "." || t == "+." || t == "-.") return 0;
  double v = 0;
  orvane::parseRealUnbounded(t, v);
  return v;
}

namespace {
// Where ShowReal keeps the value behind a field's text.
constexpr const char* kShownText = "orvaneShownText";
constexpr const char* kShownValue = "orvaneShownValue";
}  // namespace

void ShowReal(QLineEdit* field, double x, int w, int d) {
  const QString text = Fixed(x, w, d);
  field->setText(text);
  field->setProperty(kShownText, text);
  field->setProperty(kShownValue, x);
}

bool TakeReal(QLineEdit* field, double max, double min, double& value) {
  // A proposal such as 1.574 s shows as "1.57", below its own minimum of
  // 1.57399 s; left as shown it is taken as proposed.
  const QVariant shownText = field->property(kShownText);
  // The stored value is used only when the text is untouched and would be refused. With a minimum
  // of 1.5, an untouched "1.57" passes the check and gives 1.57, not the 1.574 behind it.
  if (shownText.isValid() && shownText.toString() == field->text() &&
      !orvane::CheckNumber("Real", field->text().toStdString(), max, min).ok) {
    const double shown = field->property(kShownValue).toDouble();
    // The bounds may differ from those at the time of filling; a stored value outside them falls
    // through to the ordinary check and its message.
    if (shown >= min && shown <= max) {
      value = shown;
      return true;
    }
  }
  if (!orvane::ui::ValidateField(field, "Real", max, min)) return false;
  value = FieldValue(field);
  return true;
}

bool TakeReal(QLineEdit* field, const FieldBound& bound, double& value) {
  return TakeReal(field, bound.max, bound.min, value);
}

QString Fixed(double x, int w, int d) { return QString::fromStdString(orvane::formatFixed(x, w, d)); }
