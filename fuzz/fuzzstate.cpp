#include "fuzz/fuzzstate.h"

#include <unistd.h>

#include <cfloat>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "calc/calcengine.h"
#include "calc/flightsummary.h"
#include "fuzz/fuzzcheck.h"
#include "model/globals.h"
#include "model/tablerebuild.h"

namespace fs = std::filesystem;

namespace fuzz {

namespace {

// libFuzzer's fork mode kills its workers at the end and on a timeout, so
// their exit handlers never remove their folders: a new process removes those
// of processes that are gone.
void removeStaleWorkFolders() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("orvane-fuzz-", 0) != 0) continue;
    const std::string pid = name.substr(12);
    if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
    if (!fs::exists("/proc/" + pid)) fs::remove_all(entry.path(), ec);
  }
}

std::string makeWorkFolder() {
  removeStaleWorkFolders();
  const std::string dir =
      (fs::temp_directory_path() / ("orvane-fuzz-" + std::to_string(::getpid()))).string();
  fs::remove_all(dir);
  require(fs::create_directory(dir), "cannot make the work folder " + dir);
  const char* const folders[] = {"motor", "aerodyn", "wind", "projects", "maps"};
  for (const char* sub : folders) {
    const fs::path from = fs::path(ORVANE_SOURCE_DIR) / "data" / sub;
    fs::create_directories(fs::path(dir) / sub);
    if (fs::exists(from)) fs::copy(from, fs::path(dir) / sub, fs::copy_options::recursive);
  }
  // Projects name their data files from the program folder ("motor/C6.THR")
  // or from their own ("..\motor\C6.THR"); both are found beside a project
  // in projects/. The current directory stays: libFuzzer reads its inputs by
  // relative names.
  for (const char* sub : folders)
    if (std::string(sub) != "projects")
      fs::create_directory_symlink(fs::path("..") / sub, fs::path(dir) / "projects" / sub);
  Globals::SetProgramDirectory(dir);
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(workFolder(), ec);
  });
  return dir;
}

}  // namespace

const std::string& workFolder() {
  // Never destroyed: the exit handler that removes the folder needs its name.
  static const std::string* dir = new std::string(makeWorkFolder());
  return *dir;
}

const ProjectConfig& exampleProject(const std::string& name) {
  static std::map<std::string, ProjectConfig> opened;
  auto it = opened.find(name);
  if (it == opened.end()) {
    Globals::ProjectFileName = workFolder() + "/projects/" + name;
    require(succeeds([] { require(OpenProject() == 0, "unknown version tag"); }),
            "the example project " + name + " does not open");
    it = opened.emplace(name, CaptureProject()).first;
  }
  return it->second;
}

void installProject(const ProjectConfig& cfg) {
  ProjectConfig copy = cfg;
  copy.NewWindProfile.reset();
  CommitProject(std::move(copy));
  Globals::WindProfile = cfg.WindProfile;
  Globals::WindProfileLast = cfg.WindProfileLast;
}

bool flyBounded() {
  using namespace Globals;
  // A stop after the bound stands in for a later stop, an apogee stop or the
  // touchdown; an earlier stop the configuration sets stays as it is.
  double bound = kMaxFlightSteps * TimeStep;
  if (!std::isfinite(bound)) bound = DBL_MAX;
  if (StopMode != 0 || !(StopTime <= bound)) {
    StopMode = 0;
    StopTime = bound;
  }
  TCalcEngine engine;
  const auto refused = refusal([&] { engine.Run_Calculation(); });
  // ORVANE_FUZZ_VERBOSE=1 tells how each flight ended, for reading findings.
  if (std::getenv("ORVANE_FUZZ_VERBOSE"))
    std::fprintf(stderr, "flight: %s (%.6g s, %d summary lines)\n", refused ? refused->c_str() : "flown",
                 engine.FlightTime, static_cast<int>(SummaryLines.size()));
  return !refused;
}

}  // namespace fuzz
