// --balloon-wind OBS OUT.WPR: the tracker's Load Observations, Calculate
// Windprofile and Save Windprofile.
#include <stdexcept>

#include "balloon/core/balloontracker.h"
#include "tools/run/balloonnotices.h"
#include "tools/run/runoption.h"

namespace {

int run(const std::vector<std::string>& args) {
  if (args.size() != 2) throw std::invalid_argument("usage: orvane-run --balloon-wind OBS OUT.WPR");
  orvane::BalloonTracker tracker;
  tracker.LoadObservations(args[0]);
  printBalloonNotices(tracker.Notices);
  tracker.CalculateWindprofile();
  printBalloonNotices(tracker.Notices);
  tracker.SaveWindprofile(args[1]);
  return 0;
}

const RunOptionRegistrar registrar({"--balloon-wind", "OBS OUT.WPR", run});

}  // namespace
