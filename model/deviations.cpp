/*
 * Assigns default-constructed values over each range, the unused slot 0 of the lists included.
 */
#include "model/deviations.h"

namespace Globals {

void ClearDeviations() {
  GlobalDeviations = TGlobalDeviation{};
  StageDeviations.fill(TStageDeviation{});
  MotorDeviations.fill(TMotorDeviation{});
  ParachuteDeviations.fill(TParachuteDeviation{});
}

}  // namespace Globals
