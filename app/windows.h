#pragma once
// The program's windows. Each is created once at start-up, in a fixed order,
// and lives until the program ends; they are shown and hidden on demand.
// A window that is not built yet stays null.
// The pointers are written only by createWindows and destroyWindows
// (app/windows.cpp); the shell (app/), the dialogs, the plots, the map editor
// and the Balloon Tracker read them to reach another window.

class QWidget;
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
inline TAboutBox* AboutBox = nullptr;  // 2
inline TAdvSetDlg* AdvSetDlg = nullptr;  // 3
inline Tballondlg* ballondlg = nullptr;      // 4
inline Tballoonform* balloonform = nullptr;  // 5
inline TCalcDlg* CalcDlg = nullptr;  // 6
inline TCompassPlot* CompassPlot = nullptr;  // 7
inline TEventEditDlg* EventEditDlg = nullptr;      // 8
inline TFlightEventDlg* FlightEventDlg = nullptr;  // 9
inline TInitSettingsDlg* InitSettingsDlg = nullptr;  // 10
inline TMotorDlg* MotorDlg = nullptr;                // 11
inline TParaSetDlg* ParaSetDlg = nullptr;            // 12
inline TOrvanePlot* OrvanePlot = nullptr;  // 13
inline TPlotSetDlg* PlotSetDlg = nullptr;  // 14
inline TStageDlg* StageDlg = nullptr;  // 15
inline TStopDlg* StopDlg = nullptr;    // 16
inline TPltWindowDlg* PltWindowDlg = nullptr;  // 17
inline Tmapform* mapform = nullptr;  // 18
inline TRefDLG* RefDLG = nullptr;     // 19
inline TMonteCarloSetDlg* MonteCarloSetDlg = nullptr;  // 20

}  // namespace Forms

namespace orvane {

// Creates every window in the start-up order; the main window comes first, so
// its creation runs before any other window exists.
void createWindows();

// Deletes every window, the last created first, and clears the pointers.
void destroyWindows();

// The initial settings, stage, motor, parachute or stop dialog that is open,
// or null. While one is open its OK is still to come and may add an event or
// hand back a reworked one.
QWidget* openConfigurationDialog();

// Shows a window, or brings it to the front when it is open already; nothing
// for a window that is not built.
void showWindow(QWidget* w);

}  // namespace orvane
