// Light rockets with values every dialog accepts, whose drag brakes them so
// hard that one explicit step would carry the speed far past the air's: run
// through the headless driver, each flies within what its motor can give or
// ends with an error naming the time and the cause.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "testfiles.h"

namespace fs = std::filesystem;
using testfiles::freshDir;
using testfiles::readFile;
using testfiles::splitLines;
using testfiles::writeFile;

namespace {

struct LightRocket {
  const char* what;
  double stageWeight;  // kg, with a 0.01 kg propellant burnt in 1.5 s
  double isp;          // s
  double elevation;    // degrees, of the 2 m tower
  double diameter;     // mm
  double cd;
  double timeStep;       // s
  double parachuteArea;  // m2, Cd 0.8 at 7 s; 0 for none
  const char* error;     // what standard error says, or nullptr for a flight
};

std::string projectOf(const LightRocket& r) {
  std::ostringstream p;
  p.precision(17);
  const bool chute = r.parachuteArea > 0;
  p << "03A\r\n"
    << r.what << "\r\n"
    << "2  " << r.elevation << "  0  0  0  " << r.timeStep << "\r\n"
    << "0 0 0\r\n0  0  " << r.elevation << "\r\n1  *\r\n-1  60\r\n"
    << (chute ? 3 : 2) << "  1  1  " << (chute ? 1 : 0) << "\r\n"
    << (chute ? 3 : 2) << "  -1  1  0\r\n1  3  1  0\r\n2  4  1  0\r\n";
  if (chute) p << "3  2  1  7\r\n";
  p << r.diameter << "  " << r.stageWeight << "  " << r.cd << "  0  0\r\n*\r\n"
    << "0  1.5  0.01  " << r.isp << "  0  0  0  0\r\n*\r\n";
  if (chute) p << r.parachuteArea << "  0.8  7  1\r\n";
  return p.str();
}

// A run that never ends fails instead of holding up the suite, and one
// that logs without end before the disk fills.
int runWithTimeout(const fs::path& dir, std::string& out, std::string& err) {
  const std::string cmd = "cd " + testfiles::quoted(dir) + " && ulimit -f 102400 && timeout 60 '" +
                          std::string(ORVANE_BIN_DIR) + "/orvane-run' project.OVD > stdout.txt 2> stderr.txt";
  const int status = std::system(cmd.c_str());
  out = readFile(dir / "stdout.txt");
  err = readFile(dir / "stderr.txt");
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The speeds of the summary's event lines and of its extreme values, and
// the altitude of its touchdown line.
struct Reported {
  std::vector<double> speeds;
  double touchdownAltitude = 0;
  bool touchedDown = false;
};

Reported reportedIn(const std::string& summary) {
  Reported r;
  for (const std::string& line : splitLines(summary, "\n")) {
    if (line.rfind("Extreme Values: Velocity", 0) == 0) {
      r.speeds.push_back(std::stod(line.substr(std::string("Extreme Values: Velocity").size())));
      continue;
    }
    if (line.size() < 17) continue;
    std::istringstream values(line.substr(17));
    double time = 0, altitude = 0, speed = 0, acceleration = 0;
    if (!(values >> time >> altitude >> speed >> acceleration)) continue;
    r.speeds.push_back(std::fabs(speed));
    if (line.rfind("Touchdown", 0) == 0) {
      r.touchdownAltitude = altitude;
      r.touchedDown = true;
    }
  }
  return r;
}

// Nothing flies faster than the motor's ideal velocity change and a margin,
// nor lands deeper than one step at that speed carries it.
void flyAndCheck(const LightRocket& r, const fs::path& dir) {
  writeFile(dir / "project.OVD", projectOf(r));
  std::string out, err;
  const int status = runWithTimeout(dir, out, err);
  if (r.error) {
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(err.find(r.error), std::string::npos) << err;
    return;
  }
  ASSERT_EQ(status, 0) << err;
  const double bound = r.isp * 9.80665 * std::log((r.stageWeight + 0.01) / r.stageWeight) + 1000;
  const Reported reported = reportedIn(out);
  ASSERT_GT(reported.speeds.size(), 3u) << out;
  for (const double v : reported.speeds) EXPECT_LE(v, bound) << out;
  ASSERT_TRUE(reported.touchedDown) << out;
  EXPECT_GE(reported.touchdownAltitude, -bound * r.timeStep) << out;
}

}  // namespace

TEST(LightRockets, FlyWithinWhatTheirMotorGivesOrEndWithTheirCause) {
  const LightRocket rockets[] = {
      {"10 mg under a parachute", 1e-5, 180, 85, 40, 0.5, 0.01, 0.5, nullptr},
      {"1 g, Cd 10, at 20 degrees", 1e-3, 180, 20, 40, 10, 0.01, 0, nullptr},
      {"1 g, Cd 10, at 20 degrees, step 0.1 s", 1e-3, 180, 20, 40, 10, 0.1, 0, nullptr},
      {"1 mg on an Isp of 0.01 s", 1e-6, 0.01, 0.01, 40, 0.5, 0.1, 0, nullptr},
      {"1 mg, Cd 10, flat", 1e-6, 180, 0.01, 1000, 10, 0.1, 0, nullptr},
      {"1 g, 1 m wide, Cd 10, step 1 ms", 1e-3, 180, 0.01, 1000, 10, 0.001, 0, nullptr},
      {"1 g, straight up, step 0.1 s", 1e-3, 180, 90, 40, 0.5, 0.1, 0, nullptr},
      {"1 g, straight up, 100 m2 parachute", 1e-3, 180, 90, 40, 0.5, 0.1, 100, nullptr},
      {"1 g on an Isp of 0.01 s, 1 m wide", 1e-3, 0.01, 90, 1000, 0.5, 0.1, 0, nullptr},
      // Once hovered at 23 m for days of flight time, an apogee at every bounce.
      {"0.1 g, 1 m wide, Cd 10", 1e-4, 1, 20, 1000, 10, 0.01, 0, nullptr},
      // Too stiff for the sub-steps: the drag relaxes the speed in less than
      // a thousandth of the step.
      {"1 mg straight up at the end of its burn", 1e-6, 180, 90, 40, 0.5, 0.1, 0,
       "The calculation diverged at 1.400 s: the drag brakes the 1e-06 kg rocket faster than 1000 sub-steps"},
      {"1 mg, 1 m wide, Cd 10, on the rail", 1e-6, 0.01, 90, 1000, 10, 0.1, 0,
       "The calculation diverged at 1.400 s: the drag brakes the 1e-06 kg rocket"},
      {"1 g, 1 m wide, Cd 10, straight up", 1e-3, 180, 90, 1000, 10, 0.1, 0,
       "The calculation diverged at 1.200 s"},
  };
  for (const LightRocket& r : rockets) {
    SCOPED_TRACE(r.what);
    const fs::path dir = freshDir();
    flyAndCheck(r, dir);
    fs::remove_all(dir);
  }
}
