// A thrust curve file chosen in the motor dialog of the example model rocket
// (the file's values become the first motor's), then the flight, bounded in
// time steps.
#include "fuzz/fuzzcheck.h"
#include "fuzz/fuzzstate.h"
#include "model/globals.h"
#include "model/thrusttable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::installProject(fuzz::exampleProject("Model.OVD"));
  TMotorRec& motor = *Globals::Motors[1];
  motor.MotorType = 2;
  motor.ThrustFileName = "FUZZ.THR";
  orvane::TextReader reader(fuzz::fileText(data, size), motor.ThrustFileName);
  if (!fuzz::succeeds([&] { orvane::ReadThrustText(reader, motor, Globals::TimeStep, Globals::Latitude); },
                      motor.ThrustFileName))
    return 0;
  fuzz::flyBounded();
  return 0;
}
