// What the X server shows of each window after a calculation, compared with
// what the window itself draws: the exposures that a run holds back (a menu
// or a dialog going away, a plot window mapped during a series) must reach
// every window once the run or the series ends, and the windows a user opens
// after a run paint as they appear. Runs on the xcb platform
// under Xvfb with a window manager (run-on-xvfb.sh), since only a real X
// server loses what a closed menu covered.
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

#include "app/calcdlg.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/montecarlodlg.h"
#include "dialogs/motordlg.h"
#include "mapeditortestsupport.h"
#include "plots/compassplot.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"

namespace {

const QString kHighPower = QStringLiteral(ORVANE_SOURCE_DIR "/data/projects/HighPower.OVD");
const QString kLakeside = QStringLiteral(ORVANE_SOURCE_DIR "/data/maps/LAKESIDE.RAN");

// The window manager's frame (or the window itself, for a menu) that holds
// the window, as a child of the root window.
xcb_window_t topOfTree(xcb_connection_t* c, xcb_window_t root, xcb_window_t w) {
  for (;;) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr);
    if (!tree) return w;
    const xcb_window_t parent = tree->parent;
    free(tree);
    if (parent == root || parent == XCB_NONE) return w;
    w = parent;
  }
}

// What the X server stacks over the window (frames of other windows, menus,
// tool tips), in screen coordinates.
QRegion coveredFromAbove(const QWidget* window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11) return {};
  xcb_connection_t* c = x11->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t frame = topOfTree(c, root, static_cast<xcb_window_t>(window->winId()));
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr);
  if (!tree) return {};
  const xcb_window_t* children = xcb_query_tree_children(tree);  // bottom to top
  const int count = xcb_query_tree_children_length(tree);
  QRegion covered;
  bool above = false;
  for (int i = 0; i < count; ++i) {
    if (children[i] == frame) {
      above = true;
      continue;
    }
    if (!above) continue;
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
    const bool shown = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE &&
                       attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
    free(attributes);
    if (!shown) continue;
    if (xcb_get_geometry_reply_t* g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr)) {
      covered += QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
      free(g);
    }
  }
  free(tree);
  return covered;
}

// The part of a window that the screen must show, in the window's own
// coordinates.
QRegion uncoveredPart(const QWidget* window) {
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  QRegion part(QRect(origin, window->size()));
  part &= window->screen()->geometry();
  part -= coveredFromAbove(window);
  return part.translated(-origin);
}

// Empty when the screen shows the uncovered part of the window as the
// window draws itself now; otherwise what differs.
QString differenceOnScreen(QWidget* window) {
  const QRegion part = uncoveredPart(window);
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  const QImage shown = window->screen()
                           ->grabWindow(0, origin.x(), origin.y(), window->width(), window->height())
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  const QImage drawn = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (shown.size() != drawn.size() || drawn.size() != window->size())
    return QString("sizes differ: screen %1x%2, window %3x%4")
        .arg(shown.width())
        .arg(shown.height())
        .arg(drawn.width())
        .arg(drawn.height());
  long differing = 0;
  QRect where;
  for (const QRect& r : part)
    for (int y = r.top(); y <= r.bottom(); ++y) {
      const auto* a = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
      const auto* b = reinterpret_cast<const QRgb*>(drawn.constScanLine(y));
      for (int x = r.left(); x <= r.right(); ++x)
        if (a[x] != b[x]) {
          ++differing;
          where |= QRect(x, y, 1, 1);
        }
    }
  if (differing == 0) return {};
  if (qEnvironmentVariableIsSet("ORVANE_RENDER_DIR")) {
    const QString base = qEnvironmentVariable("ORVANE_RENDER_DIR") + "/" + window->objectName();
    shown.save(base + "-screen.png");
    drawn.save(base + "-drawn.png");
  }
  return QString("%1 (%2): %3 pixels differ within %4,%5 %6x%7")
      .arg(window->objectName(), window->windowTitle())
      .arg(differing)
      .arg(where.x())
      .arg(where.y())
      .arg(where.width())
      .arg(where.height());
}

// Every shown window but the short-lived ones (menus, tool tips).
QList<QWidget*> shownWindows() {
  QList<QWidget*> windows;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip) windows << w;
  return windows;
}

void type(QLineEdit* e, const QString& text) {
  e->setFocus();
  e->selectAll();
  QTest::keyClicks(e, text);
}

}  // namespace

class OnScreenTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;
  TMainform* main() const { return fx.main(); }
  TMonteCarloSetDlg* settings() const { return Forms::MonteCarloSetDlg; }

  // The window manager has framed the window and the screen shows it.
  void waitUntilShown(QWidget* window) {
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QTRY_VERIFY2_WITH_TIMEOUT(window->frameGeometry().top() < window->geometry().top(),
                              "no window manager frames the window", 10000);
    expectScreenShows(window);
  }

  // The X server may take a moment to show what was sent to it; a window
  // that lost an exposure does not catch up however long one waits.
  void expectScreenShows(QWidget* window) {
    QVERIFY2(!uncoveredPart(window).isEmpty(),
             qPrintable(window->objectName() + " lies under other windows"));
    QString difference;
    QTRY_VERIFY2_WITH_TIMEOUT((difference = differenceOnScreen(window)).isEmpty(), qPrintable(difference),
                              3000);
  }

  void expectScreenShowsEveryWindow() {
    for (QWidget* window : shownWindows()) {
      expectScreenShows(window);
      if (QTest::currentTestFailed()) return;
    }
  }

  void openHighPower() {
    main()->show();
    QVERIFY(main()->openProject(kHighPower));
    waitUntilShown(main());
  }

  // A click on the menu's title in the window's menu bar, then on the item.
  static void chooseFromMenu(QMainWindow* window, QMenu* menu, QAction* item) {
    QMenuBar* bar = window->menuBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(item->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QVERIFY(!menu->isVisible());
  }

  // Options > Run Calculation: one flight, no box.
  void runCalculationFromTheMenu() {
    chooseFromMenu(main(), main()->Options1, main()->RunCalculation1);
    QCOMPARE(int(fx.boxes.size()), 0);
    QCOMPARE(main()->summaryLines().filter(QRegularExpression("^Touchdown ")).size(), 1);
    expectScreenShowsEveryWindow();
  }

  void showCompassPlot() {
    chooseFromMenu(main(), main()->View1, main()->CompassPlot1);
    waitUntilShown(Forms::CompassPlot);
    expectScreenShowsEveryWindow();
  }

  // A series with the flight direction and the wind velocity drawn, started
  // from the settings dialog's "Run Calculation".
  void startSeries(int runs) {
    main()->MonteCarloSettings1->trigger();
    waitUntilShown(settings());
    settings()->SrcList->setCurrentRow(0);
    for (const auto& [row, range] : {std::pair<size_t, int>{1, 10}, std::pair<size_t, int>{2, 3}}) {
      settings()->CheckBox[row]->setChecked(true);
      type(settings()->MaxEdit[row], QString::number(range));
      type(settings()->MinEdit[row], QString::number(-range));
    }
    type(settings()->RunsEdit, QString::number(runs));
    QTest::mouseClick(settings()->Button3, Qt::LeftButton);
    QCOMPARE(int(fx.boxes.size()), 0);
    QVERIFY(!settings()->isVisible());
  }

 private slots:
  void initTestCase() { QCOMPARE(QGuiApplication::platformName(), QString("xcb")); }
  void init() {
    mapeditortest::setUp(fx);
    TCalcDlg::ServiceHook = nullptr;
    TCalcDlg::MonteCarloSeed = 11;
    // A pointer resting on a button would bring up its tool tip.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCursor::setPos(screen.bottomRight());
  }
  void cleanup() {
    TCalcDlg::ServiceHook = nullptr;
    TCalcDlg::MonteCarloSeed.reset();
    mapeditortest::tearDown(fx);
  }

  // Options > Run Calculation from the open menu: the menu's pixels over the
  // tool bar go when the run ends.
  void runFromTheMenu() {
    openHighPower();
    QMenuBar* bar = main()->menuBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, bar->actionGeometry(main()->Options1->menuAction()).center());
    QMenu* menu = main()->Options1;
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    expectScreenShows(menu);  // the menu is on the screen over the tool bar
    int serviced = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long) { ++serviced; };
    QTest::keyClick(menu, Qt::Key_R);
    QVERIFY(serviced > 100);
    QVERIFY(!menu->isVisible());
    QCOMPARE(int(fx.boxes.size()), 0);
    QCOMPARE(main()->summaryLines().filter(QRegularExpression("^Touchdown ")).size(), 1);
    expectScreenShowsEveryWindow();
  }

  // The plots that the series shows, and the main window under the settings
  // dialog, show what they draw once the series ends.
  void monteCarloSeries() {
    openHighPower();
    int run = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg&, long count) {
      if (count == 1) ++run;
    };
    startSeries(10);
    QCOMPARE(run, 11);
    QVERIFY(Forms::OrvanePlot->isVisible() && Forms::CompassPlot->isVisible());
    QVERIFY(main()->NewBut->isEnabled());
    expectScreenShowsEveryWindow();
  }

  // "Stop" in the third perturbed run: the same.
  void seriesStoppedPartWay() {
    openHighPower();
    int run = 0;
    TCalcDlg::ServiceHook = [&](TCalcDlg& calc, long count) {
      if (count == 1) ++run;
      if (run == 4 && count == 30) QTest::mouseClick(calc.Button1, Qt::LeftButton);
    };
    startSeries(10);
    QCOMPARE(run, 4);
    QVERIFY(main()->summaryLines().back().startsWith("User Stop"));
    QVERIFY(Forms::OrvanePlot->isVisible() && Forms::CompassPlot->isVisible());
    expectScreenShowsEveryWindow();
  }

  // A user's walk after a run: the compass plot from the View menu and its
  // Exit, then the event editor from the Edit menu, one event's dialog and
  // the editor again: each window shows what it draws as it appears, and the
  // main window what a closed one covered.
  void compassPlotThenTheEventEditor() {
    openHighPower();
    runCalculationFromTheMenu();
    showCompassPlot();
    TCompassPlot* compass = Forms::CompassPlot;
    QTest::mouseClick(compass->SpeedButton4, Qt::LeftButton);
    QTRY_VERIFY(!compass->isVisible());
    expectScreenShowsEveryWindow();

    chooseFromMenu(main(), main()->EditSet1, main()->ChangeFlightEvent1);
    TEventEditDlg* editor = Forms::EventEditDlg;
    waitUntilShown(editor);
    expectScreenShowsEveryWindow();
    QListWidget* events = editor->ListBox1;
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {},
                      events->visualItemRect(events->item(2)).center());
    QCOMPARE(events->currentRow(), 2);                 // "2: Motor"
    QTest::mouseClick(editor->OKBtn, Qt::LeftButton);  // "Edit"
    TMotorDlg* motor = Forms::MotorDlg;
    waitUntilShown(motor);
    expectScreenShowsEveryWindow();
    QTest::mouseClick(motor->OKBtn, Qt::LeftButton);
    QTRY_VERIFY(!motor->isVisible());
    waitUntilShown(editor);
    expectScreenShowsEveryWindow();
    QTest::mouseClick(editor->Button1, Qt::LeftButton);  // "OK"
    QTRY_VERIFY(!editor->isVisible());
    QCOMPARE(int(fx.boxes.size()), 0);
    expectScreenShowsEveryWindow();
  }

  // View > Trajectory Plot after a run: the plot setup over the plot window,
  // then the plot drawn.
  void trajectoryPlot() {
    openHighPower();
    runCalculationFromTheMenu();
    chooseFromMenu(main(), main()->View1, main()->Plot2);
    TPlotSetDlg* setup = Forms::PlotSetDlg;
    waitUntilShown(setup);
    expectScreenShowsEveryWindow();
    QTest::mouseClick(setup->OKBtn, Qt::LeftButton);
    QTRY_VERIFY(!setup->isVisible());
    TOrvanePlot* plot = Forms::OrvanePlot;
    QVERIFY(plot->isVisible() && plot->imageShown());
    expectScreenShowsEveryWindow();
  }

  // The map editor's Update Map brings the compass plot forward with the map
  // loaded in the editor.
  void updateMapOntoTheCompassPlot() {
    openHighPower();
    runCalculationFromTheMenu();
    showCompassPlot();
    chooseFromMenu(main(), main()->Tools1, main()->MapEditor1);
    Tmapform* editor = Forms::mapform;
    waitUntilShown(editor);
    fx.fileAnswers.push_back(kLakeside);
    chooseFromMenu(editor, editor->File1, editor->Load1);
    expectScreenShowsEveryWindow();
    chooseFromMenu(editor, editor->Edit1, editor->UpdateMap1);
    QCOMPARE(int(fx.boxes.size()), 0);
    QVERIFY(Globals::MapCount > 10);
    QVERIFY(Forms::CompassPlot->isVisible());
    expectScreenShowsEveryWindow();
  }
};

QTEST_MAIN(OnScreenTest)
#include "onscreen_test.moc"
