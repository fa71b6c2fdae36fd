// The compass plot from the main window: the high-power flight over a range
// map, its export, zoom, comment, print, clipboard, impact points, and the
// faults mended in it.
#include "plots/compassplot.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>

#include "app/calcdlg.h"
#include "calc/compassframe.h"
#include "calc/plotvectors.h"
#include "mainwindow_fixture.h"
#include "mapeditor/mapform.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "ui/mainstate.h"

namespace {

const QRgb kBlueRgb = qRgb(0, 0, 255);
const QRgb kLimeRgb = qRgb(0, 255, 0);
const QRgb kPurpleRgb = qRgb(0x80, 0, 0x80);
const QRgb kPaleGreenRgb = qRgb(0x91, 0xD5, 0xA8);
const QRgb kRedRgb = qRgb(255, 0, 0);
const QRgb kWhiteRgb = qRgb(255, 255, 255);

// Pixels of colour c within d of (x, y).
int near(const QImage& img, double x, double y, QRgb c, int d = 1) {
  int n = 0;
  for (int yy = int(y) - d; yy <= int(y) + d; ++yy)
    for (int xx = int(x) - d; xx <= int(x) + d; ++xx)
      if (img.valid(xx, yy) && img.pixel(xx, yy) == c) ++n;
  return n;
}

int count(const QImage& img, QRgb c, const QRect& r) {
  int n = 0;
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (img.valid(x, y) && img.pixel(x, y) == c) ++n;
  return n;
}

void copyTree(const QString& from, const QString& to) {
  QDir src(from);
  QDir().mkpath(to);
  for (const QFileInfo& e : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
    if (e.isDir())
      copyTree(e.filePath(), to + "/" + e.fileName());
    else
      QFile::copy(e.filePath(), to + "/" + e.fileName());
  }
}

// A move of the pointer without a button, as the window receives it.
void moveMouse(QWidget* w, QPoint pos) {
  QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void dragMouse(QWidget* w, QPoint pos) {
  QMouseEvent e(QEvent::MouseMove, QPointF(pos), QPointF(w->mapToGlobal(pos)), Qt::NoButton, Qt::LeftButton,
                Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

const QString kField = QString(ORVANE_FIXTURE_DIR) + "/compass/field.RAN";
const QString kClubField = QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.RAN";

}  // namespace

class CompassPlotTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TCompassPlot* compass() const { return Forms::CompassPlot; }

  // HighPower opened, run, and the compass plot shown from the main window.
  void flyAndShow() {
    copyTree(QString(ORVANE_SOURCE_DIR) + "/data", fx.programDir());
    QVERIFY(fx.main()->openProject(fx.programDir() + "projects/HighPower.OVD"));
    fx.main()->OnRunCalc();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QTest::mouseClick(fx.main()->CompassBut, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QVERIFY(compass()->isVisible());
  }

  void loadField(const QString& path = kField) {
    fx.fileAnswers.push_back(path);
    QTest::mouseClick(compass()->SpeedButton7, Qt::LeftButton);
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
  }

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
    Globals::MapCount = 0;
    Globals::TowerX = Globals::TowerY = 0;
    Globals::MapRef = TMapRef{};
    Globals::MonteCarloActive = false;
    Compass::CompassComment.clear();
    Compass::CompassSmallFont = false;
    Compass::CompassPrepared = false;
    Compass::CompassTrackAngle = Compass::CompassTrackRange = Compass::CompassTrackTime = Tvector{};
  }
  void cleanup() {
    Globals::MapCount = 0;
    fx.tearDown();
  }

  void touchdownAndHeadingOfTheHighPowerFlight() {
    flyAndShow();
    TCompassPlot* c = compass();
    QCOMPARE(c->windowTitle(), QString("Compass Plot:"));
    QCOMPARE(c->image().size(), QSize(702, 438));
    QCOMPARE(Compass::CompassTitle, std::string("Range vs. Compass Angle"));
    // The main window stays unlocked.
    QVERIFY(Globals::MainIdle);
    QVERIFY(fx.main()->CalcBut->isEnabled());
    QVERIFY(Globals::PlotWindowActive);

    const orvane::CompassView v = Compass::currentView();
    QCOMPARE(v.RangeExtent, 4000.0);
    QCOMPARE(v.CenterX, 351.0);
    // The "+" where the summary puts the touchdown: 3086.08 m at 108.65 degrees.
    const orvane::PixelF t = orvane::bearingPixel(v, 108.65, 3086.08);
    const QImage& img = c->image();
    QVERIFY(near(img, t.x + 4, t.y, kBlueRgb) > 0);
    QVERIFY(near(img, t.x - 4, t.y, kBlueRgb) > 0);
    QVERIFY(near(img, t.x, t.y + 4, kBlueRgb) > 0);
    QVERIFY(near(img, t.x, t.y - 4, kBlueRgb) > 0);
    // The heading (45 degrees) in lime beyond the track, and the red track.
    const orvane::PixelF h = orvane::bearingPixel(v, 45, 3800);
    QVERIFY(near(img, h.x, h.y, kLimeRgb) > 0);
    QVERIFY(count(img, kRedRgb, img.rect()) > 50);
    // The blue cross at the tower.
    QVERIFY(near(img, v.CenterX + 4, v.CenterY + 4, kBlueRgb, 0) == 1);

    const QString png = qEnvironmentVariable("ORVANE_COMPASS_PNG");
    if (!png.isEmpty()) {
      loadField(kClubField);
      QTest::mouseClick(c->SpeedButton6, Qt::LeftButton);
      QVERIFY(c->grab().save(png));
      // And zoomed in from the tower to the touchdown, a few impact points beside it.
      for (int k = 0; k < 5; ++k) c->Drop(3000 + 40 * k, -1200 + 30 * k);
      const orvane::CompassView full = Compass::currentView();
      const orvane::PixelF td = orvane::bearingPixel(full, 108.65, 3086.08);
      QWidget* img = reinterpret_cast<QWidget*>(c->Image1View);
      QTest::mousePress(img, Qt::LeftButton, {}, QPoint(int(full.CenterX) - 60, int(full.CenterY) - 70));
      QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(int(td.x) + 20, int(td.y) + 20));
      QVERIFY(c->grab().save(QString(png).replace(".png", "_zoom.png")));
      Globals::MapCount = 0;
    }
  }

  void loadMapDrawsTheFieldInTheCurrentView() {
    flyAndShow();
    TCompassPlot* c = compass();
    const orvane::CompassView before = Compass::currentView();
    loadField();
    QCOMPARE(Globals::MapCount, 27);
    QCOMPARE(Globals::TowerX, 1000.0);
    QVERIFY(Globals::MapRef.Defined);
    QCOMPARE(fx.fileRequests.back().title, QString("Load Map"));
    QCOMPARE(fx.fileRequests.back().filter,
             QString("Range definition Files (*.RAN)|*.RAN|All files (*.*)|*.*"));
    // Scale and centre stay; the circles reach the plot area's right edge.
    const orvane::CompassView v = Compass::currentView();
    QCOMPARE(v.Scale, before.Scale);
    QCOMPARE(v.CenterX, before.CenterX);
    QCOMPARE(v.RangeExtent, (702 - 35 - 351) / v.Scale);
    // The border's south edge, 3000 m south of the tower.
    const QImage& img = c->image();
    const orvane::PixelF b = orvane::mapPixel(v, 500, -3000);
    QVERIFY(near(img, b.x, b.y, kPurpleRgb, 0) == 1);
    // The spectators' sector from 200 to 250 degrees: hatched south-west, not east.
    const orvane::PixelF sw = orvane::bearingPixel(v, 225, 500);
    const orvane::PixelF e = orvane::bearingPixel(v, 100, 500);
    QVERIFY(near(img, sw.x, sw.y, kPaleGreenRgb, 6) > 0);
    QCOMPARE(near(img, e.x, e.y, kPaleGreenRgb, 6), 0);

    // Zoom Out takes the map into the full view; a damaged file changes nothing.
    QTest::mouseClick(c->SpeedButton6, Qt::LeftButton);
    QVERIFY(std::fabs(Compass::CompassRangeMax - 5000) < 1e-3);  // the border's far corner
    QCOMPARE(Compass::CompassRangeExtent, 6000.0);
    const QString bad = fx.programDir() + "bad.RAN";
    MainWindowFixture::writeAll(bad, "Tower: \r\n0 0\r\nReference: \r\n1 2\r\nBorder: b\r\n");
    fx.fileAnswers.push_back(bad);
    c->LoadMap1Click();
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY(fx.boxes[0].text.contains("bad.RAN, line 5"));
    QCOMPARE(Globals::MapCount, 27);
    QCOMPARE(Globals::TowerX, 1000.0);
    QCOMPARE(Globals::MapNames[1], std::string("Field"));

    // The example map: its border's south edge, 2300 m south of the map's
    // origin and 2150 m south of its tower.
    fx.boxes.clear();
    loadField(kClubField);
    QCOMPARE(Globals::TowerY, -150.0);
    QCOMPARE(Globals::MapNames[1], std::string("Club field"));
    const orvane::CompassView club = Compass::currentView();
    const orvane::PixelF s = orvane::mapPixel(club, 1000, -2150);
    QVERIFY(near(c->image(), s.x, s.y, kPurpleRgb, 0) == 1);
  }

  void exportIsTheRecordedCompassData() {
    flyAndShow();
    fx.fileAnswers.push_back(fx.programDir() + "Compass.EXP");
    QTest::mouseClick(compass()->SpeedButton1, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QCOMPARE(fx.fileRequests.back().title, QString("Save Compass Data"));
    QCOMPARE(fx.fileRequests.back().fileName, QString("Project.EXP"));
    const QByteArray golden =
        MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/tests/golden/HighPower.23-22.EXP");
    QVERIFY(!golden.isEmpty());
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "Compass.EXP"), golden);
    // One point a log line, after the two head lines.
    const int logLines = MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT").count('\n');
    QCOMPARE(int(golden.count('\n')), logLines + 2);
    // An existing name asks first; Cancel keeps the file.
    fx.fileAnswers.push_back(fx.programDir() + "Compass.EXP");
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    QFile::resize(fx.programDir() + "Compass.EXP", 10);
    compass()->ExportData1Click();
    QCOMPARE(fx.boxes.back().text, QString("Filename already in use\nCompass.EXP\nconfirm overwrite"));
    QCOMPARE(QFileInfo(fx.programDir() + "Compass.EXP").size(), 10);
  }

  // Fault: the window drew and exported whatever the plot vectors held.
  void trajectoryPlotQuantitiesLeaveTheCompassAlone() {
    flyAndShow();
    TCompassPlot* c = compass();
    const QImage before = c->image().copy();
    // Altitude vs Time on the trajectory plot.
    QTest::mouseClick(fx.main()->TrajBut, Qt::LeftButton);
    TPlotSetDlg* setup = Forms::PlotSetDlg;
    QVERIFY(setup->isVisible());
    for (auto [group, item] : {std::pair{setup->xItems, 0}, std::pair{setup->yItems, 2}}) {
      QAbstractButton* b = group->button(item);
      QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
    }
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QCOMPARE(Plot::PlotTitle, std::string("Altitude vs. Time"));
    QCOMPARE(Globals::PlotVectorsXQuantity, 1);
    QTest::mouseClick(Forms::OrvanePlot->SpeedButton4, Qt::LeftButton);
    c->PlotSettings();  // as another caller (the map editor's Update Map) does
    c->hide();
    c->show();  // an activation redraws
    QCOMPARE(c->image(), before);
    fx.fileAnswers.push_back(fx.programDir() + "Compass.EXP");
    c->ExportData1Click();
    QCOMPARE(MainWindowFixture::readAll(fx.programDir() + "Compass.EXP"),
             MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/tests/golden/HighPower.23-22.EXP"));
  }

  void dragZoomsAndZoomOutRestores() {
    flyAndShow();
    TCompassPlot* c = compass();
    const orvane::CompassView full = Compass::currentView();
    QWidget* img = reinterpret_cast<QWidget*>(c->Image1View);
    // The outline inverts: drawn again to erase it, the picture is back
    // (but for the pointer readout at the bottom right).
    const QRect picture(0, 0, 702 - 105, 438);
    const QImage clean = c->image().copy(picture);
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(351, 209));
    dragMouse(img, QPoint(420, 300));
    QVERIFY(c->image().copy(picture) != clean);
    dragMouse(img, QPoint(351, 209));
    QCOMPARE(c->image().copy(picture), clean);
    dragMouse(img, QPoint(400, 230));
    QVERIFY(Compass::ZoomBoxActive);
    // The teal outline, inverted, is on the picture while dragging.
    QVERIFY(c->image().pixel(400, 220) != kWhiteRgb || c->image().pixel(380, 230) != kWhiteRgb);
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(451, 259));
    QVERIFY(!Compass::ZoomBoxActive);
    QCOMPARE(Compass::CompassCenterX, 35.0);
    QCOMPARE(Compass::CompassCenterY, 40.0);
    QVERIFY(Compass::CompassScale > full.Scale * 5);
    QCOMPARE(Compass::CompassRangeExtent, full.RangeExtent);
    QVERIFY(near(c->image(), 35 + 4, 40 + 4, kBlueRgb, 0) == 1);  // the tower's cross in the corner
    // A box of one pixel does not zoom.
    const double zoomed = Compass::CompassScale, firstZoom = zoomed;
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseRelease(img, Qt::LeftButton, {}, QPoint(201, 300));
    QCOMPARE(Compass::CompassScale, zoomed);
    QTest::mouseClick(c->SpeedButton6, Qt::LeftButton);
    QCOMPARE(Compass::CompassScale, full.Scale);
    QCOMPARE(Compass::CompassCenterX, full.CenterX);
    QCOMPARE(Compass::CompassRangeStep, full.RangeStep);
    // Any button's release ends a box and zooms.
    QTest::mousePress(img, Qt::LeftButton, {}, QPoint(351, 209));
    QTest::mouseRelease(img, Qt::RightButton, {}, QPoint(451, 259));
    QCOMPARE(Compass::CompassCenterX, 35.0);
    QCOMPARE(Compass::CompassScale, firstZoom);
  }

  void pointerReadoutAndClipboardWithoutIt() {
    flyAndShow();
    TCompassPlot* c = compass();
    QWidget* img = reinterpret_cast<QWidget*>(c->Image1View);
    QVERIFY(img->hasMouseTracking());
    const QRect readout(702 - 105, 438 - 58, 105, 56);
    QCOMPARE(count(c->image(), qRgb(0, 0, 0), readout), 0);
    moveMouse(img, QPoint(500, 100));
    QVERIFY(count(c->image(), qRgb(0, 0, 0), readout) > 0);
    QTest::mouseClick(c->SpeedButton2, Qt::LeftButton);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), c->image().size());
    QCOMPARE(count(copied, qRgb(0, 0, 0), readout), 0);
    // A right click adds nothing while the map editor is hidden; Edit Map shows it.
    QTest::mouseClick(img, Qt::RightButton, {}, QPoint(300, 300));
    QCOMPARE(Globals::MapCount, 0);
    c->EditMap1->trigger();
    QVERIFY(Forms::mapform->isVisible());
    QCOMPARE(int(fx.boxes.size()), 0);
  }

  void commentStaysOverRedrawsAndSetUps() {
    flyAndShow();
    TCompassPlot* c = compass();
    QTest::mouseClick(c->SpeedButton5, Qt::LeftButton);
    QVERIFY(c->Edit1->isVisible());
    QTest::keyClicks(c->Edit1, "Launch 3");
    QTest::keyClick(c->Edit1, Qt::Key_Return);
    QVERIFY(!c->Edit1->isVisible());
    QCOMPARE(Compass::CompassComment, std::string("Launch 3"));
    const QRect band(35, 20, 200, 17);
    QVERIFY(count(c->image(), qRgb(0, 0, 0), band) > 10);
    QTest::mouseClick(c->SpeedButton6, Qt::LeftButton);
    QVERIFY(count(c->image(), qRgb(0, 0, 0), band) > 10);
    QTest::mouseClick(fx.main()->CompassBut, Qt::LeftButton);
    QCOMPARE(Compass::CompassComment, std::string("Launch 3"));
    QVERIFY(count(c->image(), qRgb(0, 0, 0), band) > 10);
  }

  void printsToPdf() {
    flyAndShow();
    const QString pdf = fx.programDir() + "compass.pdf";
    orvane::setPrintDialogHandler([&](QPrinter& printer) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(pdf);
      return true;
    });
    QTest::mouseClick(compass()->SpeedButton3, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QVERIFY(QFileInfo(pdf).size() > 1000);
    QVERIFY(MainWindowFixture::readAll(pdf).startsWith("%PDF"));
  }

  // The impact point of a run shows at once, while the run holds back every
  // other window's paint.
  void dropDuringARunPaintsAndRunCalcCleansUp() {
    flyAndShow();
    TCompassPlot* c = compass();
    struct PaintCounter : QObject {
      int paints = 0;
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
      }
    } counter;
    QWidget* img = reinterpret_cast<QWidget*>(c->Image1View);
    img->installEventFilter(&counter);
    TCalcDlg* dlg = Forms::CalcDlg;
    QVERIFY(QTest::qWaitForWindowExposed(c));
    img->repaint();
    QVERIFY(counter.paints > 0);
    {
      TCalcDlg::RunScope scope(*dlg);
      const int before = counter.paints;
      img->repaint();
      QCOMPARE(counter.paints, before);  // held back during the run
      dlg->drop(1000, 0);
      QVERIFY(counter.paints > before);
    }
    img->removeEventFilter(&counter);
    QCOMPARE(Globals::MapCount, 1);
    QCOMPARE(int(Globals::RangeMap.Kind[0]), 8);
    // 1000 m downrange along the heading of 45 degrees.
    QVERIFY(std::fabs(Globals::RangeMap.X[0] - 1000 / std::sqrt(2.0)) < 1e-6);
    QVERIFY(std::fabs(Globals::RangeMap.Y[0] - 1000 / std::sqrt(2.0)) < 1e-6);
    // A one-run series: its impact point goes with the next run (mended).
    fx.main()->OnRunCalc();
    QCOMPARE(Globals::MapCount, 0);
    // A full map takes no more and says so.
    Globals::MapCount = kMaxMapEntries;
    Globals::RangeMap.Kind[kMaxMapEntries - 1] = kKindBorder + 100;
    QVERIFY(!orvane::ui::runCommand(c, [&] { dlg->drop(5, 5); }));
    QCOMPARE(Globals::MapCount, kMaxMapEntries);
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY(fx.boxes[0].text.contains("full"));
    Globals::MapCount = 0;
  }

  // Fault: a sector short of its centre and radius took them from beyond the map.
  void shortSectorIsNotDrawn() {
    flyAndShow();
    TCompassPlot* c = compass();
    // A sector of two entries at the map's end, a stale radius entry behind it.
    TMap& map = Globals::RangeMap;
    map.Kind[0] = kKindSector;
    map.X[0] = 0;
    map.Y[0] = 90;
    map.Kind[1] = kKindSector + 100;
    map.X[1] = map.Y[1] = 0;
    map.Kind[2] = kKindSector + 100;
    map.X[2] = 3000;
    Globals::MapCount = 2;
    c->MakePlot();
    QCOMPARE(count(c->image(), kPaleGreenRgb, c->image().rect()), 0);
    // With its radius entry it is drawn; with a radius of 0 it is not.
    Globals::MapCount = 3;
    c->MakePlot();
    QVERIFY(count(c->image(), kPaleGreenRgb, c->image().rect()) > 100);
    map.X[2] = 0;
    c->MakePlot();
    QCOMPARE(count(c->image(), kPaleGreenRgb, c->image().rect()), 0);
    // A sector followed by another element keeps its hands off it.
    map.X[2] = 3000;
    map.Kind[2] = kKindBorder;
    c->MakePlot();
    QCOMPARE(count(c->image(), kPaleGreenRgb, c->image().rect()), 0);
    Globals::MapCount = 0;
  }

  // A map shown before any flight (as the map editor's Update Map does): the
  // cross and the "+" both on the tower, no red track.
  void mapWithoutATrackMarksTheTowerTwice() {
    TCompassPlot* c = compass();
    Globals::PlotVectorsXQuantity = Globals::PlotVectorsYQuantity = 0;
    TMap& map = Globals::RangeMap;
    map.Kind[0] = kKindBorder;
    map.X[0] = -1000;
    map.Y[0] = -800;
    map.Kind[1] = kKindBorder + 100;
    map.X[1] = 900;
    map.Y[1] = -800;
    Globals::MapCount = 2;
    c->PlotSettings();
    c->show();
    c->MakePlot();
    const orvane::CompassView v = Compass::currentView();
    const QImage& img = c->image();
    QVERIFY(near(img, v.CenterX + 4, v.CenterY + 4, kBlueRgb, 0) == 1);
    for (auto [dx, dy] : {std::pair{4, 0}, std::pair{-4, 0}, std::pair{0, 4}, std::pair{0, -4}})
      QVERIFY(near(img, v.CenterX + dx, v.CenterY + dy, kBlueRgb, 0) == 1);
    QCOMPARE(count(img, kRedRgb, img.rect()), 0);
  }

  // A fourth sector row is a line from the plot centre in the sector's pale green.
  void entryAfterASectorGoesOnInPaleGreen() {
    TCompassPlot* c = compass();
    Globals::PlotVectorsXQuantity = Globals::PlotVectorsYQuantity = 0;
    TMap& map = Globals::RangeMap;
    const double rows[4][2] = {{0, 90}, {0, 0}, {1000, 0}, {-2000, 0}};
    for (int k = 0; k < 4; ++k) {
      map.Kind[k] = k == 0 ? kKindSector : kKindSector + 100;
      map.X[k] = rows[k][0];
      map.Y[k] = rows[k][1];
    }
    Globals::MapCount = 4;
    c->PlotSettings();
    c->show();
    c->MakePlot();
    const orvane::PixelF west = orvane::mapPixel(Compass::currentView(), -1500, 0);
    QCOMPARE(c->image().pixel(int(west.x), int(west.y)), kPaleGreenRgb);
    Globals::MapCount = 0;
  }

  // Fault: a small window gave a scale of 0 or less.
  void smallWindowKeepsAPositiveScale() {
    flyAndShow();
    TCompassPlot* c = compass();
    c->resize(50, 50);
    QTest::mouseClick(c->SpeedButton6, Qt::LeftButton);
    QVERIFY(Compass::CompassScale > 0);
    QVERIFY(std::isfinite(Compass::CompassScale));
    QVERIFY(c->image().height() >= orvane::kCompassMinImageHeight);
    QWidget* img = reinterpret_cast<QWidget*>(c->Image1View);
    moveMouse(img, QPoint(10, 10));
    QTest::mouseClick(img, Qt::LeftButton, {}, QPoint(100, 100));
    QVERIFY(std::isfinite(Compass::CompassScale) && Compass::CompassScale > 0);
  }
};

QTEST_MAIN(CompassPlotTest)
#include "compassplot_test.moc"
