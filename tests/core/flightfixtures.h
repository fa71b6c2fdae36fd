#pragma once
// Small flight configurations built straight into Globals, with their thrust
// and drag tables filled by hand, for the engine's tests and benchmarks.
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "calc/flightsummary.h"
#include "model/globals.h"
#include "model/textformat.h"
#include "model/windprofile.h"

namespace flightfixtures {

inline void appendEvent(int kind, int index, double time) {
  const int n = ++Globals::EventCount;
  Globals::FlightEvents[static_cast<size_t>(n)] = TFlightEvent{n, kind, index, time};
  Globals::FlightEvents[0] = TFlightEvent{n, kEventInitial, 1, 0};
}

// Everything a run reads, back to a plain start on a tower at sea level.
inline void resetFlight(double timeStep = 0.01) {
  using namespace Globals;
  ClearProject();
  FlightEvents = {};
  EventCount = 0;
  FlightEvents[0] = TFlightEvent{0, kEventInitial, 1, 0};
  ProjectName = "Test";
  TowerLength = 5;
  TowerElevation = 85;
  FlightHeading = 0;
  TowerAltitude = 0;
  Latitude = 0;
  TimeStep = timeStep;
  WindFromFile = false;
  WindSpeed = 0;
  WindDirection = 0;
  InitialAltitude = 0;
  InitialVelocity = 0;
  InitialElevation = 85;
  StopMode = -1;
  StopTime = 60;
  MonteCarloActive = false;
  ResultsValid = false;
  SummaryLines.clear();
  WindProfile = Tprofile{};
  WindProfileLast = 0;
}

// A stage with a constant drag coefficient (no base drag).
inline TStageRec& addStage(double weight, double diameter, double cd, double separationTime = 0) {
  using namespace Globals;
  NewStage();
  SelectCurrentStage();
  TStageRec& s = *CurrentStage;
  s.StageWeight = weight;
  s.RocketDiameter = diameter;
  s.LowSpeedCd = cd;
  s.DragType = 1;
  s.SeparationTime = separationTime;
  s.CdTable.fill(cd);
  s.BaseCdTable.fill(0);
  appendEvent(kEventStage, StageCount, separationTime);
  return s;
}

// A motor of constant thrust over burnTime, sampled at the time step.
inline TMotorRec& addMotor(double propellant, double burnTime, double thrust, double ignitionTime = 0) {
  using namespace Globals;
  NewMotor();
  SelectCurrentMotor();
  TMotorRec& m = *CurrentMotor;
  m.MotorType = 0;
  m.PropellantWeight = propellant;
  m.BurnTime = burnTime;
  m.IgnitionTime = ignitionTime;
  m.SpecificImpulse = 100;
  const int steps = static_cast<int>(std::trunc(burnTime / TimeStep));
  m.Thrust.fill(0);
  for (int i = 0; i <= steps && i < kThrustSamples; ++i) m.Thrust[static_cast<size_t>(i)] = thrust;
  double total = 0;
  for (int j = 0; j < steps && j + 1 < kThrustSamples; ++j)
    total += (m.Thrust[static_cast<size_t>(j)] + m.Thrust[static_cast<size_t>(j) + 1]) / 2;
  m.TotalImpulse = TimeStep * total;
  appendEvent(kEventMotor, MotorCount, ignitionTime);
  return m;
}

inline TParaRec& addParachute(double area, double cd, double releaseTime, bool discardPrevious = false) {
  using namespace Globals;
  NewParachute();
  SelectCurrentParachute();
  TParaRec& p = *CurrentParachute;
  p.ParachuteArea = area;
  p.ParachuteCd = cd;
  p.ReleaseTime = releaseTime;
  p.DiscardPrevious = discardPrevious;
  appendEvent(kEventParachute, ParachuteCount, releaseTime);
  return p;
}

// One stage, one motor: 12 kg, 1000 N for 1 s, 100 mm, Cd 0.5.
inline void simpleRocket(double timeStep = 0.01) {
  resetFlight(timeStep);
  addStage(10, 100, 0.5);
  addMotor(2, 1, 1000);
}

// Two stages and a parachute: the booster separates at 3 s, the sustainer
// ignites at 3.2 s and the parachute opens at 20 s.
inline void twoStageRocket(double timeStep = 0.01) {
  resetFlight(timeStep);
  addStage(8, 120, 0.45);
  addMotor(4, 3, 2500);
  addStage(4, 80, 0.4, 3);
  addMotor(1.5, 2.5, 700, 3.2);
  addParachute(1.5, 1.3, 20);
}

// A fresh program directory for one test.
inline std::string scratchDirectory(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("orvane-" + name + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  Globals::SetProgramDirectory(dir.string());
  return Globals::ProgramDirectory;
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The lines of a log (without their CR LF) and their 18 numbers.
struct LogLine {
  std::string text;
  double c[18];  // c[0] is column 1
};

inline std::vector<LogLine> readLog(const std::string& path) {
  const std::string all = readFile(path);
  std::vector<LogLine> lines;
  size_t pos = 0;
  while (pos < all.size()) {
    const size_t end = all.find("\r\n", pos);
    if (end == std::string::npos) break;
    LogLine l;
    l.text = all.substr(pos, end - pos);
    for (int k = 0; k < 18; ++k) {
      // 23 characters each; a blank after the first 16.
      const size_t start = k < 17 ? static_cast<size_t>(k) * 24 : 16 * 24 + 23;
      std::string tok = l.text.substr(start, 23);
      while (!tok.empty() && tok[0] == ' ') tok.erase(0, 1);
      l.c[k] = std::nan("");
      orvane::parseReal(tok, l.c[k]);
    }
    lines.push_back(l);
    pos = end + 2;
  }
  return lines;
}

}  // namespace flightfixtures
