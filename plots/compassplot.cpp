/*
 * Runs the compass plot window: it builds the controls, keeps the view and the track, and turns
 * commands and mouse events into a new picture. PlotSettings takes the track from the globals and
 * sets the full view, MakePlot paints Image1 from that state, and TCompassImage shows the finished
 * image and passes the mouse back. PlotSettings must run first, as MakePlot leaves the image white
 * until then. Zooming and loading a map alter the view and draw again, while the readout, the zoom
 * outline and a new comment are painted straight into Image1.
 */
#include "plots/compassplot.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calc/compasszoom.h"
#include "mapeditor/core/compassmapfile.h"
#include "model/atomicfile.h"
#include "model/globals.h"
#include "plots/plotdrawing.h"
#include "plots/plotprinter.h"
#include "ui/aboutbox.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/windowregistry.h"

using namespace Compass;
using orvane::CompassView;
using orvane::kCompassMarginLeft;
using orvane::kCompassMarginRight;
using orvane::PixelPos;

namespace {
const QColor kWhite(0xFF, 0xFF, 0xFF);
const QColor kTeal(0x00, 0x80, 0x80);
constexpr int kReadoutWidth = 105;  // three left margins
}  // namespace

namespace Compass {

// Returns a copy of the shared view values. Changing it has no effect on the plot until setView
// stores it.
CompassView currentView() {
  CompassView v;
  v.Scale = CompassScale;
  v.CenterX = CompassCenterX;
  v.CenterY = CompassCenterY;
  v.RangeExtent = CompassRangeExtent;
  v.RangeStep = CompassRangeStep;
  return v;
}

void setView(const CompassView& v) {
  CompassScale = v.Scale;
  CompassCenterX = v.CenterX;
  CompassCenterY = v.CenterY;
  CompassRangeExtent = v.RangeExtent;
  CompassRangeStep = v.RangeStep;
}

}  // namespace Compass

TCompassImage::TCompassImage(TCompassPlot* plot, QWidget* parent) : QWidget(parent), plot_(plot) {
  // Without tracking, Qt sends move events only while a button is held, and the readout would not
  // follow a free pointer.
  setMouseTracking(true);
}

void TCompassImage::setShown(bool on) {
  shown_ = on;
  update();
}

void TCompassImage::paintEvent(QPaintEvent*) {
  // image_ points at the window's own Image1, so an image put there later by fitImage is found
  // without another setImage.
  if (!shown_ || !image_ || image_->isNull()) return;
  QPainter p(this);
  // Drawn unscaled at the origin, so mouse positions in this widget are image pixels as they
  // stand.
  p.drawImage(QPoint(0, 0), *image_);
}

void TCompassImage::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  plot_->Image1MouseDown(event->button(), pos.x(), pos.y());
}

void TCompassImage::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  plot_->Image1MouseMove(pos.x(), pos.y());
}

void TCompassImage::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  plot_->Image1MouseUp(event->button(), pos.x(), pos.y());
}

TCompassPlot::TCompassPlot(QWidget* parent) : TFormWindow(parent, kPlotForwarding) {
  setObjectName("CompassPlot");
  setWindowTitle("Compass Plot");
  setPixelFont(QStringLiteral("System"), 14);

  QVBoxLayout* column = makeColumnCentral();
  QWidget* central = column->parentWidget();

  Panel1 = orvane::plotPanel(central);
  // The cast is unchecked and relies on plotPanel giving the panel a horizontal box layout.
  auto* row = static_cast<QHBoxLayout*>(Panel1->layout());

  using orvane::flatButton;
  SpeedButton1 = flatButton(Panel1, "Export", "Export Data", QStyle::SP_DialogSaveButton);
  SpeedButton2 = flatButton(Panel1, "Copy", "Copy to Clipboard", QStyle::SP_FileDialogContentsView);
  SpeedButton3 = flatButton(Panel1, "Print", "Print", QStyle::SP_FileIcon);
  SpeedButton7 = flatButton(Panel1, "Map", "Load Map", QStyle::SP_DirOpenIcon);
  SpeedButton6 = flatButton(Panel1, "Zoom Out", "Zoom Out", QStyle::SP_TitleBarNormalButton);
  SpeedButton5 = flatButton(Panel1, "Comment", "Comment Field", QStyle::SP_FileDialogDetailedView);
  SpeedButton4 = flatButton(Panel1, "Exit", "Exit", QStyle::SP_DialogCloseButton);
  for (QToolButton* b :
       {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton7, SpeedButton6, SpeedButton5, SpeedButton4})
    row->addWidget(b);
  Edit1 = new QLineEdit(Panel1);
  Edit1->setObjectName("Edit1");
  Edit1->setFixedSize(212, 23);
  row->addSpacing(6);
  row->addWidget(Edit1);
  row->addStretch(1);
  SpeedButton8 = orvane::pictureButton(Panel1);
  row->addWidget(SpeedButton8);

  Image1View = new TCompassImage(this, central);
  Image1View->setObjectName("Image1");
  Image1View->setImage(&Image1);
  Image1View->setMinimumSize(orvane::kCompassMinImageWidth, orvane::kCompassMinImageHeight);
  column->addWidget(Panel1);
  column->addWidget(Image1View, 1);
  setCentralWidget(central);

  File1 = addFormMenu("&File");
  ExportData1 = File1->addAction("&Export Data");
  LoadMap1 = File1->addAction("&Load Map");
  EditMap1 = File1->addAction("&Edit Map");
  ZoomOut1 = File1->addAction("&Zoom Out");
  Close1 = File1->addAction("Cl&ose");
  Add1 = addFormMenu("&Add");
  Comment1 = Add1->addAction("&Comment");
  Copy1 = addFormMenu("&Copy");
  CopytoPrinter1 = Copy1->addAction("Copy to &Printer");
  CopytoClipboard1 = Copy1->addAction("C&opy to Clipboard");

  // Each call ties one handler to a tool button and its menu entry; nullptr stands where a command
  // has just one of them.
  onCommand(SpeedButton1, ExportData1, &TCompassPlot::ExportData1Click);
  onCommand(SpeedButton2, CopytoClipboard1, &TCompassPlot::CopytoClipboard1Click);
  onCommand(SpeedButton3, CopytoPrinter1, &TCompassPlot::CopytoPrinter1Click);
  onCommand(SpeedButton7, LoadMap1, &TCompassPlot::LoadMap1Click);
  onCommand(nullptr, EditMap1, &TCompassPlot::EditMap1Click);
  onCommand(SpeedButton6, ZoomOut1, &TCompassPlot::SpeedButton6Click);
  onCommand(SpeedButton5, Comment1, &TCompassPlot::SpeedButton5Click);
  onCommand(SpeedButton4, Close1, &TCompassPlot::Close1Click);
  onCommand(SpeedButton8, nullptr, &TCompassPlot::SpeedButton8Click);
  connect(Edit1, &QLineEdit::returnPressed, this, &TCompassPlot::Edit1KeyPress);

  // The image is 702 x 438 at the start size.
  resize(702, 438 + orvane::kPlotPanelHeight + menuBar()->sizeHint().height());
  centerOnScreen();
  // Comes last because it uses Edit1, which has to exist by then.
  FormCreate();
}

void TCompassPlot::FormCreate() {
  // The comment field stays hidden until SpeedButton5Click brings it up.
  Edit1->setEnabled(false);
  Edit1->setVisible(false);
  ZoomBoxActive = false;
}

// The flag lives outside the window object, so a drag cut short by hiding the window would
// otherwise still be running when it is shown again.
void TCompassPlot::FormShow() { ZoomBoxActive = false; }

void TCompassPlot::FormActivate() { redraw(); }

void TCompassPlot::FormResize() {
  // A plot on show follows the window's size at once, in its current view.
  if (!isVisible()) return;
  // MakePlot fits the image itself only when there is none yet, so a new window size has to be
  // taken up here.
  fitImage();
  MakePlot();
}

void TCompassPlot::FormClose() {
  // Keeps the old picture from showing when the window opens again. The redraw on activation turns
  // it back on.
  Image1View->setShown(false);
  Globals::PlotWindowActive = false;
}

bool TCompassPlot::imageShown() const { return Image1View->shown(); }

void TCompassPlot::fitImage() {
  // Applies pending layout changes at once, so the sizes read below are current even before Qt has
  // handled its layout events.
  if (QLayout* l = layout()) l->activate();
  if (QLayout* l = centralWidget()->layout()) l->activate();
  // In a window smaller than the least size the image keeps that size and the widget shows a part
  // of it.
  const int W = std::max(orvane::kCompassMinImageWidth, centralWidget()->width());
  const int H = std::max(orvane::kCompassMinImageHeight, centralWidget()->height() - Panel1->height());
  if (Image1.width() != W || Image1.height() != H) {
    // A new QImage holds undefined pixels, hence the fill. The old picture is lost, so a caller
    // has to draw again; at an unchanged size the picture stays.
    Image1 = QImage(W, H, QImage::Format_RGB32);
    Image1.fill(kWhite);
  }
}

void TCompassPlot::PlotSettings() {
  Globals::PlotWindowActive = true;
  QFont f = font();
  f.setFamily(QStringLiteral("Fixedsys"));
  f.setStyleHint(QFont::TypeWriter);
  setFont(f);

  CompassTitle = Globals::MonteCarloActive ? "Impact Dispersion" : "Range vs. Compass Angle";
  CompassXUnit = "Deg";
  CompassYUnit = "m";
  CompassXName = "Compass Angle";
  CompassYName = "Range";
  // Only the compass quantities become the track; anything else the plot
  // vectors hold belongs to the trajectory plot.
  if (Globals::PlotVectorsXQuantity == 23 && Globals::PlotVectorsYQuantity == 22) {
    // Copied, so the track outlives later loads of the plot vectors. The three are taken together
    // so that angle, range and time stay in step.
    CompassTrackAngle = Globals::XVector;
    CompassTrackRange = Globals::YVector;
    CompassTrackTime = Globals::TimeVector;
  }
  // Built from the kept track whether or not it was just replaced, so PlotData can redraw and zoom
  // without the angles.
  CompassTrackOffsets = orvane::polarOffsets(CompassTrackAngle, CompassTrackRange);
  fitImage();
  // The map counts as well as the track, so the full view is fitted to both.
  orvane::compassRangeExtremes(CompassTrackRange, Globals::RangeMap, Globals::MapCount, CompassRangeMin,
                               CompassRangeMax);
  const int th = QFontMetrics(imageFont()).height();
  // Needs the image size from fitImage, the extremes and the text height, so it follows all three
  // steps.
  setView(orvane::compassFullView(CompassRangeMin, CompassRangeMax, Image1.width(), Image1.height(), th));
  CompassPrepared = true;
}

void TCompassPlot::redraw() {
  // The surface is off while the image is replaced and drawn, and goes on with the finished
  // picture. This also undoes FormClose.
  Image1View->setShown(false);
  fitImage();
  MakePlot();
  Image1View->setShown(true);
}

void TCompassPlot::ExportData1Click() {
  orvane::FileDialogRequest request;
  request.kind = orvane::FileDialogRequest::Save;
  request.title = "Save Compass Data";
  request.fileName = "Project.EXP";
  request.filter = "Data Export Files (*.EXP)|*.EXP|All files (*.*)|*.*";
  request.defaultSuffix = "EXP";
  const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
  if (!answer.accepted()) return;
  Globals::ExportFileName = answer.path.toStdString();
  if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return;
  orvane::ui::runCommand(this, [] {
    // Ends with the lambda, so the cursor returns also when writing throws.
    orvane::BusyCursor busy;
    // Writes the whole kept track, whatever part the zoom shows.
    orvane::writeFileAtomically(Globals::ExportFileName,
                                PlotExportText(CompassTrackAngle, CompassTrackRange, CompassTrackTime,
                                               CompassXName, CompassYName, CompassXUnit, CompassYUnit));
  });
}

void TCompassPlot::CopytoClipboard1Click() {
  // The pointer readout is no part of the picture.
  if (!Image1.isNull()) {
    // The block ends the painter before the image is handed to the clipboard. The readout comes
    // back with the next mouse move.
    QPainter p(&Image1);
    p.fillRect(orvane::cornerRect(Image1.width() - kReadoutWidth, Image1.height() - 58, Image1.width(),
                                  Image1.height() - 2),
               kWhite);
  }
  Image1View->update();
  QGuiApplication::clipboard()->setImage(Image1);
}

void TCompassPlot::CopytoPrinter1Click() {
  orvane::ui::runCommand(this, [this] {
    // A fresh drawing at the current size, which also takes the pointer readout off the printed
    // picture.
    redraw();
    orvane::printImage(this, Image1, "Print Compass Plot");
  });
}

void TCompassPlot::LoadMap1Click() {
  orvane::FileDialogRequest request;
  request.kind = orvane::FileDialogRequest::Open;
  request.title = "Load Map";
  request.directory = QString::fromStdString(Globals::MapDirectory);
  request.fileName = "*.RAN";
  request.filter = "Range definition Files (*.RAN)|*.RAN|All files (*.*)|*.*";
  request.defaultSuffix = "RAN";
  const orvane::FileDialogAnswer answer = orvane::askFileName(this, request);
  if (!answer.accepted()) return;
  orvane::ui::runCommand(this, [this, &answer] {
    {
      orvane::BusyCursor busy;
      // The file is read completely before the commit, so an exception while reading leaves the
      // present map in place.
      const orvane::LoadedMap loaded = orvane::readCompassMapFile(answer.path.toStdString());
      orvane::commitCompassMap(loaded);
    }
    // Drawn in the current view, the circles out to the plot area's right edge.
    fitImage();
    // Scale and centre stay as they are and the circles alone reach further. Zoom Out later fits
    // the view to the new map, because PlotSettings measures the extremes again.
    CompassRangeExtent = orvane::compassExtentToRightEdge(currentView(), Image1.width());
    MakePlot();
  });
}

void TCompassPlot::EditMap1Click() { emit editMapRequested(); }

void TCompassPlot::SpeedButton6Click() {
  // Zooming out is a complete new set-up, so it also picks up a track loaded since the last one.
  PlotSettings();
  MakePlot();
}

void TCompassPlot::SpeedButton5Click() {
  Edit1->setEnabled(true);
  Edit1->setVisible(true);
  Edit1->setFocus();
}

void TCompassPlot::Edit1KeyPress() {
  Edit1->setEnabled(false);
  Edit1->setVisible(false);
  // Stored even when there is no image yet; MakePlot writes it with each full drawing.
  CompassComment = Edit1->text().toStdString();
  if (Image1.isNull()) return;
  QPainter p(&Image1);
  // Clears just the comment's strip, rows 20 to 38 between the side margins, so a shorter text
  // leaves nothing of the old one and the plot needs no redraw.
  p.fillRect(orvane::cornerRect(kCompassMarginLeft, 20, Image1.width() - kCompassMarginRight, 38), kWhite);
  p.setFont(imageFont());
  p.setPen(QPen(Qt::black, 0));
  orvane::drawPlotText(p, kCompassMarginLeft, 20, CompassComment);
  p.end();
  Image1View->update();
}

void TCompassPlot::SpeedButton8Click() {
  if (Forms::AboutBox) Forms::AboutBox->exec();
}

void TCompassPlot::Close1Click() {
  Globals::PlotWindowActive = false;
  close();
}

void TCompassPlot::drawZoomOutline(int x, int y) {
  // One closed shape in invert mode: drawn twice, the picture is back.
  if (Image1.isNull()) return;
  QPainter p(&Image1);
  p.setRenderHint(QPainter::Antialiasing, false);
  // Inverts the pixels beneath and takes no account of the pen's colour, so the outline shows on
  // any background.
  p.setCompositionMode(QPainter::RasterOp_NotDestination);
  p.setPen(QPen(kTeal, 0));
  p.setBrush(Qt::NoBrush);
  // Puts the corners in order for a drag in any direction: anchor 300 and x = 120 give xl = 120
  // and xr = 300.
  const int xl = std::min(ZoomAnchorX, x), xr = std::max(ZoomAnchorX, x);
  const int yt = std::min(ZoomAnchorY, y), yb = std::max(ZoomAnchorY, y);
  // A box without width or height folds onto itself and inverts nothing.
  if (xl != xr && yt != yb) p.drawRect(QRect(xl, yt, xr - xl, yb - yt));
}

void TCompassPlot::Image1MouseDown(Qt::MouseButton button, int X, int Y) {
  if (button == Qt::LeftButton) {
    ZoomBoxActive = true;
    // A press in the margin starts the box at the nearest place the limit allows.
    const PixelPos q = orvane::limitToPlotArea({X, Y}, Image1.width(), Image1.height());
    // Current starts equal to the anchor. The first move begins by removing the box at the current
    // corner, and that empty box inverts nothing.
    ZoomAnchorX = ZoomCurrentX = q.x;
    ZoomAnchorY = ZoomCurrentY = q.y;
  } else if (button == Qt::RightButton) {
    // The clicked place goes to the end of the map editor's grid while it is shown.
    emit pointPicked(orvane::pointRows(currentView(), X, Y, Globals::TowerX, Globals::TowerY));
  }
}

void TCompassPlot::Image1MouseMove(int X, int Y) {
  // Before a set-up the view holds no more than its starting values, so there is no position to
  // show.
  if (Image1.isNull() || !CompassPrepared) return;
  const int W = Image1.width(), H = Image1.height();
  {
    // This painter has to end with the block, as drawZoomOutline opens its own on Image1.
    QPainter p(&Image1);
    // Wipes the previous readout, since the texts are painted into the image itself.
    p.fillRect(orvane::cornerRect(W - kReadoutWidth, H - 58, W, H - 2), kWhite);
    p.setFont(imageFont());
    p.setPen(QPen(Qt::black, 0));
    const auto texts = orvane::pointerReadout(currentView(), X, Y);
    orvane::drawPlotText(p, W - kReadoutWidth, H - 50, texts[0]);
    orvane::drawPlotText(p, W - kReadoutWidth, H - 30, texts[1]);
  }
  const PixelPos q = orvane::limitToPlotArea({X, Y}, W, H);
  if (ZoomBoxActive) {
    // The first call removes the outline at the old corner, the second draws it at the new one.
    // This works only while ZoomCurrentX and ZoomCurrentY match what was drawn last.
    drawZoomOutline(ZoomCurrentX, ZoomCurrentY);
    drawZoomOutline(q.x, q.y);
    ZoomCurrentX = q.x;
    ZoomCurrentY = q.y;
  }
  Image1View->update();
}

void TCompassPlot::Image1MouseUp(Qt::MouseButton, int X, int Y) {
  // The release of a right click ends here, as it began no box.
  if (!ZoomBoxActive || Image1.isNull()) return;
  const PixelPos q = orvane::limitToPlotArea({X, Y}, Image1.width(), Image1.height());
  drawZoomOutline(ZoomCurrentX, ZoomCurrentY);
  drawZoomOutline(q.x, q.y);
  ZoomCurrentX = q.x;
  ZoomCurrentY = q.y;
  // Cleared before the redraw, so later moves update the readout alone.
  ZoomBoxActive = false;
  // zoomView works on this copy, which is stored only when it accepts the box. Otherwise scale and
  // centre stay as they were.
  CompassView v = currentView();
  if (CompassPrepared && orvane::zoomView(v, {ZoomAnchorX, ZoomAnchorY}, {ZoomCurrentX, ZoomCurrentY},
                                          Image1.width(), Image1.height())) {
    setView(v);
    MakePlot();
  }
  Image1View->update();
}
