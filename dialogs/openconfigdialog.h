#pragma once
// Which configuration dialog is open: the initial settings, stage, motor,
// parachute or stop dialog. While one is open its OK is still to come and may
// add an event or hand back a reworked one.
class QWidget;

namespace orvane {

// The open configuration dialog, or null.
QWidget* openConfigurationDialog();

}  // namespace orvane
