// Wind type "File" with no profile file read (its dialog cancelled): OK of
// the initial settings says what is missing instead of flying in calm air.
#include <QComboBox>
#include <QLineEdit>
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

  // "File" with its file dialog cancelled keeps the constant wind; should
  // "File" stand over no profile all the same, OK says so, naming the field,
  // and stores nothing.
  void fileWithoutAProfileIsRefusedAtOK() {
    main()->New1Click();
    TInitSettingsDlg* init = Forms::InitSettingsDlg;
    init->ComboBox1->setFocus();
    QTest::keyClick(init->ComboBox1, Qt::Key_Down);  // "File"; its file dialog is cancelled
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QVERIFY(!Globals::WindFromFile);
    QCOMPARE(init->ComboBox1->currentText(), QString("Constant"));
    init->ComboBox1->setCurrentIndex(1);  // "File" without its command
    QVERIFY(Globals::WindProfileFileName.empty());
    Globals::TowerLength = 2;
    init->Edit5->setText("3.00");
    init->OKBtn->click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(fx.boxes[0].text.startsWith("Windprofile: "));
    QVERIFY(init->isVisible());
    QCOMPARE(init->focusWidget(), init->ComboBox1);
    QCOMPARE(Globals::TowerLength, 2.0);
    QVERIFY(!Forms::StageDlg->isVisible());

    // Back to a constant wind, OK goes on to the first stage.
    init->ComboBox1->setCurrentIndex(0);
    init->ComboBox1Change();
    init->Edit3->setText("5.0");
    init->Edit4->setText("270.0");
    init->OKBtn->click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QVERIFY(!Globals::WindFromFile);
    QVERIFY(Forms::StageDlg->isVisible());
  }
};

QTEST_MAIN(WindFileTest)
#include "mainwindow_windfile_test.moc"
