/*
 * Turns termination signals into an ordinary call on the event loop. The handler writes a byte to
 * one end of a socket pair, a notifier watches the other end, and drainAndStop then runs the
 * callback or, without one, quits the application.
 */
#include "platform/QuitSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::QuitSignals
{

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The handler may only do async-signal-safe work: it writes one byte into a socket pair, and
// the event loop reads it on the other end.
int g_pipe[2] = {-1, -1};
QSocketNotifier *g_notifier = nullptr;
std::function<void()> g_onStop;

void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
}

void setHandler(void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // System calls that can be restarted resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

void drainAndStop()
{
    char buffer[16];
    // Takes up to 16 waiting bytes at once, so several signals in quick succession can lead to one
    // stop call.
    [[maybe_unused]] const ssize_t read = ::read(g_pipe[1], buffer, sizeof buffer);
    if (g_onStop)
        g_onStop();
    else
        QCoreApplication::quit();
}

} // namespace

void install(std::function<void()> onStop)
{
    // Stored before the check, so a repeated install only swaps the callback.
    g_onStop = std::move(onStop);
    if (g_notifier)
        return;
    if (!QCoreApplication::instance() || ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    g_notifier =
        new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_notifier, &QSocketNotifier::activated, drainAndStop);
    // Comes last, so the handler finds an open socket to write to.
    setHandler(onSignal);
}

void uninstall()
{
    // The default actions return first, before the sockets that the handler writes to are closed.
    setHandler(SIG_DFL);
    delete g_notifier;
    g_notifier = nullptr;
    for (int &end : g_pipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
    g_onStop = {};
}

} // namespace platform::QuitSignals
