#pragma once
// The trajectory plot window: one flight quantity against another as a red
// curve on a gridded plot, drawn into an image, within the plot time window.
// PlotXQuantity and PlotYQuantity are written by the plot setup and read by
// the plot and the limits dialog; the labels, names and title in Plot:: are
// written by the plot setup and the Monte Carlo windows, the rest by the plot.
#include <QImage>
#include <string>
#include <vector>

#include "ui/formwindow.h"

class QAction;
class QFrame;
class QLineEdit;
class QMenu;
class QToolButton;
class TPlotImage;

namespace Globals {
// The quantity numbers (1..25, as LoadPlotVectors takes them) last chosen in
// the plot setup; the limits dialog and "Reset Time Window" reload with them.
inline int PlotXQuantity = 2;
inline int PlotYQuantity = 3;
}  // namespace Globals

// The window's state, kept beside the window object so the dialogs, the
// Monte Carlo series and tests reach it.
namespace Plot {
inline double PlotXMin = 0, PlotXMax = 1, PlotYMin = 0, PlotYMax = 1;
inline double PlotXLeft = 0, PlotXRight = 1, PlotYBottom = 0, PlotYTop = 1;
inline double PlotXScale = 1, PlotYScale = 1;
inline int PlotMarginLeft = 74, PlotMarginRight = 35, PlotMarginTop = 50, PlotMarginBottom = 50;
inline double PlotXExtent = 1, PlotXStep = 1, PlotYExtent = 1, PlotYStep = 1;
inline std::string PlotXLabel, PlotYLabel;  // unit texts at the axes, "[m]"
inline std::string PlotXName, PlotYName;    // quantity names, the export's column names
inline std::string PlotTitle;
inline std::string PlotComment;
inline bool PlotPrepared = false;  // the window may redraw itself when activated
// Multiply the extremes: 1.0 in normal mode; the Monte Carlo mode enlarges
// the axes to leave room for the spread.
inline double PlotXRangeFactor = 0, PlotYRangeFactor = 0;
// The previous point of the current Monte Carlo trace, m.
inline double McLastDownrange = 0, McLastAltitude = 0;
// Monte Carlo mode, from PrepareMC(3) to the next preparenormal.
inline bool PlotMcMode = false;
// The image holds Monte Carlo traces, which exist nowhere else: no redraw
// from the plot vectors (by then the compass plot's quantities) may wipe them.
inline bool PlotHoldsTraces = false;

// Extremes of values[1..n] whose time lies in the plot time window (both ends
// included), starting from the first such point. False when there is none.
bool windowExtremes(const std::vector<double>& values, const std::vector<double>& times, double& min,
                    double& max);
}  // namespace Plot

class TOrvanePlot : public TFormWindow {
  Q_OBJECT
 public:
  explicit TOrvanePlot(QWidget* parent = nullptr);

  // Extremes inside the time window and the autoscale of both axes; draws
  // nothing.
  void PlotSettings();
  // Full redraw of the image from the plot vectors.
  void MakePlot();
  // The curve, with the pen the caller set.
  void PlotData();
  void preparenormal();
  void showbuttons();
  void hidebuttons();

  // Monte Carlo mode: 3 enlarges the axes for the spread and lets the window
  // draw itself; 0 after the series keeps the traces on show.
  void PrepareMC(int Mode);
  // One segment of a perturbed run's trace (StepCount 0 starts a new trace).
  void mcPlot(int StepCount, double X, double Y);
  // Everything outside the plot area drawn again around the traces.
  void FinishPlot();

  // The command buttons and menus the plot setup dialog disables while it is
  // shown (all but the picture button).
  void setCommandsEnabled(bool on);
  // Raises and activates the window; the activation draws the plot.
  void bringToFront();

  // What the window shows, at its current size.
  const QImage& image() const { return Image1; }
  bool imageShown() const;

  // Command handlers.
  void ExportData1Click();
  void CopytoClipboard1Click();
  void CopytoPrinter1Click();
  void CommentbutClick();
  void PlottingParameters1Click();
  void TimeWindow1Click();
  void ResetTimeWindow1Click();
  void Close1Click();
  void SpeedButton8Click();
  void Edit1KeyPress();

  // Controls, named as the form names them.
  QFrame* Panel1 = nullptr;
  TPlotImage* Image1View = nullptr;
  QToolButton* SpeedButton1 = nullptr;  // Export Data
  QToolButton* SpeedButton2 = nullptr;  // Copy to Clipboard
  QToolButton* SpeedButton3 = nullptr;  // Print
  QToolButton* Commentbut = nullptr;    // Comment Field
  QToolButton* SpeedButton5 = nullptr;  // Select Plot
  QToolButton* SpeedButton6 = nullptr;  // Time Window
  QToolButton* SpeedButton7 = nullptr;  // Reset Time Window
  QToolButton* SpeedButton4 = nullptr;  // Exit
  QLineEdit* Edit1 = nullptr;           // comment
  QToolButton* SpeedButton8 = nullptr;  // picture button: About box
  QMenu* File1 = nullptr;
  QMenu* Add1 = nullptr;
  QMenu* Select1 = nullptr;
  QMenu* Copy1 = nullptr;
  QAction* ExportData1 = nullptr;
  QAction* Close1 = nullptr;
  QAction* Comment1 = nullptr;
  QAction* PlottingParameters1 = nullptr;
  QAction* TimeWindow1 = nullptr;
  QAction* ResetTimeWindow1 = nullptr;
  QAction* CopytoPrinter1 = nullptr;
  QAction* CopytoClipboard1 = nullptr;

 signals:
  // The plot closed: the main window's commands it held come back.
  void commandsGivenBack();

 private:
  void FormCreate();
  void FormShow() override;
  void FormActivate() override;
  void FormResize() override;
  void FormClose() override;
  void ClosePlot();

  // Pixel of a value pair with the mapping of the last full redraw.
  double pixelX(double x) const;
  double pixelY(double y) const;
  // A line of the curve, clipped to the plot area.
  void curveLine(class QPainter& p, double x0, double y0, double x1, double y1) const;
  // The whole plot, on the image or on a printer.
  void drawPlot(class QPainter& p, double lineWidth);
  void drawCurve(class QPainter& p) const;
  // The labels and ticks of both axes, with the grid lines or without.
  void drawAxes(class QPainter& p, bool grid, double lineWidth = 0);
  void drawFrame(class QPainter& p, double lineWidth = 0);
  // Unit texts, title and comment.
  void drawTexts(class QPainter& p);
  void redraw();
  void setImageShown(bool on);

  QImage Image1;
};

// The drawing surface: shows the plot image stretched to its own size.
class TPlotImage : public QWidget {
  Q_OBJECT
 public:
  explicit TPlotImage(QWidget* parent = nullptr) : QWidget(parent) {}
  void setImage(const QImage* image) { image_ = image; }
  // A hidden image leaves the area empty; the widget keeps its size, so the
  // plot can be drawn at that size while it is hidden.
  void setShown(bool on);
  bool shown() const { return shown_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const QImage* image_ = nullptr;
  bool shown_ = false;
};
