/*
 * Builds the program's windows as heap objects held in the global Forms pointers, wires them
 * together and takes them down again. createWindows() makes the main window first because it is
 * passed as parent to the others, and connects them once the pointers are set. Signals and small
 * lambdas carry requests from one window to another. destroyWindows() walks the creation order
 * backwards and leaves the pointers null, so a late callback can test whether its target still
 * exists.
 */
#include "app/windows.h"

#include "app/calcdlg.h"
#include "app/mainwindow.h"
#include "app/montecarlowindows.h"
#include "balloon/ballondlg.h"
#include "balloon/balloonform.h"
#include "dialogs/advanceddlg.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/montecarlodlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mapeditor/mapform.h"
#include "mapeditor/refdlg.h"
#include "plots/compassplot.h"
#include "plots/maponcompass.h"
#include "plots/plotlimits.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "ui/aboutbox.h"

namespace orvane {

namespace {

// Takes the pointer by reference so that the global itself becomes null. A second call would
// delete a null pointer, which C++ defines as doing nothing.
template <class T>
void destroy(T*& w) {
  delete w;
  w = nullptr;
}

// What one window asks of another goes through these connections: no window
// reaches into another's class.
void connectWindows() {
  using namespace Forms;
  // Qt drops a connection when its sender or its receiver is destroyed, so destroyWindows() has
  // nothing to disconnect.
  QObject::connect(balloonform, &Tballoonform::flightWindReplaced, Mainform, &TMainform::setStatusText);
  QObject::connect(OrvanePlot, &TOrvanePlot::commandsGivenBack, Mainform, &TMainform::restorestates);
  QObject::connect(PlotSetDlg, &TPlotSetDlg::commandsGivenBack, Mainform, &TMainform::restorestates);
  QObject::connect(CompassPlot, &TCompassPlot::editMapRequested, mapform, [] { showMapEditor(); });
  QObject::connect(CompassPlot, &TCompassPlot::pointPicked, mapform,
                   [](const std::array<MapGridRow, 2>& rows) {
                     // Points picked while the map editor is hidden are dropped, not kept for
                     // later.
                     if (mapform->isVisible()) mapform->appendPointRows(rows);
                   });
  QObject::connect(mapform, &Tmapform::mapUpdated, CompassPlot, [] { showMapOnCompassPlot(); });
  QObject::connect(MonteCarloSetDlg, &TMonteCarloSetDlg::clearImpactPoints, CompassPlot,
                   [] { cleanImpactPoints(); });
  QObject::connect(MonteCarloSetDlg, &TMonteCarloSetDlg::runSeries, CalcDlg, [] { CalcDlg->MonteCarlo(); });
}

}  // namespace

void createWindows() {
  using namespace Forms;
  Mainform = new TMainform();  // 1
  // A second pointer to the same object, not an owner: destroyWindows() clears it without
  // deleting.
  MainLink = Mainform;
  AboutBox = new TAboutBox(Mainform);        // 2
  AdvSetDlg = new TAdvSetDlg(Mainform);      // 3
  ballondlg = new Tballondlg(Mainform);      // 4
  balloonform = new Tballoonform(Mainform);  // 5
  // The tracker becomes active again as the dialog closes.
  ballondlg->onClosed = [] {
    // balloonform is destroyed before ballondlg, so the pointer can be null while the dialog still
    // exists.
    if (balloonform) balloonform->FormActivate();
  };
  CalcDlg = new TCalcDlg(Mainform);            // 6
  CompassPlot = new TCompassPlot(Mainform);    // 7
  EventEditDlg = new TEventEditDlg(Mainform);  // 8
  EventEditDlg->setFillArrays([] { Mainform->FillArrays(); });
  FlightEventDlg = new TFlightEventDlg(Mainform);      // 9
  InitSettingsDlg = new TInitSettingsDlg(Mainform);    // 10
  MotorDlg = new TMotorDlg(Mainform);                  // 11
  ParaSetDlg = new TParaSetDlg(Mainform);              // 12
  OrvanePlot = new TOrvanePlot(Mainform);              // 13
  PlotSetDlg = new TPlotSetDlg(Mainform);              // 14
  StageDlg = new TStageDlg(Mainform);                  // 15
  StopDlg = new TStopDlg(Mainform);                    // 16
  PltWindowDlg = new TPltWindowDlg(Mainform);          // 17
  mapform = new Tmapform(Mainform);                    // 18
  RefDLG = new TRefDLG(Mainform);                      // 19
  MonteCarloSetDlg = new TMonteCarloSetDlg(Mainform);  // 20
  // Comes last because connect() needs the sender and receiver objects to exist.
  connectWindows();
}

void destroyWindows() {
  using namespace Forms;
  // 20 .. 7 go here, in reverse order of creation.
  destroy(MonteCarloSetDlg);
  destroy(RefDLG);
  destroy(mapform);
  destroy(PltWindowDlg);
  destroy(StopDlg);
  destroy(StageDlg);
  destroy(PlotSetDlg);
  destroy(OrvanePlot);
  destroy(ParaSetDlg);
  destroy(MotorDlg);
  destroy(InitSettingsDlg);
  destroy(FlightEventDlg);
  destroy(EventEditDlg);
  destroy(CompassPlot);
  destroy(CalcDlg);
  destroy(balloonform);
  destroy(ballondlg);
  destroy(AdvSetDlg);
  destroy(AboutBox);
  MainLink = nullptr;
  // Goes last as the Qt parent of the others. A child deleted earlier leaves its parent's child
  // list, so it is not deleted twice.
  destroy(Mainform);
}

}  // namespace orvane
