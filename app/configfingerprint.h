#pragma once
// A fingerprint of everything a project file stores: the settings, the event
// list and the records. Comparing two fingerprints tells whether the
// configuration changed since it was opened or saved, whichever dialog
// changed it.
#include <cstdint>

namespace orvane {

std::uint64_t ConfigurationFingerprint();

}  // namespace orvane
