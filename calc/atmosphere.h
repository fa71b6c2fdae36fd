#pragma once
// Air and gravity helpers that are plain functions of the shared module. The
// altitude functions (temperature, pressure, density, Mach, Gravity) are static
// members of TCalcEngine (calc/calcengine.h).

namespace Globals {

// exp(exponent * ln base) for base > 0; 0 for every base <= 0, whatever the exponent.
double Power(double base, double exponent);

// Specific heat of air at constant pressure, J/(kg K), of a temperature in
// degrees Celsius; temperatures above 2400 C count as 2400.
double AirSpecificHeat(double temperature);

}  // namespace Globals
