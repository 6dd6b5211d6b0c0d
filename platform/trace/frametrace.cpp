#include "platform/trace/frametrace.h"

#include "platform/trace/monotonicclock.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

#include <cstdio>

namespace ovalith::platform {

namespace {

int focusedRow() {
    const auto* view = qobject_cast<const QAbstractItemView*>(QApplication::focusWidget());
    return view ? view->currentIndex().row() : -1;
}

bool isWindowPaint(const QObject* watched, const QEvent* event) {
    if (event->type() == QEvent::Expose)
        return watched->isWindowType() && static_cast<const QWindow*>(watched)->isExposed();
    if (event->type() == QEvent::UpdateRequest)
        return watched->isWidgetType() && static_cast<const QWidget*>(watched)->isWindow();
    return false;
}

} // namespace

FrameTrace::FrameTrace(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

FrameTrace::~FrameTrace() {
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
}

bool FrameTrace::requestedByEnvironment() { return qEnvironmentVariableIntValue("OVALITH_BENCH_TRACE") == 1; }

bool FrameTrace::eventFilter(QObject* watched, QEvent* event) {
    if (event == m_forwarding)
        return false;
    // A key reaches the window first and is then handed to the focused widget; counting it at the
    // window counts each press once, before any widget has reacted to it.
    if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        if (m_printing) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            std::printf("trace key x=%llu t=%.3f row=%d\n", static_cast<unsigned long long>(key->timestamp()),
                        monotonicMilliseconds(), focusedRow());
            std::fflush(stdout);
        }
        return false;
    }
    if (event->type() == QEvent::Paint) {
        ++m_widgetPaints;
        return false;
    }
    if (isWindowPaint(watched, event))
        return finishPaint(watched, event);
    return false;
}

// An event filter runs before the event is handled; to learn when the paint has finished, the
// event is delivered from here and then reported as handled. A window paint in which no widget
// painted (the window not shown yet, or only copied to the screen again) is no frame.
bool FrameTrace::finishPaint(QObject* watched, QEvent* event) {
    QEvent* outer = m_forwarding;
    const long long paintsBefore = m_widgetPaints;
    m_forwarding = event;
    QCoreApplication::sendEvent(watched, event);
    m_forwarding = outer;
    if (m_widgetPaints == paintsBefore)
        return true;
    const double now = monotonicMilliseconds();
    if (m_printing) {
        std::printf("trace frame t=%.3f row=%d\n", now, focusedRow());
        std::fflush(stdout);
    }
    emit framePainted(now);
    return true;
}

} // namespace ovalith::platform
