// The road of a plot from the main window: Run Calculation, Trajectory Plot,
// two quantities picked in the setup, the time window, the export of the
// data, and the main window's commands back when the plot closes.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "calc/calcengine.h"
#include "calc/plotvectors.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "model/textformat.h"
#include "plots/plotlimits.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "tests/core/flightfixtures.h"
#include "ui/mainstate.h"

namespace {

QList<QByteArray> linesOf(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

std::string padded(const std::string& s, size_t width) { return s + std::string(width - s.size(), ' '); }

int redPixelsInside(const QImage& img) {
  int n = 0;
  for (int y = 50; y <= img.height() - 50; ++y)
    for (int x = 74; x <= img.width() - 35; ++x)
      if (img.pixel(x, y) == qRgb(255, 0, 0)) ++n;
  return n;
}

void clickItem(QButtonGroup* group, int item) {
  QAbstractButton* b = group->button(item);
  QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

}  // namespace

class PlotRoadTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void calculatePlotExportAndClose() {
    TMainform* w = fx.main();
    flightfixtures::simpleRocket();
    Globals::ProjectReady = true;
    w->setRunGroup(true);
    w->setEditGroup(true);
    w->setSaveGroup(true);
    w->RunCalculation1->trigger();
    QVERIFY(fx.boxes.empty());
    const QList<QByteArray> log = linesOf(MainWindowFixture::readAll(fx.programDir() + "TRAJ.OUT"));
    QVERIFY(log.size() > 10);
    QVERIFY(w->TrajBut->isEnabled());

    // Trajectory Plot: the plot waits for the setup, the main window is locked.
    QTest::mouseClick(w->TrajBut, Qt::LeftButton);
    TOrvanePlot* plot = Forms::OrvanePlot;
    TPlotSetDlg* setup = Forms::PlotSetDlg;
    QVERIFY(plot->isVisible());
    QVERIFY(setup->isVisible());
    QVERIFY(!plot->imageShown());
    QVERIFY(!Globals::MainIdle);
    QVERIFY(!w->CalcBut->isEnabled());
    QVERIFY(!w->TrajBut->isEnabled());

    // Range against the Mach number.
    clickItem(setup->xItems, 1);
    clickItem(setup->yItems, 14);
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QVERIFY(!setup->isVisible());
    QCOMPARE(Plot::PlotTitle, std::string("Mach Number vs. Range"));
    QCOMPARE(Globals::XVector.count(), static_cast<int>(log.size()));
    QVERIFY(plot->imageShown());
    const int fullCurve = redPixelsInside(plot->image());
    QVERIFY(fullCurve > 100);
    const QString png = qEnvironmentVariable("ORVANE_PLOT_ROAD_PNG");
    if (!png.isEmpty()) QVERIFY(plot->grab().save(png));

    // The first second only, then the whole flight again.
    QTest::mouseClick(plot->SpeedButton6, Qt::LeftButton);
    TPltWindowDlg* limits = Forms::PltWindowDlg;
    QVERIFY(limits->isVisible());
    QCOMPARE(limits->Edit1->text(), QString("   0.00"));
    QCOMPARE(limits->Edit2->text(),
             QString::fromStdString(orvane::formatFixed(Globals::FlightEndTime, 7, 1)));
    limits->Edit2->setText("1");
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1.0);
    QVERIFY(redPixelsInside(plot->image()) < fullCurve);
    QTest::mouseClick(plot->SpeedButton7, Qt::LeftButton);
    QCOMPARE(Globals::PlotStopTime, 1e9);

    // Export: every loaded point, whatever the time window, the time first.
    fx.fileAnswers.push_back(fx.programDir() + "Flight.EXP");
    QTest::mouseClick(plot->SpeedButton1, Qt::LeftButton);
    QVERIFY(fx.boxes.empty());
    QCOMPARE(fx.fileRequests.back().title, QString("Save Plot Data"));
    const QList<QByteArray> exp = linesOf(MainWindowFixture::readAll(fx.programDir() + "Flight.EXP"));
    QCOMPARE(exp.size(), 2 + log.size());
    const std::string header =
        padded(" Time", 27) + padded(" Range", 23) + "   " + padded(" Mach Number", 23) + "\r";
    const std::string units = padded(" [s]", 27) + padded(" [m]", 23) + "   " + padded(" [ ]", 23) + "\r";
    QCOMPARE(exp[0].toStdString(), header);
    QCOMPARE(exp[1].toStdString(), units);
    // A point line: time, range and Mach number of the log's last line.
    const QList<QByteArray> last = log.last().simplified().split(' ');
    const QList<QByteArray> lastExp = exp.last().simplified().split(' ');
    QCOMPARE(lastExp.size(), 3);
    QCOMPARE(lastExp[0], last[0]);
    QCOMPARE(lastExp[1], last[1]);
    QCOMPARE(lastExp[2], last[11]);

    // Exporting again to the same name asks first; Cancel keeps the file.
    fx.fileAnswers.push_back(fx.programDir() + "Flight.EXP");
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    QFile::resize(fx.programDir() + "Flight.EXP", 10);
    plot->ExportData1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].text, QString("Filename already in use\nFlight.EXP\nconfirm overwrite"));
    QCOMPARE(QFileInfo(fx.programDir() + "Flight.EXP").size(), 10);

    // Closing gives the main window its commands back.
    QTest::mouseClick(plot->SpeedButton4, Qt::LeftButton);
    QVERIFY(!plot->isVisible());
    QVERIFY(!Globals::PlotWindowActive);
    QVERIFY(Globals::MainIdle);
    QVERIFY(w->CalcBut->isEnabled());
    QVERIFY(w->TrajBut->isEnabled());
  }

  void cancelInTheSetupUnlocksTheMainWindow() {
    TMainform* w = fx.main();
    w->setViewGroup(true);
    QTest::mouseClick(w->TrajBut, Qt::LeftButton);
    QVERIFY(!Globals::MainIdle);
    QTest::mouseClick(Forms::PlotSetDlg->CancelBtn, Qt::LeftButton);
    QVERIFY(!Forms::OrvanePlot->isVisible());
    QVERIFY(Globals::MainIdle);
    QVERIFY(w->TrajBut->isEnabled());
  }
};

QTEST_MAIN(PlotRoadTest)
#include "plotroad_test.moc"
