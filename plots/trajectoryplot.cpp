#include "plots/trajectoryplot.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "calc/autoscale.h"
#include "calc/plotvectors.h"
#include "plots/plotdrawing.h"
#include "plots/plotlimits.h"
#include "plots/plotprinter.h"
#include "plots/plotsetup.h"
#include "ui/aboutbox.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

using namespace Plot;
using orvane::clipSegment;
using orvane::cornerRect;
using orvane::drawPlotText;
using orvane::flatButton;
using orvane::plotFont;
using orvane::toPixel;

namespace {

constexpr int kCommentMinWidth = 120;  // about 16 characters of a comment in view
constexpr int kTickLength = 4;

const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kBlack(0x00, 0x00, 0x00);
const QColor kRed(0xFF, 0x00, 0x00);
const QColor kTraceBlue(0x00, 0x40, 0x80);  // $804000

// Both ends belong to the window. A time that is NaN fails the comparisons and counts as outside.
bool inTimeWindow(double t) { return Globals::PlotStartTime <= t && t <= Globals::PlotStopTime; }

}  // namespace

namespace Plot {

// Element 0 of a vector holds the number of points, and the points start at 1. With values {3, 5,
// NaN, 2} and all times in the window the result is min 2 and max 5. When no point qualifies it
// returns false and leaves min and max as they were.
bool windowExtremes(const std::vector<double>& values, const std::vector<double>& times, double& min,
                    double& max) {
  if (values.empty()) return false;
  const double count = std::nearbyint(values[0]);
  // The count is held to 1e9 before the cast and then to what both vectors really contain. Signed
  // arithmetic matters: an empty times vector gives -1, and the loop does not run.
  const long long n = std::min<long long>(count > 0 ? static_cast<long long>(std::min(count, 1e9)) : 0,
                                          static_cast<long long>(std::min(values.size(), times.size())) - 1);
  bool any = false;
  for (long long i = 1; i <= n; ++i) {
    const double v = values[static_cast<size_t>(i)];
    if (!inTimeWindow(times[static_cast<size_t>(i)]) || !std::isfinite(v)) continue;
    // From the first point in the window: no fixed start value that a
    // quantity beyond it could never pass.
    if (!any) {
      min = max = v;
      any = true;
    } else {
      if (v > max) max = v;
      if (v < min) min = v;
    }
  }
  return any;
}

}  // namespace Plot

void TPlotImage::setShown(bool on) {
  shown_ = on;
  update();
}

void TPlotImage::paintEvent(QPaintEvent*) {
  if (!shown_ || !image_ || image_->isNull()) return;
  QPainter p(this);
  // The image is stretched to the widget, so one that is not redrawn after a resize still fills
  // the view.
  p.drawImage(rect(), *image_);
}

TOrvanePlot::TOrvanePlot(QWidget* parent) : TFormWindow(parent, kPlotForwarding) {
  setObjectName("OrvanePlot");
  setWindowTitle("Trajectory Plot");
  setPixelFont(QStringLiteral("System"), 14);

  QVBoxLayout* column = makeColumnCentral();
  QWidget* central = column->parentWidget();

  Panel1 = orvane::plotPanel(central);
  auto* row = static_cast<QHBoxLayout*>(Panel1->layout());

  SpeedButton1 = flatButton(Panel1, "Export", "Export Data", QStyle::SP_DialogSaveButton);
  SpeedButton2 = flatButton(Panel1, "Copy", "Copy to Clipboard", QStyle::SP_FileDialogContentsView);
  SpeedButton3 = flatButton(Panel1, "Print", "Print", QStyle::SP_FileIcon);
  Commentbut = flatButton(Panel1, "Comment", "Comment Field", QStyle::SP_FileDialogDetailedView);
  SpeedButton5 = flatButton(Panel1, "Select", "Select Plot", QStyle::SP_FileDialogListView);
  SpeedButton6 = flatButton(Panel1, "Time", "Time Window", QStyle::SP_BrowserReload);
  SpeedButton7 = flatButton(Panel1, "Reset", "Reset Time Window", QStyle::SP_MediaSkipBackward);
  SpeedButton4 = flatButton(Panel1, "Exit", "Exit", QStyle::SP_DialogCloseButton);
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, Commentbut, SpeedButton5, SpeedButton6,
                         SpeedButton7, SpeedButton4}) {
    // Switched off (a Monte Carlo plot has no export, selection or time
    // window), a caption stays in sight in grey: the style's own disabled
    // text is about the silver of the panel.
    QPalette pal = b->palette();
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    b->setPalette(pal);
    row->addWidget(b);
  }
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName("Edit1");
  Edit1->setToolTip("Write Comment");
  // 257 pixels where the panel has them; at the window's start width the
  // labelled buttons leave less, and a fixed width would run the field under
  // the picture button and past the window's edge, out of sight.
  Edit1->setFixedHeight(23);
  Edit1->setMinimumWidth(kCommentMinWidth);
  Edit1->setMaximumWidth(257);
  Edit1->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  row->addSpacing(6);
  row->addWidget(Edit1, 1);
  // The picture button keeps to the panel's right edge.
  row->addStretch(1);
  SpeedButton8 = orvane::pictureButton(Panel1);
  row->addWidget(SpeedButton8);

  Image1View = new TPlotImage(central);
  Image1View->setObjectName("Image1");
  Image1View->setImage(&Image1);
  column->addWidget(Panel1);
  column->addWidget(Image1View, 1);
  setCentralWidget(central);

  File1 = addFormMenu("&File");
  ExportData1 = File1->addAction("&Export Data");
  Close1 = File1->addAction("Cl&ose");
  Add1 = addFormMenu("&Add");
  Comment1 = Add1->addAction("&Comment");
  Select1 = addFormMenu("&Select");
  PlottingParameters1 = Select1->addAction("&Plotting Parameters");
  TimeWindow1 = Select1->addAction("&Time Window");
  ResetTimeWindow1 = Select1->addAction("&Reset Time Window");
  Copy1 = addFormMenu("&Copy");
  CopytoPrinter1 = Copy1->addAction("Copy to &Printer");
  CopytoClipboard1 = Copy1->addAction("C&opy to Clipboard");

  onCommand(SpeedButton1, ExportData1, &TOrvanePlot::ExportData1Click);
  onCommand(SpeedButton2, CopytoClipboard1, &TOrvanePlot::CopytoClipboard1Click);
  onCommand(SpeedButton3, CopytoPrinter1, &TOrvanePlot::CopytoPrinter1Click);
  onCommand(Commentbut, Comment1, &TOrvanePlot::CommentbutClick);
  onCommand(SpeedButton5, PlottingParameters1, &TOrvanePlot::PlottingParameters1Click);
  onCommand(SpeedButton6, TimeWindow1, &TOrvanePlot::TimeWindow1Click);
  onCommand(SpeedButton7, ResetTimeWindow1, &TOrvanePlot::ResetTimeWindow1Click);
  onCommand(SpeedButton4, Close1, &TOrvanePlot::Close1Click);
  onCommand(SpeedButton8, nullptr, &TOrvanePlot::SpeedButton8Click);
  connect(Edit1, &QLineEdit::returnPressed, this, &TOrvanePlot::Edit1KeyPress);

  setMinimumSize(320, 260);
  resize(673, 486 + menuBar()->sizeHint().height());
  centerOnScreen();
  FormCreate();
}

void TOrvanePlot::FormCreate() {
  // The comment field stays out of sight until CommentbutClick brings it up; Edit1KeyPress hides
  // it again.
  Edit1->setEnabled(false);
  Edit1->setVisible(false);
}

// Runs for each new showing of the window, not for a restore: the comment and the time window
// start afresh.
void TOrvanePlot::FormShow() {
  PlotComment.clear();
  Globals::PlotStartTime = Globals::DefaultPlotStartTime;
  Globals::PlotStopTime = Globals::DefaultPlotStopTime;
}

void TOrvanePlot::FormActivate() {
  // With traces in the image a redraw would wipe them out, so activation leaves it alone.
  if (!PlotPrepared || PlotHoldsTraces) return;
  setImageShown(false);
  // The image stays hidden while a selection is pending, so no plot of the earlier choice is seen
  // behind the setup dialog.
  if (Globals::PlotSelectPending) return;
  MakePlot();
  setImageShown(true);
}

void TOrvanePlot::FormResize() {
  // A plot on show follows the window's size at once.
  if (PlotPrepared && !PlotHoldsTraces && !Globals::PlotSelectPending && imageShown()) {
    MakePlot();
    Image1View->update();
  }
}

// A show that restores the plot from the task bar runs FormActivate alone: it
// is drawn again, with the time window and the comment kept.
void TOrvanePlot::FormClose() { ClosePlot(); }

void TOrvanePlot::ClosePlot() {
  // The dialogs serve this window only: they go with it.
  if (Forms::PlotSetDlg && Forms::PlotSetDlg->isVisible()) {
    Forms::PlotSetDlg->hide();
    setCommandsEnabled(true);
  }
  if (Forms::PltWindowDlg && Forms::PltWindowDlg->isVisible()) Forms::PltWindowDlg->hide();
  emit commandsGivenBack();
  setImageShown(false);
  Globals::PlotWindowActive = false;
}

bool TOrvanePlot::imageShown() const { return Image1View->shown(); }

void TOrvanePlot::setImageShown(bool on) { Image1View->setShown(on); }

void TOrvanePlot::bringToFront() {
  if (!isVisible()) return;
  raise();
  activateWindow();
  // Activation is asynchronous (and never comes offscreen): draw now.
  FormActivate();
}

// Leaves Monte Carlo mode: factors of 1 undo the enlarged axes of PrepareMC, and clearing
// PlotHoldsTraces lets activation and resizing redraw the image again.
void TOrvanePlot::preparenormal() {
  PlotMcMode = false;
  PlotHoldsTraces = false;
  PlotXRangeFactor = 1.0;
  PlotYRangeFactor = 1.0;
  PlotPrepared = true;
}

void TOrvanePlot::showbuttons() {
  for (QToolButton* b : {SpeedButton1, SpeedButton5, SpeedButton6, SpeedButton7}) b->setEnabled(true);
  Select1->setEnabled(true);
  ExportData1->setEnabled(true);
}

// Only the commands that export data or change what is plotted go off. Copy, print, comment and
// exit stay usable.
void TOrvanePlot::hidebuttons() {
  for (QToolButton* b : {SpeedButton1, SpeedButton5, SpeedButton6, SpeedButton7}) b->setEnabled(false);
  Select1->setEnabled(false);
  ExportData1->setEnabled(false);
}

// Covers the buttons of hidebuttons too, so for those the later of the two calls decides. The
// picture button is left out and keeps its state.
void TOrvanePlot::setCommandsEnabled(bool on) {
  for (QToolButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, Commentbut,
                         SpeedButton6, SpeedButton7})
    b->setEnabled(on);
  for (QMenu* m : {File1, Select1, Copy1, Add1}) m->menuAction()->setEnabled(on);
}

// Call it after the vectors, the time window and the range factors are set, and before MakePlot,
// which only uses the results.
void TOrvanePlot::PlotSettings() {
  Globals::PlotWindowActive = true;
  QFont f = font();
  f.setFamily(QStringLiteral("Fixedsys"));
  f.setStyleHint(QFont::TypeWriter);
  setFont(f);

  using Globals::TimeVector;
  using Globals::XVector;
  using Globals::YVector;
  // No point in the window, or a constant: the axis runs over 0 to 1.
  if (!windowExtremes(XVector.Values, TimeVector.Values, PlotXMin, PlotXMax) || PlotXMin >= PlotXMax) {
    PlotXMin = 0;
    PlotXMax = 1;
  }
  if (!windowExtremes(YVector.Values, TimeVector.Values, PlotYMin, PlotYMax) || PlotYMin >= PlotYMax) {
    PlotYMin = 0;
    PlotYMax = 1;
  }
  // Monte Carlo mode has factors above 1 to make room around the nominal curve. With 1.5, Y
  // extremes of -10 and 400 become -15 and 600.
  PlotYMax *= PlotYRangeFactor;
  PlotXMax *= PlotXRangeFactor;
  PlotYMin *= PlotYRangeFactor;
  PlotXMin *= PlotXRangeFactor;
  // Extremes so large that the range factor overflows them scale like none.
  if (!std::isfinite(PlotXMin) || !std::isfinite(PlotXMax)) {
    PlotXMin = 0;
    PlotXMax = 1;
  }
  if (!std::isfinite(PlotYMin) || !std::isfinite(PlotYMax)) {
    PlotYMin = 0;
    PlotYMax = 1;
  }
  // The steps set the axis ends in drawPlot and FinishPlot, and the extents go into the tick count
  // and the label format in drawAxes.
  orvane::autoscale(PlotYMin, PlotYMax, PlotYExtent, PlotYStep);
  orvane::autoscale(PlotXMin, PlotXMax, PlotXExtent, PlotXStep);
}

// With a left margin of 74, an axis from 0 and a scale of 0.564, x = 500 gives 74 + 282 = 356. The
// result stays a double, since a value far off the axis may not fit an int.
double TOrvanePlot::pixelX(double x) const {
  return PlotMarginLeft + std::nearbyint((x - PlotXLeft) * PlotXScale);
}

// Pixel rows count downwards, so the distance is taken off the bottom edge. In an image 450 high
// with a bottom margin of 50 and a scale of 0.5, a point 300 above the axis start lies at 400 -
// 150 = 250.
double TOrvanePlot::pixelY(double y) const {
  return (Image1.height() - PlotMarginBottom) - std::nearbyint((y - PlotYBottom) * PlotYScale);
}

void TOrvanePlot::MakePlot() {
  // 1. The image at the size of the area below the panel.
  if (QLayout* l = layout()) l->activate();
  // Pending layout changes are carried out now; otherwise the sizes read below could still be the
  // old ones.
  if (QLayout* l = centralWidget()->layout()) l->activate();
  // At least one pixel each way, because an image of zero size is null and cannot be painted on.
  const int W = std::max(1, centralWidget()->width());
  const int H = std::max(1, centralWidget()->height() - Panel1->height());
  Image1 = QImage(W, H, QImage::Format_RGB32);
  Image1.fill(kWhite);
  {
    // The painter ends with this block, before the view is asked to show the image.
    QPainter p(&Image1);
    drawPlot(p, 0);
  }
  Image1View->update();
  // From here on the image is where the traces go.
  if (PlotMcMode) PlotHoldsTraces = true;
}

// The whole plot at the image's size: on the image or, scaled, on a printer.
// lineWidth 0 draws hairlines of one device pixel; a printer gets lines as
// wide as the screen's pixel.
void TOrvanePlot::drawPlot(QPainter& p, double lineWidth) {
  const int W = Image1.width();
  const int H = Image1.height();
  p.fillRect(QRect(0, 0, W, H), kWhite);

  // 2., 3., 4. Margins, axis ends and scales.
  PlotMarginLeft = kTickLength + 70;
  PlotMarginRight = 35;
  PlotMarginTop = 50;
  PlotMarginBottom = 50;
  // The ends come from the data extremes and the step. They must be known before the scales, which
  // in turn pixelX and pixelY need for everything drawn below.
  PlotXLeft = orvane::axisLowerEnd(PlotXMin, PlotXStep);
  PlotXRight = orvane::axisUpperEnd(PlotXMax, PlotXStep);
  PlotYBottom = orvane::axisLowerEnd(PlotYMin, PlotYStep);
  PlotYTop = orvane::axisUpperEnd(PlotYMax, PlotYStep);
  // Only a window never prepared has both extremes 0: keep the scale finite.
  if (!(PlotXRight > PlotXLeft)) PlotXRight = PlotXLeft + PlotXStep;
  if (!(PlotYTop > PlotYBottom)) PlotYTop = PlotYBottom + PlotYStep;
  // Pixels per unit: an image 673 wide less margins of 74 and 35 leaves 564, so an axis from 0 to
  // 1000 gets a scale of 0.564.
  PlotXScale = (W - PlotMarginLeft - PlotMarginRight) / (PlotXRight - PlotXLeft);
  PlotYScale = (H - PlotMarginTop - PlotMarginBottom) / (PlotYTop - PlotYBottom);

  p.setRenderHint(QPainter::Antialiasing, false);
  p.setFont(plotFont());
  // Text then fills its own background with white, so lines underneath do not run through it.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(kWhite);

  // 5. Plot area.
  const int right = W - PlotMarginRight, bottom = H - PlotMarginBottom;
  p.fillRect(cornerRect(PlotMarginLeft, PlotMarginTop, right, bottom), kWhite);

  drawAxes(p, true, lineWidth);

  // 8. Labels of values above the axis go with the top strip.
  p.fillRect(cornerRect(0, 0, W, 40), kWhite);

  // The frame comes after the grid, so its black covers the silver lines at the edges.
  drawFrame(p, lineWidth);

  // 10. The curve.
  p.setPen(QPen(kRed, lineWidth));
  drawCurve(p);
  // Text takes the colour of the pen, which the curve has left red.
  p.setPen(QPen(kBlack, lineWidth));

  drawTexts(p);
}

void TOrvanePlot::drawAxes(QPainter& p, bool grid, double lineWidth) {
  const int W = Image1.width(), H = Image1.height();
  const int bottom = H - PlotMarginBottom;
  auto pen = [&p, lineWidth](const QColor& c) { p.setPen(QPen(c, lineWidth)); };
  // 6. Y labels, grid lines and ticks.
  const int gridEnd = PlotMarginLeft + toPixel(std::nearbyint((PlotXRight - PlotXLeft) * PlotXScale));
  // Ticks whose label lies wholly above the image are left out: a narrow
  // band far below zero would otherwise label every step up to the extent.
  const double yAboveImage = PlotYBottom + (bottom + orvane::kPlotTextRows) / PlotYScale;
  // The count goes up to the larger of extent and axis end, but no further than the limit above.
  const int yTicks =
      orvane::tickCount(PlotYBottom, PlotYStep, std::min(std::max(PlotYExtent, PlotYTop), yAboveImage));
  for (int k = 0; k < yTicks; ++k) {
    const double v = orvane::tickValue(PlotYBottom, PlotYStep, k);
    const int py = toPixel(pixelY(v));
    pen(kBlack);
    // The label is placed 10 pixels above its tick. For a tick at the top margin, row 50, that is
    // row 40, where the strip that drawPlot clears ends, so this label survives.
    drawPlotText(p, 10, py - 10, orvane::tickLabel(v, PlotYExtent));
    // A value above the plot area gets no grid line or tick, which would lie outside the frame.
    if (py >= PlotMarginTop) {
      if (grid) {
        pen(kSilver);
        p.drawLine(PlotMarginLeft, py, gridEnd, py);
      }
      pen(kBlack);
      p.drawLine(PlotMarginLeft, py, PlotMarginLeft - kTickLength, py);
    }
  }

  // 7. X labels, grid lines and ticks.
  // Likewise ticks whose label starts right of the image.
  const double xBeyondImage = PlotXLeft + (W + 30 - PlotMarginLeft) / PlotXScale;
  const int xTicks =
      orvane::tickCount(PlotXLeft, PlotXStep, std::min(std::max(PlotXExtent, PlotXRight), xBeyondImage));
  for (int k = 0; k < xTicks; ++k) {
    const double u = orvane::tickValue(PlotXLeft, PlotXStep, k);
    const int px = toPixel(pixelX(u));
    pen(kBlack);
    drawPlotText(p, px - 30, H - 44, orvane::tickLabel(u, PlotXExtent));
    // FinishPlot passes false, since grid lines drawn now would run over the traces.
    if (grid) {
      pen(kSilver);
      p.drawLine(px, PlotMarginTop, px, bottom);
    }
    pen(kBlack);
    p.drawLine(px, bottom, px, bottom + kTickLength);
  }
}

void TOrvanePlot::drawFrame(QPainter& p, double lineWidth) {
  const int right = Image1.width() - PlotMarginRight, bottom = Image1.height() - PlotMarginBottom;
  // 9. Frame.
  p.setPen(QPen(kBlack, lineWidth));
  // The first corner is repeated at the end, because a polyline does not close itself.
  const QPoint frame[] = {{PlotMarginLeft, PlotMarginTop},
                          {PlotMarginLeft, bottom},
                          {right, bottom},
                          {right, PlotMarginTop},
                          {PlotMarginLeft, PlotMarginTop}};
  p.drawPolyline(frame, 5);
}

void TOrvanePlot::drawTexts(QPainter& p) {
  const int W = Image1.width(), H = Image1.height();
  const int right = W - PlotMarginRight;
  // 11. Unit texts.
  const int xLabelLen = static_cast<int>(QString::fromStdString(PlotXLabel).size());
  // The lengths are counted in characters of the QString, not in bytes of the std::string, so a
  // unit with a non-ASCII sign is placed correctly.
  const int yLabelLen = static_cast<int>(QString::fromStdString(PlotYLabel).size());
  drawPlotText(p, right - 10 * xLabelLen, H - 25, PlotXLabel);
  // Ten pixels are reckoned for each character: "[m]" starts at 74 - 30 = 44. A unit of eight
  // characters would start at -6 and is moved to 0.
  const int yx = PlotMarginLeft - 10 * yLabelLen;
  drawPlotText(p, yx > 0 ? yx : 0, 10, PlotYLabel);

  // 12. Title, centred by the window's font.
  const int titleWidth = QFontMetrics(font()).horizontalAdvance(QString::fromStdString(PlotTitle));
  drawPlotText(p, (W - titleWidth) / 2, 8, PlotTitle);

  // 13. Comment.
  drawPlotText(p, PlotMarginLeft, 25, PlotComment);
}

void TOrvanePlot::curveLine(QPainter& p, double x0, double y0, double x1, double y1) const {
  // Only inside the frame: a constant far outside the axis would otherwise
  // run over the labels.
  const double left = PlotMarginLeft, top = PlotMarginTop;
  const double right = Image1.width() - PlotMarginRight, bottom = Image1.height() - PlotMarginBottom;
  // Clipping shortens the local copies of the end points, and a segment wholly outside draws
  // nothing. It has to come before the casts below, as a double beyond the range of int must not
  // be converted.
  if (!clipSegment(x0, y0, x1, y1, left, top, right, bottom)) return;
  p.drawLine(QPoint(static_cast<int>(std::nearbyint(x0)), static_cast<int>(std::nearbyint(y0))),
             QPoint(static_cast<int>(std::nearbyint(x1)), static_cast<int>(std::nearbyint(y1))));
}

// Adds the curve to the image as it stands, with the margins and scales of the last drawPlot;
// nothing is cleared first.
void TOrvanePlot::PlotData() {
  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kRed, 0));
  drawCurve(p);
}

void TOrvanePlot::drawCurve(QPainter& p) const {
  using Globals::TimeVector;
  using Globals::XVector;
  using Globals::YVector;
  const auto& xs = XVector.Values;
  const auto& ys = YVector.Values;
  const auto& ts = TimeVector.Values;
  if (xs.empty()) return;
  const double count = std::nearbyint(xs[0]);
  const size_t avail = std::min({xs.size(), ys.size(), ts.size()});
  const size_t n = count > 0 ? std::min<size_t>(static_cast<size_t>(std::min(count, 1e9)), avail - 1) : 0;

  // Index 0 holds the count and is never a point, so 0 can stand for "no point at or after the
  // start time".
  size_t first = 0;
  for (size_t j = 1; j <= n; ++j) {
    if (ts[j] >= Globals::PlotStartTime) {
      first = j;
      break;
    }
  }
  if (first == 0) return;

  // The first point is also its own predecessor, so a single point in the window still draws a
  // dot.
  double cx = pixelX(xs[first]), cy = pixelY(ys[first]);
  for (size_t j = 1; j <= n; ++j) {
    // A point that is left out does not break the curve: cx and cy keep the last good point, and
    // the next good one is joined to it.
    if (!inTimeWindow(ts[j]) || !std::isfinite(xs[j]) || !std::isfinite(ys[j])) continue;
    const double nx = pixelX(xs[j]), ny = pixelY(ys[j]);
    if (!std::isfinite(nx) || !std::isfinite(ny)) continue;
    // Only the starting point can fail this test, as later ones are checked before they are
    // stored.
    if (std::isfinite(cx) && std::isfinite(cy)) curveLine(p, cx, cy, nx, ny);
    cx = nx;
    cy = ny;
  }
}

void TOrvanePlot::redraw() {
  setImageShown(false);
  MakePlot();
  setImageShown(true);
}

void TOrvanePlot::ResetTimeWindow1Click() {
  orvane::ui::runCommand(this, [this] {
    // The window must be wide open before PlotSettings, which takes the extremes from the points
    // inside it. If loading throws, neither PlotSettings nor redraw runs and the picture stays as
    // it was.
    Globals::PlotStopTime = 1e9;
    Globals::PlotStartTime = -100;
    LoadPlotVectors(Globals::PlotXQuantity, Globals::PlotYQuantity);
    PlotSettings();
    redraw();
  });
}

void TOrvanePlot::ExportData1Click() {
  orvane::FileDialogRequest request;
  request.kind = orvane::FileDialogRequest::Save;
  request.title = "Save Plot Data";
  request.fileName = "Project.EXP";
  request.filter = "Data Export Files (*.EXP)|*.EXP|All files (*.*)|*.*";
  request.defaultSuffix = "EXP";
  const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
  if (!answer.accepted()) return;
  // ExportPlotData is given names and units but no path, so the path is left in this global first.
  // It stays there even if the user then declines to overwrite the file.
  Globals::ExportFileName = answer.path.toStdString();
  if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return;
  orvane::ui::runCommand(this, [] {
    orvane::BusyCursor busy;
    ExportPlotData(PlotXName, PlotYName, PlotXLabel, PlotYLabel);
  });
}

// The image goes out as it stands, with the comment and any Monte Carlo traces, at screen
// resolution.
void TOrvanePlot::CopytoClipboard1Click() { QGuiApplication::clipboard()->setImage(Image1); }

void TOrvanePlot::CopytoPrinter1Click() {
  orvane::ui::runCommand(this, [this] {
    // Monte Carlo traces live only in the image, so that one is printed as
    // it is; otherwise the page gets the plot drawn anew on the printer at
    // its own resolution: sharp lines and real text.
    if (PlotHoldsTraces) {
      orvane::printImage(this, Image1, "Print Trajectory Plot");
      return;
    }
    // Brings Image1 to the window's present size, which is passed on below as the size of the
    // drawing.
    redraw();
    // The painter is already scaled, so a width of 1 grows with the picture: at a factor of 8 a
    // line is 8 printer pixels wide. drawPlot still computes in the pixels of Image1, so the
    // margins and scales it stores again suit the screen too.
    const auto draw = [this](QPainter& p) { drawPlot(p, 1); };
    orvane::printDrawing(this, Image1.size(), draw, "Print Trajectory Plot");
  });
}

void TOrvanePlot::CommentbutClick() {
  Edit1->setEnabled(true);
  Edit1->setVisible(true);
  // Where the buttons leave the field less than its least width, the window
  // widens by the difference, so what is typed can be seen.
  const int need = Panel1->layout()->minimumSize().width();
  // With a window and panel 673 wide and a need of 720, the window becomes 673 + 720 - 673 = 720.
  // The resize also redraws a plot on show, unless it holds traces.
  if (need > Panel1->width()) resize(width() + need - Panel1->width(), height());
  Edit1->setFocus();
}

// Runs on Return in the field. The comment is painted into the present image instead of redrawing
// the plot, so Monte Carlo traces survive; PlotComment keeps the text for later calls of
// drawTexts.
void TOrvanePlot::Edit1KeyPress() {
  const int W = Image1.width();
  Edit1->setEnabled(false);
  Edit1->setVisible(false);
  PlotComment = Edit1->text().toStdString();
  if (Image1.isNull()) return;
  QPainter p(&Image1);
  // The old comment is cleared first, or the end of a longer one would remain beside a shorter
  // one. The band lies above the plot area, which starts at row 50.
  p.fillRect(cornerRect(PlotMarginLeft, 25, W - PlotMarginRight, 45), kWhite);
  p.setFont(plotFont());
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(kWhite);
  p.setPen(QPen(kBlack, 0));
  drawPlotText(p, PlotMarginLeft, 25, PlotComment);
  p.end();
  Image1View->update();
}

void TOrvanePlot::PlottingParameters1Click() {
  // On showing, the dialog switches this window's commands off until it is answered.
  if (Forms::PlotSetDlg) Forms::PlotSetDlg->show();
}

void TOrvanePlot::TimeWindow1Click() {
  if (Forms::PltWindowDlg) Forms::PltWindowDlg->show();
}

void TOrvanePlot::Close1Click() {
  setImageShown(false);
  Globals::PlotWindowActive = false;
  // An accepted close runs closeEvent and with it ClosePlot, which hides the dialogs and restores
  // the main window's states.
  close();
}

void TOrvanePlot::SpeedButton8Click() {
  if (Forms::AboutBox) Forms::AboutBox->exec();
}

// ---------------------------------------------------------------- Monte Carlo mode

void TOrvanePlot::PrepareMC(int Mode) {
  // The factors take effect at the next PlotSettings: X extremes of 0 and 5000 then become 0 and
  // 10000. They are set for Mode 0 as well, but PlotPrepared is then false and activation draws
  // nothing.
  PlotXRangeFactor = 2.0;
  PlotYRangeFactor = 1.5;
  PlotPrepared = Mode != 0;
  if (Mode != 0) {
    PlotMcMode = true;
    PlotHoldsTraces = false;  // until the nominal curve is drawn on the enlarged axes
  }
}

void TOrvanePlot::mcPlot(int StepCount, double X, double Y) {
  if (Image1.isNull()) return;
  if (StepCount == 0) {
    McLastDownrange = X;
    McLastAltitude = Y;
  }
  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(QPen(kTraceBlue, 0));
  // Inside the frame only: a run that ends at a stop condition gets no
  // frame redraw, and its trace would stay over the labels for good.
  const double x0 = pixelX(McLastDownrange), y0 = pixelY(McLastAltitude);
  const double x1 = pixelX(X), y1 = pixelY(Y);
  if (std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1))
    curveLine(p, x0, y0, x1, y1);
  McLastDownrange = X;
  McLastAltitude = Y;
}

void TOrvanePlot::FinishPlot() {
  // The image keeps what it holds; a window resized since gets it at the
  // new size, the plot area where it was.
  const int W = std::max(1, centralWidget()->width());
  const int H = std::max(1, centralWidget()->height() - Panel1->height());
  if (Image1.isNull() || Image1.width() != W || Image1.height() != H) {
    QImage resized(W, H, QImage::Format_RGB32);
    resized.fill(kWhite);
    if (!Image1.isNull()) {
      QPainter copy(&resized);
      // Copied unscaled to the top left corner. Where the window has shrunk, the part beyond the
      // new size is cut off.
      copy.drawImage(0, 0, Image1);
    }
    Image1 = resized;
  }
  // The axis ends follow from the extremes and steps of the last PlotSettings. PlotXScale and
  // PlotYScale are not computed again: they stay those with which the traces were painted.
  PlotXLeft = orvane::axisLowerEnd(PlotXMin, PlotXStep);
  PlotXRight = orvane::axisUpperEnd(PlotXMax, PlotXStep);
  PlotYBottom = orvane::axisLowerEnd(PlotYMin, PlotYStep);
  PlotYTop = orvane::axisUpperEnd(PlotYMax, PlotYStep);

  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Only the four margin strips are wiped, so the plot area keeps its curve and traces. The
  // labels, frame and texts drawn next need this clean ground.
  p.fillRect(cornerRect(0, 0, PlotMarginLeft, H), kWhite);
  p.fillRect(cornerRect(0, 0, W, PlotMarginTop), kWhite);
  p.fillRect(cornerRect(0, H - PlotMarginBottom, W, H), kWhite);
  p.fillRect(cornerRect(W - PlotMarginRight, 0, W, H), kWhite);
  p.setFont(plotFont());
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(kWhite);
  drawAxes(p, false);
  drawFrame(p);
  drawTexts(p);
  p.end();
  Image1View->update();
}
