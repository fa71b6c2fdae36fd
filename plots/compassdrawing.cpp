// The compass plot's picture: circles, spokes, heading, map overlay, track,
// margins, letters, legends, title and comment, drawn into the image.
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "calc/compassframe.h"
#include "calc/compassimpact.h"
#include "model/globals.h"
#include "model/rangemap.h"
#include "plots/compassplot.h"
#include "plots/plotdrawing.h"
#include "ui/mainstate.h"

using namespace Compass;
using orvane::ClippedPolyline;
using orvane::CompassView;
using orvane::kCompassMarginBottom;
using orvane::kCompassMarginLeft;
using orvane::kCompassMarginRight;
using orvane::kCompassMarginTop;
using orvane::PixelF;

namespace {

constexpr double kPi = std::numbers::pi;
// Beyond this an ellipse's box no longer goes to the painter as ints.
constexpr double kLargestEllipse = 30000;

// Colours given as $BBGGRR.
QColor bgr(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

const QColor kWhite = bgr(0xFFFFFF);
const QColor kSilver = bgr(0xC0C0C0);
const QColor kLime = bgr(0x00FF00);
const QColor kRed = bgr(0x0000FF);
const QColor kBlue = bgr(0xFF0000);
const QColor kBlack = bgr(0x000000);
// The low byte is red, so 0x804000 splits into red 0x00, green 0x40 and blue 0x80.
const QColor kNavy = bgr(0x804000);
const QColor kMaroon = bgr(0x000080);
const QColor kPaleGreen = bgr(0xA8D591);
const QColor kRaspberry = bgr(0x7D2CE2);

// The label colour of an entry's kind; false for kinds without a label.
bool labelColour(int kind, QColor& c) {
  // Kinds not listed, such as kKindMCTrace and kKindMCImpact, leave c untouched, so a caller must
  // test the result before using the colour.
  switch (kind) {
    case kKindBorder:
      c = bgr(0x800080);
      return true;
    case kKindRoad:
      c = bgr(0x808080);
      return true;
    case kKindStructure:
      c = bgr(0x808000);
      return true;
    case kKindWater:
      c = bgr(0xFFFF00);
      return true;
    case kKindPoint:
    case kKindReference:
      c = kMaroon;
      return true;
    case kKindTrace:
      c = bgr(0x032EC0);
      return true;
    case kKindSector:
      c = kPaleGreen;
      return true;
    case kKindMark:
      c = kRaspberry;
      return true;
    default:
      return false;
  }
}

// The line colour a line element starts with.
bool lineColour(int kind, QColor& c) {
  // This kind has no label and so no entry in labelColour. The line kinds below share their
  // label's colour, so a line and its name match.
  if (kind == kKindMCTrace) {
    c = kRed;
    return true;
  }
  if (kind == kKindBorder || kind == kKindRoad || kind == kKindStructure || kind == kKindWater ||
      kind == kKindTrace)
    return labelColour(kind, c);
  return false;
}

// Converting a double that is NaN or outside int's range to int is undefined in C++. Callers skip
// the drawing when this returns false.
bool safeInt(double v) { return std::isfinite(v) && std::fabs(v) < 1e6; }

// Width 0 makes a cosmetic pen, one pixel wide whatever the painter's transform.
void setPen(QPainter& p, const QColor& c) { p.setPen(QPen(c, 0)); }

// The navy double diamond of an impact point, drawn in mask mode.
void impactMarker(QPainter& p, double px, double py) {
  if (!safeInt(px) || !safeInt(py)) return;
  const int x = static_cast<int>(px), y = static_cast<int>(py);
  p.save();
  // A bitwise AND with the pixels already there. On silver, C0C0C0 AND 004080 gives 004080, the
  // full navy, while black stays black. A second marker on the same spot changes nothing. The
  // restore below brings back the caller's mode and pen, which PlotMap needs for the lines it
  // draws next.
  p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
  setPen(p, kNavy);
  const QPoint outer[] = {{x, y - 2}, {x - 2, y}, {x, y + 2}, {x + 2, y}, {x, y - 2}};
  p.drawPolyline(outer, 5);
  // The sixth point runs from the inner diamond's top to its middle, which fills the centre pixel.
  const QPoint inner[] = {{x, y - 1}, {x - 1, y}, {x, y + 1}, {x + 1, y}, {x, y - 1}, {x, y}};
  p.drawPolyline(inner, 6);
  p.restore();
}

// A circle of radius r pixels around (cx, cy), the part inside clip only.
void rangeCircle(QPainter& p, double cx, double cy, double r, const QRectF& clip) {
  // A circle that misses the area, or holds all of it, shows nothing.
  const double nx = std::clamp(cx, clip.left(), clip.right()), ny = std::clamp(cy, clip.top(), clip.bottom());
  // (nx, ny) is the point of clip closest to the centre. With the centre inside clip the clamps
  // change nothing and the distance is 0.
  const double nearest = std::hypot(nx - cx, ny - cy);
  double farthest = 0;
  for (const QPointF& c : {clip.topLeft(), clip.topRight(), clip.bottomLeft(), clip.bottomRight()})
    farthest = std::max(farthest, std::hypot(c.x() - cx, c.y() - cy));
  // One pixel of slack keeps circles that just touch the edge or a corner. With nearest = 50, a
  // radius of 48 is dropped and one of 49 is drawn.
  if (r < nearest - 1 || r > farthest + 1) return;
  // r plus the centre's distance from 0 bounds the box's coordinates on that axis, so both corners
  // fit the int conversion below.
  if (r + std::fabs(cx) < kLargestEllipse && r + std::fabs(cy) < kLargestEllipse) {
    // QRect counts both corners as inside: cx = 100 and r = 50 give corners 50 and 150 and a width
    // of 101.
    const QPoint tl(static_cast<int>(std::nearbyint(cx - r)), static_cast<int>(std::nearbyint(cy - r)));
    const QPoint br(static_cast<int>(std::nearbyint(cx + r)), static_cast<int>(std::nearbyint(cy + r)));
    p.drawEllipse(QRect(tl, br));
    return;
  }
  // A huge circle: the arc over the angles the area takes, as seen from a
  // centre far outside it, in segments within half a pixel of the arc.
  const double towards = std::atan2(clip.center().y() - cy, clip.center().x() - cx);
  // The range of angles is kept relative to the direction of the area's middle, which is offset 0.
  double lo = 0, hi = 0;
  for (const QPointF& c : {clip.topLeft(), clip.topRight(), clip.bottomLeft(), clip.bottomRight()}) {
    // The wrap keeps corners on both sides of the atan2 jump at pi together: with towards = 3.1
    // and a corner at -3.1, d is -6.2 and becomes about 0.08.
    double d = std::atan2(c.y() - cy, c.x() - cx) - towards;
    while (d > kPi) d -= 2 * kPi;
    while (d < -kPi) d += 2 * kPi;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  // A chord over the angle step leaves the arc by about r * step * step / 8 pixels, which is 0.5
  // for this step. With r = 40000 the step is 0.01 and each segment is about 400 pixels long.
  const double step = 2 * std::sqrt(1 / r);
  // At least one segment, since the loop divides by n, and an upper limit on the work for one
  // circle.
  const int n = std::clamp(static_cast<int>(std::ceil((hi - lo) / step)), 1, 20000);
  ClippedPolyline line(p, clip);
  for (int k = 0; k <= n; ++k) {
    const double a = towards + lo + (hi - lo) * k / n;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (k == 0)
      line.moveTo(x, y);
    else
      line.lineTo(x, y);
  }
}

// The plot area, where the picture shows between the margins.
QRectF plotArea(int W, int H) {
  return QRectF(QPointF(kCompassMarginLeft, kCompassMarginTop),
                QPointF(W - kCompassMarginRight, H - kCompassMarginBottom));
}

void textOn(QPainter& p, double x, double y, const std::string& text) {
  // A position that is not finite or lies far off the image drops the text, as the casts below
  // could not hold it.
  if (!safeInt(x) || !safeInt(y)) return;
  orvane::drawPlotText(p, static_cast<int>(std::nearbyint(x)), static_cast<int>(std::nearbyint(y)), text);
}

}  // namespace

// The font is looked up at each use. PlotMap sets CompassSmallFont, so the letters and legends
// MakePlot writes after it already use the small face.
QFont TCompassPlot::imageFont() const {
  return CompassSmallFont ? orvane::smallPlotFont() : orvane::plotFont();
}

// Draws from back to front: circles, spokes and heading, then map and track, then the margins, and
// the frame and texts last. Changing that order hides parts of the picture.
void TCompassPlot::MakePlot() {
  if (Image1.isNull()) fitImage();
  const int W = Image1.width(), H = Image1.height();
  Image1.fill(kWhite);
  // Without a set-up there is no view to draw in, so the image stays white.
  if (!CompassPrepared) {
    Image1View->update();
    return;
  }
  const CompassView v = currentView();
  const double S = v.Scale, CX = v.CenterX, CY = v.CenterY;
  const QRectF area = plotArea(W, H);
  {
    // This painter lives in a block of its own. PlotMap and PlotData open their own on Image1, and
    // an image takes one active painter at a time.
    QPainter p(&Image1);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.fillRect(orvane::cornerRect(kCompassMarginLeft, kCompassMarginTop, W - kCompassMarginRight,
                                  H - kCompassMarginBottom),
               kWhite);

    // Range circles, not filled; R is the last one's radius.
    const std::vector<double> radii = orvane::compassCircleRadii(v.RangeExtent, v.RangeStep);
    // R sets the length of the spokes and the heading line. Without circles it is 0 and they
    // shrink to the centre.
    const double R = radii.empty() ? 0 : radii.back();
    setPen(p, kSilver);
    p.setBrush(Qt::NoBrush);
    for (double r : radii) rangeCircle(p, CX, CY, S * r, area);

    // Spokes every 15 degrees.
    {
      ClippedPolyline line(p, area);
      for (int k = 0; k <= 24; ++k) {
        // The angle runs counterclockwise from east, and image y grows downwards, hence the minus
        // before the sine. k = 6 is 90 degrees and ends at CY - S * R, straight up, which is
        // north.
        const double a = k * 15 * kPi / 180;
        line.moveTo(CX, CY);
        line.lineTo(std::nearbyint(CX + std::cos(a) * S * R), std::nearbyint(CY - std::sin(a) * S * R));
      }
    }
    if (Globals::ResultsValid) {
      setPen(p, kLime);
      ClippedPolyline line(p, area);
      const PixelF end = orvane::bearingPixel(v, Globals::FlightHeading, R);
      line.moveTo(CX, CY);
      line.lineTo(end.x, end.y);
    }
  }
  // The map goes under the track, and before the letters because it may switch the font.
  if (Globals::MapCount > 0) PlotMap();
  PlotData();

  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  // The margins take away what was drawn outside the plot area.
  p.fillRect(orvane::cornerRect(0, 0, W, kCompassMarginTop), kWhite);
  // Map labels are not clipped to the plot area and can run into the margins, so these fills have
  // to come after PlotMap and before the letters, frame and legends.
  p.fillRect(orvane::cornerRect(0, H - kCompassMarginBottom, W, H), kWhite);
  p.fillRect(orvane::cornerRect(0, 0, kCompassMarginLeft, H), kWhite);
  p.fillRect(orvane::cornerRect(W - kCompassMarginRight, 0, W, H), kWhite);

  const QFont f = imageFont();
  p.setFont(f);
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(kWhite);
  setPen(p, kBlack);
  const QFontMetrics fm(f);
  const int th = fm.height();
  auto letter = [&](const char* s, double x, double y) { textOn(p, x, y, s); };
  const double tS = fm.horizontalAdvance('S'), tN = fm.horizontalAdvance('N');
  const double tW = fm.horizontalAdvance('W'), tE = fm.horizontalAdvance('E');
  // The letters name the sides of the frame. They are placed by the image's size and not by the
  // view, so zooming does not move them.
  letter("S", W / 2.0 - tS / 2, H - kCompassMarginBottom + th - 5);
  letter("N", W / 2.0 - tN / 2, kCompassMarginTop - th - 1);
  letter("W", kCompassMarginLeft - tW - 5, H / 2.0 - th / 2.0);
  letter("E", W - kCompassMarginRight + tE - 2, H / 2.0 - th / 2.0);

  // The fifth point repeats the first to close the frame.
  const QPoint frame[] = {{kCompassMarginLeft, kCompassMarginTop},
                          {kCompassMarginLeft, H - kCompassMarginBottom},
                          {W - kCompassMarginRight, H - kCompassMarginBottom},
                          {W - kCompassMarginRight, kCompassMarginTop},
                          {kCompassMarginLeft, kCompassMarginTop}};
  p.drawPolyline(frame, 5);

  orvane::drawPlotText(p, kCompassMarginLeft, H - kCompassMarginBottom + 10,
                       orvane::compassDistanceLegend(v.RangeStep));
  orvane::drawPlotText(p, kCompassMarginLeft, H - kCompassMarginBottom + 30, "Angle Markers every 15deg");

  const int titleWidth = QFontMetrics(font()).horizontalAdvance(QString::fromStdString(CompassTitle));
  orvane::drawPlotText(p, (centralWidget()->width() - titleWidth) / 2, 0, CompassTitle);
  // Edit1KeyPress clears and rewrites this same text row, so the two positions must stay alike.
  orvane::drawPlotText(p, kCompassMarginLeft, 20, CompassComment);
  p.end();
  Image1View->update();
}

void TCompassPlot::PlotData() {
  const CompassView v = currentView();
  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF area = plotArea(Image1.width(), Image1.height());
  // Whole pixels keep the cross symmetric about the centre.
  const double cx = std::nearbyint(v.CenterX), cy = std::nearbyint(v.CenterY);
  {
    setPen(p, kBlue);
    ClippedPolyline cross(p, area);
    cross.moveTo(cx - 5, cy - 5);
    cross.lineTo(cx + 5, cy + 5);
    cross.moveTo(cx - 5, cy + 5);
    cross.lineTo(cx + 5, cy - 5);
  }
  const std::vector<PixelF>& track = CompassTrackOffsets;
  // Also guards the next line, where size() - 1 would wrap round for an empty vector.
  if (track.empty()) return;
  const size_t n = track.size() - 1;
  {
    setPen(p, kRed);
    ClippedPolyline line(p, area);
    line.moveTo(cx, cy);
    // The line starts at the centre in place of element 0 and ends at the last but one. With five
    // elements it runs through 1, 2 and 3, and element 4 gets the plus.
    for (size_t i = 1; i < n; ++i) {
      const PixelF q = orvane::polarPixel(v, track[i]);
      line.lineTo(q.x, q.y);
    }
  }
  // Without a track the last point is element 0, so the "+" marks the tower.
  const PixelF q = orvane::polarPixel(v, track[n]);
  setPen(p, kBlue);
  ClippedPolyline plus(p, area);
  plus.moveTo(q.x - 5, q.y);
  plus.lineTo(q.x + 5, q.y);
  plus.moveTo(q.x, q.y + 5);
  plus.lineTo(q.x, q.y - 5);
}

void TCompassPlot::PlotMap() {
  // Set before imageFont() is asked below, so the labels of the first map are small too.
  CompassSmallFont = true;
  const CompassView v = currentView();
  const double S = v.Scale, CX = v.CenterX, CY = v.CenterY;
  const TMap& map = Globals::RangeMap;
  // Keeps the index within the map's arrays whatever the count says.
  const int count = std::clamp(Globals::MapCount, 0, kMaxMapEntries);
  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  const QRectF area = plotArea(Image1.width(), Image1.height());

  // Labels first, so the lines run over them.
  p.setFont(imageFont());
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(kWhite);
  // An entry that goes on with an element, such as kKindSector + 100, has no label colour, so an
  // element is named once, at its first entry.
  for (int j = 0; j < count; ++j) {
    QColor c;
    const size_t i = static_cast<size_t>(j);
    if (!labelColour(map.Kind[i], c)) continue;
    setPen(p, c);
    textOn(p, std::nearbyint(CX + 2 + map.X[i] * S), std::nearbyint(CY - map.Y[i] * S),
           Globals::MapNames[map.NameIndex[i]]);
  }
  // An opaque background would also fill the gaps of the sector's hatching with white and cover
  // the labels beneath.
  p.setBackgroundMode(Qt::TransparentMode);

  QColor pen = kBlack;
  setPen(p, pen);
  ClippedPolyline line(p, area);
  // A listed kind starts an element and a kind above 100 extends it from the last position, so the
  // order of the entries matters. Other kinds are passed over.
  for (int j = 0; j < count; ++j) {
    const size_t i = static_cast<size_t>(j);
    const int kind = map.Kind[i];
    const PixelF q = orvane::mapPixel(v, map.X[i], map.Y[i]);
    QColor c;
    if (lineColour(kind, c)) {
      // Sends out the segments gathered so far while the painter still has their colour. The same
      // goes for each flush before a setPen below.
      line.flush();
      setPen(p, pen = c);
      line.moveTo(q.x, q.y);
    } else if (kind == kKindPoint || kind == kKindReference) {
      line.flush();
      setPen(p, pen = kMaroon);
      line.moveTo(q.x - 1, q.y - 1);
      line.lineTo(q.x + 1, q.y - 1);
      line.lineTo(q.x + 1, q.y + 1);
      line.lineTo(q.x - 1, q.y + 1);
      line.lineTo(q.x - 1, q.y - 1);
    } else if (kind == kKindMCImpact) {
      line.flush();
      setPen(p, pen = kNavy);
      impactMarker(p, q.x, q.y);
      // Leaves the position at the impact, so that entries above 100 that follow run on from
      // there.
      line.moveTo(q.x, q.y);
    } else if (kind == kKindMark) {
      line.flush();
      setPen(p, pen = kRaspberry);
      // The strokes form a diamond two pixels out from the middle, with a cross reaching three
      // pixels.
      line.moveTo(q.x, q.y - 2);
      line.lineTo(q.x, q.y + 2);
      line.lineTo(q.x + 2, q.y);
      line.lineTo(q.x - 2, q.y);
      line.lineTo(q.x, q.y - 2);
      line.lineTo(q.x + 2, q.y);
      line.moveTo(q.x, q.y + 2);
      line.lineTo(q.x - 2, q.y);
      line.moveTo(q.x, q.y - 3);
      line.lineTo(q.x, q.y + 3);
      line.moveTo(q.x - 3, q.y);
      line.lineTo(q.x + 3, q.y);
    } else if (kind == kKindSector) {
      // Only a whole sector: its centre and radius entries, and a radius.
      const bool whole = j + 2 < count && map.Kind[i + 1] == kKindSector + 100 &&
                         map.Kind[i + 2] == kKindSector + 100 && map.X[i + 2] > 0;
      // Counts up to two entries that belong to the sector, also when it is not whole, so that the
      // loop can step over them.
      int further = 0;
      while (further < 2 && j + further + 1 < count &&
             map.Kind[i + static_cast<size_t>(further) + 1] == kKindSector + 100)
        ++further;
      line.flush();
      if (whole) {
        // The first entry holds the two bearings in X and Y, the second the centre, the third the
        // radius in X.
        const double r = S * map.X[i + 2];
        // The centre is turned into an offset from the tower: with TowerX = 1000, X = 1500 and S =
        // 0.1 it lies 50 pixels right of CX.
        const double xc = CX + S * (map.X[i + 1] - Globals::TowerX);
        const double yc = CY - S * (map.Y[i + 1] - Globals::TowerY);
        // From the bearing of the first value clockwise to the second;
        // the painter counts counterclockwise from east.
        const double start = 90 - map.Y[i];
        // Bearings 30 to 90 give start 0, due east, and span 60, which ends at bearing 30.
        double span = std::fmod(map.Y[i] - map.X[i], 360.0);
        // A sector across north: 350 to 10 gives -340 and so 20. Two equal bearings give a full
        // circle.
        if (span <= 0) span += 360;
        QPainterPath pie;
        const QRectF box(QPointF(std::nearbyint(xc - r), std::nearbyint(yc - r)),
                         QPointF(std::nearbyint(xc + r), std::nearbyint(yc + r)));
        // Starting at the centre makes arcTo add the first radius, and closing the path adds the
        // second.
        pie.moveTo(box.center());
        pie.arcTo(box, start, span);
        pie.closeSubpath();
        QPainterPath clip;
        // The two extra pixels put the outline along the cut outside the plot area, where
        // MakePlot's margins cover it.
        clip.addRect(area.adjusted(-2, -2, 2, 2));
        p.save();
        setPen(p, kPaleGreen);
        p.setBrush(QBrush(kPaleGreen, Qt::FDiagPattern));
        if (std::fabs(xc) + r < kLargestEllipse && std::fabs(yc) + r < kLargestEllipse)
          p.drawPath(pie);
        else
          p.drawPath(pie.intersected(clip));
        p.restore();
      }
      // A further entry after the sector goes on from the centre in its colour.
      setPen(p, pen = kPaleGreen);
      line.moveTo(CX, CY);
      // With the loop's own step this passes the sector's further entries, which would otherwise
      // be drawn as lines.
      j += further;
    } else if (kind > 100) {
      line.lineTo(q.x, q.y);
    }
  }
}

void TCompassPlot::Drop(double X, double Y) {
  // The point goes into the map first, so later redraws have it too. Here just its marker is added
  // to the image, without redrawing the rest.
  const orvane::ImpactPoint ip =
      orvane::appendImpactPoint(Globals::RangeMap, Globals::MapCount, X, Y, Globals::FlightHeading);
  if (!Image1.isNull() && CompassPrepared) {
    const PixelF q = orvane::polarPixel(currentView(), ip.angle, ip.range);
    QPainter p(&Image1);
    p.setRenderHint(QPainter::Antialiasing, false);
    impactMarker(p, q.x, q.y);
  }
  // Shown at once, while the series is still running.
  Image1View->repaint();
}

// This changes the map alone; the markers stay in the image until the next MakePlot.
void TCompassPlot::MCClean() { orvane::removeImpactPoints(Globals::RangeMap, Globals::MapCount); }
