#pragma once
// The trajectory engine. The calculation dialog owns one; tests and the
// headless driver make their own. The atmosphere functions and the drag
// lookup use nothing of the instance, so they are static.

class TCalcEngine {
public:
  // Atmosphere, gravity and air properties (calc/atmosphere.cpp).
  static double temperature(double altitude);
  static double pressure(double altitude);
  static double density(double altitude);
  static double Mach(double speed, double altitude);
  static double Gravity(double latitude);

  // Drag coefficient of the current stage (calc/dragtable.cpp).
  static double cd(bool burning, double mach);
};
