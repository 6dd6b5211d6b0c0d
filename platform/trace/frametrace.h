#pragma once

#include <QObject>

class QEvent;

namespace ovalith::platform {

// Watches the whole application for finished window paints and key presses. Each finished paint
// of a window in which some widget painted (its first exposure or a later update) is reported with
// framePainted; with printing on, every such paint and every key press also prints one line on
// standard output:
//   trace key x=<server stamp> t=<ms> row=<row>
//   trace frame t=<ms> row=<row>
// t is the monotonic clock in milliseconds, x the X server's stamp of the key (the same clock on
// Linux, cut to 32 bits), row the current row of the focused item view (-1 without one). Scripts
// driving a program from outside read these lines.
class FrameTrace : public QObject {
    Q_OBJECT

public:
    explicit FrameTrace(QObject* parent = nullptr);
    ~FrameTrace() override;

    void setPrinting(bool printing) { m_printing = printing; }

    // OVALITH_BENCH_TRACE=1 asks a program for the printed trace.
    static bool requestedByEnvironment();

signals:
    void framePainted(double milliseconds);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool finishPaint(QObject* watched, QEvent* event);

    QEvent* m_forwarding = nullptr;
    long long m_widgetPaints = 0;
    bool m_printing = false;
};

} // namespace ovalith::platform
