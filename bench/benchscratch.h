#pragma once
// The program folder of a benchmark: a scratch folder of the process's own,
// made the program directory, and removed with everything in it when the
// benchmark program ends, so that runs leave nothing in the temporary folder.
#include <list>
#include <string>

#include "model/globals.h"
#include "tests/core/scratchfolder.h"

namespace benchfiles {

inline std::string scratchProgramDirectory(const std::string& name) {
  // The folders live until exit: a benchmark may come back to its folder.
  static std::list<testfiles::ScratchFolder> folders;
  const testfiles::ScratchFolder& folder = folders.emplace_back("orvane-" + name);
  Globals::SetProgramDirectory(folder.path().string());
  return Globals::ProgramDirectory;
}

}  // namespace benchfiles
