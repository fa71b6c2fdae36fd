// Random walks through the configuration windows: every button a user could
// press next, in any order, with the configuration checked after each press.
// The walks are seeded, so a failure names the seed and step that shows it.
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <random>

#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/openconfigdialog.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogs/stopdlg.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"

using namespace Globals;

namespace {

// A null pointer counts as not shown, so a window pointer can be passed without a check of its
// own.
bool shown(const QWidget* w) { return w && w->isVisible(); }

// Records are numbered from 1, so slots 1 to count must be filled; slot 0 and the slots past count
// are not looked at. Returns an empty string when all is well.
template <class List>
QString slotsProblem(const char* kind, const List& list, int count) {
  // Comes before the loop, which indexes the list up to count.
  if (count < 0 || count > kMaxRecords) return QString("%1 count %2").arg(kind).arg(count);
  for (int i = 1; i <= count; ++i)
    if (!list[static_cast<size_t>(i)]) return QString("%1 slot %2 empty").arg(kind).arg(i);
  return {};
}

// Searches by address and never dereferences `current`, which may point to a freed record. The
// whole list is searched, so a record in a slot past the count still passes.
template <class List, class Rec>
bool designatesLiveOrNone(const List& list, const Rec* current) {
  if (!current) return true;
  for (const auto& slot : list)
    if (slot.get() == current) return true;
  return false;
}

// What must hold whatever was pressed: "" or the first thing found wrong.
QString configurationProblem() {
  // These checks come first because the counts they validate later bound the indexes into `named`.
  for (QString p : {slotsProblem("motor", Motors, MotorCount), slotsProblem("stage", Stages, StageCount),
                    slotsProblem("parachute", Parachutes, ParachuteCount)})
    if (!p.isEmpty()) return p;
  if (!designatesLiveOrNone(Motors, CurrentMotor)) return "CurrentMotor designates a freed record";
  if (!designatesLiveOrNone(Stages, CurrentStage)) return "CurrentStage designates a freed record";
  if (!designatesLiveOrNone(Parachutes, CurrentParachute))
    return "CurrentParachute designates a freed record";
  // An EventCount of 0 is exempt: LastEventIndex() is not compared then.
  if (EventCount != 0 && EventCount != LastEventIndex())
    return QString("EventCount %1, LastEventIndex %2").arg(EventCount).arg(LastEventIndex());
  if (EventCount < 0 || EventCount > kMaxEvents) return QString("EventCount %1").arg(EventCount);
  // One row per event kind, one column per record number; column 0 stays unused because records
  // count from 1. Set when an entry names the record.
  std::array<std::array<bool, kMaxRecords + 1>, 5> named{};
  for (int i = 1; i <= EventCount; ++i) {
    const TFlightEvent& e = FlightEvents[static_cast<size_t>(i)];
    if (e.EventNumber != i) return QString("entry %1 numbered %2").arg(i).arg(e.EventNumber);
    // -1 marks a kind that has no record list; such an entry is checked for its number only.
    const int count = e.EventKind == kEventMotor       ? MotorCount
                      : e.EventKind == kEventStage     ? StageCount
                      : e.EventKind == kEventParachute ? ParachuteCount
                                                       : -1;
    if (count < 0) continue;
    // Must precede the lookup below, which uses EventIndex as a subscript. With MotorCount 2, a
    // motor entry at 4 with index 3 gives "entry 4 names record 3 of 2".
    if (e.EventIndex < 1 || e.EventIndex > count)
      return QString("entry %1 names record %2 of %3").arg(i).arg(e.EventIndex).arg(count);
    if (named[static_cast<size_t>(e.EventKind)][static_cast<size_t>(e.EventIndex)])
      return QString("entry %1 names a record twice").arg(i);
    named[static_cast<size_t>(e.EventKind)][static_cast<size_t>(e.EventIndex)] = true;
  }
  // With fewer than two events neither the fixed opening pair nor the search for unnamed records
  // applies.
  if (EventCount >= 2) {
    if (FlightEvents[1].EventKind != kEventStage || FlightEvents[2].EventKind != kEventMotor)
      return "entries 1 and 2 are not the first stage and motor";
    // A record that no event names may exist only while its dialog is open.
    const bool newRecordOpen = orvane::openConfigurationDialog() != nullptr && !ReworkMode;
    // The loop above finds entries without a record and records named twice; this finds records
    // without an entry. Together they require exactly one event for each record.
    if (!newRecordOpen) {
      for (int k = 1; k <= MotorCount; ++k)
        if (!named[kEventMotor][static_cast<size_t>(k)]) return QString("motor %1 named by no event").arg(k);
      for (int k = 1; k <= StageCount; ++k)
        if (!named[kEventStage][static_cast<size_t>(k)]) return QString("stage %1 named by no event").arg(k);
      for (int k = 1; k <= ParachuteCount; ++k)
        if (!named[kEventParachute][static_cast<size_t>(k)])
          return QString("parachute %1 named by no event").arg(k);
    }
  }
  TMainform* m = Forms::Mainform;
  // Checked in one direction only: Save being off for a complete flight is not reported.
  if (m->saveGroupEnabled() && EventCount < 2 && !orvane::openConfigurationDialog())
    return "Save is on for a flight without its first stage and motor";
  return {};
}

}  // namespace

// Each data row is one walk. At every step presses() lists what the current windows offer, walk()
// draws one entry, runs it and asks configurationProblem() whether the configuration still holds.
class SequenceWalkTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;
  // Drives the choice of press, the typed times and whether the rarer presses are offered. One
  // more or one fewer pick() call therefore changes the rest of the walk for a given seed.
  std::mt19937 rng;

  TMainform* main() { return fx.main(); }
  // Gives 0 to n - 1; n must be at least 1.
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  // The presses open to the user now, each with a name for the report.
  std::vector<std::pair<QString, std::function<void()>>> presses() {
    std::vector<std::pair<QString, std::function<void()>>> p;
    auto okCancel = [&](const char* name, TConfigDialog* d) {
      if (!shown(d)) return;
      p.push_back({QString(name) + " OK", [d] { d->OKBtn->click(); }});
      // Listed twice, so OK is drawn twice as often as Cancel.
      p.push_back({QString(name) + " OK", [d] { d->OKBtn->click(); }});
      p.push_back({QString(name) + " Cancel", [d] { d->CancelBtn->click(); }});
    };
    okCancel("initial settings", Forms::InitSettingsDlg);
    okCancel("stage", Forms::StageDlg);
    okCancel("motor", Forms::MotorDlg);
    okCancel("parachute", Forms::ParaSetDlg);
    okCancel("stop", Forms::StopDlg);
    // Event times typed early or late, so that the order check has work.
    auto retime = [&](const char* name, TConfigDialog* d, QLineEdit* time) {
      if (!shown(d) || !time->isVisible()) return;
      // The time is drawn when the press runs, not when the list is built, so an entry that is not
      // chosen uses up no random number.
      p.push_back({QString(name) + " time typed", [this, time] {
                     static const char* times[] = {"0.50", "1.00", "1.60", "3.00", "9.00"};
                     time->setText(times[pick(5)]);
                   }});
    };
    retime("stage", Forms::StageDlg, Forms::StageDlg->Edit4);
    retime("motor", Forms::MotorDlg, Forms::MotorDlg->IgnitionEdit);
    retime("parachute", Forms::ParaSetDlg, Forms::ParaSetDlg->Edit3);
    if (shown(Forms::StopDlg))
      p.push_back({"stop at apogee toggled", [] { Forms::StopDlg->CheckBox1->click(); }});
    if (TFlightEventDlg* c = Forms::FlightEventDlg; shown(c)) {
      // One press per row, selection and OK together; `i` is captured by value because the loop
      // has moved on when the press runs.
      for (int i = 0; i < c->ComboBox1->count(); ++i)
        p.push_back({"chooser " + c->ComboBox1->itemText(i), [c, i] {
                       c->ComboBox1->setCurrentIndex(i);
                       c->OKBtn->click();
                     }});
      p.push_back({"chooser Cancel", [c] { c->CancelBtn->click(); }});
      p.push_back({"chooser Calculate", [c] { c->Button1->click(); }});
    }
    if (TEventEditDlg* e = Forms::EventEditDlg; shown(e)) {
      for (int i = 0; i < e->ListBox1->count(); ++i)
        p.push_back({QString("editor Edit row %1").arg(i), [e, i] {
                       e->ListBox1->setCurrentRow(i);
                       e->OKBtn->click();
                     }});
      p.push_back({"editor OK", [e] { e->Button1->click(); }});
      p.push_back({"editor Calculate", [e] { e->Button2->click(); }});
      // A click on a disabled button does nothing and would waste the step.
      if (e->CancelBtn->isEnabled()) p.push_back({"editor Cancel", [e] { e->CancelBtn->click(); }});
    }
    TMainform* m = main();
    // These presses call the handlers directly, past any disabled button, so the enabled state has
    // to be asked here.
    if (m->editGroupEnabled()) {
      p.push_back({"Append", [m] { m->AppendFlightEvent1Click(); }});
      p.push_back({"Remove Last", [m] { m->RemoveLast1Click(); }});
      p.push_back({"Modify", [m] { m->FlightEventClick(); }});
    }
    if (m->saveGroupEnabled() && pick(3) == 0)
      p.push_back({"Save and Open", [this, m] {
                     const QString path = fx.programDir() + "Walk.OVD";
                     // Without this a file from an earlier press could be opened in place of the
                     // one saved now.
                     QFile::remove(path);
                     const int events = EventCount;
                     fx.fileAnswers.push_back(path);
                     m->Save1Click();
                     // Drops an answer that Save did not use, so that Open gets exactly one.
                     fx.fileAnswers.clear();
                     fx.fileAnswers.push_back(path);
                     m->Load1Click();
                     fx.fileAnswers.clear();
                     // A press returns nothing, so the loss is reported as an error box, which
                     // walk() turns into a failure for this press.
                     if (EventCount != events)
                       fx.boxes.push_back({orvane::ui::BoxKind::Error, "events lost", {}});
                   }});
    if (m->runGroupEnabled() && pick(6) == 0) p.push_back({"Run Calculation", [m] { m->OnRunCalc(); }});
    if (m->listShown()) p.push_back({"double-click on the list", [m] { m->FlightEvMemoDblClick(); }});
    // Offered unconditionally, so the list is never empty and walk() can always pick.
    p.push_back({"activation", [m] { m->MainPaint(); }});
    if (pick(8) == 0)
      p.push_back({"New", [this, m] {
                     fx.boxAnswers.push_back(QMessageBox::No);
                     m->New1Click();
                     // An unused answer must not reach a question raised by a later press.
                     fx.boxAnswers.clear();
                   }});
    // New with "save it first", and the saved project opened again.
    if (m->configurationModified() && pick(4) == 0)
      p.push_back({"New, saving first, and Open", [this, m] {
                     const QString path = fx.programDir() + "Walk.OVD";
                     QFile::remove(path);
                     fx.boxAnswers.push_back(QMessageBox::Yes);
                     fx.fileAnswers.push_back(path);
                     m->New1Click();
                     fx.boxAnswers.clear();
                     fx.fileAnswers.clear();
                     // The old file was removed above, so its existence shows that this press
                     // saved; otherwise there is nothing to open.
                     if (!QFileInfo::exists(path)) return;
                     fx.fileAnswers.push_back(path);
                     m->Load1Click();
                     fx.fileAnswers.clear();
                   }});
    return p;
  }

  void walk(unsigned seed, int steps) {
    rng.seed(seed);
    main()->New1Click();
    QStringList trail;
    for (int step = 0; step < steps; ++step) {
      // Rebuilt each step, since a press can open, close or enable what the next one needs.
      auto p = presses();
      const auto& [name, press] = p[static_cast<size_t>(pick(static_cast<int>(p.size())))];
      trail << name;
      // The report keeps the last 25 presses, the failing one last.
      if (trail.size() > 25) trail.removeFirst();
      // Leaves only the boxes of this press for the check below.
      fx.boxes.clear();
      press();
      QString problem = configurationProblem();
      // Boxes count as a problem only after the two presses that save and reopen, and questions
      // are allowed even there. Elsewhere a message may be a proper reply to the press.
      for (const ShownBox& b : fx.boxes)
        if (problem.isEmpty() && (name.startsWith("New, saving") || name == "Save and Open") &&
            b.kind != orvane::ui::BoxKind::Question)
          problem = "saved and opened again: " + b.text;
      if (!problem.isEmpty())
        QFAIL(qPrintable(
            QString("seed %1 step %2: %3\nafter: %4").arg(seed).arg(step).arg(problem, trail.join(", "))));
    }
  }

 private slots:
  // Qt Test runs this before every data row, so no seed inherits the windows or records of
  // another.
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void walks_data() {
    QTest::addColumn<unsigned>("seed");
    // The row is named after its seed, so a failing walk can be run alone, for example as walks:7.
    for (unsigned s = 1; s <= 40; ++s) QTest::newRow(qPrintable(QString::number(s))) << s;
  }
  void walks() {
    QFETCH(unsigned, seed);
    walk(seed, 400);
  }
};

QTEST_MAIN(SequenceWalkTest)
#include "sequencewalk_test.moc"
