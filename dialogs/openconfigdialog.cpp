/*
 * Finds the open configuration dialog by testing the five global dialog pointers in a fixed order
 * and returning the first visible one.
 */
#include "dialogs/openconfigdialog.h"

#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "ui/windowregistry.h"

namespace orvane {

QWidget* openConfigurationDialog() {
  using namespace Forms;
  QWidget* dialogs[] = {InitSettingsDlg, StageDlg, MotorDlg, ParaSetDlg, StopDlg};
  // A null pointer is skipped.
  for (QWidget* w : dialogs)
    if (w && w->isVisible()) return w;
  return nullptr;
}

}  // namespace orvane
