#include "app/windows.h"

#include "app/aboutbox.h"
#include "app/calcdlg.h"
#include "app/mainwindow.h"

namespace orvane {

namespace {
template <class T>
void destroy(T*& w) {
  delete w;
  w = nullptr;
}
}  // namespace

void createWindows() {
  using namespace Forms;
  Mainform = new TMainform();                 // 1
  AboutBox = new TAboutBox(Mainform);         // 2
  // 3 AdvSetDlg
  // 4 ballondlg
  // 5 balloonform
  CalcDlg = new TCalcDlg(Mainform);           // 6
  // 7 CompassPlot
  // 8 EventEditDlg
  // 9 FlightEventDlg
  // 10 InitSettingsDlg
  // 11 MotorDlg
  // 12 ParaSetDlg
  // 13 OrvanePlot
  // 14 PlotSetDlg
  // 15 StageDlg
  // 16 StopDlg
  // 17 PltWindowDlg
  // 18 mapform
  // 19 RefDLG
  // 20 MonteCarloSetDlg
}

void destroyWindows() {
  using namespace Forms;
  // 20 .. 7 go here, in reverse order of creation.
  destroy(CalcDlg);
  destroy(AboutBox);
  destroy(Mainform);
}

}  // namespace orvane
