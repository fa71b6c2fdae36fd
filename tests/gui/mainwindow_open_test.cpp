// Opening a project from the command line and by File > Open, a damaged
// project, and running and saving what was opened.
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QWindow>
#include <QtTest>

#include "app/configfingerprint.h"
#include "app/startup.h"
#include "mainwindow_fixture.h"
#include "model/configsequence.h"
#include "model/errors.h"
#include "model/tablerebuild.h"
#include "ui/elidedlabel.h"
#include "ui/mainstate.h"

namespace {
// One row per event, numbered from 0. The five rows are the initial settings plus the one stage,
// one motor and two parachutes that verifyOpened counts in the globals.
const QStringList kCalistoRows = {"0: Initial settings", "1: Stage 1", "2: Motor", "3: Parachute",
                                  "4: Parachute"};
const char* const kCalistoName = "Calisto-like high-power rocket, M1670";
}  // namespace

// Each slot runs between init and cleanup with windows of its own. The tests work on real project
// files in the temporary directory and check both sides of an open: what the window shows and what
// the globals hold.
class MainWindowOpenTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  // The example project with its data files, copied into the program directory.
  QString copyCalisto() {
    // QFile::copy does not create directories, so the target must exist first.
    QDir(fx.programDir()).mkpath("projects");
    const QString dst = fx.programDir() + "projects/";
    // The project refers to the other two files by name, so they have to lie beside it. A failed
    // copy is not reported here; it shows when the project is opened.
    for (const char* name : {"CALISTO.OVD", "CALISTO.DRG", "M1670.THR"})
      QFile::copy(QString(ORVANE_FIXTURE_DIR) + "/calisto/" + name, dst + name);
    return dst + "CALISTO.OVD";
  }

  // The state that every successful open must reach, whether it came from the command line or from
  // File > Open. A failing check returns from this helper only: the test is marked as failed, but
  // the calling slot goes on with its next line.
  void verifyOpened(const QString& path) {
    TMainform* w = fx.main();
    QCOMPARE(w->windowTitle(), "Orvane:" + path);
    QVERIFY(w->runGroupEnabled() && w->editGroupEnabled() && w->saveGroupEnabled());
    // Viewing needs results, and an open gives none; fileOpenThenRun sees this group come on after
    // the run.
    QVERIFY(!w->viewGroupEnabled());
    QVERIFY(Globals::ProjectReady);
    QVERIFY(!Globals::ResultsValid);
    QCOMPARE(Globals::PendingAction, 0);
    QVERIFY(w->listShown());
    QCOMPARE(w->FlightEvMemo->toPlainText().split('\n'), kCalistoRows);
    QCOMPARE(w->Label2->text(), QString(kCalistoName));
    QVERIFY(w->Summary->isHidden());
    QCOMPARE(Globals::StageCount, 1);
    QCOMPARE(Globals::MotorCount, 1);
    QCOMPARE(Globals::ParachuteCount, 2);
    // The File motor's table was read again from its thrust curve.
    QVERIFY(Globals::Motors[1]->Thrust[10] > 0);
  }

  static void copyTree(const QString& from, const QString& to) {
    QDir src(from);
    QDir().mkpath(to);
    // Without NoDotAndDotDot the list would hold the folder itself and its parent, and the
    // recursion would not end.
    for (const QFileInfo& e : src.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
      if (e.isDir())
        copyTree(e.filePath(), to + "/" + e.fileName());
      else
        QFile::copy(e.filePath(), to + "/" + e.fileName());
    }
  }

 private slots:
  void init() { fx.setUp(); }
  void cleanup() {
    // ProjectReader is static and outlives the test, while a replacement may refer to the test's
    // local variables. Resetting it here also covers a test that left early on a failed check.
    TMainform::ProjectReader = nullptr;
    fx.tearDown();
  }

  // The list starts with the program name, so one argument makes two entries. No argument and two
  // arguments both give an empty string; with two, the first is not opened in place of both.
  void exactlyOneArgumentIsAProject() {
    QCOMPARE(orvane::commandLineProject({"orvane"}), QString());
    QCOMPARE(orvane::commandLineProject({"orvane", "a.OVD"}), QString("a.OVD"));
    QCOMPARE(orvane::commandLineProject({"orvane", "a.OVD", "b.OVD"}), QString());
  }

  void commandLineProjectOpensAtTheFirstShow() {
    const QString path = copyCalisto();
    fx.main()->setCommandLineProject(path);
    QCOMPARE(fx.main()->windowTitle(), QString("ORVANE"));
    bool windowOnScreen = false;
    // Wraps the normal reader to sample the window at the very moment the project is read, which
    // cannot be seen from outside once the open is over.
    TMainform::ProjectReader = [&] {
      // windowHandle() is null until the native window exists, hence the check before isVisible().
      windowOnScreen = fx.main()->windowHandle() && fx.main()->windowHandle()->isVisible();
      return OpenProject();
    };
    fx.main()->show();
    // Polls while events are processed, because the project need not be open yet when show()
    // returns.
    QTRY_VERIFY(Globals::ProjectReady);
    QVERIFY(windowOnScreen);  // read with the window already shown
    QVERIFY(fx.boxes.empty());
    verifyOpened(path);
    QCOMPARE(Globals::ProjectFileName, path.toStdString());
  }

  // The README's run command starts in the example program folder with
  // "projects/HighPower.OVD"; every example opens that way and flies.
  void examplesOpenFromTheCommandLineAndFly_data() {
    QTest::addColumn<QString>("project");
    for (const char* name : {"HighPower.OVD", "Model.OVD", "TwoStage.OVD", "Wind.OVD", "Apogee.OVD"})
      QTest::newRow(name) << QString("projects/") + name;
  }
  void examplesOpenFromTheCommandLineAndFly() {
    QFETCH(QString, project);
    // The project paths are relative, and the fixture has made the program directory the current
    // one, so the whole data folder is copied there with its subfolders.
    copyTree(QString(ORVANE_SOURCE_DIR) + "/data", fx.programDir());
    fx.main()->setCommandLineProject(project);
    fx.main()->show();
    QTRY_VERIFY(Globals::ProjectReady);
    QVERIFY(fx.boxes.empty());
    // The title carries the path as it was given, for example "Orvane:projects/Wind.OVD", not an
    // absolute one.
    QCOMPARE(fx.main()->windowTitle(), "Orvane:" + project);
    QVERIFY(fx.main()->runGroupEnabled() && fx.main()->listShown());
    fx.main()->OnRunCalc();
    // The message argument may be evaluated even when the check passes, so boxes[0] is read only
    // if there is a box.
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    const QStringList lines = fx.main()->summaryLines();
    // A flight may end on the ground or at the stop time, so either line counts as its end.
    QVERIFY(lines.filter(QRegularExpression("^(Touchdown|User Stop) ")).size() >= 1);
    // size() is 0 for a missing file too, so this checks that the log exists and that it has
    // content.
    QVERIFY(QFileInfo(fx.programDir() + "TRAJ.OUT").size() > 0);
  }

  // The run command of the README starts the program the same way.
  void runScriptStartsInTheExampleFolderWithAProject() {
    // The script is read as text and not run. readAll gives an empty array for a file it cannot
    // open, so a missing script fails at the first contains().
    const QByteArray script = MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/scripts/run.sh");
    QVERIFY(script.contains("cd \"$root/data\""));
    QVERIFY(script.contains("projects/HighPower.OVD"));
    QVERIFY(QFile::exists(QString(ORVANE_SOURCE_DIR) + "/data/projects/HighPower.OVD"));
    const QByteArray readme = MainWindowFixture::readAll(QString(ORVANE_SOURCE_DIR) + "/README.md");
    QVERIFY(readme.contains("./scripts/run.sh"));
  }

  void aCommandLineProjectThatCannotBeReadLeavesTheStartUpState() {
    fx.main()->setCommandLineProject(fx.programDir() + "missing.OVD");
    bool windowBehindTheBox = false;
    // Takes the place of the fixture's handler to sample the window while the box is up. It still
    // has to record into fx.boxes, which the checks below read.
    orvane::ui::setBoxHandler([&](QWidget*, const orvane::ui::BoxRequest& r) {
      fx.boxes.push_back({r.kind, r.text, r.buttons});
      windowBehindTheBox = fx.main()->windowHandle() && fx.main()->windowHandle()->isVisible();
      return QMessageBox::Ok;
    });
    fx.main()->show();
    // Waits for the box, which may come only after show() has returned. size_t(1) is spelled out
    // because QCOMPARE wants both sides of the same type.
    QTRY_COMPARE(fx.boxes.size(), size_t(1));
    QVERIFY(windowBehindTheBox);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(fx.boxes[0].text.contains("missing.OVD"));
    QCOMPARE(fx.main()->windowTitle(), QString("ORVANE"));
    QVERIFY(!fx.main()->runGroupEnabled() && !fx.main()->saveGroupEnabled());
    QVERIFY(!fx.main()->listShown());
  }

  void fileOpenThenRun() {
    fx.main()->show();
    const QString path = copyCalisto();
    fx.fileAnswers.push_back(path);
    fx.main()->Load1Click();
    QVERIFY(fx.boxes.empty());
    verifyOpened(path);

    fx.main()->OnRunCalc();
    QVERIFY(fx.boxes.empty());
    const QStringList lines = fx.main()->summaryLines();
    // The trailing blanks belong to the search text, so a line where another word follows
    // "Parachute" directly is not counted. Two lines match the project's two parachutes.
    QCOMPARE(lines.filter("Parachute        ").size(), 2);
    QCOMPARE(lines.filter("Touchdown        ").size(), 1);
    QVERIFY(lines.join('\n').contains(kCalistoName));
    QVERIFY(fx.main()->viewGroupEnabled());
    // A run changes nothing that a project stores.
    QVERIFY(!fx.main()->configurationModified());
  }

  // A project that cannot be opened leaves the window, the project in memory
  // and its file name as they were, so Run and Save still act on it.
  void aDamagedProjectLeavesTheWindowAsItWas_data() {
    // Each row damages the good file in one place: the first occurrence of "from" becomes "to",
    // and the error box must contain "message". The row "truncated" uses "from" only as the point
    // to cut at.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("a word where a number stands")
        << QByteArray("-1   6.000") << QByteArray("-1   six.000") << QString("DAMAGED.OVD, line 7");
    // Only the case of the letter differs, so the tag has to match exactly.
    QTest::newRow("unknown version tag")
        << QByteArray("03A") << QByteArray("03a") << QString("Error: Invalid File Format");
    QTest::newRow("missing thrust curve")
        << QByteArray("M1670.THR") << QByteArray("NONE.THR") << QString("NONE.THR");
    QTest::newRow("truncated") << QByteArray("CALISTO.DRG\r\n") << QByteArray("CALISTO.DRG")
                               << QString("DAMAGED.OVD");
    // Numbers no dialog accepts.
    QTest::newRow("a heading of 1e9 degrees") << QByteArray("0.00000000000000E+0000   1.00000000000000E-0002")
                                              << QByteArray("1.00000000000000E+0009   1.00000000000000E-0002")
                                              << QString(
                                                     "DAMAGED.OVD, line 3: initial settings: \"Flight "
                                                     "Heading [Deg]\" 1000000000 is not within 0 to 360");
    // The area of 10 becomes -0.5, below the lower limit of 0.01. The leading blank is part of the
    // pattern so that the minus sign takes its place and the number keeps its width of 23
    // characters.
    QTest::newRow("a parachute of negative area")
        << QByteArray(" 1.00000000000000E+0001   1.00000000000000E+0000   1.5976")
        << QByteArray("-5.00000000000000E-0001   1.00000000000000E+0000   1.5976")
        << QString(
               "DAMAGED.OVD, line 19: parachute 2: \"Parachute Area [m2]\" -0.5 is not within 0.01 to 100");
  }
  void aDamagedProjectLeavesTheWindowAsItWas() {
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, message);
    fx.main()->show();
    const QString good = copyCalisto();
    fx.fileAnswers.push_back(good);
    fx.main()->Load1Click();
    // The run gives the window a summary and an enabled view group, so there are results that the
    // failed open could lose.
    fx.main()->OnRunCalc();
    QVERIFY(fx.boxes.empty());

    QByteArray bytes = MainWindowFixture::readAll(good);
    // If the pattern were not in the file, nothing would be damaged and the test would fail
    // further on for a misleading reason.
    QVERIFY(bytes.contains(from));
    if (QTest::currentDataTag() == QByteArray("truncated"))
      bytes = bytes.left(bytes.indexOf(from) + from.size());
    else
      bytes.replace(bytes.indexOf(from), from.size(), to);
    const QString bad = fx.programDir() + "projects/DAMAGED.OVD";
    MainWindowFixture::writeAll(bad, bytes);

    // The fingerprint and the summary are taken just before the failing open, so a change to the
    // configuration in memory shows up even where the window looks the same.
    const std::uint64_t before = orvane::ConfigurationFingerprint();
    const QStringList summary = fx.main()->summaryLines();
    fx.fileAnswers.push_back(bad);
    fx.main()->Load1Click();
    // Exactly one box, the error. A question about unsaved changes would make it two; none comes,
    // because a run does not modify the configuration.
    QCOMPARE(fx.boxes.size(), size_t(1));
    QVERIFY2(fx.boxes[0].text.contains(message), qPrintable(fx.boxes[0].text));

    TMainform* w = fx.main();
    QCOMPARE(w->windowTitle(), "Orvane:" + good);
    QCOMPARE(Globals::ProjectFileName, good.toStdString());
    QCOMPARE(orvane::ConfigurationFingerprint(), before);
    QVERIFY(Globals::ProjectReady);
    QVERIFY(w->runGroupEnabled() && w->editGroupEnabled() && w->saveGroupEnabled() && w->viewGroupEnabled());
    QCOMPARE(w->FlightEvMemo->toPlainText().split('\n'), kCalistoRows);
    QVERIFY(!w->Summary->isHidden());
    QCOMPARE(w->summaryLines(), summary);

    // What is left is whole: it still flies and saves.
    fx.main()->OnRunCalc();
    // Still the one box of the failed open, so this run raised none of its own.
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.main()->summaryLines().filter("Touchdown        ").size(), 1);
  }

  // A reader that fails after it has released the records: nothing may act on
  // what is left, so the window ends as New leaves it.
  void aFailedOpenThatReleasedTheRecordsEndsAsNew() {
    fx.main()->show();
    fx.fileAnswers.push_back(copyCalisto());
    fx.main()->Load1Click();
    fx.main()->OnRunCalc();
    // Stands in for a reader that gets past the point of no return: the old records are gone
    // before the error is thrown. The return is never reached; it gives the lambda its int result
    // type.
    TMainform::ProjectReader = [] {
      Globals::ClearProject();
      throw orvane::FormatError("BROKEN.OVD", 3, "'x' is not a number");
      return 0;
    };
    fx.fileAnswers.push_back(fx.programDir() + "BROKEN.OVD");
    fx.main()->Load1Click();
    TMainform::ProjectReader = nullptr;
    QCOMPARE(fx.boxes.size(), size_t(1));
    // The text is built from the exception's file name and line number.
    QVERIFY(fx.boxes[0].text.contains("BROKEN.OVD, line 3"));
    TMainform* w = fx.main();
    QVERIFY(!w->runGroupEnabled() && !w->editGroupEnabled() && !w->saveGroupEnabled() &&
            !w->viewGroupEnabled());
    QVERIFY(!Globals::ProjectReady && !Globals::ResultsValid);
    QVERIFY(!w->listShown());
    QVERIFY(w->Summary->isHidden());
    QCOMPARE(Globals::EventCount, 0);
    // "Orvane" is the title that New sets; the title at start-up is "ORVANE".
    QCOMPARE(w->windowTitle(), QString("Orvane"));
  }

  // The list's title ends a project name too long for it in "…" and shows
  // the whole name as its tooltip.
  void aLongProjectNameIsShortenedWithTheWholeNameAsTooltip() {
    fx.main()->show();
    fx.fileAnswers.push_back(copyCalisto());
    fx.main()->Load1Click();
    // The cast gives null if the label is of another type, and the next line stops the test then.
    auto* title = dynamic_cast<TElidedLabel*>(fx.main()->Label2);
    QVERIFY(title);
    // text() keeps the whole name; shownText() is the shortened form. The tooltip and the later
    // checks depend on the two staying apart.
    QCOMPARE(title->text(), QString(kCalistoName));
    QVERIFY2(title->elided(), qPrintable(title->shownText()));
    QVERIFY(title->shownText().endsWith(QChar(0x2026)));
    QVERIFY(title->fontMetrics().horizontalAdvance(title->shownText()) <= title->contentsRect().width());
    // The tooltip event is sent straight to the label and handled before sendEvent returns, so no
    // mouse has to hover and no delay has to pass.
    QHelpEvent help(QEvent::ToolTip, QPoint(4, 4), title->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(title, &help);
    QCOMPARE(QToolTip::text(), QString(kCalistoName));

    // A text that fits must clear the shortened state left by the long one.
    title->setText("Short");
    QVERIFY(!title->elided());
    QCOMPARE(title->shownText(), QString("Short"));
  }

  void saveWritesTheProjectAndNamesIt() {
    fx.main()->show();
    const QString path = copyCalisto();
    fx.fileAnswers.push_back(path);
    fx.main()->Load1Click();
    const QString copy = fx.programDir() + "projects/COPY.OVD";
    fx.fileAnswers.push_back(copy);
    fx.main()->Save1Click();
    QVERIFY(fx.boxes.empty());
    QCOMPARE(fx.main()->windowTitle(), "Orvane:" + copy);
    // The file begins with the version tag and the project name, each on a line ended by CR LF.
    QVERIFY(MainWindowFixture::readAll(copy).startsWith(QByteArray("03A\r\n") + kCalistoName + "\r\n"));

    // The copy flies the same flight.
    fx.main()->OnRunCalc();
    const QStringList original =
        fx.main()->summaryLines().filter(QRegularExpression("^(Touchdown|Extreme|Nominal)"));
    // Without this count, two empty lists would compare equal below and prove nothing.
    QCOMPARE(original.size(), 3);
    fx.fileAnswers.push_back(copy);
    fx.main()->Load1Click();
    fx.main()->OnRunCalc();
    QCOMPARE(fx.main()->summaryLines().filter(QRegularExpression("^(Touchdown|Extreme|Nominal)")), original);
    QVERIFY(fx.boxes.empty());
  }

  // "Yes" to the question about unsaved changes saves before New goes on.
  void yesSavesBeforeNew() {
    fx.main()->show();
    const QString path = copyCalisto();
    fx.fileAnswers.push_back(path);
    fx.main()->Load1Click();
    // Written to the global directly, without a dialog. The question asked by New shows that the
    // change is noticed from the configuration itself.
    Globals::TowerLength = 6.5;
    const QString saved = fx.programDir() + "projects/CHANGED.OVD";
    // Both answers must be queued before New1Click: first the Yes to the question, then the file
    // name that the save it starts asks for.
    fx.boxAnswers.push_back(QMessageBox::Yes);
    fx.fileAnswers.push_back(saved);
    fx.main()->New1Click();
    QCOMPARE(fx.boxes.size(), size_t(1));
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Question);
    QVERIFY(QFile::exists(saved));
    QCOMPARE(fx.main()->windowTitle(), QString("Orvane"));
    // New has put its default back, so the 6.5 read further down can only come from the saved
    // file.
    QCOMPARE(Globals::TowerLength, 2.0);

    // The saved file holds the change.
    fx.main()->setCommandLineProject(QString());
    fx.fileAnswers.push_back(saved);
    fx.main()->Load1Click();
    QCOMPARE(Globals::TowerLength, 6.5);
  }
};

QTEST_MAIN(MainWindowOpenTest)
#include "mainwindow_open_test.moc"
