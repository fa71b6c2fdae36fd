// The data files the configuration windows read when their type selector
// picks "File" (a wind profile, a drag table, a thrust curve): a damaged file
// says so over the window and leaves what it would have filled; a cancelled
// file dialog leaves each window the type it falls back to.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <functional>
#include <iterator>
#include <memory>

#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/stagedlg.h"
#include "dialogtestsupport.h"

using namespace Globals;
using dialogtest::Answering;

namespace {

const char* kWindFile = "calm morning\n1500\n0 2 270\n500 4 280\n1000 6 290\n";

struct Opened {
  std::unique_ptr<TConfigDialog> dlg;
  QComboBox* selector;
  QLineEdit* field;  // the value field the type decides on
};

// What a damaged file must leave as it was: taken before the pick, it tells
// afterwards whether all is still so.
using Unchanged = std::function<bool()>;

struct FileChoice {
  const char* row;
  std::function<Opened(const QTemporaryDir&)> open;  // sets the flight up and shows the window
  Qt::Key pick;                                      // the key that picks "File"
  const char* fileName;                              // "" = the file dialog is cancelled
  const char* fileText;
  std::function<Unchanged()> kept;
  QString typeAfter;  // the selector's type afterwards
  bool fieldEnabled;
  const char* fieldText;               // nullptr = not looked at
  std::function<void(Opened&)> after;  // what follows in that window
};

Opened initialSettings(const QTemporaryDir& dir, bool withProfile) {
  if (withProfile) {
    // A profile read earlier, which a damaged file must not disturb.
    orvane::LoadWindProfile(dialogtest::writeFile(dir, "calm.WPR", kWindFile).toStdString());
    WindProfileFileName = "calm.WPR";
  }
  auto dlg = std::make_unique<TInitSettingsDlg>();
  dlg->FillForNewFlight();
  dlg->show();
  QComboBox* selector = dlg->ComboBox1;
  QLineEdit* field = dlg->Edit3;
  return {std::move(dlg), selector, field};
}

Opened firstStage(const QTemporaryDir&) {
  NewMotor();
  auto dlg = std::make_unique<TStageDlg>();
  dlg->SetCyclus(0);
  dlg->show();
  QComboBox* selector = dlg->ComboBox1;
  QLineEdit* field = dlg->Edit3;
  return {std::move(dlg), selector, field};
}

Opened firstMotor(const QTemporaryDir&, const char* burnTime) {
  dialogtest::afterFirstStage();
  auto dlg = std::make_unique<TMotorDlg>();
  dlg->Prepare(0);
  dlg->show();
  if (burnTime) dlg->BurnTimeEdit->setText(burnTime);
  QComboBox* selector = dlg->ComboBox1;
  QLineEdit* field = dlg->BurnTimeEdit;
  return {std::move(dlg), selector, field};
}

Unchanged windProfileKept() {
  return [name = WindProfileFileName, comment = WindProfileComment, last = WindProfileLast,
          profile = WindProfile] {
    return WindProfileFileName == name && WindProfileComment == comment && WindProfileLast == last &&
           WindProfile == profile;
  };
}

Unchanged dragKept() {
  return [b = *CurrentStage] {
    return CurrentStage->DragType == b.DragType && CurrentStage->DragFileName == b.DragFileName &&
           CurrentStage->CdTable == b.CdTable;
  };
}

Unchanged thrustKept() {
  return [b = *CurrentMotor] {
    return CurrentMotor->MotorType == b.MotorType && CurrentMotor->ThrustFileName == b.ThrustFileName &&
           CurrentMotor->IgnitionTime == b.IgnitionTime &&
           CurrentMotor->PropellantWeight == b.PropellantWeight && CurrentMotor->Thrust == b.Thrust;
  };
}

const FileChoice kChoices[] = {
    {"damaged wind profile", [](const QTemporaryDir& d) { return initialSettings(d, true); }, Qt::Key_Down,
     "bad.WPR", "gusty\n1000\n0 2 270\n500 x 280\n", windProfileKept, "Constant", true, "5.0",
     [](Opened&) {
       // The choice goes back to the constant wind it had, with its fields.
       QVERIFY(!WindFromFile);
       QCOMPARE(WindProfileComment, std::string("calm morning"));
       QCOMPARE(WindProfileLast, 2);
     }},
    {"cancelled wind profile", [](const QTemporaryDir& d) { return initialSettings(d, false); }, Qt::Key_Down,
     "", "", nullptr, "Constant", true, "5.0",
     [](Opened& w) {
       // No file: the constant wind stands, with its fields.
       QVERIFY(!WindFromFile);
       QCOMPARE(WindProfileFileName, std::string());
       QCOMPARE(static_cast<TInitSettingsDlg*>(w.dlg.get())->Edit4->text(), QString("270.0"));
     }},
    {"damaged drag table", firstStage, Qt::Key_End, "bad.DRG", "bad drag\n0 0.5 0.1\n1 x 0.2\n", dragKept,
     "Standard", true, " 0.35", nullptr},
    {"cancelled drag table", firstStage, Qt::Key_End, "", "", nullptr, "Standard", false, nullptr,
     [](Opened& w) {
       w.dlg->OKBtn->click();
       QCOMPARE(Stages[1]->DragType, 0);
       QCOMPARE(Stages[1]->LowSpeedCd, 0.35);
     }},
    {"damaged thrust curve", [](const QTemporaryDir& d) { return firstMotor(d, "3.25"); }, Qt::Key_End,
     "bad.THR", "bad motor\n0.2\n15\n2\n0 10\n1 ten\n", thrustKept, "Rectangular", true, "3.25",
     [](Opened&) { QCOMPARE(CurrentMotor->PropellantWeight, -2.0); }},
    {"cancelled thrust curve", [](const QTemporaryDir& d) { return firstMotor(d, nullptr); }, Qt::Key_End, "",
     "", nullptr, "Rectangular", true, nullptr, [](Opened&) { QCOMPARE(CurrentMotor->MotorType, 0); }},
};

}  // namespace

class DataFileTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir;

 private slots:
  void init() { dialogtest::resetFlight(); }

  void pickingAFile_data() {
    QTest::addColumn<int>("row");
    for (int i = 0; i < int(std::size(kChoices)); ++i) QTest::newRow(kChoices[i].row) << i;
  }
  void pickingAFile() {
    QFETCH(int, row);
    const FileChoice& c = kChoices[row];
    Answering answers;
    const bool cancelled = *c.fileName == '\0';
    if (!cancelled) answers.nextFile = dialogtest::writeFile(dir, c.fileName, c.fileText);
    Opened w = c.open(dir);
    const Unchanged unchanged = c.kept ? c.kept() : nullptr;
    w.selector->setFocus();
    QTest::keyClick(w.selector, c.pick);
    QCOMPARE(answers.fileRequests.size(), 1);
    if (cancelled) {
      QVERIFY2(answers.boxes.isEmpty(), qPrintable(answers.lastText()));
    } else {
      QCOMPARE(answers.boxes.size(), 1);
      QVERIFY2(answers.lastText().contains(c.fileName), qPrintable(answers.lastText()));
      QCOMPARE(answers.boxes[0].parent, w.dlg.get());
      QVERIFY(unchanged());
    }
    QCOMPARE(w.selector->currentText(), c.typeAfter);
    QCOMPARE(w.field->isEnabled(), c.fieldEnabled);
    if (c.fieldText) QCOMPARE(w.field->text(), QString(c.fieldText));
    if (c.after) c.after(w);
  }
};

QTEST_MAIN(DataFileTest)
#include "dialogs_datafile_test.moc"
