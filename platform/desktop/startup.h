#pragma once

#include <QApplication>

#include <memory>

namespace ovalith::platform {

// The application as the program starts it, for the program and for the benchmarks that measure
// its window: the font shortcuts are turned on before Qt meets its first font, the desktop's font
// is replaced by the installed family Qt would show for it, the desktop finds the program's
// launcher by its name and every window carries the program's icon, and Qt's own texts speak the
// user's language before any window exists. argc must outlive the application.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv);

} // namespace ovalith::platform
