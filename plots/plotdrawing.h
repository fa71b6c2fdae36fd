#pragma once
// Drawing helpers both plot windows share: the plot font, texts placed by
// their top left corner, fills by their corners, and lines clipped in
// floating point before any coordinate becomes an int.
#include <QFont>
#include <QPainter>
#include <QPolygon>
#include <QRect>
#include <QStyle>
#include <string>

class QFrame;
class QToolButton;

namespace orvane {

inline constexpr int kPlotTextRows = 17;   // the most a line of plot text may take
inline constexpr int kPlotCharWidth = 10;  // pixels per character that the unit texts count
inline constexpr int kPlotPanelHeight = 57;

// A fixed-pitch face about 16 pixels high and 10 wide, its line within 17 rows.
QFont plotFont();
// The small face of the map labels (7 points).
QFont smallPlotFont();

// Far outside any image, but still a safe int.
int toPixel(double v);

// The area from (left, top) up to but not including (right, bottom), as the
// plots' fills take their corners.
QRect cornerRect(int left, int top, int right, int bottom);

// Cuts the segment to the rectangle [xl, xr] x [yt, yb] (Liang-Barsky).
// False when nothing of it lies inside.
bool clipSegment(double& x0, double& y0, double& x1, double& y1, double xl, double yt, double xr, double yb);

// A flat tool button of a plot's panel, its text under the icon.
QToolButton* flatButton(QWidget* parent, const QString& text, const QString& hint,
                        QStyle::StandardPixmap icon);

// The silver panel above a plot's image ("Panel1"): a row layout, ready for
// the buttons, and kPlotPanelHeight high.
QFrame* plotPanel(QWidget* parent);
// The picture button at the panel's right edge ("SpeedButton8").
QToolButton* pictureButton(QWidget* panel);

// A text with its top left corner at (x, y), in the painter's font and pen.
void drawPlotText(QPainter& p, int x, int y, const std::string& text);

// Polylines through pixel points given in floating point, clipped to a
// rectangle, and drawn a run at a time: one drawPolyline for every stretch
// that stays inside.
class ClippedPolyline {
 public:
  ClippedPolyline(QPainter& p, const QRectF& clip) : p_(p), clip_(clip) {}
  ~ClippedPolyline() { flush(); }
  ClippedPolyline(const ClippedPolyline&) = delete;
  ClippedPolyline& operator=(const ClippedPolyline&) = delete;

  void moveTo(double x, double y);
  void lineTo(double x, double y);
  // Draws what is collected (before the pen changes).
  void flush();
  double x() const { return x_; }
  double y() const { return y_; }

 private:
  QPainter& p_;
  QRectF clip_;
  QPolygon run_;
  double x_ = 0, y_ = 0;
};

}  // namespace orvane
