// The wind of the initial settings as the user meets it: Cancel gives back
// the wind the dialog opened with, the dialog says where a wind "File"'s
// profile comes from, "File" always asks for the file, a cancelled file
// dialog keeps the previous choice, and the status line says when the
// Balloon Tracker's profile takes the place of the one chosen.
#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "balloon/ballondlg.h"
#include "balloon/balloonform.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "mainwindow_fixture.h"
#include "model/windprofile.h"
#include "model/windsource.h"
#include "ui/elidedlabel.h"

namespace {
const QString kWindProject = ORVANE_SOURCE_DIR "/data/projects/Wind.OVD";
const QString kSmallWind = QString(ORVANE_FIXTURE_DIR) + "/balloon/SMALL.WPR";
}  // namespace

class InitWindTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }
  TInitSettingsDlg* dlg() { return Forms::InitSettingsDlg; }

  // Edit > Modify, entry 0: the initial settings in rework.
  void openInitialSettings() {
    main()->FlightEventClick();
    Forms::EventEditDlg->ListBox1->setCurrentRow(0);
    Forms::EventEditDlg->OKBtn->click();
    QVERIFY(dlg()->isVisible());
  }

  // The user picks an item from the open list of the choice, as a click does.
  void pick(const QString& item) {
    QComboBox* box = dlg()->ComboBox1;
    box->showPopup();
    QAbstractItemView* view = box->view();
    const QModelIndex index = view->model()->index(box->findText(item), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTRY_VERIFY_WITH_TIMEOUT(!view->isVisible(), 2000);
  }

  QStringList runSummary() {
    main()->OnRunCalc();
    return main()->summaryLines();
  }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void cancelGivesBackTheWindTheDialogOpenedWith() {
    const QString bad = fx.programDir() + "bad.WPR";
    {
      QFile f(bad);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("gusty\r\n1000\r\n0 2 270\r\n500 x 280\r\n");
    }
    const struct {
      const char* name;
      std::function<void()> change;
      int boxes;  // shown by the change
    } cases[] = {
        {"Constant, the fields left empty", [this] { pick("Constant"); }, 0},
        {"a wind file that fails to read",
         [this, bad] {
           pick("Constant");
           fx.fileAnswers.push_back(bad);
           pick("File");
         },
         1},
        {"another wind file read",
         [this] {
           fx.fileAnswers.push_back(kSmallWind);
           pick("File");
         },
         0},
        {"the tower length and a constant wind typed",
         [this] {
           dlg()->Edit5->setText("9.00");
           pick("Constant");
           dlg()->Edit3->setText("12");
           dlg()->Edit4->setText("90");
         },
         0},
    };
    for (const auto& c : cases) {
      QVERIFY(main()->openProject(kWindProject));
      QVERIFY(Globals::WindFromFile);
      const QStringList flown = runSummary();
      const orvane::WindChoice before = orvane::CaptureWindChoice();
      openInitialSettings();
      const QString tower = dlg()->Edit5->text();
      fx.boxes.clear();
      c.change();
      QVERIFY2(int(fx.boxes.size()) == c.boxes, c.name);
      dlg()->CancelBtn->click();
      QVERIFY2(!dlg()->isVisible(), c.name);
      QVERIFY2(Globals::WindFromFile, c.name);
      QVERIFY2(Globals::WindProfileFileName == before.fileName, c.name);
      QVERIFY2(Globals::WindProfile == before.profile, c.name);
      QVERIFY2(Globals::WindProfileLast == before.last, c.name);
      QVERIFY2(Globals::WindProfileComment == before.comment, c.name);
      // The dialog shows again what it showed, and the flight is flown as before.
      QVERIFY2(dlg()->Edit5->text() == tower, c.name);
      QVERIFY2(dlg()->ComboBox1->currentText() == "File", c.name);
      if (Forms::EventEditDlg->isVisible()) Forms::EventEditDlg->Button1->click();  // "OK"
      QVERIFY2(runSummary() == flown, c.name);
    }
  }

  void theChoiceSaysWhereItsProfileComesFrom() {
    QVERIFY(main()->openProject(kWindProject));
    openInitialSettings();
    TElidedLabel* source = dlg()->WindSourceLabel;
    QCOMPARE(source->text(), QString("embedded in the project"));
    // Beside the choice, in the dialog's own size.
    QVERIFY(source->isVisible());
    QCOMPARE(source->geometry().center().y(), dlg()->ComboBox1->geometry().center().y());

    fx.fileAnswers.push_back(kSmallWind);
    pick("File");  // "File" chosen again asks for a file
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QCOMPARE(source->text(), QString("from SMALL.WPR"));
    QCOMPARE(source->toolTip(), kSmallWind);
    QCOMPARE(Globals::WindProfileFileName, kSmallWind.toStdString());

    pick("File");  // and again; cancelled, the file read stays
    QCOMPARE(fx.fileRequests.size(), size_t(2));
    QCOMPARE(dlg()->ComboBox1->currentText(), QString("File"));
    QCOMPARE(source->text(), QString("from SMALL.WPR"));

    pick("Constant");
    QCOMPARE(source->text(), QString());
    pick("File");  // cancelled: the constant wind stays
    QCOMPARE(dlg()->ComboBox1->currentText(), QString("Constant"));
    QVERIFY(!Globals::WindFromFile);
    QVERIFY(dlg()->Edit3->isEnabled());
    QCOMPARE(source->text(), QString());
  }

  void theTrackersProfileTakesThePlaceOfTheChosenOneAndSaysSo() {
    QVERIFY(main()->openProject(kWindProject));
    main()->BalloonTracker1->trigger();
    Tballoonform* tracker = Forms::balloonform;
    QVERIFY(tracker->isVisible());
    QTest::mouseClick(tracker->SpeedButton4, Qt::LeftButton);
    Forms::ballondlg->Button1->click();
    Forms::ballondlg->OKBtn->click();
    fx.fileAnswers.push_back(kSmallWind);
    tracker->LoadWPR1->trigger();
    QCOMPARE(
        main()->statusText(),
        QString("The flight now flies the wind profile from SMALL.WPR (before: embedded in the project)"));
    openInitialSettings();           // open beside the tracker
    tracker->SpeedButton5->click();  // Simulate Balloon Flight
    tracker->SpeedButton3->click();  // Calculate Windprofile
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(
        main()->statusText(),
        QString("The flight now flies the wind profile from the Balloon Tracker (before: from SMALL.WPR)"));
    const Tprofile calculated = Globals::WindProfile;
    // The dialog's Cancel leaves the profile it did not change.
    dlg()->CancelBtn->click();
    QVERIFY(Globals::WindProfileFromTracker);
    QCOMPARE(Globals::WindProfileFileName, std::string("**"));
    QVERIFY(Globals::WindProfile == calculated);
    Forms::EventEditDlg->Button1->click();  // "OK"
    tracker->hide();
    openInitialSettings();
    QCOMPARE(dlg()->WindSourceLabel->text(), QString("from the Balloon Tracker"));
    dlg()->CancelBtn->click();
    Forms::EventEditDlg->Button1->click();

    // With a constant wind the flight flies no profile: nothing to say.
    Globals::WindFromFile = false;
    main()->setStatusText("");
    tracker->show();
    tracker->SpeedButton5->click();
    tracker->SpeedButton3->click();
    QCOMPARE(main()->statusText(), QString());
    tracker->hide();
  }
};

QTEST_MAIN(InitWindTest)
#include "initwind_test.moc"
