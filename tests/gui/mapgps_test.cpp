// The map editor's GPS Import and Export in the real window: the dialogs and
// their filter entries, the example NMEA log imported and shown on the
// compass plot, the overwrite question, a damaged file and a changed grid.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "guitestsupport.h"
#include "mapeditortestsupport.h"
#include "plots/compassplot.h"

namespace {

using namespace mapeditortest;

// Six entries, counted from 0 as importFile takes them: 0 DAT, 1 the three PCX5 patterns, 2 LOC, 3
// PLT, 4 WPT, 5 NMEA. WPT stands in entries 1 and 4, so the suffix alone does not tell the format.
const QString kImportFilter =
    "Data Files (*.DAT)|*.DAT|PCX5 files (*.TRK) (*.WPT) (*.GRM)|*.TRK; *.WPT; *.GRM|Map Maker files "
    "(*.LOC)|*.LOC|"
    "OZIexplorer track files (*.PLT)|*.PLT|OZIexplorer Waypoint files (*.WPT)|*.WPT|NMEA Log files "
    "(*.NMEA)|*.NMEA";
// In an order of its own: PLT is entry 1 here but 3 in kImportFilter.
const QString kExportFilter =
    "Garmin Track File (*.TRK)|*.TRK|OZIexplorer Track File (*.PLT)|*.PLT|OZIexplorer Waypoint File "
    "(*.WPT)|*.WPT|"
    "Map Maker (*.loc)|*.loc";

}  // namespace

// Qt Test runs init before and cleanup after each test slot. File dialogs are answered from
// answers_ and message boxes from fx.boxAnswers; both are filled before a command is triggered,
// because the command runs to its end inside trigger().
class MapGpsTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;
  // Each file dialog takes the front entry. An entry whose command never gets as far as the dialog
  // stays queued and would answer the next one.
  std::deque<std::pair<QString, int>> answers_;  // path and filter entry (0 based); then cancel

  // Imports the file through the dialog's entry (0 based).
  void importFile(const QString& path, int entry) {
    answers_.push_back({path, entry});
    form()->Import1->trigger();
  }
  QString boxTexts() const {
    QStringList t;
    for (const ShownBox& b : fx.boxes) t << b.text;
    return t.join(" / ");
  }

 private slots:
  void init() {
    mapeditortest::setUp(fx);
    Globals::MapDirectory = (fx.programDir() + "maps").toStdString();
    answers_.clear();
    // Each request is recorded, answered or not, so a test can check what the dialog was asked to
    // show. With the queue empty, the default FileDialogAnswer goes back as a cancelled dialog.
    orvane::setFileDialogHandler([this](const orvane::FileDialogRequest& r) {
      fx.fileRequests.push_back(r);
      orvane::FileDialogAnswer a;
      if (!answers_.empty()) {
        a.path = answers_.front().first;
        a.filterIndex = answers_.front().second;
        answers_.pop_front();
      }
      return a;
    });
    fx.main()->show();
  }
  void cleanup() { mapeditortest::tearDown(fx); }

  void theNmeaLogImportedAndShownOnTheCompassPlot() {
    openEditor(fx);
    Globals::MapCount = 3;  // a map shown before: the import empties it
    importFile(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.NMEA", 5);
    QVERIFY2(fx.boxes.empty(), qPrintable(boxTexts()));
    QCOMPARE(int(fx.fileRequests.size()), 1);
    const orvane::FileDialogRequest& r = fx.fileRequests[0];
    QCOMPARE(r.kind, orvane::FileDialogRequest::Open);
    QCOMPARE(r.title, QString("Import Map"));
    QCOMPARE(r.fileName, QString("*.DAT"));
    QCOMPARE(r.defaultSuffix, QString("DAT"));
    QCOMPARE(r.filter, kImportFilter);
    QCOMPARE(r.filterIndex, 0);
    QCOMPARE(r.directory, fx.programDir() + "maps");

    // The reference row holds longitude before latitude. The first border point is the reference
    // itself, so its offsets are 0.
    QCOMPARE(rows().mid(0, 7),
             (QStringList{"Tower:||", "|  0.0000|  0.0000", "Reference:||", "|  0.0000|  0.0000",
                          "| 8.967820|55.979300", "Border:||", "|  0.0000|  0.0000"}));
    // Rows 0 to 4 are the tower and the reference, row 5 is the Border heading, and six points
    // follow: 5 + 1 + 6 = 12.
    QCOMPARE(rows().size(), 12);  // five RMC fixes and one GLL
    QCOMPARE(form()->state().grid.fixedRows, 5);
    QCOMPARE(form()->state().CurRow, 5);
    QCOMPARE(form()->state().CurCol, 1);
    QCOMPARE(Globals::MapCount, 0);
    QVERIFY(Globals::MapRef.Defined);
    QCOMPARE(Globals::MapRef.Latitude, 55.9793);
    QVERIFY(form()->Append1->isEnabled());
    QVERIFY(form()->RemoveReference1->isEnabled());

    // Pictures are saved only when the variable is set: plot.png gives plot_editor.png for the
    // editor and plot.png for the compass plot. The name has to contain .png, or both go to one
    // file.
    const QString png = qEnvironmentVariable("ORVANE_MAPGPS_PNG");
    if (!png.isEmpty()) QVERIFY(form()->grab().save(QString(png).replace(".png", "_editor.png")));

    form()->UpdateMap1->trigger();
    QVERIFY2(fx.boxes.empty(), qPrintable(boxTexts()));
    QCOMPARE(Globals::MapCount, 8);  // the reference's two entries and six points
    QVERIFY(Forms::CompassPlot->isVisible());
    if (!png.isEmpty()) QVERIFY(Forms::CompassPlot->grab().save(png));
  }

  void aDamagedFileShowsItsErrorAndChangesNothing() {
    openEditor(fx);
    const QStringList before = rows();
    fx.writeAll(mapPath(fx, "BAD.PLT"),
                "OziExplorer Track Point File Version 2.0\r\nWGS 84\r\nAltitude is in Feet\r\n"
                "Reserved 3\r\n0,2,255,x,0\r\n2\r\n56.0,9.0\r\n56.5,east,0\r\n");
    importFile(mapPath(fx, "BAD.PLT"), 3);
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Error);
    QVERIFY2(fx.boxes[0].text.contains("BAD.PLT, line 8: 'east' is not a position in degrees"),
             qPrintable(boxTexts()));
    QCOMPARE(rows(), before);
    QVERIFY(!Globals::MapRef.Defined);
    QVERIFY(!form()->Append1->isEnabled());
  }

  void aSkippedSentenceIsToldInAWarning() {
    openEditor(fx);
    // The sentences differ only in the checksum. The characters between $ and * combine by
    // exclusive or to 0A, so *00 does not fit and the first is skipped; the second carries none
    // and is accepted. Its one point makes 5 fixed rows, the Border heading and 1 row: 7.
    fx.writeAll(mapPath(fx, "LOG.NMEA"),
                "$GPRMC,1,A,5600.0000,N,00900.0000,E*00\r\n$GPRMC,1,A,5600.0000,N,00900.0000,E\r\n");
    importFile(mapPath(fx, "LOG.NMEA"), 5);
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].kind, orvane::ui::BoxKind::Warning);
    QVERIFY2(fx.boxes[0].text.contains("1 sentence was not whole and skipped, the first at line 1"),
             qPrintable(boxTexts()));
    QCOMPARE(rows().size(), 7);
  }

  void aChangedGridIsOfferedForSavingFirst() {
    openEditor(fx);
    form()->Coordinate1->trigger();  // an edit nothing holds
    const QStringList before = rows();
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    importFile(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.DAT", 0);
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(fx.boxes[0].text, QString("The map has changed. Save it first?"));
    QVERIFY(fx.fileRequests.empty());
    QCOMPARE(rows(), before);
    // The cancelled import never opened its dialog, so its answer is still queued. Cleared, the
    // queue holds just the one that the next import pushes.
    answers_.clear();
    fx.boxAnswers.push_back(QMessageBox::No);
    importFile(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.DAT", 0);
    QCOMPARE(rows().size(), 11);
  }

  void exportOffersMapMakerAloneWithoutAReference() {
    openEditor(fx);
    // Without a reference the list has a single entry, so Map Maker is 0 here and 3 in
    // kExportFilter.
    answers_.push_back({mapPath(fx, "NEW.LOC"), 0});
    form()->Export1->trigger();
    QVERIFY2(fx.boxes.empty(), qPrintable(boxTexts()));
    const orvane::FileDialogRequest& r = fx.fileRequests.back();
    QCOMPARE(r.kind, orvane::FileDialogRequest::Save);
    QCOMPARE(r.title, QString("Save Map"));
    QCOMPARE(r.filter, QString("Map Maker (*.loc)|*.loc"));
    QCOMPARE(r.fileName, QString("*.LOC"));
    QCOMPARE(r.defaultSuffix, QString("LOC"));
    QCOMPARE(fx.readAll(mapPath(fx, "NEW.LOC")),
             QByteArray("\"ID\",x,y,z\r\n\"Tower:0\",0.0,0.0,\"Tower:0\"\r\nEND,\"\"\r\n"));
  }

  void exportByTheChosenEntryAndTheOverwriteQuestion() {
    openEditor(fx);
    importFile(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.PLT", 3);
    // In the order of kExportFilter, so entry picks both the filter and the expected start.
    const QByteArray expected[] = {"\r\nH  SOFTWARE NAME & VERSION",
                                   "OziExplorer Track Point File Version 2.0",
                                   "OziExplorer Waypoint File Version 1.0", "\"ID\",x,y,z"};
    for (int entry = 0; entry < 4; ++entry) {
      // No suffix on purpose: a path from the handler is used as it stands, and readAll looks for
      // exactly that name. Adding suffixes belongs to the real dialog.
      const QString out = mapPath(fx, QString("OUT%1").arg(entry));
      answers_.push_back({out, entry});
      form()->Export1->trigger();
      QVERIFY2(fx.boxes.empty(), qPrintable(boxTexts()));
      QCOMPARE(fx.fileRequests.back().filter, kExportFilter);
      QCOMPARE(fx.fileRequests.back().fileName, QString("*.TRK"));
      QCOMPARE(fx.fileRequests.back().filterIndex, 0);
      QVERIFY2(fx.readAll(out).startsWith(expected[entry]), qPrintable(out));
    }
    // An existing file: Cancel keeps it, OK writes it.
    fx.writeAll(mapPath(fx, "OLD.PLT"), "old\r\n");
    answers_.push_back({mapPath(fx, "OLD.PLT"), 1});
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    form()->Export1->trigger();
    QCOMPARE(int(fx.boxes.size()), 1);
    QVERIFY2(fx.boxes[0].text.startsWith("Filename already in use") && fx.boxes[0].text.contains("OLD.PLT"),
             qPrintable(boxTexts()));
    QCOMPARE(fx.readAll(mapPath(fx, "OLD.PLT")), QByteArray("old\r\n"));
    // No box answer is queued for this second export, so the fixture's own reply has to let the
    // write go on.
    answers_.push_back({mapPath(fx, "OLD.PLT"), 1});
    form()->Export1->trigger();
    QVERIFY(fx.readAll(mapPath(fx, "OLD.PLT")).startsWith("OziExplorer Track Point File"));
  }

  // A name typed without a suffix in the real save dialog gets the chosen
  // format's, so the Import dialog's filter for that format lists the file.
  void theRealSaveDialogAddsTheChosenFormatsSuffix() {
    openEditor(fx);
    importFile(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.PLT", 3);
    // Only after the import, which is still answered from answers_. Without a handler the real
    // dialog opens; init installs the handler again for the next test.
    orvane::setFileDialogHandler(nullptr);
    // The four club cases end in different suffixes, so none meets a file of an earlier case and
    // no overwrite question comes up.
    const struct {
      int downs;  // key presses down the filter list from its first entry
      const char* name;
      const char* file;
      QByteArray start;
    } cases[] = {
        {2, "club", "club.WPT", "OziExplorer Waypoint File Version 1.0"},
        {1, "club", "club.PLT", "OziExplorer Track Point File Version 2.0"},
        {3, "club", "club.loc", "\"ID\",x,y,z"},
        {0, "club", "club.TRK", "\r\nH  SOFTWARE NAME & VERSION"},
        {2, "camp.txt", "camp.txt", "OziExplorer Waypoint File Version 1.0"}};  // a suffix typed stays
    for (const auto& c : cases) {
      QString filterShown;
      // Registered before trigger(), which does not return while the modal dialog is open, so the
      // callback has to close it. The captured references stay valid because c and filterShown
      // outlive that call.
      guitest::whenModalShown([&](QWidget* w) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (!dialog) return;
        // These are object names inside Qt's own file dialog; a native platform dialog has no such
        // widgets. If one is missing, reject() closes the dialog, and the case fails at its file
        // check instead of hanging.
        auto* combo = dialog->findChild<QComboBox*>("fileTypeCombo");
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!combo || !name) return dialog->reject();
        combo->setFocus();
        // A key press makes the combo emit activated, as a user's choice does; setCurrentIndex
        // would not.
        for (int k = 0; k < c.downs; ++k) QTest::keyClick(combo, Qt::Key_Down);
        filterShown = combo->currentText();
        name->setText(c.name);
        QTest::keyClick(name, Qt::Key_Return);
      });
      form()->Export1->trigger();
      QVERIFY2(fx.boxes.empty(), qPrintable(boxTexts()));
      QVERIFY2(fx.readAll(mapPath(fx, c.file)).startsWith(c.start),
               qPrintable(QString(c.file) + " " + filterShown));
    }
    // The name that would come out if the default suffix TRK were added first and the chosen
    // format's after it.
    QVERIFY(!QFileInfo::exists(mapPath(fx, "club.TRK.WPT")));
    QCOMPARE(QDir(mapPath(fx, "")).entryList({"club*", "camp*"}, QDir::Files).size(), 5);

    // Entries of all files, or of several patterns, add the dialog's default.
    const QString all = "Range Files (*.RAN)|*.RAN|All files (*.*)|*.*";
    QCOMPARE(orvane::filterSuffix(all, 0, "RAN"), QString("RAN"));
    QCOMPARE(orvane::filterSuffix(all, 1, "RAN"), QString("RAN"));
    QCOMPARE(orvane::filterSuffix(kExportFilter, 3, "TRK"), QString("loc"));
    QCOMPARE(orvane::filterSuffix(kImportFilter, 1, "DAT"), QString("DAT"));
    // Entry 9 is past the last one, 5, and falls back to the default just as the several patterns
    // of entry 1 do.
    QCOMPARE(orvane::filterSuffix(kImportFilter, 9, "DAT"), QString("DAT"));
  }
};

QTEST_MAIN(MapGpsTest)
#include "mapgps_test.moc"
