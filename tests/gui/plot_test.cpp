// The trajectory plot window drawn from plot columns made here: scaling,
// pixel mapping, clipping, the comment, export, print and clipboard.
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <memory>

#include "app/windows.h"
#include "calc/autoscale.h"
#include "calc/plotvectors.h"
#include "model/globals.h"
#include "plots/plotprinter.h"
#include "plots/trajectoryplot.h"
#include "plottestsupport.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"

namespace {

// Fills the three plot columns from f(k) for k = 1..n: (time, x, y).
void fillVectors(int n, const std::function<void(int, double&, double&, double&)>& f) {
  auto& x = Globals::XVector.Values;
  auto& y = Globals::YVector.Values;
  auto& t = Globals::TimeVector.Values;
  x.assign(static_cast<size_t>(n) + 1, 0.0);
  y = x;
  t = x;
  for (int k = 1; k <= n; ++k)
    f(k, t[static_cast<size_t>(k)], x[static_cast<size_t>(k)], y[static_cast<size_t>(k)]);
  x[0] = y[0] = t[0] = n;
}

// A ballistic arc: 0 to 1000 m downrange, apogee about 500 m.
void fillArc() {
  fillVectors(101, [](int k, double& t, double& x, double& y) {
    t = (k - 1) * 0.1;
    x = (k - 1) * 10.0;
    y = 2.0 * x * (1 - x / 1000.0);
  });
}

bool isRed(QRgb c) { return qRed(c) == 255 && qGreen(c) == 0 && qBlue(c) == 0; }

// Any dark pixel in columns x0..x1 - 1 and rows y0..y1 - 1.
bool anyDark(const QImage& img, int x0, int x1, int y0, int y1) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (qGray(img.pixel(x, y)) < 128) return true;
  return false;
}

// Red pixels inside and outside the frame (74, 50)..(W - 35, H - 50).
void countRed(const QImage& img, int& inside, int& outside) {
  inside = outside = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (!isRed(img.pixel(x, y))) continue;
      const bool in = x >= 74 && x <= img.width() - 35 && y >= 50 && y <= img.height() - 50;
      (in ? inside : outside)++;
    }
}

}  // namespace

class PlotTest : public QObject {
  Q_OBJECT
  std::unique_ptr<plottest::Session> s;
  TOrvanePlot* plot = nullptr;

  void preparePlot() {
    Globals::PlotSelectPending = false;
    plot->preparenormal();
    Plot::PlotTitle = "Altitude vs. Range";
    Plot::PlotXLabel = "[m]";
    Plot::PlotYLabel = "[m]";
    Plot::PlotXName = "Range";
    Plot::PlotYName = "Altitude";
    Plot::PlotComment.clear();
    Globals::PlotStartTime = -100;
    Globals::PlotStopTime = 1e9;
  }

 private slots:
  void init() {
    s = std::make_unique<plottest::Session>();
    plot = s->plot;
    plot->resize(673, 486 + plot->menuBar()->sizeHint().height());
    preparePlot();
  }
  void cleanup() { s.reset(); }

  void drawsTheArcInsideTheFrame() {
    fillArc();
    plot->PlotSettings();
    QVERIFY(Globals::PlotWindowActive);
    QCOMPARE(Plot::PlotXExtent, 2000.0);
    QCOMPARE(Plot::PlotXStep, 500.0);
    plot->MakePlot();
    const QImage& img = plot->image();
    QCOMPARE(Plot::PlotXLeft, 0.0);
    QCOMPARE(Plot::PlotXRight, 1500.0);
    const int W = img.width(), H = img.height();
    QVERIFY(W > 600 && H > 400);
    // Frame corners black, the area white where nothing is drawn.
    QCOMPARE(img.pixel(74, 50), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(W - 35, H - 50), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(W - 36, 60), qRgb(255, 255, 255));
    int inside = 0, outside = 0;
    countRed(img, inside, outside);
    QVERIFY(inside > 200);
    QCOMPARE(outside, 0);
    // The curve starts at the origin: the frame's bottom left corner.
    bool nearOrigin = false;
    for (int y = H - 55; y < H - 50; ++y)
      for (int x = 75; x < 80; ++x) nearOrigin = nearOrigin || isRed(img.pixel(x, y));
    QVERIFY(nearOrigin);
    const QString png = qEnvironmentVariable("ORVANE_PLOT_PNG");
    if (!png.isEmpty()) QVERIFY(img.save(png));
  }

  void pixelsRoundHalvesToEven() {
    // Client width 859: 750 pixels for 0..1500 m, half a pixel a metre.
    plot->resize(859, plot->height());
    fillVectors(3, [](int k, double& t, double& x, double& y) {
      const double xs[] = {5, 5, 1000}, ys[] = {0, 1000, 1000};
      t = k;
      x = xs[k - 1];
      y = ys[k - 1];
    });
    plot->PlotSettings();
    plot->MakePlot();
    const QImage& img = plot->image();
    QCOMPARE(img.width(), 859);
    QCOMPARE(Plot::PlotXScale, 0.5);
    // x = 5 m lies 2.5 pixels right of the axis: 74 + 2, not 74 + 3.
    const int mid = img.height() / 2;
    QVERIFY(isRed(img.pixel(76, mid)));
    QVERIFY(!isRed(img.pixel(77, mid)));
  }

  void constantQuantityStaysInsideTheFrame() {
    // Y constant at 5000: the axis gets 0..1 and the line falls far above it.
    fillVectors(50, [](int k, double& t, double& x, double& y) {
      t = k;
      x = k * 3.0;
      y = 5000;
    });
    plot->PlotSettings();
    QCOMPARE(Plot::PlotYMin, 0.0);
    QCOMPARE(Plot::PlotYMax, 1.0);
    plot->MakePlot();
    int inside = 0, outside = 0;
    countRed(plot->image(), inside, outside);
    QCOMPARE(outside, 0);
    // A constant below the axis, crossing it: the visible part stays in.
    fillVectors(3, [](int k, double& t, double& x, double& y) {
      const double xs[] = {0, 50, 100}, ys[] = {-1e9, 0.5, 1e12};
      t = k;
      x = xs[k - 1];
      y = ys[k - 1];
    });
    plot->PlotSettings();
    Plot::PlotYMin = 0;
    Plot::PlotYMax = 1;
    orvane::autoscale(0, 1, Plot::PlotYExtent, Plot::PlotYStep);
    plot->MakePlot();
    countRed(plot->image(), inside, outside);
    QVERIFY(inside > 0);
    QCOMPARE(outside, 0);
  }

  void extremesStartFromTheFirstPointInTheWindow() {
    // All values beyond 1e8, and all below -1e8.
    fillVectors(10, [](int k, double& t, double& x, double& y) {
      t = k;
      x = 2e8 + k * 1e7;
      y = -3e8 - k * 1e7;
    });
    plot->PlotSettings();
    QCOMPARE(Plot::PlotXMin, 2.1e8);
    QCOMPARE(Plot::PlotXMax, 3e8);
    QCOMPARE(Plot::PlotYMax, -3.1e8);
    QCOMPARE(Plot::PlotYMin, -4e8);
    // Only points of the window count, both ends included.
    Globals::PlotStartTime = 3;
    Globals::PlotStopTime = 5;
    plot->PlotSettings();
    QCOMPARE(Plot::PlotXMin, 2.3e8);
    QCOMPARE(Plot::PlotXMax, 2.5e8);
    // No point in the window: 0 and 1.
    Globals::PlotStartTime = 20;
    Globals::PlotStopTime = 30;
    plot->PlotSettings();
    QCOMPARE(Plot::PlotXMin, 0.0);
    QCOMPARE(Plot::PlotXMax, 1.0);
    plot->MakePlot();
    int inside = 0, outside = 0;
    countRed(plot->image(), inside, outside);
    QCOMPARE(inside + outside, 0);
  }

  void valuesAtTheEndOfTheDoubleRangeDrawNothingWrong() {
    fillVectors(4, [](int k, double& t, double& x, double& y) {
      const double ys[] = {-1.7e308, 1.7e308, 0, 1e300};
      t = k;
      x = k;
      y = ys[k - 1];
    });
    plot->PlotSettings();
    plot->MakePlot();
    int inside = 0, outside = 0;
    countRed(plot->image(), inside, outside);
    QCOMPARE(outside, 0);
  }

  void timeWindowLimitsTheCurve() {
    fillArc();
    plot->PlotSettings();
    plot->MakePlot();
    int full = 0, outside = 0;
    countRed(plot->image(), full, outside);
    Globals::PlotStartTime = 2;
    Globals::PlotStopTime = 4;
    plot->PlotSettings();
    QCOMPARE(Plot::PlotXMin, 200.0);
    QCOMPARE(Plot::PlotXMax, 400.0);
    plot->MakePlot();
    int part = 0;
    countRed(plot->image(), part, outside);
    QVERIFY(part > 0);
    QCOMPARE(outside, 0);
  }

  void waitsForTheSetupBeforeDrawing() {
    fillArc();
    Globals::PlotSelectPending = true;
    plot->show();
    QVERIFY(!plot->imageShown());
    // Showing resets the time window and the comment.
    QCOMPARE(Globals::PlotStartTime, Globals::DefaultPlotStartTime);
    QCOMPARE(Globals::PlotStopTime, Globals::DefaultPlotStopTime);
    Globals::PlotSelectPending = false;
    plot->PlotSettings();
    plot->bringToFront();
    QVERIFY(plot->imageShown());
    const int oldWidth = plot->image().width();
    // A resize draws the plot at the new size.
    plot->resize(plot->width() + 100, plot->height() + 40);
    QCOMPARE(plot->image().width(), oldWidth + 100);
    // A picture of the whole window for a person to look at.
    const QString png = qEnvironmentVariable("ORVANE_PLOT_WINDOW_PNG");
    if (!png.isEmpty()) QVERIFY(plot->grab().save(png));
  }

  void commentIsWrittenAndKept() {
    fillArc();
    plot->show();
    plot->PlotSettings();
    plot->bringToFront();
    QTest::mouseClick(plot->Commentbut, Qt::LeftButton);
    QVERIFY(plot->Edit1->isVisible());
    QVERIFY(plot->Edit1->isEnabled());
    plot->Edit1->setText("Flight 3");
    QTest::keyClick(plot->Edit1, Qt::Key_Return);
    QCOMPARE(Plot::PlotComment, std::string("Flight 3"));
    QVERIFY(!plot->Edit1->isVisible());
    // Something dark was written at (74, 25).
    const QImage& img = plot->image();
    bool dark = false;
    for (int y = 25; y < 45 && !dark; ++y)
      for (int x = 74; x < 160 && !dark; ++x) dark = qGray(img.pixel(x, y)) < 128;
    QVERIFY(dark);
    QCOMPARE(plot->Edit1->text(), QString("Flight 3"));
  }

  void commentFieldStaysInSightAtTheStartWidth() {
    fillArc();
    plot->show();
    plot->PlotSettings();
    plot->CommentbutClick();
    QCoreApplication::processEvents();
    const QRect field = plot->Edit1->geometry();
    QVERIFY2(plot->Panel1->rect().contains(field), qPrintable(QString("field %1..%2 in a panel %3 wide")
                                                                  .arg(field.left())
                                                                  .arg(field.right())
                                                                  .arg(plot->Panel1->width())));
    QVERIFY(!field.intersects(plot->SpeedButton8->geometry()));
    QVERIFY(!field.intersects(plot->SpeedButton4->geometry()));
    QVERIFY(field.width() >= 120);
    // A wide window gives it its full width.
    plot->resize(1200, plot->height());
    QCoreApplication::processEvents();
    QCOMPARE(plot->Edit1->width(), 257);
  }

  void commentLeavesTheTitleWhole() {
    fillArc();
    Plot::PlotTitle = "Weight gyp vs. Range jq";  // letters that reach below the line
    plot->resize(900, plot->height());            // room for the comment field: the window keeps its size
    plot->show();
    plot->PlotSettings();
    plot->bringToFront();
    const QImage before = plot->image().copy();
    const int W = before.width();
    // The title's line ends above the comment line at y = 25.
    QVERIFY(anyDark(before, 100, W - 100, 8, 25));
    QVERIFY(!anyDark(before, 100, W - 100, 25, 46));
    // A comment under the whole title, entered and then redrawn, takes nothing of it.
    const QRect titleRows(100, 0, W - 200, 25);
    plot->CommentbutClick();
    plot->Edit1->setText(QString(60, QLatin1Char('W')));
    QTest::keyClick(plot->Edit1, Qt::Key_Return);
    QVERIFY(anyDark(plot->image(), 100, W - 100, 25, 46));
    QCOMPARE(plot->image().copy(titleRows), before.copy(titleRows));
    plot->MakePlot();
    QCOMPARE(plot->image().copy(titleRows), before.copy(titleRows));
  }

  void topStripClearsTheFortyRowsAboveIt() {
    // Y 0..500 in steps of 25 on 147 plot rows: 7 rows a step, so the label
    // of 550 (the last, by the extent) has its top at row 33, above the frame.
    fillArc();
    plot->PlotSettings();
    Plot::PlotYStep = 25;
    Plot::PlotYExtent = 550;
    plot->MakePlot();
    plot->resize(plot->width(), plot->height() + 247 - plot->image().height());
    plot->MakePlot();
    const QImage& img = plot->image();
    QCOMPARE(img.height(), 247);
    QCOMPARE(Plot::PlotYTop, 525.0);
    // Rows 0 to 39 are cleared; row 40 keeps the label's strokes.
    QVERIFY(!anyDark(img, 0, 74, 30, 40));
    QVERIFY(anyDark(img, 10, 70, 40, 41));
  }

  void narrowBandFarBelowZeroLabelsItsFrame() {
    // Both axes from -10000.5 to -10000: steps of 0.1, and the labelling runs
    // on to the extent 0.6, far beyond the image.
    fillVectors(50, [](int k, double& t, double& x, double& y) {
      t = k;
      x = y = -10000 - 0.5 * k / 50;
    });
    plot->PlotSettings();
    QCOMPARE(Plot::PlotYStep, 0.1);
    QCOMPARE(Plot::PlotXExtent, 0.6);
    plot->MakePlot();
    const QImage& img = plot->image();
    const int W = img.width(), H = img.height();
    QCOMPARE(Plot::PlotYTop, -10000.0);
    // Labels at both ends of each axis, and a grid line at each.
    QVERIFY(anyDark(img, 10, 70, H - 60, H - 42));
    QVERIFY(anyDark(img, 10, 70, 40, 58));
    QVERIFY(anyDark(img, 40, 110, H - 44, H - 27));
    QVERIFY(anyDark(img, W - 70, W, H - 44, H - 27));
    QCOMPARE(img.pixel(100, 50), qRgb(0, 0, 0));
    QCOMPARE(img.pixel(W - 35, 100), qRgb(0, 0, 0));
    int inside = 0, outside = 0;
    countRed(img, inside, outside);
    QVERIFY(inside > 100);
  }

  void exportAsksBeforeOverwriting() {
    QTemporaryDir dir;
    const QString path = dir.filePath("Flight.EXP");
    fillArc();
    plot->PlotSettings();
    orvane::FileDialogRequest asked;
    orvane::setFileDialogHandler([&](const orvane::FileDialogRequest& r) {
      asked = r;
      return orvane::FileDialogAnswer{path, 0};
    });
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("old");
    }
    s->answer = QMessageBox::Cancel;
    QTest::mouseClick(plot->SpeedButton1, Qt::LeftButton);
    QCOMPARE(asked.title, QString("Save Plot Data"));
    QCOMPARE(asked.fileName, QString("Project.EXP"));
    QCOMPARE(asked.defaultSuffix, QString("EXP"));
    QCOMPARE(asked.filter, QString("Data Export Files (*.EXP)|*.EXP|All files (*.*)|*.*"));
    QCOMPARE(s->boxes.size(), 1);
    QCOMPARE(s->boxes[0].text, QString("Filename already in use\nFlight.EXP\nconfirm overwrite"));
    {
      QFile f(path);
      QVERIFY(f.open(QIODevice::ReadOnly));
      QCOMPARE(f.readAll(), QByteArray("old"));
    }
    s->answer = QMessageBox::Ok;
    plot->ExportData1Click();
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = f.readAll().split('\n');
    QVERIFY(lines[0].startsWith(" Time"));
    QVERIFY(lines[0].contains(" Range"));
    // header, units, 101 points and the empty rest after the last line end
    QCOMPARE(lines.size(), 2 + 101 + 1);
  }

  void printAndClipboardTakeThePicture() {
    fillArc();
    plot->show();
    plot->PlotSettings();
    plot->bringToFront();
    const QString pdf = s->dir.filePath("plot.pdf");
    QString title;
    bool cancel = true;
    orvane::setPrintDialogHandler([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return !cancel;
    });
    QTest::mouseClick(plot->SpeedButton3, Qt::LeftButton);
    QVERIFY(!QFile::exists(pdf));
    cancel = false;
    QTest::mouseClick(plot->SpeedButton3, Qt::LeftButton);
    QCOMPARE(s->boxes.size(), 0);
    QVERIFY(QFileInfo(pdf).size() > 1000);
    const QString keep = qEnvironmentVariable("ORVANE_PLOT_PDF");
    if (!keep.isEmpty()) QFile::copy(pdf, keep);
    QVERIFY(plot->imageShown());
    QTest::mouseClick(plot->SpeedButton2, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->image(), plot->image());
  }

  void imageFitsThePage() {
    // A wide picture on a portrait page: full width, height by the aspect ratio.
    QImage wide(800, 200, QImage::Format_RGB32);
    wide.fill(Qt::black);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(s->dir.filePath("wide.pdf"));
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QRect r = orvane::printImageFitted(printer, wide);
    QCOMPARE(r.topLeft(), QPoint(0, 0));
    QVERIFY(std::abs(r.width() - page.width()) <= 1);
    QVERIFY(std::abs(r.height() - page.width() / 4) <= 1);
    QVERIFY(r.height() < page.height());
    QVERIFY(QFileInfo(s->dir.filePath("wide.pdf")).size() > 500);
  }

  void resetTimeWindowReloadsTheWholeFlight() {
    Globals::XVector.Values.assign(1, 0.0);
    Globals::PlotStartTime = 2;
    Globals::PlotStopTime = 3;
    plot->show();
    QTest::mouseClick(plot->SpeedButton7, Qt::LeftButton);
    QCOMPARE(s->boxes.size(), 0);
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
    QCOMPARE(Globals::XVector.count(), 101);
    QCOMPARE(Plot::PlotXMax, 1000.0);
    QVERIFY(plot->imageShown());
    // No log: the error is shown once and the window goes on.
    QFile::remove(s->dir.filePath("TRAJ.OUT"));
    QTest::mouseClick(plot->SpeedButton7, Qt::LeftButton);
    QCOMPARE(s->boxes.size(), 1);
    QCOMPARE(s->boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(plot->isVisible());
  }

  void closingClearsTheActiveFlag() {
    fillArc();
    plot->show();
    plot->PlotSettings();
    QVERIFY(Globals::PlotWindowActive);
    QTest::mouseClick(plot->SpeedButton4, Qt::LeftButton);
    QVERIFY(!plot->isVisible());
    QVERIFY(!Globals::PlotWindowActive);
    QVERIFY(!plot->imageShown());
  }

  void setupDisablesTheCommands() {
    plot->setCommandsEnabled(false);
    for (QToolButton* b : {plot->SpeedButton1, plot->SpeedButton2, plot->SpeedButton3, plot->SpeedButton4,
                           plot->SpeedButton5, plot->Commentbut, plot->SpeedButton6, plot->SpeedButton7})
      QVERIFY(!b->isEnabled());
    QVERIFY(plot->SpeedButton8->isEnabled());
    QVERIFY(!plot->File1->menuAction()->isEnabled());
    plot->setCommandsEnabled(true);
    plot->hidebuttons();
    QVERIFY(!plot->SpeedButton1->isEnabled());
    QVERIFY(plot->SpeedButton2->isEnabled());
    QVERIFY(!plot->Select1->isEnabled());
    plot->showbuttons();
    QVERIFY(plot->SpeedButton1->isEnabled());
    QVERIFY(plot->Select1->isEnabled());
  }

  // The buttons a Monte Carlo plot switches off keep their captions, grey
  // on the panel; a working button's caption stays black.
  void switchedOffButtonsKeepTheirCaptionsGreyed_data() {
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("on");
    for (const char* caption : {"Export", "Select", "Time", "Reset"})
      QTest::newRow(caption) << caption << false;
    QTest::newRow("Copy, still on") << "Copy" << true;
  }
  void switchedOffButtonsKeepTheirCaptionsGreyed() {
    QFETCH(QString, caption);
    QFETCH(bool, on);
    fillArc();
    plot->show();
    plot->PlotSettings();
    plot->hidebuttons();
    QToolButton* button = nullptr;
    for (QToolButton* b : plot->Panel1->findChildren<QToolButton*>())
      if (b->text() == caption) button = b;
    QVERIFY(button);
    QCOMPARE(button->isEnabled(), on);
    // The caption's rows lie below the icon; what stands out from the panel
    // there is the caption's ink.
    const QImage img = button->grab().toImage();
    const int panel = qGray(plot->Panel1->palette().color(QPalette::Window).rgb());
    const int top = button->iconSize().height() + 4;
    int ink = 0, darkest = 255;
    for (int y = top; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const int grey = qGray(img.pixel(x, y));
        if (std::abs(grey - panel) < 48) continue;
        ++ink;
        darkest = std::min(darkest, grey);
      }
    QVERIFY2(ink >= 20, qPrintable(QString("%1 pixels of the caption stand out from the panel").arg(ink)));
    if (on)
      QVERIFY2(darkest < 40, qPrintable(QString("darkest %1").arg(darkest)));
    else
      QVERIFY2(darkest >= 64, qPrintable(QString("darkest %1: not greyed").arg(darkest)));
  }
};

QTEST_MAIN(PlotTest)
#include "plot_test.moc"
