#pragma once
// What the plot tests share: the trajectory plot and its two dialogs in the
// window registry, message boxes recorded and answered, and a trajectory log
// made here.
#include <QFile>
#include <QList>
#include <QString>
#include <QTemporaryDir>
#include <string>

#include "app/windows.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "plots/plotlimits.h"
#include "plots/plotsetup.h"
#include "plots/trajectoryplot.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"

namespace plottest {

// n lines of 18 columns in the log's own layout: a ballistic arc sampled
// every 0.1 s, 10 m downrange a line, apogee 500 m.
inline void writeArcLog(const QString& path, int n) {
  std::string text;
  for (int k = 0; k < n; ++k) {
    double c[19] = {};
    const double t = k * 0.1;
    c[1] = t;
    c[2] = 10.0 * k;
    c[3] = 2.0 * c[2] * (1 - c[2] / 1000.0);
    c[4] = 100;
    c[5] = 200 - 40 * t;
    c[8] = 1.5;
    c[12] = 0.3;
    c[16] = 288.15 - 0.0065 * c[3];
    for (int i = 1; i <= 18; ++i) {
      text += orvane::formatReal(c[i]);
      if (i <= 16) text += ' ';
    }
    text += orvane::kLineEnd;
  }
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(text.data(), static_cast<qint64>(text.size()));
}

// One test's windows and program directory (holding an arc log of 101 lines).
class Session {
 public:
  QTemporaryDir dir;
  QList<orvane::ui::BoxRequest> boxes;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  TOrvanePlot* plot = nullptr;
  TPlotSetDlg* setup = nullptr;
  TPltWindowDlg* limits = nullptr;

  Session() {
    orvane::ui::setBoxHandler([this](QWidget*, const orvane::ui::BoxRequest& r) {
      boxes.append(r);
      return answer;
    });
    Globals::SetProgramDirectory(dir.path().toStdString());
    writeArcLog(dir.filePath("TRAJ.OUT"), 101);
    Globals::PlotStartTime = -100;
    Globals::PlotStopTime = 1e9;
    Globals::PlotXQuantity = 2;
    Globals::PlotYQuantity = 3;
    Globals::PlotSelectPending = false;
    Globals::PlotWindowActive = false;
    plot = Forms::OrvanePlot = new TOrvanePlot;
    setup = Forms::PlotSetDlg = new TPlotSetDlg;
    limits = Forms::PltWindowDlg = new TPltWindowDlg;
  }
  ~Session() {
    Forms::PltWindowDlg = nullptr;
    Forms::PlotSetDlg = nullptr;
    Forms::OrvanePlot = nullptr;
    delete limits;
    delete setup;
    delete plot;
    orvane::ui::resetBoxHandler();
    orvane::setFileDialogHandler(nullptr);
    orvane::setPrintDialogHandler(nullptr);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
};

}  // namespace plottest
