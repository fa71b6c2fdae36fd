// The map editor's Update Map and its question about unsaved edits: the
// compass plot on show is drawn anew with the new map at once, sending the
// grid to the map is no save, and leaving the program asks once.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

#include "mapeditor/mapgridmodel.h"
#include "mapeditor/mapgridview.h"
#include "mapeditortestsupport.h"
#include "plots/compassplot.h"

namespace {

using namespace mapeditortest;

const QString kClubField = QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.RAN";
const QString kQuestion = "The map has changed. Save it first?";

QModelIndex cell(int r, int c) { return form()->gridModel()->index(r, c); }

// Clicks the cell and types over its text.
void typeInto(int r, int c, const QString& text) {
  TMapGridView* view = form()->StringGrid1;
  view->scrollTo(cell(r, c));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell(r, c)).center());
  auto* editor = qobject_cast<QLineEdit*>(view->indexWidget(cell(r, c)));
  QVERIFY2(editor, qPrintable(QString("no editor at %1,%2").arg(r).arg(c)));
  editor->selectAll();
  QTest::keyClicks(editor, text);
}

}  // namespace

class MapUpdateTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  int questions() const {
    int n = 0;
    for (const ShownBox& b : fx.boxes) n += b.text == kQuestion;
    return n;
  }

 private slots:
  void init() {
    mapeditortest::setUp(fx);
    fx.main()->show();
  }
  void cleanup() { mapeditortest::tearDown(fx); }

  void updateMapRedrawsTheCompassPlotOnShowAtOnce() {
    // The compass plot on show with the club field, loaded there.
    openEditor(fx);
    typeInto(3, 1, "10");
    typeInto(3, 2, "10");
    form()->UpdateMap1->trigger();  // a tower and a border point
    TCompassPlot* compass = Forms::CompassPlot;
    QVERIFY(compass->isVisible());
    fx.fileAnswers.push_back(kClubField);
    compass->LoadMap1Click();
    QVERIFY(Globals::MapCount > 10);
    const QImage club = compass->image().copy();

    // A new map of a tower and a short border, sent to the plot.
    form()->New1->trigger();
    typeInto(3, 1, "40");
    typeInto(3, 2, "30");
    form()->UpdateMap1->trigger();
    QCOMPARE(Globals::MapCount, 1);
    QVERIFY(compass->isVisible());
    const QImage shown = compass->image().copy();
    QVERIFY(shown != club);
    // What the plot shows is what a redraw of its own (an activation, a zoom
    // out) would draw: the new map alone, nothing of the club field left.
    compass->MakePlot();
    QVERIFY(shown == compass->image());
    QVERIFY(compass->Image1View->grab().toImage().convertToFormat(QImage::Format_RGB32) ==
            shown.convertToFormat(QImage::Format_RGB32));
  }

  void updateMapIsNoSave() {
    openEditor(fx);
    typeInto(3, 1, "1234");
    typeInto(3, 2, "5");
    form()->UpdateMap1->trigger();
    QCOMPARE(questions(), 0);
    // Each command that drops the grid asks, until a file holds it.
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    form()->Import1->trigger();
    QCOMPARE(questions(), 1);
    QVERIFY(fx.fileRequests.empty());
    QCOMPARE(rows()[3], QString("|1234|5"));
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    form()->Close1->trigger();
    QCOMPARE(questions(), 2);
    QVERIFY(form()->isVisible());

    // Saved, the question is answered for good.
    fx.fileAnswers.push_back(mapPath(fx, "EDIT.RAN"));
    form()->Save1->trigger();
    const QByteArray saved = MainWindowFixture::readAll(mapPath(fx, "EDIT.RAN"));
    QVERIFY2(saved.contains("1234"), saved.constData());
    form()->New1->trigger();
    QCOMPARE(questions(), 2);
  }

  void leavingTheProgramAsksOnce() {
    const struct {
      const char* name;
      void (*leave)();
    } ways[] = {
        {"File > Exit", [] { Forms::Mainform->Exit1Click(); }},
        {"the title bar", [] { Forms::Mainform->close(); }},
    };
    for (const auto& w : ways) {
      fx.main()->show();
      openEditor(fx);
      typeInto(3, 1, "77");
      fx.boxes.clear();
      fx.boxAnswers.push_back(QMessageBox::No);
      w.leave();
      // Quitting closes every window left open, the editor among them.
      QApplication::closeAllWindows();
      QVERIFY2(questions() == 1, w.name);
      QVERIFY2(!fx.main()->isVisible(), w.name);
      QVERIFY2(!form()->isVisible(), w.name);
    }
  }
};

QTEST_MAIN(MapUpdateTest)
#include "mapupdate_test.moc"
