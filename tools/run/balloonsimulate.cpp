// --balloon-simulate OBS WPR OUT.TXT: the balloon of an observation file
// flown through a wind profile file, as the tracker's Simulate Balloon Flight
// does; OUT.TXT holds the grid's rows as the tracker copies them.
#include <stdexcept>

#include "balloon/core/balloontracker.h"
#include "model/atomicfile.h"
#include "model/textformat.h"
#include "model/windprofile.h"
#include "tools/run/balloonnotices.h"
#include "tools/run/runoption.h"

namespace {

int run(const std::vector<std::string>& args) {
  if (args.size() != 3) throw std::invalid_argument("usage: orvane-run --balloon-simulate OBS WPR OUT.TXT");
  orvane::BalloonTracker tracker;
  tracker.LoadObservations(args[0]);
  printBalloonNotices(tracker.Notices);
  tracker.LoadWindprofile(args[1]);
  tracker.SimulateBalloonFlight();
  orvane::writeFileAtomically(args[2], orvane::GridText(tracker.grid, orvane::kLineEnd));
  return 0;
}

const RunOptionRegistrar registrar({"--balloon-simulate", "OBS WPR OUT.TXT", run});

}  // namespace
