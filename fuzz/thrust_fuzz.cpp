// A thrust curve file (.THR) read into a motor record, as the motor dialog's
// file choice and the table rebuild read it.
#include "fuzz/fuzzcheck.h"
#include "model/thrusttable.h"

namespace {
const char* const kFile = "FUZZ.THR";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TMotorRec motor;
  motor.MotorType = 2;
  // Nonzero values stand in the record beforehand, so a refused read that cleared or half filled
  // it would differ from the copy.
  motor.IgnitionTime = 1.5;
  motor.PropellantWeight = 0.25;
  motor.BurnTime = 2;
  motor.Thrust.fill(7);
  motor.ThrustFileName = kFile;
  // The copy comes after the last assignment, as both outcomes below are compared with it.
  const TMotorRec before = motor;

  orvane::TextReader reader(fuzz::fileText(data, size), kFile);
  // 0.01 is the time step and 47.3 the latitude, which the flight target takes from Globals.
  if (!fuzz::succeeds([&] { orvane::ReadThrustText(reader, motor, 0.01, 47.3); }, kFile)) {
    fuzz::require(motor == before, "a refused thrust curve changed the motor");
    return 0;
  }
  fuzz::require(motor.MotorType == before.MotorType && motor.IgnitionTime == before.IgnitionTime &&
                    motor.ThrustFileName == before.ThrustFileName,
                "the thrust reader changed the type, ignition time or file name");
  // A NaN fails this test as well, since comparing it with 0 gives false.
  fuzz::require(motor.BurnTime > 0, "a thrust curve was accepted without a burning time");
  fuzz::require(fuzz::allStorable(motor.Thrust), "the thrust table holds a value a project cannot store");
  // The test above sets no upper limit on the burning time, so it goes through storable with the
  // others.
  for (double x : {motor.BurnTime, motor.TotalImpulse, motor.SpecificImpulse, motor.PropellantWeight,
                   motor.NozzleExitArea, motor.Remanence})
    fuzz::require(fuzz::storable(x), "the motor holds a value a project cannot store");
  return 0;
}
