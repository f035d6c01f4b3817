// vireo-cli read, write, flash and diff: the command line checked as a whole, then
// every port on a thread of its own, then the outcome: the single-port
// form's message, or one result line per port.

#include "cli/Commands.h"
#include "cli/ErrorTerminal.h"
#include "cli/Log.h"
#include "cli/PortRunner.h"
#include "cli/ProgressBoard.h"
#include "cli/ReaderCommandLine.h"
#include "cli/Results.h"
#include "cli/StopSignals.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "link/LogOutput.h"

#include <QSysInfo>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

void printLine(FILE* stream, const QString& text)
{
    WriteText(stream, text + QLatin1Char('\n'));
}

int exitStatusOf(Outcome outcome)
{
    switch (outcome) {
    case Outcome::Ok:
        return 0;
    case Outcome::Differs:
        return 3;
    case Outcome::Refused:
        return 2;
    case Outcome::Failed:
    case Outcome::Interrupted:
        return 1;
    }
    return 1;
}

// The status of a batch: a refusal goes before a failure, a failure before
// a difference (a diff that could not read every reader cannot say that
// only differences were found).
int batchExitStatus(const PortRunner& runner)
{
    bool refused = false;
    bool failed = false;
    bool differs = false;
    for (size_t i = 0; i < runner.size(); ++i) {
        const int status = exitStatusOf(runner.state(i).result.outcome);
        refused = refused || status == 2;
        failed = failed || status == 1;
        differs = differs || status == 3;
    }
    return refused ? 2 : failed ? 1 : differs ? 3 : 0;
}

// "PORT: блок I из N" after each block of a one-port flash, redrawn in place
// on a terminal.
class FlashLine
{
public:
    explicit FlashLine(const QString& port) : port_(PrintableText(port)), inPlace_(StandardErrorTerminal().inPlace) {}
    ~FlashLine()
    {
        if (inPlace_ && shown_)
            std::fputc('\n', stderr);
    }

    void show(const PortState& state)
    {
        if (state.finished || state.blocksTotal == 0)
            return;
        const QString line =
            QStringLiteral("%1: блок %2 из %3").arg(port_).arg(state.blocksDone).arg(state.blocksTotal);
        if (inPlace_)
            WriteText(stderr, QLatin1Char('\r') + line);
        else
            printLine(stderr, line);
        shown_ = true;
    }

private:
    const QString port_;
    const bool inPlace_;
    bool shown_ = false;
};

// The single-port form's outcome: the reader's message on standard error
// (a loaded image's on standard output), a read's settings on standard
// output when no -o was given.
int reportSinglePort(const ReaderCommandLine& line, const PortResult& result)
{
    if (result.outcome == Outcome::Interrupted) {
        printLine(
            stderr,
            QStringLiteral("vireo-cli %1: %2 %3").arg(line.name, PrintableText(line.ports.first()), result.message));
        return 1;
    }
    // The settings first: "Настройки прочитаны." only once they are out.
    if (result.outcome == Outcome::Ok && !result.fileBytes.isEmpty()) {
        QString error;
        if (!WriteStandardOutput(result.fileBytes, &error)) {
            printLine(
                stderr,
                QStringLiteral("vireo-cli %1: cannot write the settings to standard output: %2").arg(line.name, error));
            return 1;
        }
    }
    const bool toStandardOutput = line.command == Command::Flash && result.outcome == Outcome::Ok;
    printLine(toStandardOutput ? stdout : stderr, PrintableLines(result.message));
    return exitStatusOf(result.outcome);
}

void logOutcome(const ReaderCommandLine& line, size_t index, const PortResult& result)
{
    const QString text =
        QStringLiteral("%1 ended: %2 after %3 s -- %4")
            .arg(PrintableText(line.ports.at(qsizetype(index))), OutcomeName(line.command, result.outcome))
            .arg(result.seconds, 0, 'f', 3)
            .arg(PrintableOneLine(result.message));
    if (result.outcome == Outcome::Ok || result.outcome == Outcome::Differs)
        qCDebug(lcCli).noquote() << text;
    else
        qCWarning(lcCli).noquote() << text;
}

int reportBatch(const ReaderCommandLine& line, const PortRunner& runner)
{
    QString error;
    if (!PrintBatchResults(line, runner, &error)) {
        printLine(
            stderr,
            QStringLiteral("vireo-cli %1: cannot write the results to standard output: %2").arg(line.name, error));
        return 1;
    }
    return batchExitStatus(runner);
}

// --verbose on a standard error that takes nothing (a full disk, a closed
// pipe): the log stopped at its first failed line. The run is no success:
// what was asked for could not all be written, and this is the last chance
// to say so (which may fail in turn; the status remains).
int reportLogFailure(const ReaderCommandLine& line, int status)
{
    const QString failure = LogFailure();
    if (!line.verbose || failure.isEmpty())
        return status;
    printLine(stderr,
              QStringLiteral("vireo-cli %1: the log could not be written to standard error (%2); it stops there")
                  .arg(line.name, failure));
    return status == 0 ? 1 : status;
}

} // namespace

int RunReaderCommand(const QStringList& args)
{
    ReaderCommandLine line;
    switch (ParseReaderCommandLine(args, &line)) {
    case ParseOutcome::Help:
        return 0;
    case ParseOutcome::Refused:
        return 2;
    case ParseOutcome::Run:
        break;
    }

    if (line.verbose)
        LogToStandardError();
    qCDebug(lcCli).noquote() << QStringLiteral("vireo-cli %1 (Qt %2, %3): %4 on %5 port(s)")
                                    .arg(QLatin1String(VIREO_VERSION), QLatin1String(qVersion()),
                                         QSysInfo::prettyProductName(), line.name)
                                    .arg(line.ports.size());

    // A closed pipe on the other end of standard output or error must not
    // end a transfer halfway: writing there fails instead, and is reported.
    // (Windows has no such signal: there the write fails anyway.)
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
    StopSignals stopSignals;
    PortRunner runner(line);
    qCDebug(lcCli) << "at most" << runner.jobs() << "port(s) at once";
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &runner, [&runner](int signalNumber) {
        qCWarning(lcCli).noquote() << StopSignals::name(signalNumber) << "received: stopping every port";
        runner.stop();
    });

    std::unique_ptr<ProgressBoard> board;
    std::unique_ptr<FlashLine> flashLine;
    if (line.command == Command::Flash) {
        if (line.batch)
            board = std::make_unique<ProgressBoard>(runner, line.ports);
        else
            flashLine = std::make_unique<FlashLine>(line.ports.first());
    }
    std::vector<bool> logged(runner.size(), false);
    runner.run([&](size_t index) {
        const PortState& state = runner.state(index);
        if (state.finished && !logged[index]) {
            logged[index] = true;
            logOutcome(line, index, state.result);
        }
        if (board)
            board->update(index);
        else if (flashLine)
            flashLine->show(runner.state(index));
    });
    flashLine.reset();

    int status = line.batch ? reportBatch(line, runner) : reportSinglePort(line, runner.state(0).result);
    status = reportLogFailure(line, status);
    return stopSignals.received() != 0 ? 128 + stopSignals.received() : status;
}
