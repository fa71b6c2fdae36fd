// Wind type "File" with no profile file read (its dialog cancelled): the
// rebuild after a reworked event says what is missing instead of naming an
// empty file, and the editor stays open for the user to put it right.
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "app/mainwindow.h"
#include "app/windows.h"
#include "dialogs/flighteventchooser.h"
#include "dialogs/flighteventeditor.h"
#include "dialogs/initdlg.h"
#include "dialogs/motordlg.h"
#include "dialogs/stagedlg.h"
#include "mainwindow_fixture.h"
#include "model/globals.h"

class WindFileTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  TMainform* main() { return fx.main(); }

 private slots:
  void init() {
    fx.setUp();
    main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void reworkWithoutAWindFileSaysWhatIsMissing() {
    main()->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    init->ComboBox1->setFocus();
    QTest::keyClick(init->ComboBox1, Qt::Key_Down);  // "File"; its file dialog is cancelled
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QVERIFY(Globals::WindFromFile);
    QVERIFY(Globals::WindProfileFileName.empty());
    init->OKBtn->click();
    Forms::StageDlg->OKBtn->click();
    Forms::MotorDlg->OKBtn->click();
    QVERIFY(Forms::FlightEventDlg->isVisible());
    Forms::FlightEventDlg->ComboBox1->setCurrentIndex(0);  // "None"
    Forms::FlightEventDlg->OKBtn->click();
    QVERIFY(main()->runGroupEnabled());

    main()->FlightEventClick();
    TEventEditDlg* editor = Forms::EventEditDlg;
    editor->ListBox1->setCurrentRow(1);
    editor->OKBtn->click();  // "Edit" the first stage
    QVERIFY(Forms::StageDlg->isVisible());
    Forms::StageDlg->OKBtn->click();
    QVERIFY(editor->isVisible());
    QVERIFY(fx.boxes.empty());

    editor->Button1->click();  // "OK" rebuilds the tables
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QCOMPARE(fx.boxes[0].text,
             QString("The wind is taken from a file, but no wind profile file has been read: "
                     "choose one in the initial settings or set the wind to Constant"));
    QVERIFY(editor->isVisible());
  }
};

QTEST_MAIN(WindFileTest)
#include "mainwindow_windfile_test.moc"
