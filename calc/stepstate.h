#pragma once
// The quantities every time step integrates, under the names the engine
// keeps them by. The flight loop works on a local copy, which the compiler
// keeps in registers from one step to the next; it hands the copy back to the
// engine before anything that reads the engine (a log line, an event, a
// summary line) and takes it again after.
struct StepState {
  double FlightTime = 0;
  double PositionX = 0, PositionZ = 0, PositionY = 0;
  double VelocityX = 0, VelocityZ = 0, VelocityY = 0;
  double AccelX = 0, AccelZ = 0, AccelY = 0;
  double PathVelocity = 0, PathAcceleration = 0;
  double DragForce = 0;
  double AirDensity = 0;
  double LocalGravity = 0;
  double CurrentMass = 0;
};
