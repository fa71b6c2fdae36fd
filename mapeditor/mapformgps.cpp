// The map editor's Import and Export: GPS files in the formats the dialog's
// filter entries name.
#include <QFileInfo>
#include <algorithm>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/core/rangemap.h"
#include "mapeditor/mapform.h"
#include "model/globals.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"

namespace {

const char* const kImportFilter =
    "Data Files (*.DAT)|*.DAT|PCX5 files (*.TRK) (*.WPT) (*.GRM)|*.TRK; *.WPT; *.GRM|Map Maker files (*.LOC)|*.LOC|"
    "OZIexplorer track files (*.PLT)|*.PLT|OZIexplorer Waypoint files (*.WPT)|*.WPT|NMEA Log files (*.NMEA)|*.NMEA";
const char* const kExportFilter =
    "Garmin Track File (*.TRK)|*.TRK|OZIexplorer Track File (*.PLT)|*.PLT|OZIexplorer Waypoint File (*.WPT)|*.WPT|"
    "Map Maker (*.loc)|*.loc";
const char* const kMapMakerFilter = "Map Maker (*.loc)|*.loc";

}  // namespace

void Tmapform::Import1Click() {
  if (!confirmMapSaved()) return;
  orvane::ui::runCommand(this, [this] {
    orvane::FileDialogRequest r;
    r.kind = orvane::FileDialogRequest::Open;
    r.title = "Import Map";
    r.directory = QString::fromStdString(Globals::MapDirectory);
    r.fileName = "*.DAT";
    r.filter = kImportFilter;
    r.defaultSuffix = "DAT";
    r.filterIndex = 0;  // the data file, each time
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, r);
    if (answer.accepted()) {
      const auto format = static_cast<orvane::GpsFormat>(std::clamp(answer.filterIndex, 0, 5) + 1);
      std::vector<std::string> warnings;
      {
        orvane::BusyCursor busy;
        warnings = orvane::importGpsFile(format, answer.path.toStdString(), edit_.grid);
        if (edit_.grid.rowCount() > 5) {
          edit_.CurRow = 5;
          edit_.CurCol = 1;
        }
        gridChanged();
      }
      for (const std::string& w : warnings) orvane::ui::showWarning(this, QString::fromStdString(w));
    }
    setReferenceCommands();
  });
}

void Tmapform::Export1Click() {
  orvane::ui::runCommand(this, [this] {
    const bool withReference = Globals::MapRef.Defined;
    orvane::FileDialogRequest r;
    r.kind = orvane::FileDialogRequest::Save;
    r.title = "Save Map";
    r.directory = QString::fromStdString(Globals::MapDirectory);
    r.fileName = withReference ? "*.TRK" : "*.LOC";
    r.filter = withReference ? kExportFilter : kMapMakerFilter;
    r.defaultSuffix = withReference ? "TRK" : "LOC";
    r.filterIndex = 0;
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, r);
    if (!answer.accepted()) return;
    if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return;
    const auto format = withReference
                            ? static_cast<orvane::GpsExportFormat>(std::clamp(answer.filterIndex, 0, 3) + 1)
                            : orvane::GpsExportFormat::MapMaker;
    orvane::BusyCursor busy;
    orvane::exportGpsFile(format, edit_.grid, Globals::MapRef, answer.path.toStdString());
  });
}
