#pragma once
// The program's windows. Each is created once at start-up, in a fixed order
// (app/windows.h), and lives until the program ends; they are shown and hidden
// on demand. A window that is not built yet stays null.
// The pointers are written only by createWindows and destroyWindows
// (app/windows.cpp); the shell (app/) reads them, a window folder reads them
// to reach its own windows and dialogs, the about box and the main window's
// link. One window's call into another's class is a signal (app/windows.cpp).

class QWidget;
namespace orvane {
class MainWindowLink;
}
class TMainform;
class TAboutBox;
class TCalcDlg;
class TCompassPlot;
class TAdvSetDlg;
class TInitSettingsDlg;
class TMotorDlg;
class TParaSetDlg;
class TStageDlg;
class TStopDlg;
class TOrvanePlot;
class TPlotSetDlg;
class TPltWindowDlg;
class TEventEditDlg;
class TFlightEventDlg;
class Tballondlg;
class Tballoonform;
class Tmapform;
class TRefDLG;
class TMonteCarloSetDlg;

namespace Forms {

inline TMainform* Mainform = nullptr;  // 1
// The main window as the other windows reach it.
inline orvane::MainWindowLink* MainLink = nullptr;
inline TAboutBox* AboutBox = nullptr;                  // 2
inline TAdvSetDlg* AdvSetDlg = nullptr;                // 3
inline Tballondlg* ballondlg = nullptr;                // 4
inline Tballoonform* balloonform = nullptr;            // 5
inline TCalcDlg* CalcDlg = nullptr;                    // 6
inline TCompassPlot* CompassPlot = nullptr;            // 7
inline TEventEditDlg* EventEditDlg = nullptr;          // 8
inline TFlightEventDlg* FlightEventDlg = nullptr;      // 9
inline TInitSettingsDlg* InitSettingsDlg = nullptr;    // 10
inline TMotorDlg* MotorDlg = nullptr;                  // 11
inline TParaSetDlg* ParaSetDlg = nullptr;              // 12
inline TOrvanePlot* OrvanePlot = nullptr;              // 13
inline TPlotSetDlg* PlotSetDlg = nullptr;              // 14
inline TStageDlg* StageDlg = nullptr;                  // 15
inline TStopDlg* StopDlg = nullptr;                    // 16
inline TPltWindowDlg* PltWindowDlg = nullptr;          // 17
inline Tmapform* mapform = nullptr;                    // 18
inline TRefDLG* RefDLG = nullptr;                      // 19
inline TMonteCarloSetDlg* MonteCarloSetDlg = nullptr;  // 20

}  // namespace Forms

namespace orvane {

// Shows a window, or brings it to the front when it is open already; nothing
// for a window that is not built.
void showWindow(QWidget* w);

}  // namespace orvane
