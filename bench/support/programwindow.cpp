/*
 * Starts the application, then the services, then the form that uses them; the members'
 * declaration order fixes this sequence, and exposure is awaited last.
 */
#include "bench/support/programwindow.h"

#include "platform/desktop/startup.h"

#include <QTest>

namespace ovalith::bench {

ProgramWindow::ProgramWindow(int& argc, char** argv)
    : m_application(platform::startApplication(argc, argv)),
      m_services(std::make_unique<platform::DesktopServices>()),
      m_form(std::make_unique<TForm1>(*m_services)) {
    m_form->adjustSize();
    m_form->show();
    m_exposed = QTest::qWaitForWindowExposed(m_form.get());
}

} // namespace ovalith::bench
