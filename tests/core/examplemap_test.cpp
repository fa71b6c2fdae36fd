// The example club field map: every element kind and a reference, and the
// touchdown of every example project that lands inside its border.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <numbers>
#include <set>

#include "mapeditor/core/rangefile.h"
#include "mapeditor/core/updatemap.h"
#include "rangemaptest.h"

namespace fs = std::filesystem;

namespace {

class ExampleMap : public rangemaptest::RangeMapTest {};

struct Pt {
  double x, y;
};

// Even-odd test: a ray from p towards larger x flips the answer at each edge it crosses. Starting
// j at the last vertex takes in the closing edge. The strict > on both ends counts a shared vertex
// once and leaves out level edges, so the division never meets zero. An empty polygon gives false.
bool inside(const std::vector<Pt>& poly, Pt p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++)
    if ((poly[i].y > p.y) != (poly[j].y > p.y) &&
        p.x < (poly[j].x - poly[i].x) * (p.y - poly[i].y) / (poly[j].y - poly[i].y) + poly[i].x)
      in = !in;
  return in;
}

}  // namespace

TEST_F(ExampleMap, HoldsEveryKindAndEveryExampleTouchdownLiesInsideItsBorder) {
  orvane::MapGrid grid;
  orvane::loadRangeFile(rangemaptest::exampleMapPath(), grid);
  const int n = orvane::updateMap(grid);
  std::set<int> kinds;
  std::vector<Pt> border;  // relative to the tower, like the touchdowns
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<size_t>(i);
    kinds.insert(Globals::RangeMap.Kind[k]);
    // A point of kind 101 joins the border only once a kind 1 point has opened it, so any that
    // come earlier are left out.
    if (Globals::RangeMap.Kind[k] == 1 || (!border.empty() && Globals::RangeMap.Kind[k] == 101))
      border.push_back({Globals::RangeMap.X[k], Globals::RangeMap.Y[k]});
  }
  for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 50, 150}) EXPECT_TRUE(kinds.count(k)) << "kind " << k;
  ASSERT_GE(border.size(), 4u);

  const fs::path dir = dir_;
  int landed = 0;
  for (const auto& p : fs::directory_iterator(fs::path(ORVANE_SOURCE_DIR) / "data/projects")) {
    const std::string cmd = "cd '" + dir.string() + "' && '" + std::string(ORVANE_BIN_DIR) +
                            "/orvane-run' '" + p.path().string() + "' > summary.txt 2>&1";
    const int status = std::system(cmd.c_str());
    // The exit status has meaning only after a normal exit; a driver ended by a signal fails here
    // as well.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << p.path();
    const std::string summary = testfiles::readFile(dir / "summary.txt");
    const size_t at = summary.find("Nominal Touchdown Position:");
    if (at == std::string::npos) continue;  // stopped in the air
    double distance = 0;
    double bearing = 0;
    ASSERT_EQ(
        std::sscanf(summary.c_str() + at, "Nominal Touchdown Position: %lfm at %lfdeg", &distance, &bearing),
        2);
    // The bearing counts clockwise from north, hence sine for x and cosine for y: 100 m at 90
    // degrees gives x = 100, y = 0.
    const double b = bearing * std::numbers::pi / 180;
    const Pt touchdown{distance * std::sin(b), distance * std::cos(b)};
    EXPECT_TRUE(inside(border, touchdown)) << p.path() << " lands at " << touchdown.x << ", " << touchdown.y;
    ++landed;
  }
  // Flights without a touchdown line are skipped above, so this keeps the test from passing with
  // nothing checked.
  EXPECT_GE(landed, 4);
}
