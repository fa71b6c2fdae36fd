// The plot limits dialog: what it shows, how it stores the window, and what
// it refuses.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "calc/calcengine.h"
#include "calc/plotvectors.h"
#include "model/validatenumber.h"
#include "plottestsupport.h"

// Drives the plot limits dialog through its two text fields and its buttons, and checks the time
// window it leaves in Globals::PlotStartTime and PlotStopTime. Each test gets a new session with a
// flight end of 9.87 s and the dialog already shown. The fields are filled when the dialog is
// shown, so a test that changes the globals hides and shows it again before reading them. A full
// window is stored as -100 to 1e9 but shown as 0 to the flight end. Refused input leaves a message
// in the session's list of boxes.
class PlotLimitsTest : public QObject {
  Q_OBJECT
  std::unique_ptr<plottest::Session> s;
  // Taken anew from the session in init, so it is not to be used once cleanup has reset the
  // session.
  TPltWindowDlg* limits = nullptr;
  QList<orvane::ui::BoxRequest>& boxes() { return s->boxes; }

  // Needs the dialog visible. Accepted values close it, so a test shows it again before the next
  // call; refused ones leave it open.
  void enter(const QString& start, const QString& stop) {
    limits->Edit1->setText(start);
    limits->Edit2->setText(stop);
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
  }

 private slots:
  void init() {
    s = std::make_unique<plottest::Session>();
    limits = s->limits;
    // Set before show(), since the stop field displays this end rounded to one decimal.
    Globals::FlightEndTime = 9.87;
    s->plot->preparenormal();
    limits->show();
  }
  void cleanup() { s.reset(); }

  // 9.87 is shown as 9.9, which read as a plain number would lie beyond the end of the flight.
  void fullWindowShowsZeroAndTheEnd() {
    QCOMPARE(limits->Edit1->text(), QString("   0.00"));
    QCOMPARE(limits->Edit2->text(), QString("    9.9"));
    // OK on the shown values: the end shown as 9.9 means "to the end".
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QCOMPARE(boxes().size(), 0);
    QVERIFY(!limits->isVisible());
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
    limits->show();
    QCOMPARE(limits->Edit1->text(), QString("   0.00"));
    QCOMPARE(limits->Edit2->text(), QString("    9.9"));
  }

  // The opposite rounding: 9.84 is shown as 9.8, and taking that literally would cut off the last
  // 0.04 s.
  void shownEndRoundedDownIsTheEndToo() {
    limits->hide();
    Globals::FlightEndTime = 9.84;
    limits->show();
    QCOMPARE(limits->Edit2->text(), QString("    9.8"));
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QCOMPARE(boxes().size(), 0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
  }

  void fieldsLeftAsShownKeepTheirWindow() {
    // 2.25 .. 2.25 shows as 2.25 .. 2.2: OK keeps the instant it shows.
    limits->hide();
    // With one decimal 2.25 becomes 2.2, so comparing the shown numbers would put the stop below
    // the start.
    Globals::PlotStartTime = 2.25;
    Globals::PlotStopTime = 2.25;
    limits->show();
    QCOMPARE(limits->Edit1->text(), QString("   2.25"));
    QCOMPARE(limits->Edit2->text(), QString("    2.2"));
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QCOMPARE(boxes().size(), 0);
    QVERIFY(!limits->isVisible());
    QCOMPARE(Globals::PlotStartTime, 2.25);
    QCOMPARE(Globals::PlotStopTime, 2.25);
    // Typed, the same stop is the user's own and lies below the start.
    limits->show();
    // The same number as shown, but without the leading blanks; 2.2 is now compared with the start
    // of 2.25 and refused.
    limits->Edit2->setText("2.2");
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QCOMPARE(boxes().size(), 1);
    QVERIFY(boxes()[0].text.startsWith("Value out of Range "));
    QCOMPARE(limits->focusWidget(), limits->Edit2);
    // A start left from a longer flight is refused as shown.
    limits->hide();
    boxes().clear();
    // Being unchanged does not exempt a start from the range check: 12 lies beyond 9.87. The
    // message names the exact end, not the rounded one.
    Globals::PlotStartTime = 12;
    Globals::PlotStopTime = 1e9;
    limits->show();
    QCOMPARE(limits->Edit1->text(), QString("  12.00"));
    QTest::mouseClick(limits->OKBtn, Qt::LeftButton);
    QCOMPARE(boxes().size(), 1);
    QCOMPARE(boxes()[0].text, QString::fromStdString("Value out of Range " + orvane::RangeText(0, 9.87)));
    QCOMPARE(limits->focusWidget(), limits->Edit1);
    QCOMPARE(Globals::PlotStartTime, 12.0);
  }

  void storesTheWindowAndReloads() {
    // Leaves no points loaded, so the count of 101 below shows that OK read the data again.
    Globals::XVector.Values.assign(1, 0.0);
    enter("2", "5");
    QCOMPARE(boxes().size(), 0);
    QCOMPARE(Globals::PlotStartTime, 2.0);
    QCOMPARE(Globals::PlotStopTime, 5.0);
    QCOMPARE(Globals::XVector.count(), 101);
    // All 101 points are loaded, yet the extremes come only from those between 2 and 5 s.
    QCOMPARE(Plot::PlotXMin, 200.0);
    QCOMPARE(Plot::PlotXMax, 500.0);
    limits->show();
    QCOMPARE(limits->Edit1->text(), QString("   2.00"));
    QCOMPARE(limits->Edit2->text(), QString("    5.0"));
    // Start equal to stop is a window of one instant.
    enter("4", "4");
    QCOMPARE(boxes().size(), 0);
    QCOMPARE(Globals::PlotStartTime, 4.0);
    QCOMPARE(Globals::PlotStopTime, 4.0);
    // The exact end is "to the end", a start of 0 "from the start".
    limits->show();
    enter("0", "9.87");
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
  }

  // Each row gives the two texts typed, the beginning of the expected message, and whether the
  // start or the stop field is at fault.
  void refusals_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("onStart");
    QTest::newRow("negative start") << "-1"
                                    << "5"
                                    << "Value out of Range " << true;
    // 9.95 exceeds both the flight end and the stop; the start is the field reported.
    QTest::newRow("start after the end") << "9.95"
                                         << "9.9"
                                         << "Value out of Range " << true;
    // Both values lie within 0 to 9.87, so only their order is wrong, and the stop gets the blame.
    QTest::newRow("stop below start") << "3"
                                      << "2"
                                      << "Value out of Range " << false;
    QTest::newRow("stop after the end") << "0"
                                        << "10.5"
                                        << "Value out of Range " << false;
    QTest::newRow("comma") << "1,5"
                           << "5"
                           << "Invalid Floating Point Format " << true;
    // An empty stop is a format error, not a short way to say "to the end".
    QTest::newRow("empty stop") << "1"
                                << ""
                                << "Invalid Floating Point Format " << false;
  }
  void refusals() {
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(QString, message);
    QFETCH(bool, onStart);
    // A window unlike both the full one and the values typed, so that any store by a refused OK
    // would show below.
    Globals::PlotStartTime = 1;
    Globals::PlotStopTime = 2;
    enter(start, stop);
    QCOMPARE(boxes().size(), 1);
    QVERIFY2(boxes()[0].text.startsWith(message), qPrintable(boxes()[0].text));
    QVERIFY(limits->isVisible());
    QCOMPARE(limits->focusWidget(), onStart ? limits->Edit1 : limits->Edit2);
    QCOMPARE(Globals::PlotStartTime, 1.0);
    QCOMPARE(Globals::PlotStopTime, 2.0);
  }

  // The edited start of 3 must not reach the globals, which still hold the full window.
  void cancelChangesNothing() {
    limits->Edit1->setText("3");
    QTest::mouseClick(limits->Cancelbtn, Qt::LeftButton);
    QVERIFY(!limits->isVisible());
    QCOMPARE(Globals::PlotStartTime, -100.0);
    QCOMPARE(Globals::PlotStopTime, 1e9);
  }
};

QTEST_MAIN(PlotLimitsTest)
#include "plotlimits_test.moc"
