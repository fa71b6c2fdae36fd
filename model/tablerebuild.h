#pragma once
// Rebuilding the tables a configuration derives from its records and data
// files: after a project has been opened and after its events were edited.
// A File motor or stage reads its data file again unless its table came with
// the project ("**"); every other motor and stage gets its table built; a wind
// profile file named by the settings is read again.
// OpenProjectNotes is written by OpenProject and read by the main window's
// status line.
#include <string>
#include <vector>

#include "model/projectfile.h"

// Where a data file named in a project is looked for: an absolute name as it
// stands; a relative one in the project file's folder first, then from the
// current directory (Windows separators are taken as "/").
std::string ResolveDataFile(const std::string& name, const std::string& projectFolder);

// Rebuilds the tables of cfg; relative file names are looked up from
// projectFolder. Throws on the first file or table that fails.
void RebuildTables(ProjectConfig& cfg, const std::string& projectFolder);

// The main window's rebuild of the configuration in memory (FillArrays), all
// or nothing: when a file fails, every record keeps its tables. Afterwards
// CurrentMotor and CurrentStage designate the last motor and stage.
void FillArrays();

// Open as one step: read ProjectFileName and rebuild its tables, then put it
// in place of the configuration in memory. Returns 0, or -1 for an unknown
// version tag (the caller shows kInvalidProjectFormat). On any failure the
// configuration in memory stays exactly as it was.
// An embedded thrust table that cannot belong to the project's time step (a
// step edited by hand) is resampled to it, as a change of the step in the
// dialogs does.
int OpenProject();

// What the last successful OpenProject adjusted, one line each (none when
// the project flies as saved), for the status line.
extern std::vector<std::string> OpenProjectNotes;
