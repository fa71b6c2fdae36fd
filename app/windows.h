#pragma once
// Creating and deleting the program's windows, in the start-up order, and
// connecting the calls one window makes into another.
#include "ui/windowregistry.h"

namespace orvane {

// Creates every window in the start-up order; the main window comes first, so
// its creation runs before any other window exists.
void createWindows();

// Deletes every window, the last created first, and clears the pointers.
void destroyWindows();

}  // namespace orvane
