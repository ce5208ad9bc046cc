// SPDX-License-Identifier: MIT
// Linked into each start-up probe: ends the process as soon as its first
// window has been painted and flushed to the screen, so whole-process tools
// (/usr/bin/time -v, hyperfine) time start-up to the first frame.
//
// The hook is installed from QCoreApplication's constructor, so the program
// under test runs its own start-up unchanged. When PROBE_T0_NS holds the
// CLOCK_MONOTONIC time at which the runner started the process, the probe
// prints the nanoseconds from there to the first frame.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

class FirstFrame : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *receiver, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && receiver->isWidgetType()
            && static_cast<QWidget *>(receiver)->isWindow()) {
            m_seen = true;
            // The window and its children are painted in this same pass and the
            // frame is flushed at its end; a zero timer runs right after that.
            QTimer::singleShot(0, [] { finish(); });
        }
        return false;
    }

private:
    static void finish()
    {
        if (const char *t0 = std::getenv("PROBE_T0_NS")) {
            timespec now {};
            clock_gettime(CLOCK_MONOTONIC, &now);
            const long long ns = now.tv_sec * 1'000'000'000LL + now.tv_nsec - std::atoll(t0);
            std::printf("first-frame-ns %lld\n", ns);
        }
        std::fflush(stdout);
        // Start-up ends here: the teardown of the window is not part of it.
        std::_Exit(0);
    }

    bool m_seen = false;
};

void installFirstFrameHook()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrame(qApp));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameHook)
