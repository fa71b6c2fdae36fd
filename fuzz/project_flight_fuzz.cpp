// A project file opened as File > Open opens it (read, tables rebuilt from the
// data files it names, put in place of the configuration in memory), saved
// and read back, then flown for a bounded number of time steps.
#include <fstream>

#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ProjectConfig& base = fuzz::exampleProject("Wind.OVD");
  static const std::string file = fuzz::workFolder() + "/projects/FUZZ.OVD";
  fuzz::installProject(base);
  const ProjectConfig before = CaptureProject();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    fuzz::require(static_cast<bool>(out), "cannot write " + file);
  }
  Globals::ProjectFileName = file;
  int status = -1;
  // A rebuild that fails names the data file, not the project.
  if (!fuzz::succeeds([&] { status = OpenProject(); }) || status != 0) {
    fuzz::require(CaptureProject() == before,
                  "a project that did not open changed the configuration in memory");
    return 0;
  }

  const std::string saved = ProjectText(CaptureProject());
  ProjectConfig again = CaptureProject();
  orvane::TextReader savedReader(saved, "SAVED.OVD");
  bool known = false;
  const auto refused = fuzz::refusal([&] { known = ReadProjectText(savedReader, again); });
  fuzz::require(!refused && known, "a project that opened does not read back once saved: " +
                                       refused.value_or("unknown version tag"));

  fuzz::flyBounded();
  return 0;
}
