#pragma once
// The program's windows. Each is created once at start-up, in a fixed order,
// and lives until the program ends; they are shown and hidden on demand.
// A window that is not built yet stays null.

class TMainform;
class TAboutBox;
class TCalcDlg;

namespace Forms {

inline TMainform* Mainform = nullptr;  // 1
inline TAboutBox* AboutBox = nullptr;  // 2
// 3 AdvSetDlg, 4 ballondlg, 5 balloonform
inline TCalcDlg* CalcDlg = nullptr;  // 6
// 7 CompassPlot, 8 EventEditDlg, 9 FlightEventDlg, 10 InitSettingsDlg, 11 MotorDlg,
// 12 ParaSetDlg, 13 OrvanePlot, 14 PlotSetDlg, 15 StageDlg, 16 StopDlg,
// 17 PltWindowDlg, 18 mapform, 19 RefDLG, 20 MonteCarloSetDlg

}  // namespace Forms

namespace orvane {

// Creates every window in the start-up order; the main window comes first, so
// its creation runs before any other window exists.
void createWindows();

// Deletes every window, the last created first, and clears the pointers.
void destroyWindows();

}  // namespace orvane
