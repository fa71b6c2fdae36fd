// orvane-run: opens a project as File > Open does, flies it once as Run
// Calculation does and prints the flight summary. The current directory is
// the program directory, so TRAJ.OUT is written there.
//
//   orvane-run PROJECT.OVD
//   orvane-run --export XQ YQ FILE PROJECT.OVD
//
// With --export the plot quantities XQ and YQ (a number 1 to 25 or a name as
// the plot setup lists it, for example "Range" or "Mach Number") are loaded
// from the log and written to FILE as the plot's data export does. The further
// operations (tools/run/) are listed by the usage text.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>

#include "calc/calcengine.h"
#include "calc/flightsummary.h"
#include "calc/plotvectors.h"
#include "model/globals.h"
#include "model/projectfile.h"
#include "model/tablerebuild.h"
#include "model/textformat.h"
#include "tools/run/runoption.h"

namespace {

int usage() {
  std::fputs(
      "usage: orvane-run PROJECT.OVD\n"
      "       orvane-run --export XQ YQ FILE PROJECT.OVD\n",
      stderr);
  for (const RunOption& o : runOptions())
    std::fprintf(stderr, "       orvane-run %s %s\n", o.option, o.usage);
  std::fputs("XQ, YQ: a plot quantity number 1 to 25 or its name (\"Time\", \"Range\", \"Altitude\", ...)\n",
             stderr);
  return 1;
}

int quantityFromArgument(const std::string& arg) {
  long long n = 0;
  if (orvane::parseInteger(arg, n)) {
    if (n < 1 || n > kPlotQuantityCount)
      throw std::runtime_error("plot quantity " + arg + " is not one of 1 to 25");
    return static_cast<int>(n);
  }
  const int q = plotQuantityNumber(arg);
  if (q == 0) throw std::runtime_error("\"" + arg + "\" is not the name of a plot quantity");
  return q;
}

// Runs a registered operation; -1 when argv names none.
int runRegisteredOption(int argc, char** argv) {
  if (argc < 2) return -1;
  for (const RunOption& o : runOptions()) {
    if (o.option != std::string(argv[1])) continue;
    try {
      Globals::SetProgramDirectory(std::filesystem::current_path().string());
      return o.run(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const std::bad_alloc&) {
      std::fflush(stdout);
      std::fprintf(stderr, "orvane-run %s: not enough memory for these files\n", argv[1]);
      return 1;
    } catch (const std::exception& e) {
      std::fflush(stdout);
      std::fprintf(stderr, "%s\n", e.what());
      return 1;
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (const int status = runRegisteredOption(argc, argv); status >= 0) return status;
  std::string project, exportFile, xArg, yArg;
  const bool exporting = argc == 6 && std::string(argv[1]) == "--export";
  if (exporting) {
    xArg = argv[2];
    yArg = argv[3];
    exportFile = argv[4];
    project = argv[5];
  } else if (argc == 2 && argv[1][0] != '-') {
    project = argv[1];
  } else {
    return usage();
  }

  try {
    int xq = 0, yq = 0;
    if (exporting) {
      xq = quantityFromArgument(xArg);
      yq = quantityFromArgument(yArg);
    }
    Globals::SetProgramDirectory(std::filesystem::current_path().string());
    Globals::ProjectFileName = project;
    if (OpenProject() != 0) {
      std::fprintf(stderr, "%s: %s\n", project.c_str(), kInvalidProjectFormat);
      return 1;
    }

    NullFlightView view;
    TCalcEngine engine(&view);
    engine.Run_Calculation();
    for (const std::string& line : Globals::SummaryLines) {
      std::fputs(line.c_str(), stdout);
      std::fputc('\n', stdout);
    }

    if (exporting) {
      LoadPlotVectors(xq, yq);
      const PlotQuantity& x = plotQuantity(xq);
      const PlotQuantity& y = plotQuantity(yq);
      Globals::ExportFileName = exportFile;
      ExportPlotData(x.name, y.name, x.unit, y.unit);
    }
    if (std::fflush(stdout) != 0) {
      std::fputs("orvane-run: cannot write the summary\n", stderr);
      return 1;
    }
  } catch (const std::bad_alloc&) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s: not enough memory to open or fly this project\n", project.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fflush(stdout);
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
