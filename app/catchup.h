#pragma once
// After a run that held back every window's paint and pointer events (the
// calculation lets only its own dialog through), the windows catch up: each
// paints itself whole, so nothing of a closed menu or a hidden dialog stays
// on the screen, and the pointer is handed round again where it stands, so a
// button it left during the run loses its hover look.
namespace orvane {

void CatchUpAfterHeldBackEvents();

}  // namespace orvane
