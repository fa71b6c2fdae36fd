// A time a configuration window proposes with more decimals than its field
// shows: the last event's time plus a time step, shown rounded below the
// lower bound it was proposed from. Left as shown it is accepted and stored
// as proposed; typed, the text is checked as ever.
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <iterator>
#include <memory>

#include "dialogs/motordlg.h"
#include "dialogs/parachutedlg.h"
#include "dialogs/stagedlg.h"
#include "dialogtestsupport.h"

using namespace Globals;
using dialogtest::Answering;

namespace {

struct Opened {
  std::unique_ptr<TConfigDialog> dlg;
  QLineEdit* field;  // the proposed time
};

struct Proposal {
  const char* window;
  double timeStep;
  std::function<Opened()> open;  // sets the flight up and shows the window
  QString shown;                 // the proposal as the field shows it
  QString typed;                 // the shown value typed: below the bound
  std::function<int()> count;    // the records of the window's kind
  int expectCount;
  std::function<double()> stored;  // the time the new record holds
  int event;                       // the event that takes the time
  double proposed;
};

// The second stage after a burnout at 1.56 s: shown "1.57", bound 1.57399 s.
Opened secondStage() {
  dialogtest::firstStageAndMotor(1.56);
  auto dlg = std::make_unique<TStageDlg>();
  dlg->SetCyclus(1);
  dlg->show();
  QLineEdit* field = dlg->Edit4;
  return {std::move(dlg), field};
}

// Motor 2 after a second stage at 2 s: shown "2.001", bound 2.00139 s.
Opened secondMotor() {
  dialogtest::firstStageAndMotor(1.56);
  NewStage();
  ConfigSequence::AppendEvent(kEventStage, 2, 2.0);
  auto dlg = std::make_unique<TMotorDlg>();
  NewMotor();
  SelectCurrentMotor();
  PendingAction = kActionAskNext;
  dlg->Prepare(1);
  dlg->show();
  QLineEdit* field = dlg->IgnitionEdit;
  return {std::move(dlg), field};
}

// The first parachute after a burnout at 1.56 s: shown "1.57", bound 1.57399 s.
Opened firstParachute() {
  dialogtest::firstStageAndMotor(1.56);
  auto dlg = std::make_unique<TParaSetDlg>();
  dlg->show();
  QLineEdit* field = dlg->Edit3;
  return {std::move(dlg), field};
}

const Proposal kProposals[] = {
    {"stage separation", 0.014, secondStage, " 1.57", "1.570", [] { return StageCount; }, 2,
     [] { return Stages[2]->SeparationTime; }, 3, 1.56 + 0.014},
    {"motor ignition", 0.0014, secondMotor, "  2.001", "2.0010", [] { return MotorCount; }, 2,
     [] { return Motors[2]->IgnitionTime; }, 4, 2.0 + 0.0014},
    {"parachute release", 0.014, firstParachute, " 1.57", "1.570", [] { return ParachuteCount; }, 1,
     [] { return Parachutes[1]->ReleaseTime; }, 3, 1.56 + 0.014},
};

}  // namespace

class ProposalTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { dialogtest::resetFlight(); }

  void proposedWithMoreDecimalsThanShown_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kProposals)); ++i) QTest::newRow(kProposals[i].window) << i;
  }
  void proposedWithMoreDecimalsThanShown() {
    QFETCH(int, row);
    const Proposal& p = kProposals[row];
    Answering answers;
    TimeStep = p.timeStep;
    const Opened w = p.open();
    QCOMPARE(w.field->text(), p.shown);
    w.field->setText(p.typed);
    w.dlg->OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QVERIFY2(answers.lastText().startsWith("Value out of Range "), qPrintable(answers.lastText()));
    w.field->setText(p.shown);
    w.dlg->OKBtn->click();
    QCOMPARE(answers.boxes.size(), 1);
    QCOMPARE(p.count(), p.expectCount);
    QCOMPARE(p.stored(), p.proposed);
    QCOMPARE(FlightEvents[static_cast<size_t>(p.event)].EventTime, p.proposed);
  }
};

QTEST_MAIN(ProposalTest)
#include "dialogs_proposal_test.moc"
