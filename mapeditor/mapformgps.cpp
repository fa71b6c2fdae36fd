// The map editor's Import and Export: GPS files in the formats the dialog's
// filter entries name, taken with their order from the core's table
// (mapeditor/core/gpsformats.h).
#include <QFileInfo>

#include "mapeditor/core/gpsexport.h"
#include "mapeditor/core/gpsformats.h"
#include "mapeditor/core/gpsimport.h"
#include "mapeditor/mapform.h"
#include "model/globals.h"
#include "model/rangemap.h"
#include "ui/busycursor.h"
#include "ui/filedialogs.h"
#include "ui/messages.h"

// Moves GPS files in and out of the grid edit_ that the rest of the editor works on. Import reads
// the chosen file straight into edit_.grid, then refreshes the view and the reference commands;
// Export writes that grid together with the shared Globals::MapRef. In both, the index of the
// filter entry picked in the dialog selects the format, so the filter text and the index lookup
// must list the formats in the same order.
void Tmapform::Import1Click() {
  if (!confirmMapSaved()) return;
  orvane::ui::runCommand(this, [this] {
    orvane::FileDialogRequest r;
    r.kind = orvane::FileDialogRequest::Open;
    r.title = "Import Map";
    r.directory = QString::fromStdString(Globals::MapDirectory);
    r.fileName = "*.DAT";
    r.filter = QString::fromStdString(orvane::gpsImportFilter());
    r.defaultSuffix = "DAT";
    r.filterIndex = 0;  // the data file, each time
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, r);
    if (answer.accepted()) {
      const orvane::GpsFormat format = orvane::gpsImportAt(answer.filterIndex);
      std::vector<std::string> warnings;
      {
        orvane::BusyCursor busy;
        warnings = orvane::importGpsFile(format, answer.path.toStdString(), edit_.grid);
        // Row 5 exists only from six rows on; a shorter grid leaves the noted cell as it was.
        if (edit_.grid.rowCount() > 5) {
          edit_.CurRow = 5;
          edit_.CurCol = 1;
        }
        gridChanged();
      }
      // The block above has ended the busy cursor before these message boxes wait for the user.
      for (const std::string& w : warnings) orvane::ui::showWarning(this, QString::fromStdString(w));
    }
    setReferenceCommands();
  });
}

void Tmapform::Export1Click() {
  orvane::ui::runCommand(this, [this] {
    // Read once, because the filter list and gpsExportAt must agree on it for the index to name
    // the right entry.
    const bool withReference = Globals::MapRef.Defined;
    orvane::FileDialogRequest r;
    r.kind = orvane::FileDialogRequest::Save;
    r.title = "Save Map";
    r.directory = QString::fromStdString(Globals::MapDirectory);
    r.fileName = withReference ? "*.TRK" : "*.LOC";
    r.filter = QString::fromStdString(orvane::gpsExportFilter(withReference));
    r.defaultSuffix = withReference ? "TRK" : "LOC";
    r.filterIndex = 0;
    const orvane::FileDialogAnswer answer = orvane::askFileName(this, r);
    if (!answer.accepted()) return;
    if (QFileInfo::exists(answer.path) && !orvane::ui::confirmOverwrite(this, answer.path)) return;
    const orvane::GpsExportFormat format = orvane::gpsExportAt(answer.filterIndex, withReference);
    orvane::BusyCursor busy;
    orvane::exportGpsFile(format, edit_.grid, Globals::MapRef, answer.path.toStdString());
  });
}
