// The main window's command groups, and the lock that holds every command
// while a calculation, a series or the trajectory plot is under way.
#include <QAction>
#include <QMenu>
#include <QToolButton>
#include <cstddef>

#include "app/mainwindow.h"
#include "model/globals.h"
#include "ui/mainstate.h"

std::array<QWidget*, 11> TMainform::lockedButtons() const {
  return {NewBut,  SaveBut,    OpenBut,   CalcBut,      TrajBut,    CompassBut,
          HelpBut, SummaryBut, ballonbut, SpeedButton1, PrintButton};
}

std::array<QAction*, 7> TMainform::lockedMenus() const {
  return {File1->menuAction(), Tools1->menuAction(), Options1->menuAction(), EditSet1->menuAction(),
          View1->menuAction(), Help1->menuAction(),  summary1->menuAction()};
}

namespace {
// While the commands are locked a group change goes to the recorded state, so
// it takes effect at the unlock and nothing comes on in the middle of a run.
template <class W>
void switchMember(W* member, bool on, int lockDepth, const auto& list, std::array<bool, 18>& saved,
                  std::size_t offset) {
  if (lockDepth > 0) {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (list[i] == member) {
        saved[offset + i] = on;
        return;
      }
  }
  member->setEnabled(on);
}
}  // namespace

void TMainform::setRunGroup(bool on) {
  switchMember(Options1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  switchMember(CalcBut, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
  // Its own state too: a series needs a flight that Run Calculation could fly.
  MonteCarloSettings1->setEnabled(on);
}

void TMainform::setEditGroup(bool on) {
  switchMember(EditSet1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
}

void TMainform::setSaveGroup(bool on) {
  Save1->setEnabled(on);
  switchMember(SaveBut, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
}

void TMainform::setViewGroup(bool on) {
  switchMember(View1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  switchMember(summary1->menuAction(), on, lockDepth_, lockedMenus(), SavedEnabledStates, 11);
  for (QToolButton* b : {TrajBut, CompassBut, SummaryBut, PrintButton})
    switchMember(b, on, lockDepth_, lockedButtons(), SavedEnabledStates, 0);
}

bool TMainform::runGroupEnabled() const {
  return Options1->menuAction()->isEnabled() && CalcBut->isEnabled();
}
bool TMainform::editGroupEnabled() const { return EditSet1->menuAction()->isEnabled(); }
bool TMainform::saveGroupEnabled() const { return Save1->isEnabled() && SaveBut->isEnabled(); }
bool TMainform::viewGroupEnabled() const {
  return View1->menuAction()->isEnabled() && summary1->menuAction()->isEnabled() && TrajBut->isEnabled() &&
         CompassBut->isEnabled() && SummaryBut->isEnabled() && PrintButton->isEnabled();
}

void TMainform::inhibitstates() {
  if (lockDepth_++ == 0) {
    const auto buttons = lockedButtons();
    const auto menus = lockedMenus();
    for (std::size_t i = 0; i < buttons.size(); ++i) SavedEnabledStates[i] = buttons[i]->isEnabled();
    for (std::size_t i = 0; i < menus.size(); ++i) SavedEnabledStates[11 + i] = menus[i]->isEnabled();
  }
  for (QWidget* b : lockedButtons()) b->setEnabled(false);
  for (QAction* m : lockedMenus()) m->setEnabled(false);
  Globals::MainIdle = false;
}

void TMainform::restorestates() {
  if (lockDepth_ == 0) return;  // an unlock without a lock changes nothing
  if (--lockDepth_ > 0) return;
  const auto buttons = lockedButtons();
  const auto menus = lockedMenus();
  for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setEnabled(SavedEnabledStates[i]);
  for (std::size_t i = 0; i < menus.size(); ++i) menus[i]->setEnabled(SavedEnabledStates[11 + i]);
  Globals::MainIdle = true;
}
