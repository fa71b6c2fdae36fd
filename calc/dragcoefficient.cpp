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
  double cdValue, baseValue;
  if (i <= 99) {
    cdValue = stage->CdTable[i] + (stage->CdTable[i + 1] - stage->CdTable[i]) * 10 * (mach - 0.1 * i);
    baseValue =
        stage->BaseCdTable[i] + (stage->BaseCdTable[i + 1] - stage->BaseCdTable[i]) * 10 * (mach - 0.1 * i);
  } else {
    // Beyond Mach 10 the last interval goes on, but a falling one gives no
    // negative drag (it would push the rocket).
    cdValue = stage->CdTable[99] + (stage->CdTable[100] - stage->CdTable[99]) * 10 * (mach - 9.9);
    baseValue = stage->BaseCdTable[99] + (stage->BaseCdTable[100] - stage->BaseCdTable[99]) * 10 * (mach - 9.9);
    if (cdValue < 0) cdValue = 0;
    if (baseValue < 0) baseValue = 0;
  }
  if (Globals::MonteCarloActive) {
    const double factor = 1 + 0.01 * stage->CdDeviation;
    cdValue *= factor;
    baseValue *= factor;
  }
  return burning ? cdValue - baseValue : cdValue;
}
