#pragma once
// Icons of the flat tool buttons: the desktop's icon theme where it has the
// name, Qt's standard icon otherwise, with a disabled state that is plainly
// greyed out. The style's own disabled form leaves black line art black, so
// a switched-off button would look as if it still worked.
#include <QIcon>
#include <QStyle>

namespace orvane {

QIcon ToolButtonIcon(const char* themeName, QStyle::StandardPixmap fallback, const QStyle* style);

}  // namespace orvane
