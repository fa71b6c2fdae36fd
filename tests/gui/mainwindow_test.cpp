// The main window at start-up, its command locking, New, the shutdown and the
// help and print services.
#include "app/mainwindow.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include "app/calcdlg.h"
#include "app/help.h"
#include "app/windows.h"
#include "guitestsupport.h"
#include "model/configsequence.h"
#include "model/globals.h"
#include "ui/aboutbox.h"
#include "ui/filedialogs.h"
#include "ui/mainstate.h"
#include "ui/messages.h"
#include "ui/summaryprint.h"

namespace {
// What is kept of a message box: its kind and its text, which is all the tests below look at.
struct Box {
  orvane::ui::BoxKind kind;
  QString text;
};
}  // namespace

// Has its own set-up instead of the shared fixture. The temporary directory belongs to the whole
// class, not to one test, so a file left behind is seen by the tests that follow; tests whose
// files could disturb others remove them.
class MainWindowTest : public QObject {
  Q_OBJECT
  QTemporaryDir dir_;
  // Read once in initTestCase, before init first changes the directory, and restored by every
  // cleanup.
  QString oldCwd_;
  std::vector<Box> boxes_;

  TMainform* main() { return Forms::Mainform; }

 private slots:
  // Runs once before the first init. If the temporary directory could not be made, the failure
  // here keeps the tests from running at all.
  void initTestCase() {
    QVERIFY(dir_.isValid());
    oldCwd_ = QDir::currentPath();
  }

  void init() {
    QDir::setCurrent(dir_.path());
    boxes_.clear();
    // Every box is answered with Ok at once, so none can block the test run.
    orvane::ui::setBoxHandler([this](QWidget*, const orvane::ui::BoxRequest& r) {
      boxes_.push_back({r.kind, r.text});
      return QMessageBox::Ok;
    });
    Globals::ClearProject();
    Globals::EventCount = 0;
    Globals::FlightEvents[0].EventNumber = 0;
    // These three values differ on purpose from the ones startupState expects: 10 runs, stop mode
    // -1 and 60 s. Finding those afterwards proves that the start-up sets them and does not just
    // keep what was there.
    Globals::MonteCarloRuns = 3;
    Globals::StopMode = 1;
    Globals::StopTime = 5;
    // Comes after the directory change, because the program directory that startupState checks is
    // the current one at this point.
    orvane::createWindows();
    main()->show();
  }

  // Also runs after a failed test, so a dialog handler that a test has set does not reach the next
  // one. The windows go first, while boxes are still caught by the handler.
  void cleanup() {
    orvane::destroyWindows();
    orvane::ui::resetBoxHandler();
    orvane::setFileDialogHandler(nullptr);
    orvane::setPrintDialogHandler(nullptr);
    QDir::setCurrent(oldCwd_);
  }

  void startupState() {
    TMainform* w = main();
    QCOMPARE(w->windowTitle(), QString("ORVANE"));
    QVERIFY(!w->runGroupEnabled());
    QVERIFY(!w->editGroupEnabled());
    QVERIFY(!w->saveGroupEnabled());
    QVERIFY(!w->viewGroupEnabled());
    // No member of a group is left on.
    QVERIFY(!w->CalcBut->isEnabled());
    QVERIFY(!w->SaveBut->isEnabled());
    QVERIFY(!w->Save1->isEnabled());
    QVERIFY(!w->TrajBut->isEnabled());
    QVERIFY(!w->summary1->menuAction()->isEnabled());
    // With no project there are still three things to do: start a new one, open one or read the
    // help.
    QVERIFY(w->NewBut->isEnabled());
    QVERIFY(w->OpenBut->isEnabled());
    QVERIFY(w->HelpBut->isEnabled());
    QVERIFY(w->File1->menuAction()->isEnabled());
    QVERIFY(w->Summary->isHidden());
    QVERIFY(!w->listShown());
    QVERIFY(w->Label1->isHidden() && w->Label2->isHidden() && w->Bevel1->isHidden() && w->Bevel2->isHidden());
    QCOMPARE(w->statusText(), QString(""));
    QCOMPARE(w->Label1->text(), QString("FlightEvents"));
    QVERIFY(w->Summary->font().bold());
    // Fixed pitch, whichever monospace font stands in for Fixedsys.
    const QFontMetrics fm(w->Summary->font());
    // Eight narrow letters are as wide as eight broad ones only in a fixed-pitch font.
    QCOMPARE(fm.horizontalAdvance("iiiiiiii"), fm.horizontalAdvance("MMMMMMMM"));
    QVERIFY(w->isMaximized());

    QCOMPARE(Globals::MonteCarloRuns, 10);
    QCOMPARE(Globals::StopMode, -1);
    QCOMPARE(Globals::StopTime, 60.0);
    QCOMPARE(Globals::PendingAction, 0);
    QVERIFY(Globals::MainIdle);
    QVERIFY(!Globals::ProjectReady && !Globals::ResultsValid && !Globals::PlotWindowActive);
    QCOMPARE(Globals::DefaultPlotStartTime, -100.0);
    QCOMPARE(Globals::DefaultPlotStopTime, 1e9);
    QCOMPARE(Globals::WindSpeed, 0.0);

    // currentPath() is used rather than dir_.path(), since the two can differ where the temporary
    // path contains a symbolic link.
    const std::string root = QDir::currentPath().toStdString() + "/";
    // The program directory ends in a slash and the others do not: for "/tmp/x" they are "/tmp/x/"
    // and "/tmp/x/projects".
    QCOMPARE(Globals::ProgramDirectory, root);
    QCOMPARE(Globals::ProjectDirectory, root + "projects");
    QCOMPARE(Globals::MotorDirectory, root + "motor");
    QCOMPARE(Globals::AerodynDirectory, root + "aerodyn");
    QCOMPARE(Globals::WindDirectory, root + "wind");
    QCOMPARE(Globals::MapDirectory, root + "maps");
  }

  void menusAndButtons() {
    TMainform* w = main();
    // Pairs each button with its exact tooltip. SpeedButton2, the logo, is left out because it
    // must have none.
    const std::pair<QToolButton*, const char*> hints[] = {
        {w->NewBut, "New"},
        {w->OpenBut, "Open"},
        {w->SaveBut, "Save"},
        {w->ballonbut, "Balloon Tracker"},
        {w->CalcBut, "Run Calculation"},
        {w->TrajBut, "Trajectory Plot"},
        {w->CompassBut, "Compass Plot"},
        {w->SummaryBut, "Copy Flight Summary"},
        {w->PrintButton, "Print Flight Summary"},
        {w->HelpBut, "Help"},
        {w->SpeedButton1, "Exit"},
    };
    for (const auto& [button, hint] : hints) {
      QCOMPARE(button->toolTip(), QString(hint));
      QVERIFY(!button->icon().isNull());
    }
    QVERIFY(w->SpeedButton2->toolTip().isEmpty());
    // The logo sits at the right end of the tool bar.
    QCOMPARE(w->SpeedButton2->geometry().right(), w->Panel1->width() - 1);
    // The lists are compared item by item, so the order of the menus counts, and so does the place
    // of each "&", which marks the shortcut letter.
    const QStringList captions = {"&File", "&Tools", "&Edit", "&Options", "&Summary", "&View", "&Help"};
    QStringList shown;
    for (QAction* a : w->menuBar()->actions()) shown << a->text();
    QCOMPARE(shown, captions);
    QCOMPARE(w->WriteSummarytoFile1->text(), QString("&Write Flight Summary to File"));
    QCOMPARE(w->HowtoUseOrvane1->text(), QString("How to &Use Orvane"));
  }

  // A switched-off tool button looks switched off, also where its picture is
  // black line art that the style's own greying leaves black.
  void disabledToolButtonsLookGreyedOut() {
    TMainform* w = main();
    // Adds up the opacity of all pixels, 0 for a transparent and 255 for a solid one, and ignores
    // their colour. Black line art that stays black when disabled would pass a look at colours but
    // not this sum.
    const auto coverage = [](const QPixmap& p) {
      const QImage image = p.toImage().convertToFormat(QImage::Format_ARGB32);
      double sum = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) sum += qAlpha(image.pixel(x, y));
      return sum;
    };
    for (QToolButton* b :
         {w->NewBut, w->OpenBut, w->SaveBut, w->ballonbut, w->CalcBut, w->TrajBut, w->CompassBut,
          w->SummaryBut, w->PrintButton, w->HelpBut, w->SpeedButton1, w->SpeedButton2}) {
      const double on = coverage(b->icon().pixmap(QSize(32, 32), QIcon::Normal));
      const double off = coverage(b->icon().pixmap(QSize(32, 32), QIcon::Disabled));
      // A solid picture of 32 by 32 pixels sums to 261120, so its disabled form must stay below
      // 156672. The check on > 0 makes sure that there is a picture at all.
      QVERIFY2(on > 0 && off < 0.6 * on, qPrintable(b->objectName()));
    }
  }

  void layoutFollowsTheWindow() {
    TMainform* w = main();
    // The window starts maximized, so it is put back to normal first for the given size to apply.
    w->showNormal();
    w->resize(900, 600);
    // Lets the pending resize and layout events run; before that the children may still have their
    // old geometry.
    QApplication::processEvents();
    // The sizes are measured against the central widget, because the window's own height includes
    // the menu bar.
    const QWidget* client = w->centralWidget();
    // The summary fills what the list column and a strip of 23 pixels leave: with a client width
    // of 900 and a Bevel2 of 200 it is 677 wide.
    QCOMPARE(w->Summary->width(), client->width() - 23 - w->Bevel2->width());
    // QRect::right() is left + width - 1, so a child flush with a parent 900 wide ends at 899.
    QCOMPARE(w->Summary->geometry().right(), client->width() - 1);
    QCOMPARE(w->Panel1->height(), 57);
    QCOMPARE(w->Panel2->height(), 20);
    // Takes off Panel1 (57), Panel2 (20), Bevel1 and another 20. With a client height of 570 and a
    // Bevel1 of 25, Bevel2 is 448 high and the list inside it 432.
    QCOMPARE(w->Bevel2->height(), client->height() - 57 - 20 - w->Bevel1->height() - 20);
    QCOMPARE(w->FlightEvMemo->height(), w->Bevel2->height() - 16);
    QCOMPARE(w->SpeedButton2->geometry().right(), client->width() - 1);
  }

  // Locks nest: the states recorded at the first lock come back at the last unlock.
  void lockingTwiceNeedsTwoUnlocks() {
    TMainform* w = main();
    // One group is on and the view group stays off, so that the end of the test can tell restored
    // states from everything simply being switched on.
    w->setRunGroup(true);
    w->inhibitstates();
    QVERIFY(!Globals::MainIdle);
    QVERIFY(!w->NewBut->isEnabled() && !w->CalcBut->isEnabled() && !w->File1->menuAction()->isEnabled());
    QVERIFY(!w->Help1->menuAction()->isEnabled() && !w->SpeedButton1->isEnabled());
    QVERIFY(w->SpeedButton2->isEnabled());  // the logo is never locked
    // Everything is already off at the second lock. If it recorded the states again, the last
    // unlock would restore them all as off.
    w->inhibitstates();
    w->restorestates();
    // One of the two locks is still held, so nothing may come back yet.
    QVERIFY(!Globals::MainIdle);
    QVERIFY(!w->NewBut->isEnabled() && !w->runGroupEnabled());
    w->restorestates();
    QVERIFY(Globals::MainIdle);
    QVERIFY(w->NewBut->isEnabled() && w->OpenBut->isEnabled() && w->File1->menuAction()->isEnabled());
    QVERIFY(w->runGroupEnabled());
    QVERIFY(!w->viewGroupEnabled());
    // A stray unlock changes nothing.
    w->restorestates();
    // The extra unlock must neither restore the recorded states again nor count below zero in a
    // way that switches groups.
    QVERIFY(w->runGroupEnabled() && !w->viewGroupEnabled());
  }

  // A group switched while the commands are locked stays off until the unlock.
  void groupChangesWaitForTheUnlock() {
    TMainform* w = main();
    w->inhibitstates();
    // The group was off when the lock recorded it, so the unlock has to apply this later request
    // and not the recorded state.
    w->setViewGroup(true);
    QVERIFY(!w->TrajBut->isEnabled() && !w->View1->menuAction()->isEnabled());
    w->restorestates();
    QVERIFY(w->viewGroupEnabled());
  }

  // The event list's double-click opens the editor only while the commands are free.
  void doubleClickOnTheListWaitsWhileLocked() {
    TMainform* w = main();
    // The list is hidden at start-up and no project is loaded, so it is shown by hand to receive
    // the clicks.
    w->ListToggle(true);
    w->inhibitstates();
    // A QPlainTextEdit gets its mouse events through its viewport; a click sent to the widget
    // itself would not take that path. The status text then tells whether the command ran.
    QTest::mouseDClick(w->FlightEvMemo->viewport(), Qt::LeftButton);
    QCOMPARE(w->statusText(), QString(""));
    w->restorestates();
    QTest::mouseDClick(w->FlightEvMemo->viewport(), Qt::LeftButton);
    QCOMPARE(w->statusText(), QString("Select FlightEvent to Modify"));
  }

  void aboutBoxIsModal() {
    QString caption, product;
    QSize size;
    bool modal = false;
    // Set up before the click, because click() returns only after the modal box is closed. The
    // callback just copies values out: a failing check inside it would return before OK is pressed
    // and leave the box open. The comparisons follow once the box is gone.
    guitest::whenModalShown([&](QWidget* box) {
      caption = box->windowTitle();
      size = box->size();
      modal = box == Forms::AboutBox;
      if (auto* a = qobject_cast<TAboutBox*>(box)) {
        product = a->ProductName->text() + "|" + a->Comments->text();
        a->OKButton->click();
      }
    });
    main()->SpeedButton2->click();
    QVERIFY(modal);
    QCOMPARE(caption, QString("About Orvane"));
    QCOMPARE(size, QSize(321, 229));
    // The "|" is the separator put in by the callback; the blank before it belongs to the product
    // name.
    QCOMPARE(product, QString("Orvane: 2D (3D) |Rocket Trajectory Calculation"));
  }

  void newSetsTheDefaults() {
    TMainform* w = main();
    w->New1Click();
    QCOMPARE(w->windowTitle(), QString("Orvane"));
    QCOMPARE(Globals::ProjectName, std::string("New Project"));
    QCOMPARE(Globals::TowerLength, 2.0);
    QCOMPARE(Globals::TowerElevation, 80.0);
    QCOMPARE(Globals::InitialElevation, 80.0);
    QCOMPARE(Globals::TimeStep, 0.01);
    QCOMPARE(Globals::Latitude, 56.0);
    QCOMPARE(Globals::FlightHeading, 270.0);
    QCOMPARE(Globals::StopMode, -1);
    QCOMPARE(Globals::StopTime, 60.0);
    QVERIFY(!Globals::WindFromFile);
    QCOMPARE(Globals::SelectedEventName, std::string("Nothing"));
    // Entry 0, the initial settings, is not counted. A flight with one stage and one motor has a
    // count of 2, and a new one starts at 0.
    QCOMPARE(Globals::EventCount, 0);
    QCOMPARE(Globals::LastEventIndex(), 0);
    QVERIFY(!w->runGroupEnabled() && !w->saveGroupEnabled() && !w->viewGroupEnabled());
    QVERIFY(!w->statusText().isEmpty());
    QVERIFY(boxes_.empty());  // nothing to save yet, so nothing is asked
  }

  // Closing deletes the log and the help index by their exact names only.
  void closeDeletesTheLogByItsExactName() {
    const QString root = QDir::currentPath() + "/";
    // "TRAJ.OUT" and "traj.out" are two files only on a file system that tells upper from lower
    // case, so the test needs such a system.
    for (const char* name : {"TRAJ.OUT", "traj.out", "Orvane.GID"}) {
      QFile f(root + name);
      QVERIFY(f.open(QIODevice::WriteOnly));
      f.write("x\r\n");
    }
    main()->close();
    QVERIFY(!QFile::exists(root + "TRAJ.OUT"));
    QVERIFY(!QFile::exists(root + "Orvane.GID"));
    QVERIFY(QFile::exists(root + "traj.out"));
    // The directory is shared by the tests of the class, so the file that close() rightly left is
    // removed here.
    QFile::remove(root + "traj.out");
  }

  void helpShowsThePageBesideTheHelpFile() {
    // The page is not in the program directory yet, so the first call must report it by name and
    // show no window.
    main()->HowtoUseOrvane1Click();
    QCOMPARE(boxes_.size(), size_t(1));
    QCOMPARE(boxes_[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY(boxes_[0].text.contains("Orvane.html"));
    // Either no help window exists or it is hidden; both are accepted.
    QVERIFY(!helpWindow() || !helpWindow()->isVisible());

    QVERIFY(
        QFile::copy(QString(ORVANE_SOURCE_DIR) + "/data/Orvane.html", QDir::currentPath() + "/Orvane.html"));
    main()->HowtoUseOrvane1Click();
    // The count is still the one from the first call, so the second raised no box.
    QCOMPARE(boxes_.size(), size_t(1));
    QVERIFY(helpWindow() && helpWindow()->isVisible());
    QVERIFY(helpWindow()->Browser->toPlainText().contains("Run Calculation"));
    // The stored name ends in ".hlp" although the page shown is the ".html" file of the same base
    // name.
    QCOMPARE(HelpFileName, QDir::currentPath() + "/Orvane.hlp");
    // Removed so that no later test finds the page in the shared directory.
    QFile::remove(QDir::currentPath() + "/Orvane.html");
  }

  // The help page has a section for each tool and for the series, listed in
  // its contents, naming the commands as the windows caption them; the way
  // in that it names is a command of the main window's menus.
  void helpCoversTheSeriesTheMapsAndTheTracker_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("way");      // "menu > item" of the main window
    QTest::addColumn<QString>("phrases");  // separated by "; "
    QTest::newRow("Monte Carlo series")
        << "montecarlo"
        << "Monte Carlo series"
        << "Options > Monte Carlo Settings"
        << "Number Of Runs; Run Calculation; Clear All; Monte Carlo Trajectory Plot; Impact Dispersion Plot; "
           "Possible Impact Position; User Stop";
    QTest::newRow("compass plot's map")
        << "compass"
        << "The compass plot and its map"
        << "View > Compass Plot"
        << "File > Load Map; Zoom Out; right click; File > Edit Map; Export; Comment";
    QTest::newRow("map editor") << "mapeditor"
                                << "The map editor and GPS exchange"
                                << "Tools > Map Editor"
                                << "Edit > Update Map; Create/Edit Reference; File > Save; File > Import; "
                                   "File > Export; .NMEA; .PLT; .TRK; .LOC; $GPRMC";
    QTest::newRow("Balloon Tracker")
        << "balloon"
        << "The Balloon Tracker"
        << "Tools > Balloon Tracker"
        << "Balloon Settings; Calculate; Acquire Observations; Start Stopwatch; Freeze; "
           "Erase Measurement Point; Calculate Windprofile; Save Windprofile; Load Observations; "
           "Simulate Balloon Flight";
  }
  void helpCoversTheSeriesTheMapsAndTheTracker() {
    QFETCH(QString, id);
    QFETCH(QString, heading);
    QFETCH(QString, way);
    QFETCH(QString, phrases);
    QFile file(QString(ORVANE_SOURCE_DIR) + "/data/Orvane.html");
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(file.readAll());
    // The entry in the contents must match to the letter, both the link target and the heading
    // text.
    QVERIFY(page.contains("<li><a href=\"#" + id + "\">" + heading + "</a></li>"));
    // Group 1 is the heading and group 2 the text up to the next h2 or the end of the body. The
    // lazy match stops at the first of these, so phrases from a later section do not count, and
    // the option lets "." run across line ends.
    const QRegularExpression section("<h2 id=\"" + id + "\">([^<]*)</h2>(.*?)(?=<h2|</body>)",
                                     QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = section.match(page);
    QVERIFY2(m.hasMatch(), qPrintable("no section " + id));
    QCOMPARE(m.captured(1), heading);
    // Turning the markup into plain text drops the tags and decodes entities such as the one for
    // ">", which the menu paths contain. simplified() then joins lines, so a phrase broken across
    // two lines is still found.
    QTextDocument body;
    body.setHtml(m.captured(2));
    const QString text = body.toPlainText().simplified();
    for (const QString& phrase : phrases.split("; ")) QVERIFY2(text.contains(phrase), qPrintable(phrase));
    QVERIFY2(text.contains(way), qPrintable(way));
    // "Options > Monte Carlo Settings" splits into the menu and the item. Captions are compared
    // without "&", so "&Options" matches "Options".
    const QStringList menuItem = way.split(" > ");
    bool found = false;
    for (QAction* a : main()->menuBar()->actions())
      if (a->text().remove('&') == menuItem[0] && a->menu())
        for (QAction* item : a->menu()->actions()) found = found || item->text().remove('&') == menuItem[1];
    QVERIFY2(found, qPrintable(way + " is no command of the main window"));
  }

  void filtersCarryBothCases() {
    // The input alternates description and pattern, separated by "|". The lower-case pattern is
    // added for file systems that distinguish case, and "*.*" becomes "*" so that names without a
    // dot are listed too.
    const QStringList f = orvane::qtFilters("Orvane Data Files (*.OVD)|*.OVD|All files (*.*)|*.*");
    QCOMPARE(f, QStringList({"Orvane Data Files (*.OVD *.ovd)", "All files (*)"}));
  }

  // Lines past the end of a page go on the next page.
  void longSummaryPrintsOnSeveralPages() {
    QStringList lines;
    // Far more lines than one page holds; the number is padded to three places.
    for (int i = 0; i < 300; ++i) lines << QString("Line %1 of a long flight summary").arg(i, 3);
    QPrinter printer(QPrinter::HighResolution);
    // Printing to a PDF file needs no printer on the machine and leaves something to count pages
    // in.
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = QDir::currentPath() + "/summary.pdf";
    printer.setOutputFileName(pdf);
    const int pages = orvane::printSummaryLines(printer, lines);
    QVERIFY2(pages > 1, qPrintable(QString::number(pages)));
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Counts the page objects in the file and compares them with the returned number. The
    // character after "/Page" is part of each pattern, so that the "/Type /Pages" entry of the
    // page tree is not counted.
    QCOMPARE(static_cast<int>(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") +
                              bytes.count("/Type /Page ") + bytes.count("/Type /Page/")),
             pages);
  }

  void printCommandGoesThroughThePrintDialog() {
    TMainform* w = main();
    // The lines are set directly, so the command can be tested without a flight.
    w->setSummaryLines({"Ignition", "Apogee"});
    const QString pdf = QDir::currentPath() + "/command.pdf";
    bool asked = false;
    // Plays the user in the print dialog: it redirects the output to a PDF file and accepts by
    // returning true.
    orvane::setPrintDialogHandler([&](QPrinter& p) {
      asked = true;
      p.setOutputFormat(QPrinter::PdfFormat);
      p.setOutputFileName(pdf);
      return true;
    });
    // Called directly, because the summary menu is disabled while there are no results.
    w->PrintSummary1Click();
    QVERIFY(asked);
    // A missing file has size 0 as well, so this fails both for no output and for an empty one.
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(boxes_.empty());
  }
};

QTEST_MAIN(MainWindowTest)
#include "mainwindow_test.moc"
