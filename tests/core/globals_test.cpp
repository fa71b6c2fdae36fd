/*
 * Checks the global lists of motors, stages and parachutes: adding a record, pointing a Current
 * pointer at one, dropping the last and clearing everything. Slots count from 1 to 5. The lists
 * are globals that outlive a test, so the fixture clears them before and after each one; the
 * program directory is checked apart, without the fixture.
 */
#include "model/globals.h"

#include <gtest/gtest.h>

using namespace Globals;

class GlobalsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearProject(); }
  void TearDown() override { ClearProject(); }
};

TEST_F(GlobalsTest, NewMotorIsZeroButPropellantWeight) {
  ASSERT_TRUE(NewMotor());
  SelectCurrentMotor();
  ASSERT_EQ(MotorCount, 1);
  const TMotorRec& m = *CurrentMotor;
  EXPECT_EQ(m.PropellantWeight, -2);
  EXPECT_EQ(m.TotalImpulse, 0);
  EXPECT_EQ(m.MotorType, 0);
  EXPECT_EQ(m.BurnTime, 0);
  EXPECT_TRUE(m.ThrustFileName.empty());
  for (double s : m.Thrust) ASSERT_EQ(s, 0);
}

TEST_F(GlobalsTest, SelectWithEmptyListLeavesCurrent) {
  TStageRec other;
  CurrentStage = &other;
  SelectCurrentStage();
  EXPECT_EQ(CurrentStage, &other);
  // other dies with this scope, before TearDown runs, so the global must let go of it here.
  CurrentStage = nullptr;
}

// With records in the list, selecting takes the newest: two stages give slot 2, not slot 1.
TEST_F(GlobalsTest, TwoStagesSelectSlotTwo) {
  NewStage();
  NewStage();
  SelectCurrentStage();
  EXPECT_EQ(CurrentStage, Stages[2].get());
}

TEST_F(GlobalsTest, SixthRecordRefused) {
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(NewParachute());
    ASSERT_TRUE(NewMotor());
    ASSERT_TRUE(NewStage());
  }
  // The address of the fifth record shows that a refused sixth leaves slot 5 in place, neither
  // replaced nor reallocated.
  TParaRec* fifth = Parachutes[5].get();
  EXPECT_FALSE(NewParachute());
  EXPECT_FALSE(NewMotor());
  EXPECT_FALSE(NewStage());
  EXPECT_EQ(ParachuteCount, 5);
  EXPECT_EQ(MotorCount, 5);
  EXPECT_EQ(StageCount, 5);
  EXPECT_EQ(Parachutes[5].get(), fifth);
}

TEST_F(GlobalsTest, ClearProjectLeavesNothingReachable) {
  NewMotor();
  NewStage();
  NewParachute();
  SelectCurrentMotor();
  SelectCurrentStage();
  SelectCurrentParachute();
  ClearProject();
  EXPECT_EQ(MotorCount + StageCount + ParachuteCount, 0);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(Motors[i], nullptr);
    EXPECT_EQ(Stages[i], nullptr);
    EXPECT_EQ(Parachutes[i], nullptr);
  }
  EXPECT_EQ(CurrentMotor, nullptr);
  EXPECT_EQ(CurrentStage, nullptr);
  EXPECT_EQ(CurrentParachute, nullptr);
  ClearProject();  // with all counts 0: nothing happens
  EXPECT_EQ(MotorCount, 0);
}

TEST_F(GlobalsTest, FreeLastDropsOnlyTheLast) {
  NewMotor();
  NewMotor();
  // Current points at slot 2 here, the record about to be freed, so FreeLastMotor has to reset it
  // to null.
  SelectCurrentMotor();
  FreeLastMotor();
  EXPECT_EQ(MotorCount, 1);
  EXPECT_EQ(Motors[2], nullptr);
  EXPECT_EQ(CurrentMotor, nullptr);
  EXPECT_NE(Motors[1], nullptr);
}

TEST(ProgramDirectory, SubDirectoriesFollow) {
  SetProgramDirectory("/home/flyer/orvane");
  EXPECT_EQ(ProgramDirectory, "/home/flyer/orvane/");
  EXPECT_EQ(MotorDirectory, "/home/flyer/orvane/motor");
  EXPECT_EQ(MapDirectory, "/home/flyer/orvane/maps");
}
