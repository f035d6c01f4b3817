// vireo-reader-sim: a Vireo reader on a pseudo-terminal, for trying the
// configurator without hardware. Prints the port's path on its first line,
// then serves until SIGINT or SIGTERM (or the end of standard input).
// SIGUSR1 pulls the line (like a USB adapter pulled out), SIGUSR2 plugs it
// in again (a new pseudo-terminal; its path is printed on a new line).

#include "link/Result.h"
#include "sim/ReaderSimulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

// The number given for option `name`, `fallback` when it is not given.
Result<int> intOption(const QCommandLineParser& parser, const QString& name, int minimum, int fallback)
{
    if (!parser.isSet(name))
        return fallback;
    bool ok = false;
    const int number = parser.value(name).toInt(&ok);
    if (!ok || number < minimum)
        return CommandResult{CommandResult::Refused,
                             QStringLiteral("--%1 needs a whole number of at least %2").arg(name).arg(minimum)};
    return number;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("vireo-reader-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VIREO_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("A Vireo reader on a pseudo-terminal. Prints the port's path on the first line of "
                       "standard output and answers the configurator until SIGINT or SIGTERM. SIGUSR1 pulls "
                       "the line (as when the USB adapter is pulled out), SIGUSR2 plugs it in again and "
                       "prints the port's new path."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOptions({
        {QStringLiteral("link"), QStringLiteral("Place a symlink to the port at <path>."), QStringLiteral("path")},
        {QStringLiteral("pace"), QStringLiteral("Send and receive at the rate of a real 9600-baud line.")},
        {QStringLiteral("card-lines"),
         QStringLiteral("Print a card line and the no-card text alternately, every <ms>."), QStringLiteral("ms")},
        {QStringLiteral("card-type"), QStringLiteral("Profile of the card lines, 0 (Default) to 4 (iCode)."),
         QStringLiteral("n"), QStringLiteral("0")},
        {QStringLiteral("silent"), QStringLiteral("Answer nothing.")},
        {QStringLiteral("flood"), QStringLiteral("Send text without a line end, without pause.")},
        {QStringLiteral("delay"), QStringLiteral("Answer each request <ms> late."), QStringLiteral("ms")},
        {QStringLiteral("chunk"), QStringLiteral("Send output in pieces of <n> bytes."), QStringLiteral("n")},
        {QStringLiteral("chunk-gap"), QStringLiteral("Pause between pieces, in ms (default 5)."), QStringLiteral("ms"),
         QStringLiteral("5")},
        {QStringLiteral("text-limit"), QStringLiteral("Keep at most <n> bytes of each text setting."),
         QStringLiteral("n")},
        {QStringLiteral("greeting-attempt"), QStringLiteral("Boot loader: answer only the <k>-th greeting."),
         QStringLiteral("k")},
        {QStringLiteral("no-ack-frame"), QStringLiteral("Boot loader: leave frame <i> (0-based) unacknowledged."),
         QStringLiteral("i")},
        {QStringLiteral("stdin-quit"), QStringLiteral("Also quit when standard input ends.")},
    });
    parser.process(app);

    // In the order they are checked: the first one wrong is told.
    const Result<int> options[] = {
        intOption(parser, QStringLiteral("card-lines"), 1, 0),
        intOption(parser, QStringLiteral("card-type"), 0, 0),
        intOption(parser, QStringLiteral("delay"), 0, 0),
        intOption(parser, QStringLiteral("chunk"), 1, 0),
        intOption(parser, QStringLiteral("chunk-gap"), 0, 5),
        intOption(parser, QStringLiteral("text-limit"), 1, 0),
        intOption(parser, QStringLiteral("greeting-attempt"), 1, 0),
        intOption(parser, QStringLiteral("no-ack-frame"), 0, -1),
    };
    for (const Result<int>& option : options) {
        if (!option.succeeded()) {
            std::fprintf(stderr, "vireo-reader-sim: %s\n", qPrintable(option.failure().message));
            return 2;
        }
    }
    const auto [cardLines, cardType, delay, chunk, chunkGap, textLimit, greetingAttempt, noAckFrame] = std::array{
        *options[0], *options[1], *options[2], *options[3], *options[4], *options[5], *options[6], *options[7]};
    if (cardType > 4) {
        std::fprintf(stderr, "vireo-reader-sim: --card-type is 0 to 4\n");
        return 2;
    }

    // The reader's thread inherits this mask, so the signals come to us only.
    sigset_t quitSignals;
    sigemptyset(&quitSignals);
    sigaddset(&quitSignals, SIGINT);
    sigaddset(&quitSignals, SIGTERM);
    sigaddset(&quitSignals, SIGHUP);
    sigset_t handled = quitSignals;
    sigaddset(&handled, SIGUSR1);
    sigaddset(&handled, SIGUSR2);
    pthread_sigmask(SIG_BLOCK, &handled, nullptr);
    const int signalFd = signalfd(-1, &handled, SFD_CLOEXEC);
    std::signal(SIGPIPE, SIG_IGN);

    ReaderSimulator reader;
    reader.setPacing(parser.isSet(QStringLiteral("pace")));
    reader.setSilent(parser.isSet(QStringLiteral("silent")));
    reader.setReplyDelay(delay);
    reader.setChunking(chunk, chunkGap);
    reader.setTextLimit(textLimit);
    reader.setGreetingAnswerAttempt(greetingAttempt);
    reader.setUnacknowledgedFrame(noAckFrame);
    reader.setFlood(parser.isSet(QStringLiteral("flood")));

    const QString link = parser.value(QStringLiteral("link"));
    const auto plugIn = [&reader, &link] {
        if (const CommandResult started = reader.start(link); !started.succeeded()) {
            std::fprintf(stderr, "vireo-reader-sim: %s\n", qPrintable(started.message));
            return false;
        }
        std::printf("%s\n", qPrintable(reader.portPath()));
        std::fflush(stdout);
        return true;
    };
    if (signalFd < 0) {
        std::fprintf(stderr, "vireo-reader-sim: signalfd failed\n");
        return 1;
    }
    if (cardLines > 0)
        reader.setCardLines(cardLines, cardType);
    if (!plugIn())
        return 1;

    const bool stdinQuits = parser.isSet(QStringLiteral("stdin-quit"));
    pollfd fds[2] = {{signalFd, POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
    for (;;) {
        if (poll(fds, stdinQuits ? 2 : 1, -1) < 0)
            continue;
        if (fds[0].revents & POLLIN) {
            signalfd_siginfo signal{};
            if (read(signalFd, &signal, sizeof signal) != ssize_t(sizeof signal))
                continue;
            if (signal.ssi_signo == SIGUSR1)
                reader.stop();
            else if (signal.ssi_signo == SIGUSR2)
                plugIn();
            else
                break;
            continue;
        }
        if (stdinQuits && fds[1].revents) {
            char buffer[512];
            if (read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
                break;
        }
    }
    reader.stop();
    return 0;
}
