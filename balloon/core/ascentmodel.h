#pragma once
// The properties of the lifting gases and of air that the ascent model uses,
// and the two small angle functions it shares with the wind calculation.
// The gas functions take the air temperature in kelvin, as the model has
// always handed it to them.

namespace orvane {

double rhoH2(double T);  // hydrogen density, kg/m3
double rhoHe(double T);  // helium density, kg/m3
double H2Cp(double T);   // hydrogen specific heat at constant pressure, J/(kg K)
double HeCp(double T);   // helium: 5200 whatever T
double my(double T);     // dynamic viscosity of air, Pa s

inline constexpr double kHydrogenGasConstant = 4124;  // J/(kg K)
inline constexpr double kHeliumGasConstant = 2078;

// sin x / cos x of an angle in radians, a cosine of exactly 0 taken as 1e-9.
double tan(double x);
// Angle of the vector (P1, P2) from the P1 axis towards the P2 axis, radians
// in [0, 2 pi); with a north P1 and an east P2 the compass bearing.
double Arg(double P1, double P2);

}  // namespace orvane
