// The map editor from the main window: a map built through the grid, the row
// commands and the reference dialog, saved, loaded, copied into the shared
// map and shown on the compass plot; the question before unsaved edits go.
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "guitestsupport.h"
#include "mapeditor/mapgridmodel.h"
#include "mapeditor/mapgridview.h"
#include "mapeditor/refdlg.h"
#include "mapeditortestsupport.h"
#include "plots/compassplot.h"
#include "ui/aboutbox.h"

namespace {

using namespace mapeditortest;

QModelIndex cell(int r, int c) { return form()->gridModel()->index(r, c); }

void clickCell(int r, int c) {
  TMapGridView* view = form()->StringGrid1;
  view->scrollTo(cell(r, c));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(cell(r, c)).center());
}

QLineEdit* editorAt(int r, int c) {
  return qobject_cast<QLineEdit*>(form()->StringGrid1->indexWidget(cell(r, c)));
}

// Clicks the cell and types over its text.
void typeInto(int r, int c, const QString& text) {
  clickCell(r, c);
  QLineEdit* editor = editorAt(r, c);
  QVERIFY2(editor, qPrintable(QString("no editor at %1,%2").arg(r).arg(c)));
  editor->selectAll();
  QTest::keyClicks(editor, text);
}

}  // namespace

class MapEditorTest : public QObject {
  Q_OBJECT
  MainWindowFixture fx;

  // Tower at 0, 0, the reference 100, -50 at 33.5 S 151.25 E, and a border
  // "Field" of three typed points.
  void buildMap() {
    openEditor(fx);
    form()->CreateReference1->trigger();
    TRefDLG* dlg = Forms::RefDLG;
    QVERIFY(dlg->isVisible());
    QCOMPARE(dlg->Edit3->text(), QString(" 56.000000"));
    QCOMPARE(dlg->Edit4->text(), QString("  9.000000"));
    for (auto [edit, text] :
         {std::pair{dlg->Edit1, "100"}, {dlg->Edit2, "-50"}, {dlg->Edit3, "-33.5"}, {dlg->Edit4, "151.25"}}) {
      edit->selectAll();
      QTest::keyClicks(edit, text);
    }
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QVERIFY(!dlg->isVisible());
    // The noted row is the reference's: the new border goes below the fixed rows.
    form()->Border1->trigger();
    QCOMPARE(rows().mid(2, 5), (QStringList{"Reference:||", "|100.0000|-50.0000", "|151.250000|-33.500000",
                                            "Border:||", "Border:||"}));
    clickCell(6, 0);
    QTest::mouseClick(form()->SpeedButton11, Qt::LeftButton);
    clickCell(6, 1);
    for (int i = 0; i < 3; ++i) form()->Coordinate1->trigger();
    typeInto(5, 1, "Field");
    const char* const typed[][2] = {{"110", "60"}, {"-20", "5.5"}, {"30", "-40"}};
    for (int i = 0; i < 3; ++i) {
      typeInto(6 + i, 1, typed[i][0]);
      QTest::keyClick(editorAt(6 + i, 1), Qt::Key_Tab);
      QCOMPARE(form()->state().CurCol, 2);
      QLineEdit* second = editorAt(6 + i, 2);
      QVERIFY(second);
      second->selectAll();
      QTest::keyClicks(second, typed[i][1]);
    }
    QCOMPARE(rows(), (QStringList{"Tower:||", "|0.0|0.0", "Reference:||", "|100.0000|-50.0000",
                                  "|151.250000|-33.500000", "Border:|Field|", "|110|60", "|-20|5.5",
                                  "|30|-40", "||", "||", "||"}));
  }

 private slots:
  void init() {
    mapeditortest::setUp(fx);
    fx.main()->show();
  }
  void cleanup() { mapeditortest::tearDown(fx); }

  void theWindowAndANewMap() {
    openEditor(fx);
    Tmapform* f = form();
    QCOMPARE(f->windowTitle(), QString("Map Editor"));
    QCOMPARE(f->centralWidget()->size(), QSize(323, 400));
    QCOMPARE(f->Panel1->height(), 57);
    QCOMPARE(f->SpeedButton3->geometry().right(), f->Panel1->width() - 1);
    const QStringList hints = {"Save Map", "Load Map",          "Delete Current Rov",
                               "Print",    "Copy to Clipboard", "Exit"};
    const QToolButton* buttons[] = {f->SpeedButton1, f->SpeedButton2, f->SpeedButton11,
                                    f->SpeedButton9, f->SpeedButton8, f->SpeedButton10};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(buttons[i]->toolTip(), hints[i]);
      QCOMPARE(buttons[i]->width(), 35);
    }
    QCOMPARE(rows(), (QStringList{"Tower:||", "|0.0|0.0", "Border:||", "||", "||", "||"}));
    QCOMPARE(f->state().CurRow, 6);
    QCOMPARE(f->StringGrid1->columnWidth(0), 100);
    // Column 0 and the fixed rows take no typing.
    QVERIFY(!(f->gridModel()->flags(cell(3, 0)) & Qt::ItemIsEditable));
    QVERIFY(!(f->gridModel()->flags(cell(1, 1)) & Qt::ItemIsEditable));
    QVERIFY(f->gridModel()->flags(cell(3, 1)) & Qt::ItemIsEditable);
    // The reference commands and Paste wait for a reference and a copy.
    QVERIFY(!f->Append1->isEnabled());
    QVERIFY(!f->RemoveReference1->isEnabled());
    QVERIFY(!f->OverwriteReference1->isEnabled());
    QVERIFY(!f->Paste1->menuAction()->isEnabled());
    QCOMPARE(f->InsertMark1->shortcut(), QKeySequence("Ctrl+M"));
    QCOMPARE(f->InsertSector1->shortcut(), QKeySequence("Ctrl+S"));
    // Coordinate appends at the noted row one past the last.
    f->Coordinate1->trigger();
    QCOMPARE(rows().last(), QString("|0.0|0.0"));
    // A release below the last row notes no row: Delete takes nothing.
    TMapGridView* view = f->StringGrid1;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(50, view->viewport()->height() - 3));
    QCOMPARE(f->state().CurRow, -1);
    f->DeleteCurrentRow1->trigger();
    QCOMPARE(rows().size(), 7);
    // Print and Copy do nothing.
    f->Print1->trigger();
    f->CopytoClipBoard1->trigger();
    QVERIFY(fx.boxes.empty());
    // The logo opens the About box, modally.
    bool about = false;
    guitest::whenModalShown([&](QWidget* w) {
      about = w == Forms::AboutBox;
      w->close();
    });
    QTest::mouseClick(f->SpeedButton3, Qt::LeftButton);
    QVERIFY(about);
    // Typing in the middle of a number leaves the text cursor where it is.
    typeInto(3, 1, "15");
    QLineEdit* editor = editorAt(3, 1);
    editor->setCursorPosition(1);
    QTest::keyClicks(editor, "2");
    QCOMPARE(rows()[3], QString("|125|"));
    QCOMPARE(editor->cursorPosition(), 2);
    const QString png = qEnvironmentVariable("ORVANE_MAPEDITOR_PNG");
    if (!png.isEmpty()) {
      fx.fileAnswers.push_back(QString(ORVANE_SOURCE_DIR) + "/data/maps/LAKESIDE.RAN");
      fx.boxAnswers.push_back(QMessageBox::No);
      f->Load1->trigger();
      clickCell(7, 1);
      QVERIFY(f->grab().save(png));
      f->CreateReference1->trigger();
      QVERIFY(Forms::RefDLG->grab().save(QString(png).replace(".png", "_ref.png")));
    }
  }

  void buildSaveCloseLoadUpdateRemove() {
    buildMap();
    Tmapform* f = form();
    QVERIFY(f->Append1->isEnabled());
    QVERIFY(f->RemoveReference1->isEnabled());
    QCOMPARE(f->state().grid.fixedRows, 5);

    const QString path = mapPath(fx, "FIELD.RAN");
    fx.fileAnswers.push_back(path);
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(fx.fileRequests.back().title, QString("Save Map"));
    QCOMPARE(fx.fileRequests.back().filter, QString("Range Files (*.RAN)|*.RAN|All files (*.*)|*.*"));
    QCOMPARE(fx.fileRequests.back().directory, QString::fromStdString(Globals::MapDirectory));
    const QByteArray expected =
        "ORVANE Range Definition File\r\nTower: \r\n0.0 0.0\r\nReference: \r\n100.0000 -50.0000\r\n"
        "151.250000 -33.500000\r\nBorder: Field\r\n110 60\r\n-20 5.5\r\n30 -40\r\nEnd:\r\n";
    QCOMPARE(MainWindowFixture::readAll(path), expected);

    // Saved: Close asks nothing. Shown again the editor starts from the
    // shared map, which is still empty.
    f->Close1->trigger();
    QVERIFY(fx.boxes.empty());
    QVERIFY(!f->isVisible());
    openEditor(fx);
    QCOMPARE(rows().size(), 6);
    QVERIFY(!Globals::MapRef.Defined);

    fx.fileAnswers.push_back(path);
    QTest::mouseClick(f->SpeedButton2, Qt::LeftButton);
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(fx.fileRequests.back().title, QString("Load Map"));
    QCOMPARE(rows(), (QStringList{"Tower:||", "|  0.0000|  0.0000", "Reference:||", "|100.0000|-50.0000",
                                  "|151.250000|-33.500000", "Border:|Field|", "|110.0000| 60.0000",
                                  "|-20.0000|  5.5000", "| 30.0000|-40.0000"}));
    QVERIFY(Globals::MapRef.Defined);
    QCOMPARE(Globals::MapRef.Latitude, -33.5);

    f->UpdateMap1->trigger();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(Globals::MapCount, 5);
    TCompassPlot* compass = Forms::CompassPlot;
    QVERIFY(compass->isVisible());
    QVERIFY(Compass::CompassPrepared);
    const QString png = qEnvironmentVariable("ORVANE_MAPEDITOR_PNG");
    if (!png.isEmpty()) QVERIFY(compass->grab().save(QString(png).replace(".png", "_compass.png")));

    // A right click on the plot adds a nameless point at the end of the grid.
    const int before = rows().size();
    const orvane::CompassView v = Compass::currentView();
    QTest::mouseClick(reinterpret_cast<QWidget*>(compass->Image1View), Qt::RightButton, {},
                      QPoint(int(v.CenterX) + 10, int(v.CenterY)));
    QCOMPARE(rows().size(), before + 2);
    QCOMPARE(rows()[before], QString("Point:||"));
    QVERIFY(rows()[before + 1].startsWith("|"));

    f->RemoveReference1->trigger();
    QCOMPARE(rows().mid(0, 4),
             (QStringList{"Tower:||", "|  0.0000|  0.0000", "Border:|Field|", "|110.0000| 60.0000"}));
    QVERIFY(!Globals::MapRef.Defined);
    QVERIFY(!f->RemoveReference1->isEnabled());
    QVERIFY(!f->Append1->isEnabled());
    QVERIFY(!f->OverwriteReference1->isEnabled());
    QCOMPARE(f->state().grid.fixedRows, 2);
  }

  void typingKeepsNumbersAndTabStaysOnTheLastRow() {
    openEditor(fx);
    typeInto(3, 1, "12a");
    QCOMPARE(editorAt(3, 1)->text(), QString("12"));
    QCOMPARE(rows()[3], QString("|12|"));
    QLineEdit* e = editorAt(3, 1);
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QCOMPARE(rows()[3], QString("|0.0|"));
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Minus);
    QCOMPARE(rows()[3], QString("|-|"));
    // A name takes any text.
    typeInto(2, 1, "North 2b");
    QCOMPARE(rows()[2], QString("Border:|North 2b|"));
    // Tab through the last row: it stays the last row.
    typeInto(5, 1, "1");
    QTest::keyClick(editorAt(5, 1), Qt::Key_Tab);
    QTest::keyClick(editorAt(5, 2), Qt::Key_Tab);
    QCOMPARE(form()->state().CurRow, 5);
    QCOMPARE(form()->state().CurCol, 0);
    QCOMPARE(form()->StringGrid1->currentIndex(), cell(5, 0));
  }

  void referenceDialogBounds() {
    openEditor(fx);
    TRefDLG* dlg = Forms::RefDLG;
    const struct {
      int field;
      const char* text;
      bool accepted;
    } cases[] = {{3, "-33", true},     {3, "0", true},        {3, "89.9", true}, {3, "120", false},
                 {3, "90", false},     {3, "x", false},       {4, "-180", true}, {4, "180.5", false},
                 {1, "1000000", true}, {2, "-1000001", false}};
    for (const auto& c : cases) {
      fx.boxes.clear();
      form()->CreateReference1->trigger();
      QLineEdit* edits[] = {dlg->Edit1, dlg->Edit2, dlg->Edit3, dlg->Edit4};
      QLineEdit* edit = edits[c.field - 1];
      edit->setText(c.text);
      QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
      QCOMPARE(dlg->isVisible(), !c.accepted);
      QCOMPARE(int(fx.boxes.size()), c.accepted ? 0 : 1);
      if (!c.accepted) {
        QCOMPARE(dlg->focusWidget(), edit);
        QTest::mouseClick(dlg->CancelBtn, Qt::LeftButton);
        QVERIFY(!dlg->isVisible());
      }
    }
    QVERIFY(Globals::MapRef.Defined);
    QCOMPARE(rows()[2], QString("Reference:||"));
  }

  void unsavedEditsAreAskedAbout() {
    // Each command that would drop the edits asks; Cancel keeps everything.
    const struct {
      const char* name;
      std::function<void()> command;
    } commands[] = {
        {"Close", [] { form()->Close1->trigger(); }},
        {"Exit button", [] { QTest::mouseClick(form()->SpeedButton10, Qt::LeftButton); }},
        {"New", [] { form()->New1->trigger(); }},
        {"Load", [] { form()->Load1->trigger(); }},
        {"Clear Map", [] { form()->ClearMap1->trigger(); }},
        {"program exit", [this] { fx.main()->close(); }},
    };
    openEditor(fx);
    typeInto(3, 1, "7");
    for (const auto& c : commands) {
      fx.boxes.clear();
      fx.fileRequests.clear();
      fx.boxAnswers.push_back(QMessageBox::Cancel);
      c.command();
      QCOMPARE(int(fx.boxes.size()), 1);
      QCOMPARE(fx.boxes[0].text, QString("The map has changed. Save it first?"));
      QCOMPARE(fx.boxes[0].buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
      QVERIFY2(fx.fileRequests.empty(), c.name);
      QVERIFY2(form()->isVisible(), c.name);
      QVERIFY2(fx.main()->isVisible(), c.name);
      QCOMPARE(rows()[3], QString("|7|"));
    }
    // Update Map copies the edits into the shared map, which is no file: the
    // question still comes.
    form()->UpdateMap1->trigger();
    fx.boxes.clear();
    fx.boxAnswers.push_back(QMessageBox::Cancel);
    form()->New1->trigger();
    QCOMPARE(int(fx.boxes.size()), 1);
    QCOMPARE(rows()[3], QString("|7|"));
    fx.boxAnswers.push_back(QMessageBox::No);
    form()->New1->trigger();
    // Yes saves first; a cancelled save dialog stops the command.
    typeInto(3, 1, "8");
    typeInto(3, 2, "1");
    fx.boxAnswers.push_back(QMessageBox::Yes);
    form()->Close1->trigger();
    QVERIFY(form()->isVisible());
    fx.boxAnswers.push_back(QMessageBox::Yes);
    fx.fileAnswers.push_back(mapPath(fx, "KEPT.RAN"));
    form()->Close1->trigger();
    QVERIFY(!form()->isVisible());
    QVERIFY(MainWindowFixture::readAll(mapPath(fx, "KEPT.RAN")).contains("\r\nBorder: \r\n8 1\r\nEnd:\r\n"));
    // No goes on.
    openEditor(fx);
    typeInto(3, 1, "9");
    fx.boxAnswers.push_back(QMessageBox::No);
    form()->New1->trigger();
    QCOMPARE(rows()[3], QString("||"));
  }

  void namesKeepTheirBytesThroughLoadSaveUpdateAndAShowing() {
    // Latin-1 names, every element kind, a point of two rows.
    const QString lakeside = QString(ORVANE_SOURCE_DIR) + "/data/maps/LAKESIDE.RAN";
    const QByteArray original = MainWindowFixture::readAll(lakeside);
    QVERIFY(!original.isEmpty());
    openEditor(fx);
    fx.fileAnswers.push_back(lakeside);
    form()->Load1->trigger();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(form()->gridModel()->data(cell(5, 1), Qt::DisplayRole).toString(), QString("Skovsø Flyveplads"));
    const QStringList loaded = rows();

    const auto saveAs = [this](const QString& name) {
      fx.fileAnswers.push_back(mapPath(fx, name));
      form()->Save1->trigger();
      return MainWindowFixture::readAll(mapPath(fx, name));
    };
    QCOMPARE(saveAs("SAVED.RAN"), original);

    // Through the shared map and back at the next showing: the same rows, the
    // point's second row among them, the reference at rows 2 to 4.
    form()->UpdateMap1->trigger();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    form()->Close1->trigger();
    QVERIFY(fx.boxes.empty());
    openEditor(fx);
    // The grid keeps the rows it had beyond the map's, empty, at its end.
    QCOMPARE(rows().mid(0, loaded.size()), loaded);
    for (const QString& r : rows().mid(loaded.size())) QCOMPARE(r, QString("||"));
    QCOMPARE(form()->state().grid.fixedRows, 5);
    QCOMPARE(saveAs("AGAIN.RAN"), original);

    // A name typed in the grid is kept as UTF-8; the others keep their bytes.
    typeInto(5, 1, "Skovsø");
    QCOMPARE(form()->state().grid.rows[5][1], std::string("Skovs\xc3\xb8"));
    QCOMPARE(form()->state().grid.rows[21][1], std::string("S\xf8"));
  }

  void aBigMapShowsAtOnceAndAppendAddsAnotherMapsElements() {
    openEditor(fx);
    orvane::MapGrid big = orvane::newMapGrid();
    big.rows.resize(2);
    big.rows.push_back({"Trace:", "long", ""});
    for (int i = 0; i < 11001; ++i) big.rows.push_back({"", std::to_string(i), "0"});
    form()->replaceGrid(big);
    QCOMPARE(form()->gridModel()->rowCount(), 11004);
    form()->StringGrid1->scrollToBottom();
    QCOMPARE(form()->gridModel()->data(cell(11003, 1), Qt::DisplayRole).toString(), QString("11000"));

    // Append needs this map's reference; the other file's points come over
    // through both references.
    form()->New1->trigger();
    form()->CreateReference1->trigger();
    QTest::mouseClick(Forms::RefDLG->OKBtn, Qt::LeftButton);  // 56 N 9 E at 0, 0
    QVERIFY(form()->Append1->isEnabled());
    const int before = rows().size();
    fx.fileAnswers.push_back(QString(ORVANE_SOURCE_DIR) + "/data/maps/CLUBFIELD.RAN");
    form()->Append1->trigger();
    QVERIFY2(fx.boxes.empty(), fx.boxes.empty() ? "" : qPrintable(fx.boxes[0].text));
    QCOMPARE(fx.fileRequests.back().title, QString("Append Map"));
    QVERIFY(rows().size() > before + 20);
    QCOMPARE(rows()[before], QString("Border:|Club field|"));
  }

  void theClipboardCommandsAndTheShortcuts() {
    openEditor(fx);
    Tmapform* f = form();
    typeInto(3, 1, "5");
    typeInto(3, 2, "6");
    clickCell(3, 1);
    f->CopyCurrentRow1->trigger();
    QVERIFY(f->Paste1->menuAction()->isEnabled());
    f->PasteAsTowerPosition1->trigger();
    QCOMPARE(rows()[1], QString("|    5.0000|    6.0000"));
    clickCell(2, 0);
    f->CutCurrentRow1->trigger();
    QCOMPARE(rows()[2], QString("|5|6"));
    clickCell(4, 1);
    f->InCurrent1->trigger();
    QCOMPARE(rows()[4], QString("Border:||"));
    // Ctrl+M and Ctrl+S insert a mark and a sector at the noted row.
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    clickCell(3, 1);
    QTest::keyClick(f->StringGrid1, Qt::Key_M, Qt::ControlModifier);
    QCOMPARE(rows().mid(3, 2), (QStringList{"Mark:||", "||"}));
    clickCell(3, 1);
    QTest::keyClick(f->StringGrid1, Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(rows().mid(3, 4), (QStringList{"Sector:||", "||", "||", "||"}));
    // Paste waits again for a copy at the next showing.
    f->hide();
    openEditor(fx);
    QVERIFY(!f->Paste1->menuAction()->isEnabled());
  }

  void theNotedRowStaysWhenTheGridGetsTheFocus() {
    openEditor(fx);
    Tmapform* f = form();
    f->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(f));
    // A new map notes the row after the last: the grid's coming back into
    // focus (twice, as when the user leaves the window and returns) keeps it
    // there, so Delete takes nothing.
    for (int i = 0; i < 2; ++i) {
      f->SpeedButton1->setFocus();
      f->StringGrid1->setFocus(Qt::ActiveWindowFocusReason);
      QVERIFY(f->StringGrid1->hasFocus());
    }
    QCOMPARE(f->state().CurRow, 6);
    QCOMPARE(f->state().CurCol, 1);
    f->DeleteCurrentRow1->trigger();
    QCOMPARE(rows().size(), 6);
    // Append New from a cell being edited: the coordinate that follows goes
    // after the new keyword, into the new element.
    clickCell(3, 2);
    QVERIFY(editorAt(3, 2));
    f->Border2->trigger();
    QCOMPARE(f->state().CurRow, 7);
    f->Coordinate1->trigger();
    QCOMPARE(rows().mid(5), (QStringList{"||", "Border:||", "|0.0|0.0"}));
    // Letters typed on a keyword or a tower cell, which take no text, leave
    // the cursor where the noted row is.
    for (const auto& [at, typed] : {std::pair{cell(6, 0), "Bo"}, {cell(1, 1), "0"}}) {
      clickCell(at.row(), at.column());
      QTest::keyClicks(f->StringGrid1, typed);
      QCOMPARE(f->StringGrid1->currentIndex(), at);
      QCOMPARE(f->state().CurRow, at.row());
    }
  }

  void aDamagedFileLeavesTheGrid() {
    buildMap();
    const QStringList before = rows();
    const QString bad = mapPath(fx, "BAD.RAN");
    MainWindowFixture::writeAll(bad,
                                "ORVANE Range Definition File\r\nTower: \r\n0 0\r\nReference: \r\n1 2\r\n"
                                "east north\r\nEnd:\r\n");
    fx.boxAnswers.push_back(QMessageBox::No);  // the unsaved map: go on
    fx.fileAnswers.push_back(bad);
    form()->Load1->trigger();
    QCOMPARE(int(fx.boxes.size()), 2);
    QCOMPARE(fx.boxes[1].kind, orvane::ui::BoxKind::Error);
    QVERIFY2(fx.boxes[1].text.contains("BAD.RAN") && fx.boxes[1].text.contains("line 6"),
             qPrintable(fx.boxes[1].text));
    QCOMPARE(rows(), before);
    QCOMPARE(form()->state().grid.fixedRows, 5);
    QVERIFY(Globals::MapRef.Defined);
    QCOMPARE(Globals::MapRef.Latitude, -33.5);
    // A cancelled Load keeps the fixed rows too.
    fx.boxAnswers.push_back(QMessageBox::No);
    form()->Load1->trigger();
    QCOMPARE(form()->state().grid.fixedRows, 5);
    QCOMPARE(rows(), before);
  }
};

QTEST_MAIN(MapEditorTest)
#include "mapeditor_test.moc"
