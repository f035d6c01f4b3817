#include "cli/StopSignals.h"

#ifdef Q_OS_WIN

#include "cli/win/ConsoleStop.h"

#include <QWinEventNotifier>

// The handler sets an event object (cli/win/ConsoleStop); the event loop
// waits on it.

StopSignals::StopSignals()
{
    void* const event = StartConsoleStop();
    if (!event)
        return; // no way to catch them: the events keep their default
    auto* const notifier = new QWinEventNotifier(event, this);
    connect(notifier, &QWinEventNotifier::activated, this, &StopSignals::takeSignal);
    notifier_ = notifier;
}

StopSignals::~StopSignals()
{
    if (!notifier_)
        return;
    EndConsoleStop();
    delete notifier_;
}

void StopSignals::blockOnThisThread()
{
}

void StopSignals::takeSignal()
{
    // The event stays set: one report is enough.
    static_cast<QWinEventNotifier*>(notifier_)->setEnabled(false);
    if (received_ == 0) {
        received_ = ConsoleStopReceived();
        Q_EMIT stopRequested(received_);
    }
}

#else

#include <QSocketNotifier>

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int StopSignalNumbers[] = {SIGINT, SIGTERM, SIGHUP};

// The pipe from the handler to the event loop. One run of a reader command
// per process, so one pipe for the process.
int signalPipe[2] = {-1, -1};

extern "C" void onStopSignal(int signalNumber)
{
    const int saved = errno;
    const char byte = char(signalNumber);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = saved;
}

void setDisposition(void (*handler)(int))
{
    struct sigaction action
    {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : StopSignalNumbers)
        ::sigaction(number, &action, nullptr);
}

} // namespace

StopSignals::StopSignals()
{
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // no way to catch them: the signals keep their default
    auto* const notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &StopSignals::takeSignal);
    notifier_ = notifier;
    setDisposition(onStopSignal);
}

StopSignals::~StopSignals()
{
    if (!notifier_)
        return;
    setDisposition(SIG_DFL);
    delete notifier_;
    ::close(signalPipe[0]);
    ::close(signalPipe[1]);
    signalPipe[0] = signalPipe[1] = -1;
}

void StopSignals::blockOnThisThread()
{
    sigset_t set;
    sigemptyset(&set);
    for (const int number : StopSignalNumbers)
        sigaddset(&set, number);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

void StopSignals::takeSignal()
{
    char byte = 0;
    while (::read(signalPipe[0], &byte, 1) == 1) {
        if (received_ == 0) {
            received_ = static_cast<unsigned char>(byte);
            setDisposition(SIG_DFL);
            Q_EMIT stopRequested(received_);
        }
    }
}

#endif

QString StopSignals::name(int signalNumber)
{
    // The numbers stand for the same signals on every system (see received()).
    switch (signalNumber) {
    case 1:
        return QStringLiteral("SIGHUP");
    case 2:
        return QStringLiteral("SIGINT");
    case 15:
        return QStringLiteral("SIGTERM");
    }
    return QStringLiteral("signal %1").arg(signalNumber);
}
