#pragma once
// What the map editor's window tests share: the editor opened from the main
// window, its grid as text rows, and each test begun and ended with a maps
// folder and no shared map, tower or reference.
#include <QDir>
#include <QStringList>
#include <QtTest>

#include "mainwindow_fixture.h"
#include "mapeditor/mapform.h"
#include "model/rangemap.h"

namespace mapeditortest {

inline Tmapform* form() { return Forms::mapform; }

// Each grid row as "column 0|column 1|column 2".
inline QStringList rows() {
  QStringList out;
  for (const auto& r : form()->state().grid.rows)
    out << QString::fromStdString(r[0] + "|" + r[1] + "|" + r[2]);
  return out;
}

// A file in the program directory's maps folder.
inline QString mapPath(const MainWindowFixture& fx, const QString& name) {
  return fx.programDir() + "maps/" + name;
}

// The windows created and the maps folder made; the main window not shown yet.
inline void setUp(MainWindowFixture& fx) {
  fx.setUp();
  QDir().mkpath(fx.programDir() + "maps");
  Globals::MapCount = 0;
  Globals::TowerX = Globals::TowerY = 0;
  Globals::MapRef = TMapRef{};
}

inline void tearDown(MainWindowFixture& fx) {
  if (form()) form()->hide();
  fx.tearDown();
  Globals::MapCount = 0;
  Globals::MapRef = TMapRef{};
}

// The main window's Map Editor item.
inline void openEditor(const MainWindowFixture& fx) {
  fx.main()->MapEditor1->trigger();
  QVERIFY(form()->isVisible());
}

}  // namespace mapeditortest
