// The floors of the program, as its includes must keep them: the core from
// model/ up through calc/ to the map and balloon logic, never reaching a
// floor above it; the shared window parts of ui/ above the core and below
// every window folder; the window folders beside each other, none reaching
// into another; the shell in app/ on top, and nothing below it including it.
// An include that runs back up fails here, as one into Qt from the core fails
// to build.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder of the program with the folders its files may include. A
// folder's own sub-folder core/ is a floor of its own, listed separately.
const std::map<std::string, std::set<std::string>>& floors() {
  static const std::set<std::string> core = {"model", "calc", "mapeditor/core", "balloon/core"};
  static const auto with = [](std::set<std::string> base, std::initializer_list<std::string> more) {
    base.insert(more);
    return base;
  };
  static const std::map<std::string, std::set<std::string>> table = {
      {"model", {"model"}},
      {"calc", {"model", "calc"}},
      {"mapeditor/core", {"model", "calc", "mapeditor/core"}},
      {"balloon/core", {"model", "calc", "balloon/core"}},
      {"tools", with(core, {"tools"})},
      {"ui", with(core, {"ui"})},
      {"dialogs", with(core, {"ui", "dialogs"})},
      {"plots", with(core, {"ui", "plots"})},
      {"mapeditor", with(core, {"ui", "mapeditor"})},
      {"balloon", with(core, {"ui", "balloon"})},
      {"app", with(core, {"ui", "dialogs", "plots", "mapeditor", "balloon", "app"})},
  };
  return table;
}

// The floor of a path relative to the source folder ("mapeditor/core/x.h"
// is on mapeditor/core), or "" when it is on none (tests, bench, fuzz).
std::string floorOf(const std::string& path) {
  const auto slash = path.find('/');
  if (slash == std::string::npos) return "";
  const std::string top = path.substr(0, slash);
  const std::string sub = path.substr(0, path.find('/', slash + 1));
  if (floors().count(sub)) return sub;
  if (floors().count(top)) return top;
  return "";
}

struct Reach {
  std::string file;
  int line;
  std::string included;
};

// Every include of a program file that its floor does not allow.
std::vector<Reach> reachesUp() {
  const fs::path root(ORVANE_SOURCE_DIR);
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  std::vector<Reach> found;
  for (const auto& [folder, allowed] : floors()) {
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
      const std::string file = fs::relative(entry.path(), root).generic_string();
      if (floorOf(file) != folder) continue;  // mapeditor/core/ is a floor of its own
      std::ifstream in(entry.path());
      std::string text;
      int line = 0;
      while (std::getline(in, text)) {
        ++line;
        std::smatch m;
        if (!std::regex_search(text, m, include)) continue;
        const std::string target = floorOf(m[1]);
        // A name without a folder is one beside the file itself.
        if (!target.empty() && !allowed.count(target)) found.push_back({file, line, m[1]});
      }
    }
  }
  return found;
}

}  // namespace

TEST(Layering, NoIncludeRunsBackUpTheFloors) {
  const std::vector<Reach> found = reachesUp();
  std::string report;
  for (const Reach& r : found)
    report += "\n  " + r.file + ":" + std::to_string(r.line) + " includes " + r.included;
  EXPECT_TRUE(found.empty()) << "includes that reach a floor their folder may not:" << report;
}

TEST(Layering, EveryProgramFolderHasItsFloor) {
  // A new folder of program code must be given its place above.
  const fs::path root(ORVANE_SOURCE_DIR);
  const std::set<std::string> elsewhere = {"tests", "bench", "fuzz", "data", "scripts", "build"};
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory() || name.front() == '.' || elsewhere.count(name) || name.rfind("build", 0) == 0)
      continue;
    bool holdsCode = false;
    for (const auto& f : fs::recursive_directory_iterator(entry.path()))
      holdsCode = holdsCode || f.path().extension() == ".cpp" || f.path().extension() == ".h";
    if (holdsCode) {
      EXPECT_TRUE(floors().count(name)) << name << "/ holds code but has no floor";
    }
  }
}
