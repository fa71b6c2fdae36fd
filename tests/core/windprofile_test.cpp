/*
 * Checks how wind profile files are read into the process-wide Globals and how the wind at a
 * height is found from them. The tests write small text files, load them with LoadWindProfile,
 * then read Globals::WindProfile directly or ask WindAtAltitude. Because the profile outlives a
 * single test, the fixture resets it before and after each one. A lookup carries an index and the
 * previous height from call to call, so the order of heights is part of what is tested.
 */
#include "model/windprofile.h"

#include <gtest/gtest.h>

#include <string>

#include "datafiletest.h"
#include "model/errors.h"
#include "model/globals.h"
#include "model/textformat.h"

using namespace orvane;
using datafiletest::writeFile;

namespace {

// A profile file in the form the Balloon Tracker writes.
std::string profileText(const std::string& comment, double top, int count, double step) {
  std::string text = comment + "\n" + formatReal(top) + "\n";
  // Speed grows by one per point, so a speed identifies its point: with step 10, point 1999 lies
  // at 19990 and has speed 2000.
  for (int i = 0; i < count; ++i)
    text += formatReal(i * step) + " " + formatReal(1 + i) + " " + formatReal(180 + i % 90) + "\n";
  return text;
}

struct Lookup {
  // An index of -1 is the empty cache. The previous height of -100 lies below every first height
  // asked for, even -20, so the first call counts as rising.
  int index = -1;
  double previous = -100;
  double speed = -1, direction = -1;
  double at(double h) {
    WindAtAltitude(index, speed, direction, h, previous);
    // Must follow the call: set earlier, each height would equal the previous one and count as a
    // level lookup.
    previous = h;
    return speed;
  }
};

}  // namespace

class WindProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Globals::WindProfile = Tprofile{};
    Globals::WindProfileLast = 0;
    Globals::WindProfileComment.clear();
  }
  void TearDown() override { SetUp(); }

  void loadThreePoints() {
    // The speeds 1, 2 and 3 differ so that the answer tells which point was chosen. The borders
    // between the points lie halfway, at 50 and 150.
    LoadWindProfile(writeFile("three.WPR", "three points\n200\n0 1 90\n100 2 180\n200 3 270\n"));
  }
};

TEST_F(WindProfileTest, LoadPlacesTheSentinelAfterTheLastPoint) {
  loadThreePoints();
  const Tprofile& p = Globals::WindProfile;
  EXPECT_EQ(Globals::WindProfileComment, "three points");
  EXPECT_EQ(p.TopAltitude, 200);
  EXPECT_EQ(Globals::WindProfileLast, 2);
  EXPECT_EQ(p.Points[1].Altitude, 100);
  EXPECT_EQ(p.Points[1].Velocity, 2);
  EXPECT_EQ(p.Points[1].Direction, 180);
  // The sentinel in slot Last + 1 repeats the last point's speed and direction at altitude 120000,
  // and the slot after it stays zero.
  EXPECT_EQ(p.Points[3].Altitude, 120000);
  EXPECT_EQ(p.Points[3].Velocity, 3);
  EXPECT_EQ(p.Points[3].Direction, 270);
  EXPECT_EQ(p.Points[4].Altitude, 0);
}

TEST_F(WindProfileTest, NearestPointInHeightWhileRising) {
  loadThreePoints();
  // This is 60100. A height exactly on a border belongs to the lower point, so 60100 still gives
  // speed 3, while 60101 gives 0 even though the sentinel itself stores 3.
  const double borderAbove = (200 + 120000) / 2.0;
  struct Step {
    double height, speed;
  } steps[] = {{0, 1},   {50, 1},   {60, 2},          {150, 2},
               {151, 3}, {5000, 3}, {borderAbove, 3}, {borderAbove + 1, 0}};
  Lookup wind;
  // One Lookup serves all the steps, so each search starts from the index the step before it left
  // behind.
  for (const auto& s : steps) EXPECT_EQ(wind.at(s.height), s.speed) << s.height;

  // From an empty cache each height finds its point too.
  for (const auto& s : steps) {
    Lookup fresh;
    EXPECT_EQ(fresh.at(s.height), s.speed) << s.height;
  }
  Lookup below;
  EXPECT_EQ(below.at(-20), 1);  // under the site: point 0
}

TEST_F(WindProfileTest, FallingAndLevelLookups) {
  loadThreePoints();
  int index = 2;
  double speed = 0, direction = 0;
  // Falling from 5000 to 120 leaves point 2's range, which begins above 150, and ends in point
  // 1's.
  WindAtAltitude(index, speed, direction, 120, 5000);
  EXPECT_EQ(speed, 2);
  EXPECT_EQ(direction, 180);
  EXPECT_EQ(index, 1);

  WindAtAltitude(index, speed, direction, 10, 120);  // falls into point 0's range
  EXPECT_EQ(speed, 1);
  EXPECT_EQ(index, 1);  // no bin of its own: the index stays

  // A level lookup answers the cached point without searching.
  index = 2;
  // Index 2 gives speed 3 although height 10 is nearest to point 0, whose speed is 1.
  WindAtAltitude(index, speed, direction, 10, 10);
  EXPECT_EQ(speed, 3);
  EXPECT_EQ(index, 2);

  // Above every bin an empty cache answers slot 2000; falling from there
  // finds the point the height is nearest to.
  struct Fall {
    double height, speed;
    int index;
  } falls[] = {{65000, 0, 2000}, {50000, 3, 2}, {120, 2, 1}};
  // Each case first climbs to 70000, above the border at 60100. From there 65000 is still above it
  // and keeps slot 2000, 50000 falls to point 2 and 120 to point 1.
  for (const auto& f : falls) {
    index = -1;
    WindAtAltitude(index, speed, direction, 70000, -100);
    EXPECT_EQ(index, 2000);
    EXPECT_EQ(speed, 0);
    WindAtAltitude(index, speed, direction, f.height, 70000);
    EXPECT_EQ(speed, f.speed) << f.height;
    EXPECT_EQ(index, f.index) << f.height;
  }

  index = 2001;
  // The index is checked even for a level lookup, which does no search.
  EXPECT_THROW(WindAtAltitude(index, speed, direction, 10, 10), RangeError);
}

TEST_F(WindProfileTest, AtMostTwoThousandPointsAreRead) {
  // Two thousand points fill slots 0 to 1999, which leaves slot 2000 for the sentinel.
  LoadWindProfile(writeFile("full.WPR", profileText("full", 19990, 2000, 10)));
  EXPECT_EQ(Globals::WindProfileLast, 1999);
  EXPECT_EQ(Globals::WindProfile.Points[1999].Altitude, 19990);
  EXPECT_EQ(Globals::WindProfile.Points[2000].Altitude, 120000);
  EXPECT_EQ(Globals::WindProfile.Points[2000].Velocity, 2000);

  // The last three of the 2003 points are dropped without an error. Slot 2000 must hold the
  // sentinel, not the point at 20000.
  LoadWindProfile(writeFile("over.WPR", profileText("over", 20000, 2003, 10)));
  EXPECT_EQ(Globals::WindProfileLast, 1999);
  EXPECT_EQ(Globals::WindProfile.Points[2000].Altitude, 120000);
}

TEST_F(WindProfileTest, ShorterProfileClearsTheSlotsAboveItsSentinel) {
  LoadWindProfile(writeFile("long.WPR", profileText("long", 990, 100, 10)));
  LoadWindProfile(writeFile("short.WPR", "short\n100\n0 1 90\n100 2 90\n"));
  EXPECT_EQ(Globals::WindProfileLast, 1);
  EXPECT_EQ(Globals::WindProfile.Points[2].Altitude, 120000);
  for (int i = 3; i < kProfileSlots; ++i) {
    ASSERT_EQ(Globals::WindProfile.Points[i].Altitude, 0) << i;
    ASSERT_EQ(Globals::WindProfile.Points[i].Velocity, 0) << i;
  }
  // Above the last point's range the old profile's winds are gone.
  Lookup fresh;
  // The border above the last point is (100 + 120000) / 2 = 60050, so 70000 lies beyond it and 400
  // still belongs to the point at 100.
  EXPECT_EQ(fresh.at(70000), 0);
  Lookup low;
  EXPECT_EQ(low.at(400), 2);
}

TEST_F(WindProfileTest, TrailingBlankLinesAddNoPointAndAProfileWithoutPointIsRefused) {
  LoadWindProfile(writeFile("blank.WPR", "blank\n100\n0 1 90\n100 2 90\n\n   \n"));
  EXPECT_EQ(Globals::WindProfileLast, 1);
  EXPECT_EQ(Globals::WindProfile.Points[2].Altitude, 120000);

  // A file that ends after its top altitude would fly as calm air.
  try {
    LoadWindProfile(writeFile("empty.WPR", "empty\n500\n"));
    ADD_FAILURE() << "no error";
  } catch (const FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("empty.WPR"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("no wind point"), std::string::npos) << e.what();
  }
  // The refused file left the profile of blank.WPR in place.
  EXPECT_EQ(Globals::WindProfileLast, 1);
}

TEST_F(WindProfileTest, DamagedFileLeavesTheSharedProfileWhole) {
  loadThreePoints();
  const Tprofile before = Globals::WindProfile;
  struct Case {
    const char* what;
    std::string text;
    // Lines count from 1 with the comment as the first. When data is missing, the error names the
    // line where it was expected: 3 after two lines, 1 for an empty file.
    int line;
  } cases[] = {
      {"word for the top altitude", "c\nhigh\n0 1 90\n", 2},
      {"word in a point", "c\n300\n0 1 90\n100 2 180\n200 3 west\n", 5},
      {"comma as decimal point", "c\n300\n0 1,5 90\n", 3},
      {"altitude repeated", "c\n300\n0 1 90\n100 2 90\n100 3 90\n", 5},
      {"altitude falling", "c\n300\n0 1 90\n200 2 90\n100 3 90\n", 5},
      {"no point after the top altitude", "c\n300\n", 3},
      {"no line at all", "", 1},
  };
  for (const auto& c : cases) {
    try {
      LoadWindProfile(writeFile("damaged.WPR", c.text));
      ADD_FAILURE() << c.what << ": no error";
    } catch (const FormatError& e) {
      EXPECT_EQ(e.lineNo(), c.line) << c.what << ": " << e.what();
      EXPECT_NE(e.fileName().find("damaged.WPR"), std::string::npos);
    }
    EXPECT_EQ(Globals::WindProfileLast, 2) << c.what;
    EXPECT_EQ(Globals::WindProfileComment, "three points") << c.what;
    EXPECT_EQ(Globals::WindProfile.TopAltitude, before.TopAltitude) << c.what;
    // All slots are compared, not just the used ones, so that a load that stops halfway cannot
    // leave traces above the sentinel unnoticed.
    for (int i = 0; i < kProfileSlots; ++i) {
      ASSERT_EQ(Globals::WindProfile.Points[i].Altitude, before.Points[i].Altitude) << c.what << i;
      ASSERT_EQ(Globals::WindProfile.Points[i].Velocity, before.Points[i].Velocity) << c.what << i;
    }
  }
  EXPECT_THROW(LoadWindProfile(::testing::TempDir() + "no-such-wind.WPR"), FileError);
  EXPECT_EQ(Globals::WindProfileLast, 2);
  // Data without a point is refused at the commit too, not just while a file is read.
  EXPECT_THROW(CommitWindProfile(WindProfileData{}), RangeError);
  EXPECT_EQ(Globals::WindProfileLast, 2);
}

TEST_F(WindProfileTest, ExampleProfilesLoad) {
  LoadWindProfile(datafiletest::sourceFile("data/wind/CALM.WPR"));
  EXPECT_GE(Globals::WindProfileLast, 4);
  Lookup calm;
  EXPECT_LT(calm.at(0), 1.0);

  LoadWindProfile(datafiletest::sourceFile("data/wind/SHEAR.WPR"));
  EXPECT_GE(Globals::WindProfileLast, 18);
  EXPECT_LE(Globals::WindProfileLast, 22);
  EXPECT_EQ(Globals::WindProfile.Points[Globals::WindProfileLast + 1].Altitude, 120000);
  Lookup shear;
  const double ground = shear.at(0);
  EXPECT_GT(shear.at(3000), 3 * ground);
}
