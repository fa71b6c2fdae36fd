// The table of GPS formats: the dialogs' entries and orvane-run's words in
// the order the two enums count them, and the entry chosen beyond the ends.
#include "mapeditor/core/gpsformats.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using orvane::GpsExportFormat;
using orvane::GpsFormat;

// Entry i of a dialog is enum value i + 1: a row put out of order would
// import or export in another format than the one chosen.
TEST(GpsFormats, TheDialogsEntriesCountAsTheEnumsDo) {
  const auto imports = orvane::gpsImportRows();
  ASSERT_EQ(imports.size(), 6u);
  for (size_t i = 0; i < imports.size(); ++i) {
    SCOPED_TRACE(imports[i]->name);
    EXPECT_EQ(static_cast<size_t>(imports[i]->importAs), i + 1);
    EXPECT_EQ(orvane::gpsImportAt(static_cast<int>(i)), imports[i]->importAs);
    EXPECT_EQ(&orvane::gpsFormatRow(imports[i]->importAs), imports[i]);
    EXPECT_NE(imports[i]->read, nullptr);
  }
  const auto exports = orvane::gpsExportRows(true);
  ASSERT_EQ(exports.size(), 4u);
  for (size_t i = 0; i < exports.size(); ++i) {
    SCOPED_TRACE(exports[i]->name);
    EXPECT_EQ(static_cast<size_t>(exports[i]->exportAs), i + 1);
    EXPECT_EQ(orvane::gpsExportAt(static_cast<int>(i), true), exports[i]->exportAs);
    EXPECT_EQ(&orvane::gpsFormatRow(exports[i]->exportAs), exports[i]);
  }
  std::set<std::string> words;
  for (const orvane::GpsFormatRow& row : orvane::gpsFormats()) words.insert(row.word);
  EXPECT_EQ(words.size(), orvane::gpsFormats().size());
}

TEST(GpsFormats, WithoutAReferenceOnlyMapMakerIsOffered) {
  EXPECT_EQ(orvane::gpsExportFilter(false), "Map Maker (*.loc)|*.loc");
  const struct {
    int index;
    bool withReference;
    GpsExportFormat format;
  } cases[] = {{-1, true, GpsExportFormat::Pcx5},
               {4, true, GpsExportFormat::MapMaker},
               {0, false, GpsExportFormat::MapMaker},
               {2, false, GpsExportFormat::MapMaker}};
  for (const auto& c : cases) EXPECT_EQ(orvane::gpsExportAt(c.index, c.withReference), c.format) << c.index;
  EXPECT_EQ(orvane::gpsImportAt(-1), GpsFormat::Data);
  EXPECT_EQ(orvane::gpsImportAt(9), GpsFormat::Nmea);
}

TEST(GpsFormats, OrvaneRunNamesTheWordsInTheDialogsOrder) {
  EXPECT_EQ(orvane::gpsFormatWords(orvane::gpsImportRows()),
            "data, pcx5, mapmaker, ozi-track, ozi-waypoints, nmea");
  EXPECT_EQ(orvane::gpsFormatWords(orvane::gpsExportRows(true)), "pcx5, ozi-track, ozi-waypoints, mapmaker");
  EXPECT_EQ(orvane::gpsFormatNamed(orvane::gpsExportRows(true), "data"), nullptr);
  EXPECT_EQ(orvane::gpsFormatNamed(orvane::gpsImportRows(), "nmea")->importAs, GpsFormat::Nmea);
}

}  // namespace
