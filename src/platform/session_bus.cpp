// SPDX-License-Identifier: MIT
#include "platform/session_bus.h"

#include <QByteArray>
#include <QtGlobal>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

constexpr char kSessionBus[] = "DBUS_SESSION_BUS_ADDRESS";

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
// The user's bus as the D-Bus library finds it when none is named: a socket
// at $XDG_RUNTIME_DIR/bus that belongs to the user.
bool userBusRuns()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (runtime.isEmpty())
        return false;
    const QByteArray socket = runtime + "/bus";
    struct stat info = {};
    return ::stat(socket.constData(), &info) == 0 && S_ISSOCK(info.st_mode)
            && info.st_uid == ::getuid();
}
#endif

} // namespace

void keepFromStartingSessionBus()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // An empty address is read as none: the library starts a bus for it too.
    if (!qEnvironmentVariableIsEmpty(kSessionBus) || userBusRuns())
        return;
    // A transport no D-Bus client knows: every connection to the session bus
    // fails at once, and nothing is started.
    qputenv(kSessionBus, "disabled:");
#endif
}
