// The engine's drag lookup: one table access and one linear interpolation per
// time step, in the tables of the current stage.
#include "calc/calcengine.h"
#include "model/errors.h"
#include "model/globals.h"

double TCalcEngine::cd(bool burning, double mach) {
  const TStageRec* stage = Globals::CurrentStage;
  if (!stage) throw orvane::CalcError("No stage is selected for the drag coefficient");
  const double tenfold = 10 * mach;
  // Also refuses NaN: the index must be a 32-bit integer from 0 up.
  if (!(tenfold >= 0 && tenfold < 2147483648.0))
    throw orvane::RangeError("Mach number out of range for the drag table");
  const int i = static_cast<int>(tenfold);
  // Beyond Mach 10 the last interval goes on, but a falling one gives no
  // negative drag (it would push the rocket).
  const bool beyond = i > 99;
  const int k = beyond ? 99 : i;
  const double along = beyond ? mach - 9.9 : mach - 0.1 * i;
  const auto at = [&](const auto& table) {
    const double v = table[k] + (table[k + 1] - table[k]) * 10 * along;
    return beyond && v < 0 ? 0.0 : v;
  };
  const double factor = Globals::MonteCarloActive ? 1 + 0.01 * stage->CdDeviation : 1;
  const double cdValue = at(stage->CdTable) * factor;
  // The base drag is left out only while a motor burns; a coasting step needs
  // no second lookup.
  return burning ? cdValue - at(stage->BaseCdTable) * factor : cdValue;
}
