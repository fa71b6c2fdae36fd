#include "plots/plotdrawing.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>
#include <algorithm>
#include <cmath>

namespace orvane {

int toPixel(double v) { return std::isfinite(v) ? static_cast<int>(std::clamp(v, -1e6, 1e6)) : -1000000; }

// The label offsets assume the 16 x 10 face. Its line must fit in 17 rows, so
// the title ends above the comment line and the white strip that Enter lays
// there; a face asked for at 16 pixels is often 22 rows high. The narrower
// glyphs of the smaller size are widened to the 10 pixels that the unit texts
// count on.
QFont plotFont() {
  QFont f(QStringLiteral("Fixedsys"));
  f.setStyleHint(QFont::TypeWriter);
  f.setFixedPitch(true);
  int px = 16;
  for (;; --px) {
    f.setPixelSize(px);
    if (px <= 8 || QFontMetrics(f).height() <= kPlotTextRows) break;
  }
  const int advance = QFontMetrics(f).horizontalAdvance(QLatin1Char('0'));
  if (advance > 0 && advance < kPlotCharWidth) f.setStretch(100 * kPlotCharWidth / advance);
  return f;
}

QFont smallPlotFont() {
  QFont f = plotFont();
  f.setStretch(QFont::Unstretched);
  f.setPointSize(7);
  return f;
}

QRect cornerRect(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

bool clipSegment(double& x0, double& y0, double& x1, double& y1, double xl, double yt, double xr, double yb) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 - xl, xr - x0, y0 - yt, yb - y0};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
    } else {
      const double r = q[i] / p[i];
      if (p[i] < 0) {
        if (r > t1) return false;
        t0 = std::max(t0, r);
      } else {
        if (r < t0) return false;
        t1 = std::min(t1, r);
      }
    }
  }
  const double ax = x0 + t0 * dx, ay = y0 + t0 * dy;
  x1 = x0 + t1 * dx;
  y1 = y0 + t1 * dy;
  x0 = ax;
  y0 = ay;
  return true;
}

QToolButton* flatButton(QWidget* parent, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon) {
  auto* b = new QToolButton(parent);
  b->setAutoRaise(true);
  b->setText(text);
  b->setToolTip(hint);
  b->setIcon(parent->style()->standardIcon(icon));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  b->setFixedHeight(kPlotPanelHeight - 6);
  return b;
}

QFrame* plotPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName("Panel1");
  panel->setFixedHeight(kPlotPanelHeight);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
  panel->setPalette(pal);
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(2, 0, 0, 0);
  row->setSpacing(1);
  return panel;
}

QToolButton* pictureButton(QWidget* panel) {
  auto* b = new QToolButton(panel);
  b->setObjectName("SpeedButton8");
  b->setAutoRaise(true);
  b->setFixedSize(kPlotPanelHeight, kPlotPanelHeight);
  b->setIcon(panel->style()->standardIcon(QStyle::SP_MessageBoxInformation));
  b->setIconSize(QSize(40, 40));
  return b;
}

void drawPlotText(QPainter& p, int x, int y, const std::string& text) {
  p.drawText(QRect(x, y, 4000, 200), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
             QString::fromStdString(text));
}

void ClippedPolyline::moveTo(double x, double y) {
  flush();
  x_ = x;
  y_ = y;
}

void ClippedPolyline::lineTo(double x, double y) {
  // Inside, a run only grows (a point already there adds nothing).
  if (!run_.isEmpty() && clip_.contains(x, y) && x_ == run_.last().x() && y_ == run_.last().y()) {
    const QPoint b(static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)));
    if (b != run_.last()) run_.append(b);
    x_ = x;
    y_ = y;
    return;
  }
  double x0 = x_, y0 = y_, x1 = x, y1 = y;
  x_ = x;
  y_ = y;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) {
    flush();
    return;
  }
  const bool wholeStart = clip_.contains(x0, y0);
  if (!clipSegment(x0, y0, x1, y1, clip_.left(), clip_.top(), clip_.right(), clip_.bottom())) {
    flush();
    return;
  }
  const QPoint a(static_cast<int>(std::nearbyint(x0)), static_cast<int>(std::nearbyint(y0)));
  const QPoint b(static_cast<int>(std::nearbyint(x1)), static_cast<int>(std::nearbyint(y1)));
  // A run goes on only where the segment starts where the last one ended.
  if (run_.isEmpty() || !wholeStart || run_.last() != a) {
    flush();
    run_.append(a);
  }
  run_.append(b);
  if (!clip_.contains(x, y)) flush();
}

void ClippedPolyline::flush() {
  if (run_.size() >= 2) p_.drawPolyline(run_);
  run_.clear();
}

}  // namespace orvane
