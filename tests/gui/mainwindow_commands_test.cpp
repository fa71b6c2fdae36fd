// The project and summary commands of the main window: the file dialogs they
// ask, the overwrite questions, and the question about unsaved changes.
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTreeView>
#include <QtTest>

#include "guitestsupport.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "ui/mainstate.h"

// Drives the window's command handlers directly and checks what they asked, wrote and left in
// Globals. Answers are queued in fx.fileAnswers and fx.boxAnswers before the command, because its
// dialogs are answered inside that call; what was asked is then read from fx.fileRequests and
// fx.boxes. Only the test of the open dialog's columns takes the file dialog handler away and
// meets the real dialog. Globals is shared state, so init sets the fixture up and cleanup tears it
// down around each test.
class MainWindowCommandsTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  // A finished configuration, as after Open or the sequence's "None".
  void readyProject() {
    Globals::ProjectReady = true;
    fx.main()->setRunGroup(true);
    fx.main()->setEditGroup(true);
    fx.main()->setSaveGroup(true);
    // Comes last: the configuration as it stands here becomes the saved one, and whatever a test
    // changes afterwards counts as unsaved.
    fx.main()->markConfigurationSaved();
  }

 private slots:
  void init() {
    fx.setUp();
    fx.main()->show();
  }
  void cleanup() { fx.tearDown(); }

  void saveAnsweredCancelLeavesTheFileAlone() {
    readyProject();
    const QString path = fx.programDir() + "Project.OVD";
    // Known bytes, so that the comparison at the end would show any write.
    const QByteArray before = "03A\r\nan older project\r\n";
    MainWindowFixture::writeAll(path, before);
    fx.fileAnswers.push_back(path);
    // The two answers serve successive steps: the path answers the file dialog, and as that file
    // exists, the overwrite box follows and takes the Cancel.
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    fx.main()->Save1Click();

    QCOMPARE(fx.fileRequests.size(), size_t(1));
    const orvane::FileDialogRequest& r = fx.fileRequests[0];
    QCOMPARE(r.kind, orvane::FileDialogRequest::Save);
    QCOMPARE(r.title, QString("Save Project"));
    QCOMPARE(r.fileName, QString("Project.OVD"));
    QCOMPARE(r.defaultSuffix, QString("OVD"));
    QCOMPARE(r.directory, QString::fromStdString(Globals::ProjectDirectory));
    QCOMPARE(r.filter, QString("Orvane Data Files (*.OVD)|*.OVD|All files (*.*)|*.*"));

    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Warning);
    QCOMPARE(fx.boxes[0].text, QString("Filename already in use\nProject.OVD\nconfirm overwrite"));
    QCOMPARE(fx.boxes[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(MainWindowFixture::readAll(path), before);
    QCOMPARE(fx.main()->windowTitle(), QString("ORVANE"));
    // The chosen name is kept all the same.
    QCOMPARE(Globals::ProjectFileName, path.toStdString());
  }

  // The real open dialog comes up wide enough to read its size, type and
  // date columns.
  void theOpenDialogShowsItsColumnsWhole() {
    // Without a handler the command opens the real QFileDialog instead of taking an answer from
    // the fixture.
    orvane::setFileDialogHandler(nullptr);
    QDir(fx.programDir()).mkpath("projects");
    QSize size;
    int sizeColumn = 0, typeColumn = 0;
    QString typeShown;
    // Set up before the command, which does not return while the modal dialog is open; the action
    // runs from a timer meanwhile. If no file dialog came up, size would keep its invalid -1 x -1
    // and the checks below would fail.
    guitest::whenModalShown([&](QWidget* w) {
      auto* dialog = qobject_cast<QFileDialog*>(w);
      if (!dialog) return;
      size = dialog->size();
      // The name of the detail view inside Qt's own dialog. Without that child both widths stay 0
      // and the column checks fail.
      if (auto* view = dialog->findChild<QTreeView*>("treeView")) {
        sizeColumn = view->header()->sectionSize(1);
        typeColumn = view->header()->sectionSize(2);
      }
      // Ends the modal dialog, so that the command below returns.
      dialog->reject();
    });
    fx.main()->Load1Click();
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    // The wanted size gives way on a small screen: 1920 pixels wide asks for min(820, 1728) = 820,
    // 800 wide for min(820, 720) = 720. One pixel less is accepted.
    QVERIFY(size.width() >= std::min(820, int(screen.width() * 0.9)) - 1);
    QVERIFY(size.height() >= std::min(520, int(screen.height() * 0.9)) - 1);
    const QFontMetrics fm(fx.main()->font());
    QVERIFY(sizeColumn > fm.horizontalAdvance("999.99 KiB"));
    QVERIFY(typeColumn > fm.horizontalAdvance("plain text document"));
  }

  void openCancelledOnlyResetsTheTimeWindow() {
    // Values unlike the defaults, so that the reset shows; the tower length stands for the
    // configuration, which must survive.
    Globals::DefaultPlotStartTime = 3;
    Globals::DefaultPlotStopTime = 7;
    Globals::TowerLength = 4.5;
    // No path is queued, which the fixture answers as a cancelled dialog.
    fx.main()->Load1Click();
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    const orvane::FileDialogRequest& r = fx.fileRequests[0];
    QCOMPARE(r.kind, orvane::FileDialogRequest::Open);
    QCOMPARE(r.title, QString("Load Project"));
    QCOMPARE(r.fileName, QString("*.OVD"));
    QCOMPARE(r.directory, QString::fromStdString(Globals::ProjectDirectory));
    QCOMPARE(Globals::DefaultPlotStartTime, -100.0);
    QCOMPARE(Globals::DefaultPlotStopTime, 1e9);
    QCOMPARE(Globals::TowerLength, 4.5);
    QCOMPARE(fx.main()->windowTitle(), QString("ORVANE"));
    // The changed tower length raises no question, since the project was never made ready.
    QVERIFY(fx.boxes.empty());
  }

  void writeSummaryToFile() {
    fx.main()->setSummaryLines({" ORVANE flight summary", " ", "Apogee           "});
    const QString path = fx.programDir() + "Flight.TXT";
    fx.fileAnswers.push_back(path);
    fx.main()->WriteSummarytoFile1Click();
    const orvane::FileDialogRequest& r = fx.fileRequests.at(0);
    QCOMPARE(r.title, QString("Save Summary"));
    QCOMPARE(r.fileName, QString("Project.TXT"));
    QCOMPARE(r.defaultSuffix, QString("TXT"));
    QCOMPARE(r.directory, QString::fromStdString(Globals::ProgramDirectory));
    QCOMPARE(r.filter, QString("Text files (*.TXT)|*.TXT|All files (*.*)|*.*"));
    QVERIFY(fx.boxes.empty());
    // CR LF ends every line, the last one too, and the blank and trailing spaces are kept.
    QCOMPARE(MainWindowFixture::readAll(path),
             QByteArray(" ORVANE flight summary\r\n \r\nApogee           \r\n"));
    QCOMPARE(Globals::SummaryFileName, path.toStdString());

    // Over an existing file: the name stands on its own line; Cancel writes nothing.
    fx.main()->setSummaryLines({"another flight"});
    fx.fileAnswers.push_back(path);
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    fx.main()->WriteSummarytoFile1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].text, QString("Filename already in use\nFlight.TXT\nconfirm overwrite"));
    QCOMPARE(MainWindowFixture::readAll(path),
             QByteArray(" ORVANE flight summary\r\n \r\nApogee           \r\n"));

    fx.fileAnswers.push_back(path);
    fx.boxAnswers.push_back(QMessageBox::Ok);
    fx.main()->WriteSummarytoFile1Click();
    // The old content is replaced whole: the 16 new bytes leave no tail of the longer summary.
    QCOMPARE(MainWindowFixture::readAll(path), QByteArray("another flight\r\n"));
  }

  void copySummary() {
    fx.main()->setSummaryLines({"Ignition", "Touchdown"});
    fx.main()->CopySummary1Click();
    // Unlike the file, the clipboard text has a bare line feed between lines and none after the
    // last.
    QCOMPARE(QApplication::clipboard()->text(), QString("Ignition\nTouchdown"));
  }

  // New, Open and Exit ask before a changed configuration is dropped.
  void unsavedChangesAreAskedAbout() {
    readyProject();
    // Differs from the 2.0 that New sets, so the check after New proves that the reset took place.
    Globals::TowerLength = 3.0;
    fx.main()->markConfigurationSaved();

    // Unchanged: nothing is asked.
    fx.main()->New1Click();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(Globals::TowerLength, 2.0);

    // Makes the fresh configuration ready, with its 2.0 as the saved state; the 3.5 below is then
    // the one difference.
    readyProject();
    Globals::TowerLength = 3.5;  // changed after the save
    QVERIFY(fx.main()->configurationModified());

    fx.boxAnswers.push_back(QMessageBox::Cancel);
    fx.main()->New1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Question);
    QCOMPARE(fx.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(Globals::TowerLength, 3.5);
    QVERIFY(Globals::ProjectReady);

    fx.boxAnswers.push_back(QMessageBox::Cancel);
    fx.main()->Load1Click();
    QVERIFY(fx.fileRequests.empty());  // cancelled before the open dialog

    fx.boxAnswers.push_back(QMessageBox::Cancel);
    // The menu command and the window's own close are separate ways out, and each has to ask;
    // every question uses up one queued answer.
    fx.main()->Exit1Click();
    QVERIFY(fx.main()->isVisible());
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    fx.main()->close();
    QVERIFY(fx.main()->isVisible());

    // Yes with the save dialog cancelled keeps the configuration too.
    fx.boxAnswers.push_back(QMessageBox::Yes);
    fx.main()->New1Click();
    // The one request is the save dialog of this step, which also confirms that the cancelled
    // commands above opened none.
    QCOMPARE(fx.fileRequests.size(), size_t(1));
    QCOMPARE(fx.fileRequests[0].title, QString("Save Project"));
    QCOMPARE(Globals::TowerLength, 3.5);

    // No drops the 3.5 without saving, and New goes through to its 2.0.
    fx.boxAnswers.push_back(QMessageBox::No);
    fx.main()->New1Click();
    QCOMPARE(Globals::TowerLength, 2.0);
    // The comparison is case-sensitive: New sets this spelling, while a cancelled command leaves
    // "ORVANE".
    QCOMPARE(fx.main()->windowTitle(), QString("Orvane"));
  }

  // Before the configuration is finished there is nothing to save and nothing to ask.
  void unfinishedConfigurationAsksNothing() {
    fx.main()->New1Click();
    // Differs from New's 2.0, yet the close asks nothing because readyProject was not called.
    Globals::TowerLength = 9;
    fx.main()->close();
    QVERIFY(fx.boxes.empty());
    QVERIFY(!fx.main()->isVisible());
  }
};

QTEST_MAIN(MainWindowCommandsTest)
#include "mainwindow_commands_test.moc"
