#pragma once
// The compass plot window: the ground track seen from above, with range
// circles, spokes, the flight heading and the range map under it, impact
// points of a Monte Carlo series, a zoom box and a pointer readout.
// Its state below is written and read by the compass plot's own files
// (plots/compassplot.cpp, compassdrawing.cpp) alone.
#include <QImage>
#include <array>
#include <string>
#include <vector>

#include "calc/compassframe.h"
#include "calc/plotvectors.h"
#include "ui/formwindow.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolButton;
class TCompassImage;

// The window's state, kept beside the window object so the callers and tests
// reach it.
namespace Compass {
inline double CompassRangeMax = 0, CompassRangeMin = 0;
inline double CompassRangeExtent = 1, CompassRangeStep = 0.5;
inline double CompassScale = 1;
inline double CompassCenterX = 0, CompassCenterY = 0;
inline std::string CompassXUnit, CompassYUnit;
inline std::string CompassXName, CompassYName;
inline std::string CompassTitle;
inline std::string CompassComment;  // kept until the user enters another
inline bool ZoomBoxActive = false;
inline int ZoomAnchorX = 0, ZoomAnchorY = 0, ZoomCurrentX = 0, ZoomCurrentY = 0;
// The track this window draws and exports: the compass angle and range the
// plot vectors held when they last held them, so a trajectory plot loading
// other quantities leaves it alone.
inline Tvector CompassTrackAngle, CompassTrackRange, CompassTrackTime;
// The track's points in metres east and north of the tower, kept from the
// last set-up so a redraw computes no angles.
inline std::vector<orvane::PixelF> CompassTrackOffsets;
// Set by the first map drawn: every later text is in the small map face.
inline bool CompassSmallFont = false;
// A set-up has run; before it the window draws nothing.
inline bool CompassPrepared = false;

orvane::CompassView currentView();
void setView(const orvane::CompassView& v);
}  // namespace Compass

class TCompassPlot : public TFormWindow {
  Q_OBJECT
 public:
  explicit TCompassPlot(QWidget* parent = nullptr);

  // Prepares the full view of track and map without drawing.
  void PlotSettings();
  // Full redraw of the image in the current view.
  void MakePlot();
  // The track with its end marks.
  void PlotData();
  // The range map overlay.
  void PlotMap();
  // A Monte Carlo impact point x downrange, y left of the heading: added to
  // the range map, drawn and shown at once.
  void Drop(double X, double Y);
  // The impact points leave the end of the range map.
  void MCClean();

  const QImage& image() const { return Image1; }
  bool imageShown() const;

  // Command handlers.
  void ExportData1Click();
  void CopytoClipboard1Click();
  void CopytoPrinter1Click();
  void LoadMap1Click();
  void EditMap1Click();
  void SpeedButton6Click();  // Zoom Out
  void SpeedButton5Click();  // Comment Field
  void Edit1KeyPress();
  void SpeedButton8Click();
  void Close1Click();

  // Mouse on the image, in image pixels.
  void Image1MouseDown(Qt::MouseButton button, int X, int Y);
  void Image1MouseMove(int X, int Y);
  void Image1MouseUp(Qt::MouseButton button, int X, int Y);

  QFrame* Panel1 = nullptr;
  TCompassImage* Image1View = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // Export Data
  QToolButton* SpeedButton2 = nullptr;  // Copy to Clipboard
  QToolButton* SpeedButton3 = nullptr;  // Print
  QToolButton* SpeedButton7 = nullptr;  // Load Map
  QToolButton* SpeedButton6 = nullptr;  // Zoom Out
  QToolButton* SpeedButton5 = nullptr;  // Comment Field
  QToolButton* SpeedButton4 = nullptr;  // Exit
  QLineEdit* Edit1 = nullptr;           // comment
  QToolButton* SpeedButton8 = nullptr;  // picture button: About box
  QMenu* File1 = nullptr;
  QMenu* Add1 = nullptr;
  QMenu* Copy1 = nullptr;
  QAction* ExportData1 = nullptr;
  QAction* LoadMap1 = nullptr;
  QAction* EditMap1 = nullptr;
  QAction* ZoomOut1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* Comment1 = nullptr;
  QAction* CopytoPrinter1 = nullptr;
  QAction* CopytoClipboard1 = nullptr;

 signals:
  // Edit Map: the map editor is to come up.
  void editMapRequested();
  // A right click on the image: the place's two map rows (a point), for the
  // end of the map editor's grid while the editor is shown.
  void pointPicked(const std::array<std::array<std::string, 3>, 2>& rows);

 private:
  void FormCreate();
  void FormShow() override;
  void FormActivate() override;
  void FormResize() override;
  void FormClose() override;

  // The image at the size of the area below the panel (never below the
  // least plot size).
  void fitImage();
  QFont imageFont() const;
  void drawZoomOutline(int x, int y);
  void redraw();

  QImage Image1;
};

// The drawing surface: shows the image and hands the mouse to the window.
class TCompassImage : public QWidget {
  Q_OBJECT
 public:
  explicit TCompassImage(TCompassPlot* plot, QWidget* parent = nullptr);
  void setImage(const QImage* image) { image_ = image; }
  void setShown(bool on);
  bool shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  TCompassPlot* plot_;
  const QImage* image_ = nullptr;
  bool shown_ = false;
};
