#pragma once

#include <QIcon>

namespace ovalith::platform {

// The program's icon, the launcher's drawing rendered at the sizes window lists and task bars ask
// for. Every window carries it, so that the desktop shows it beside the program's windows.
QIcon applicationIcon();

} // namespace ovalith::platform
