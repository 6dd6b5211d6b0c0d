#pragma once

#include "platform/desktop/desktopservices.h"
#include "ui/main.h"

#include <QApplication>

#include <memory>

namespace ovalith::bench {

// The program's main window as the program starts it: the application set up by the program's own
// start-up, the desktop services and the main window, shown. The window is destroyed before the
// services and the application.
class ProgramWindow {
public:
    ProgramWindow(int& argc, char** argv);

    // Whether the window came up on the screen; a benchmark measures nothing without it.
    bool exposed() const { return m_exposed; }
    TForm1& form() { return *m_form; }

private:
    std::unique_ptr<QApplication> m_application;
    std::unique_ptr<platform::DesktopServices> m_services;
    std::unique_ptr<TForm1> m_form;
    bool m_exposed = false;
};

} // namespace ovalith::bench
