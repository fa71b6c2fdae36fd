#include "app/calcdlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QExposeEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QWindow>

#include "app/resultsstate.h"
#include "app/windows.h"
#include "model/globals.h"
#include "plots/compassplot.h"
#include "plots/trajectoryplot.h"

TCalcDlg::TCalcDlg(QWidget* parent) : QDialog(parent) {
  setObjectName("CalcDlg");
  setWindowTitle("Dialog");
  setFixedSize(335, 92);
  QFont f("MS Sans Serif");
  f.setStyleHint(QFont::SansSerif);
  f.setBold(true);
  setFont(f);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName("Bevel1");
  Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
  Bevel1->setGeometry(8, 8, 318, 71);

  Label1 = new QLabel("Calculating Trajectory - Please Wait....", this);
  Label1->setObjectName("Label1");
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setGeometry(13, 20, 306, 26);

  Button1 = new QPushButton("Button1", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(130, 46, 72, 26);
  connect(Button1, &QPushButton::clicked, this, &TCalcDlg::Button1Click);
}

TCalcDlg::~TCalcDlg() {
  if (scopes_ > 0) qApp->removeEventFilter(this);
}

void TCalcDlg::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TCalcDlg::FormShow() {
  Button1->setFocus();
  Engine.FormShow();
}

void TCalcDlg::Button1Click() { Engine.Button1Click(); }

// The dialog goes away when the caller hides it, not by Esc or the title bar
// while a run is under way.
void TCalcDlg::closeEvent(QCloseEvent* event) {
  if (running())
    event->ignore();
  else
    QDialog::closeEvent(event);
}

void TCalcDlg::reject() {
  if (!running()) QDialog::reject();
}

void TCalcDlg::Run_Calculation() {
  RunScope scope(*this);
  Engine.Run_Calculation();
  orvane::MarkResultsCurrent();
}

TCalcDlg::RunScope::RunScope(TCalcDlg& dlg) : dlg_(dlg) {
  if (dlg_.scopes_++ == 0) {
    dlg_.servicedCount_ = 0;
    qApp->installEventFilter(&dlg_);
  }
}

TCalcDlg::RunScope::~RunScope() {
  if (--dlg_.scopes_ == 0) {
    qApp->removeEventFilter(&dlg_);
    dlg_.deliverHeldExposures();
    // Windows that were held back from painting catch up now. A repaint,
    // not an update: a window whose update request was held back still
    // counts it as pending and would let every later update() wait for it.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w != &dlg_) w->repaint();
  }
}

void TCalcDlg::serviceOneMessage() {
  ++servicedCount_;
  if (ServiceHook) ServiceHook(*this, servicedCount_);
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TCalcDlg::mcPlot(int traceStarted, double x, double z) {
  if (Forms::OrvanePlot) Forms::OrvanePlot->mcPlot(traceStarted, x, z);
}

void TCalcDlg::finishPlot() {
  if (Forms::OrvanePlot) Forms::OrvanePlot->FinishPlot();
}

void TCalcDlg::drop(double x, double y) {
  TCompassPlot* compass = Forms::CompassPlot;
  if (!compass) return;
  // The impact point shows at once: the filter lets the compass plot's
  // repaint through while it is drawn.
  paintThrough_ = compass;
  try {
    compass->Drop(x, y);
  } catch (...) {
    paintThrough_ = nullptr;
    throw;
  }
  paintThrough_ = nullptr;
}

// An exposure tells a window that the screen lost what it showed there (a
// menu or a dialog went away) or that it is mapped for the first time. Held
// back and dropped, the window's backing store never reaches the screen
// again: a repaint flushes only what it paints anew, and a window first shown
// during the run counts as unmapped and paints nothing until the next
// exposure.
void TCalcDlg::holdExposure(QWindow* window) {
  for (const QPointer<QWindow>& held : heldExposures_)
    if (held == window) return;
  heldExposures_.emplace_back(window);
}

// The window's state (exposed or not) is already that of the last exposure,
// which the platform recorded before it was held back; one exposure of the
// whole window covers whatever regions the held ones named.
void TCalcDlg::deliverHeldExposures() {
  std::vector<QPointer<QWindow>> held;
  held.swap(heldExposures_);
  for (const QPointer<QWindow>& window : held) {
    if (!window) continue;
    QExposeEvent expose(window->isExposed() ? QRegion(QRect(QPoint(), window->size())) : QRegion());
    QCoreApplication::sendEvent(window, &expose);
  }
}

static bool isPartOf(const QWidget* top, QObject* obj) {
  if (auto* w = qobject_cast<QWidget*>(obj)) return w == top || top->isAncestorOf(w);
  if (auto* win = qobject_cast<QWindow*>(obj)) return win == top->windowHandle();
  return false;
}

bool TCalcDlg::belongsHere(QObject* obj) const {
  if (obj == this) return true;
  if (paintThrough_ && isPartOf(paintThrough_, obj)) return true;
  if (auto* w = qobject_cast<QWidget*>(obj)) return isAncestorOf(w);
  if (auto* win = qobject_cast<QWindow*>(obj)) return win == windowHandle();
  return false;
}

namespace {
bool isPaint(QEvent::Type t) {
  return t == QEvent::Paint || t == QEvent::UpdateRequest || t == QEvent::UpdateLater || t == QEvent::Expose;
}

// Activation runs the main window's configuration sequence; it waits too.
bool isActivation(QEvent::Type t) {
  return t == QEvent::WindowActivate || t == QEvent::WindowDeactivate || t == QEvent::ActivationChange;
}

bool isInput(QEvent::Type t) {
  switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
      return true;
    default:
      return false;
  }
}
}  // namespace

// Active only during a run: the dialog paints, the "Stop" button takes input
// (through the dialog's own window, which hands it on), and everything else
// that a user could reach is held back.
bool TCalcDlg::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type t = event->type();
  if (isPaint(t) || isActivation(t)) {
    if (belongsHere(watched)) return false;
    // The platform tells a window that is already exposed by a paint event
    // to the window itself, and one that becomes exposed by an expose event.
    if (t == QEvent::Expose || t == QEvent::Paint)
      if (auto* window = qobject_cast<QWindow*>(watched)) holdExposure(window);
    return true;
  }
  if (!isInput(t)) return false;
  if (t == QEvent::Shortcut || t == QEvent::Close) return true;
  if (watched == Button1) return false;
  if (watched == windowHandle() && t != QEvent::Close) return false;
  return true;
}
