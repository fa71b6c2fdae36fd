#pragma once
// After a run that held back every window's paint and pointer events (the
// calculation lets only its own dialog through), the windows catch up: each
// paints itself whole (the exposures themselves come from the calculation
// dialog when the run ends), and the pointer is handed round again where it
// stands, so a button it left during the run loses its hover look.
namespace orvane {

void CatchUpAfterHeldBackEvents();

}  // namespace orvane
