// vireo-cli read, write, flash and diff: the command line checked as a whole, then
// every port on a thread of its own, then the outcome: the single-port
// form's message, or one result line per port.

#include "cli/CommandHelp.h"
#include "cli/Commands.h"
#include "cli/ErrorTerminal.h"
#include "cli/ExitStatus.h"
#include "cli/FileDescriptors.h"
#include "cli/Log.h"
#include "cli/ProgressBoard.h"
#include "cli/ReaderCommandLine.h"
#include "cli/Results.h"
#include "cli/StopSignals.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "link/LogOutput.h"
#include "runner/PortRunner.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <csignal>
#include <cstdio>
#include <memory>

namespace {

void printLine(FILE* stream, const QString& text)
{
    WriteText(stream, text + QLatin1Char('\n'));
}

// The status of a batch: a refusal goes before a failure, a failure before
// a difference (a diff that could not read every reader cannot say that
// only differences were found).
int batchExitStatus(const PortRunner& runner)
{
    const int refusedStatus = ExitStatusOf(CommandResult::Refused);
    const int failedStatus = ExitStatusOf(CommandResult::Failed);
    bool refused = false;
    bool failed = false;
    bool differs = false;
    for (size_t i = 0; i < runner.size(); ++i) {
        const int status = PortExitStatus(runner.state(i).result);
        refused = refused || status == refusedStatus;
        failed = failed || status == failedStatus;
        differs = differs || status == DiffersExitStatus;
    }
    return refused ? refusedStatus : failed ? failedStatus : differs ? DiffersExitStatus : 0;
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
            FlashProgressLine(port_, QString::number(state.blocksDone), QString::number(state.blocksTotal));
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
    const CommandResult& ended = result.ended;
    if (OutcomeOf(result) == Outcome::Interrupted) {
        printLine(stderr, QStringLiteral("vireo-cli %1: %2 %3")
                              .arg(line.name, PrintableText(line.ports.first()), PrintableLines(ended.message)));
        return PortExitStatus(result);
    }
    // The settings first: "Настройки прочитаны." only once they are out.
    if (ended.succeeded() && !result.fileBytes.isEmpty()) {
        const CommandResult written = WriteStandardOutput(result.fileBytes);
        if (!written.succeeded()) {
            printLine(stderr, QCoreApplication::translate(
                                  "ReaderCommand", "vireo-cli %1: cannot write the settings to standard output: %2")
                                  .arg(line.name, written.message));
            return ExitStatusOf(written.end);
        }
    }
    const bool toStandardOutput = line.command == Command::Flash && ended.succeeded();
    printLine(toStandardOutput ? stdout : stderr, PrintableLines(ended.message));
    return PortExitStatus(result);
}

void logOutcome(const ReaderCommandLine& line, size_t index, const PortResult& result)
{
    const Outcome outcome = OutcomeOf(result);
    const QString text = QStringLiteral("%1 ended: %2 after %3 s -- %4")
                             .arg(PrintableText(line.ports.at(qsizetype(index))), OutcomeName(line.command, outcome))
                             .arg(result.seconds, 0, 'f', 3)
                             .arg(PrintableOneLine(result.ended.message));
    if (outcome == Outcome::Ok || outcome == Outcome::Differs)
        qCDebug(lcCli).noquote() << text;
    else
        qCWarning(lcCli).noquote() << text;
}

int reportBatch(const ReaderCommandLine& line, const PortRunner& runner)
{
    const CommandResult printed = PrintBatchResults(line, runner);
    if (!printed.succeeded()) {
        printLine(stderr, QCoreApplication::translate("ReaderCommand",
                                                      "vireo-cli %1: cannot write the results to standard output: %2")
                              .arg(line.name, printed.message));
        return ExitStatusOf(printed.end);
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
              QCoreApplication::translate(
                  "ReaderCommand", "vireo-cli %1: the log could not be written to standard error (%2); it stops there")
                  .arg(line.name, failure));
    return status == 0 ? ExitStatusOf(CommandResult::NotWritten) : status;
}

} // namespace

int RunReaderCommand(const QStringList& args)
{
    const Result<ReaderCommandLine> parsed = ParseReaderCommandLine(args);
    if (!parsed.succeeded())
        return ExitStatusOf(parsed.failure().end);
    const ReaderCommandLine& line = *parsed;
    if (line.help)
        return 0;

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
    PortRunner runner(PortsAtOnce(int(std::min<qsizetype>(line.jobs, line.ports.size()))),
                      &StopSignals::blockOnThisThread);
    qCDebug(lcCli) << "at most" << runner.jobs() << "port(s) at once";
    QObject::connect(&stopSignals, &StopSignals::stopRequested, &runner, [&runner](int signalNumber) {
        qCWarning(lcCli).noquote() << StopSignals::name(signalNumber) << "received: stopping every port";
        runner.stop();
    });

    std::unique_ptr<ProgressBoard> board;
    std::unique_ptr<FlashLine> flashLine;
    std::vector<bool> logged(size_t(line.ports.size()), false);
    QObject::connect(&runner, &PortRunner::changed, &runner, [&](size_t index) {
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
    for (int index = 0; index < line.ports.size(); ++index) {
        runner.add([task = TaskOf(line, index)](PortLine& portLine, const PortProgress& progress) {
            return RunPortTask(task, portLine, progress);
        });
    }
    // Every port is there to be drawn; what they tell comes in the wait.
    if (line.command == Command::Flash) {
        if (line.batch)
            board = std::make_unique<ProgressBoard>(runner, line.ports);
        else
            flashLine = std::make_unique<FlashLine>(line.ports.first());
    }
    runner.waitForAll();
    flashLine.reset();

    int status = line.batch ? reportBatch(line, runner) : reportSinglePort(line, runner.state(0).result);
    status = reportLogFailure(line, status);
    return stopSignals.received() != 0 ? SignalExitStatus(stopSignals.received()) : status;
}
