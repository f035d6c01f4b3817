/*
 * Runs the read, write and flash commands on several readers at once by starting this same program
 * again, one child process per port, and collecting how each child ended. RunReaderCommand() is
 * the way in: formOf() decides between the caller's single-port function and runBatch(). There
 * prepare() checks the arguments and input into a BatchRequest before a child starts; then one
 * PortRun per port follows its child through Qt signals on a shared event loop. The runs report
 * through callbacks, which feed the flash progress display and count down to the final results and
 * exit status.
 */
#include "cli/Batch.h"

#include "cli/SettingsPort.h"
#include "cli/VerifySettings.h"
#include "files/SettingsFile.h"
#include "firmware/FirmwareImage.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// The order matters: batchForm() and batchHelp() use the value as an index into arrays laid out as
// read, write, flash.
enum class Command { Read, Write, Flash };

// The batch form of each command, then what it adds to the single-port help.
const char* const ReadBatchForm = "vireo-cli read PORT... -o DIR [--json]";
const char* const WriteBatchForm = "vireo-cli write --config FILE [--network N] [--verify] [--json] PORT...";
const char* const FlashBatchForm = "vireo-cli flash --image FILE [--json] PORT...";

const char* const ReadBatchHelp =
    "Reads every PORT at the same time, each into its own settings file in DIR\n"
    "(created when missing), named after the port: /dev/ttyUSB0 gives\n"
    "DIR/ttyUSB0.cfg. Ports whose names would give the same file are refused.\n"
    "With one PORT, -o naming an existing directory also takes this form.\n";

const char* const WriteBatchHelp =
    "Writes FILE to every PORT at the same time.\n"
    "\n"
    "  --verify   after the store, read the settings back and compare them with\n"
    "             what was written; a difference fails the port and names the\n"
    "             settings that differ (also with one PORT)\n";

const char* const FlashBatchHelp =
    "Loads FILE into every PORT at the same time, with one progress line per\n"
    "port on standard error.\n";

const char* const CommonBatchHelp =
    "\n"
    "  --json     print the results as one JSON document: per port the outcome\n"
    "             (\"ok\", \"failed\", \"refused\"), the message and the seconds\n"
    "             it took\n"
    "\n"
    "Each port runs on its own: a slow or failing reader holds up no other. At\n"
    "the end, one line per port on standard output: the port, then \"ok\" or the\n"
    "message of its failure. Exit status: 0 every port succeeded, 1 any reader\n"
    "failed, 2 usage error or bad input (refused before any port is touched).\n";

// Converts to the local 8-bit encoding. The flush makes progress lines appear at once and keeps
// the output in order when other code writes to the same stream.
void print(FILE* stream, const QString& text)
{
    std::fputs(qPrintable(text), stream);
    std::fflush(stream);
}

// The options of the three commands, single-port and batch forms together.
struct Options
{
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                              QStringLiteral("DIR")};
    QCommandLineOption config{QStringLiteral("config"), QString(), QStringLiteral("FILE")};
    QCommandLineOption network{QStringLiteral("network"), QString(), QStringLiteral("N")};
    QCommandLineOption image{QStringLiteral("image"), QString(), QStringLiteral("FILE")};
    // No value name is given here or for the next two, so the parser takes them as plain switches;
    // the options above each expect a value.
    QCommandLineOption verify{QStringLiteral("verify")};
    QCommandLineOption json{QStringLiteral("json")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
};

// Whatever is neither "read" nor "write" counts as flash, so the caller must pass one of the three
// names.
Command commandOf(const QString& name)
{
    if (name == QLatin1String("read"))
        return Command::Read;
    return name == QLatin1String("write") ? Command::Write : Command::Flash;
}

// Each command gets its own options only. An option of another command, such as --image after
// read, therefore makes the parse fail instead of being ignored.
void addOptions(QCommandLineParser& parser, Command command, const Options& o)
{
    switch (command) {
    case Command::Read:
        parser.addOption(o.output);
        break;
    case Command::Write:
        parser.addOptions({o.config, o.network, o.verify});
        break;
    case Command::Flash:
        parser.addOption(o.image);
        break;
    }
    parser.addOptions({o.json, o.help});
}

QString batchForm(Command command)
{
    const char* const forms[] = {ReadBatchForm, WriteBatchForm, FlashBatchForm};
    return QString::fromUtf8(forms[int(command)]);
}

// Follows the single-port command's help.
QString batchHelp(Command command)
{
    const char* const helps[] = {ReadBatchHelp, WriteBatchHelp, FlashBatchHelp};
    QString common = QString::fromUtf8(CommonBatchHelp);
    if (command == Command::Write)
        common.remove(0, 1); // --json joins the list that --verify began
    return QStringLiteral("\nSeveral readers at once:\n  ") + batchForm(command) + QStringLiteral("\n\n")
           + QString::fromUtf8(helps[int(command)]) + common;
}

enum class Form { Single, SingleHelp, Batch };

// Sorts the arguments without printing anything. The parser skips the first argument, the
// command's name, as it would a program name. Arguments that do not parse go to the single-port
// command, which then has the say on them. A request for help wins over the number of ports.
Form formOf(const QStringList& args)
{
    const Command command = commandOf(args.first());
    const Options o;
    QCommandLineParser parser;
    addOptions(parser, command, o);
    if (!parser.parse(args))
        return Form::Single;
    if (parser.isSet(o.help))
        return Form::SingleHelp;
    if (parser.positionalArguments().size() > 1 || parser.isSet(o.json))
        return Form::Batch;
    // Verifying is done by the batch code alone, so --verify takes this form even with one port.
    if (command == Command::Write && parser.isSet(o.verify))
        return Form::Batch;
    // With one port the file system decides: "read -o out /dev/ttyUSB0" is a batch when out is an
    // existing directory, and otherwise a single-port read with out passed on as given.
    if (command == Command::Read && parser.isSet(o.output) && QFileInfo(parser.value(o.output)).isDir())
        return Form::Batch;
    return Form::Single;
}

// ----------------------------------------------------------------------------
// What to do, checked before any port is touched.

struct BatchRequest
{
    // Filled once by prepare() and only read afterwards; the runs keep a reference to it rather
    // than a copy.
    Command command = Command::Read;
    QString name; // the command's name, for messages and the JSON document
    QStringList ports;
    bool json = false;
    // Runs parallel to ports: the entry at index i belongs to the port at index i. Stays empty for
    // write and flash.
    QStringList outputFiles; // read: the file of each port
    QString configPath;      // write: absolute path
    // After a successful prepare() for write, its network is set, which PortRun::start() relies on
    // when it dereferences it.
    SettingsFileData settings;
    bool verify = false;
    QString imagePath; // flash: absolute path
};

// The settings file's name for `port`: its last path component, reduced to
// characters that are safe in a file name everywhere, and ".cfg".
QString fileNameForPort(const QString& port)
{
    // The last component is empty when the name ends in a slash. The whole name is used then:
    // "/dev/" becomes "_dev_.cfg".
    QString base = QFileInfo(port).fileName();
    if (base.isEmpty())
        base = port;
    for (QChar& c : base) {
        const bool safe = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9')
                          || c == u'-' || c == u'_' || c == u'.';
        if (!safe)
            c = u'_';
    }
    if (base.startsWith(u'.'))
        base[0] = u'_'; // no hidden files, no "." or ".."
    return base + QStringLiteral(".cfg");
}

// Two names for one device (a symlink and its target) count as the same port.
QString deviceOf(const QString& port)
{
    // The canonical path is empty when nothing exists under that name; the name as typed then
    // stands for itself, and a missing device is left for its own run to report.
    const QString canonical = QFileInfo(port).canonicalFilePath();
    return canonical.isEmpty() ? port : canonical;
}

// Fills `request` from the arguments; on a usage error or bad input prints
// the reason and returns false.
bool prepare(const QStringList& args, BatchRequest* request)
{
    request->name = args.first();
    request->command = commandOf(request->name);
    const Options o;
    QCommandLineParser parser;
    addOptions(parser, request->command, o);
    const QString prefix = QStringLiteral("vireo-cli %1: ").arg(request->name);
    // Returns false so that each check below can report its reason and leave prepare() in one
    // statement.
    const auto refuse = [&](const QString& reason) {
        print(stderr, prefix + reason + QLatin1Char('\n'));
        return false;
    };
    const QString usage = QStringLiteral("\nUsage: %1\nRun 'vireo-cli %2 --help' for more.")
                              .arg(batchForm(request->command), request->name);
    if (!parser.parse(args))
        return refuse(parser.errorText() + usage);

    request->json = parser.isSet(o.json);
    request->ports = parser.positionalArguments();
    // An empty argument, as an unset shell variable in quotes would give, is refused along with a
    // missing list.
    if (request->ports.isEmpty() || request->ports.contains(QString()))
        return refuse(QStringLiteral("give one or more PORTs") + usage);
    // Maps each device to the name it was first given by, so the message can tell a repeated name
    // from two names for one device. Two children on one device would disturb each other.
    QHash<QString, QString> portOfDevice;
    for (const QString& port : std::as_const(request->ports)) {
        const QString device = deviceOf(port);
        if (portOfDevice.contains(device)) {
            const QString first = portOfDevice.value(device);
            return refuse(first == port ? QStringLiteral("port %1 is given twice").arg(port)
                                        : QStringLiteral("%1 and %2 are the same port").arg(first, port));
        }
        portOfDevice.insert(device, port);
    }

    switch (request->command) {
    case Command::Read: {
        if (!parser.isSet(o.output) || parser.value(o.output).isEmpty())
            return refuse(QStringLiteral("reading several ports, or with --json, needs -o DIR "
                                         "(one settings file per port)"));
        const QString dir = parser.value(o.output);
        if (QFileInfo::exists(dir) && !QFileInfo(dir).isDir())
            return refuse(QStringLiteral("%1 is not a directory").arg(dir));
        // Different devices can still share a file name: /dev/ttyUSB0 and /tmp/ttyUSB0 both give
        // ttyUSB0.cfg, and one result would overwrite the other.
        QHash<QString, QString> portOfFile;
        for (const QString& port : std::as_const(request->ports)) {
            const QString file = fileNameForPort(port);
            if (portOfFile.contains(file))
                return refuse(QStringLiteral("%1 and %2 would both be saved as %3")
                                  .arg(portOfFile.value(file), port, file));
            portOfFile.insert(file, port);
            request->outputFiles.append(QDir(dir).absoluteFilePath(file));
        }
        // Comes last because it is the one check that changes the disk: a refused command leaves
        // no new directory behind. An existing directory counts as success.
        if (!QDir().mkpath(dir))
            return refuse(QStringLiteral("cannot create the directory %1").arg(dir));
        break;
    }
    case Command::Write: {
        if (!parser.isSet(o.config) || parser.value(o.config).isEmpty())
            return refuse(QStringLiteral("--config FILE is missing") + usage);
        request->configPath = QFileInfo(parser.value(o.config)).absoluteFilePath();
        QString error;
        if (!LoadSettingsFile(request->configPath, &request->settings, &error, NetworkKey::Read))
            return refuse(parser.value(o.config) + QStringLiteral(": ") + error);
        if (parser.isSet(o.network)) {
            const QString text = parser.value(o.network);
            bool ok = false;
            const int network = text.toInt(&ok);
            // Comparing with the number written out again rejects spellings that toInt() accepts,
            // such as "01" or "+1".
            if (!ok || network < 0 || network > 2 || text != QString::number(network))
                return refuse(QStringLiteral("--network takes 0, 1 or 2"));
            // The command line wins over a network named in the settings file.
            request->settings.network = network;
        }
        // Checked after both sources have had their turn, so a file without a network passes when
        // --network supplies one.
        if (!request->settings.network)
            return refuse(QString::fromUtf8(NoNetworkMessage));
        // An empty text means that the settings can be written.
        const QString problem = SettingsWriteProblem(request->settings);
        if (!problem.isEmpty())
            return refuse(problem);
        request->verify = parser.isSet(o.verify);
        break;
    }
    case Command::Flash: {
        if (!parser.isSet(o.image) || parser.value(o.image).isEmpty())
            return refuse(QStringLiteral("--image FILE is missing") + usage);
        request->imagePath = QFileInfo(parser.value(o.image)).absoluteFilePath();
        QString error;
        // The image is checked once here, so a bad file is refused before a child is started for
        // it.
        if (!FirmwareImage::check(request->imagePath, &error))
            return refuse(error);
        break;
    }
    }
    return true;
}

// ----------------------------------------------------------------------------
// One port's run: a child process with the single-port command, and for a
// verified write a second one that reads the settings back.

enum class Outcome { Ok, Failed, Refused };

// Drives one port from start() to a single call of finish(), which fixes outcome, message and
// time. A verified write goes through two children in turn, and readingBack_ tells childEnded()
// which of them has ended. It keeps a reference to the request, and its signal handlers capture
// this, so the request must outlive it and it must stay at one address.
class PortRun
{
public:
    PortRun(const BatchRequest& request, int index, const QString& readBackPath)
        : request_(request), port_(request.ports.at(index)), readBackPath_(readBackPath),
          outputFile_(request.command == Command::Read ? request.outputFiles.at(index) : QString())
    {
    }

    // `changed` runs when the progress moves, `finished` once at the end.
    void start(std::function<void()> changed, std::function<void()> finished)
    {
        changed_ = std::move(changed);
        finished_ = std::move(finished);
        clock_.start();
        switch (request_.command) {
        case Command::Read:
            // The "--" ends the options, so a port name that begins with a dash is still taken as
            // a port.
            runChild({QStringLiteral("read"), QStringLiteral("-o"), outputFile_, QStringLiteral("--"), port_});
            break;
        case Command::Write:
            // --verify is left out on purpose: with it formOf() would make the child a batch of
            // its own. The network is passed explicitly because the child gets the original file,
            // which may name another network or none.
            runChild({QStringLiteral("write"), QStringLiteral("--config"), request_.configPath,
                      QStringLiteral("--network"), QString::number(*request_.settings.network),
                      QStringLiteral("--"), port_});
            break;
        case Command::Flash:
            runChild({QStringLiteral("flash"), QStringLiteral("--image"), request_.imagePath,
                      QStringLiteral("--"), port_});
            break;
        }
    }

    const QString& port() const { return port_; }
    const QString& outputFile() const { return outputFile_; }
    bool isFinished() const { return done_; }
    Outcome outcome() const { return outcome_; }
    const QString& message() const { return message_; }
    double seconds() const { return seconds_; }
    int blocksDone() const { return blocksDone_; }
    int blocksTotal() const { return blocksTotal_; }

private:
    void runChild(const QStringList& arguments)
    {
        // The second child of a verified write starts with empty buffers, so that nothing the
        // first one printed can pass for its message.
        stderrPending_.clear();
        lastStderrLine_.clear();
        stdout_.clear();
        // Must come before process_ is assigned anew: this may be running inside the old process's
        // finished signal, and the assignment would delete the sender.
        dropProcess();
        arguments_ = arguments;
        process_ = std::make_unique<QProcess>();
        QProcess* process = process_.get();
        QObject::connect(process, &QProcess::readyReadStandardError, process, [this] { takeStderr(false); });
        QObject::connect(process, &QProcess::readyReadStandardOutput, process,
                         [this] { stdout_ += process_->readAllStandardOutput(); });
        QObject::connect(process, &QProcess::finished, process, [this](int exitCode, QProcess::ExitStatus status) {
            childEnded(exitCode, status);
        });
        // A child that could not be started gives no finished signal, so its run has to end here.
        // Other errors are passed over because a crash also arrives through finished.
        QObject::connect(process, &QProcess::errorOccurred, process, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finish(Outcome::Failed, QStringLiteral("cannot start vireo-cli %1: %2")
                                            .arg(arguments_.first(), process_->errorString()));
        });
        process->start(QCoreApplication::applicationFilePath(), arguments);
    }

    // The ended child's process object may be the sender of the signal being
    // handled: it is kept until the run goes, and tells the run nothing more.
    void dropProcess()
    {
        if (!process_)
            return;
        // Without this, a late signal from the old child would reach handlers that by then read
        // from the new process_, or from none.
        process_->disconnect();
        endedProcesses_.push_back(std::move(process_));
    }

    // Collects the child's standard error line by line: progress lines move
    // the progress, any other line may be the message of its outcome.
    void takeStderr(bool atEnd)
    {
        // Matches the progress text at the end of a line, whatever stands before it: ": блок 3 из
        // 40" sets 3 blocks done of 40. It must follow the wording that the single-port flash
        // prints.
        static const QRegularExpression progressLine(QStringLiteral(": блок (\\d+) из (\\d+)$"));
        stderrPending_ += process_->readAllStandardError();
        // A last line without a line end would otherwise stay in the buffer, and it may be the
        // very message that explains the failure.
        if (atEnd && !stderrPending_.isEmpty() && !stderrPending_.endsWith('\n'))
            stderrPending_ += '\n';
        qsizetype end;
        // An unfinished line waits in stderrPending_ for the rest. Decoding whole lines also keeps
        // a multi-byte character that arrives in two reads from being split.
        while ((end = stderrPending_.indexOf('\n')) >= 0) {
            const QString line = QString::fromLocal8Bit(stderrPending_.left(end)).trimmed();
            stderrPending_.remove(0, end + 1);
            const QRegularExpressionMatch match = progressLine.match(line);
            if (match.hasMatch()) {
                blocksDone_ = match.captured(1).toInt();
                blocksTotal_ = match.captured(2).toInt();
                if (changed_)
                    changed_();
            } else if (!line.isEmpty()) {
                // Each such line replaces the one before, so the last one becomes the message.
                lastStderrLine_ = line;
            }
        }
    }

    // Walks backwards past blank lines; gives an empty string when there is no text at all.
    static QString lastLine(const QByteArray& text)
    {
        const QStringList lines = QString::fromLocal8Bit(text).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
            if (!it->trimmed().isEmpty())
                return it->trimmed();
        }
        return {};
    }

    void childEnded(int exitCode, QProcess::ExitStatus status)
    {
        // Fetches what is still unread before the message is chosen; the end can be reported
        // before all output has been handled.
        takeStderr(true);
        stdout_ += process_->readAllStandardOutput();
        // Standard error comes first. The last line of standard output serves when nothing but
        // progress was printed there.
        QString message = lastStderrLine_.isEmpty() ? lastLine(stdout_) : lastStderrLine_;
        if (message.isEmpty() && exitCode != 0)
            message = QStringLiteral("vireo-cli %1 ended with exit status %2").arg(arguments_.first()).arg(exitCode);
        // Tested before the exit code, which means nothing after a crash.
        if (status == QProcess::CrashExit) {
            finish(Outcome::Failed, QStringLiteral("vireo-cli %1 ended abnormally: %2")
                                        .arg(arguments_.first(), process_->errorString()));
        } else if (readingBack_) {
            // Any nonzero status fails the port here, even 2: the write itself has already
            // succeeded, so the port can no longer count as refused.
            if (exitCode == 0)
                compareReadBack();
            else
                finish(Outcome::Failed, VerifyFailedMessage(message));
        } else if (exitCode == 0 && request_.verify) {
            // Kept because runChild() clears the buffers, and a successful check ends with the
            // write's message, not the read's.
            writeMessage_ = message;
            readingBack_ = true;
            runChild({QStringLiteral("read"), QStringLiteral("-o"), readBackPath_, QStringLiteral("--"), port_});
        } else {
            // 0 gives Ok, 2 gives Refused, any other status Failed. A write that fails ends here
            // too, without a read-back.
            finish(exitCode == 0 ? Outcome::Ok : exitCode == 2 ? Outcome::Refused : Outcome::Failed, message);
        }
    }

    // Compares the settings loaded before the write with those the second child saved. A file that
    // cannot be loaded fails the port, since nothing has then been confirmed.
    void compareReadBack()
    {
        SettingsFileData readBack;
        QString error;
        if (!LoadSettingsFile(readBackPath_, &readBack, &error, NetworkKey::Read)) {
            finish(Outcome::Failed, VerifyFailedMessage(error));
            return;
        }
        const QList<Setting> differing = DifferingSettings(request_.settings, readBack);
        if (differing.isEmpty())
            finish(Outcome::Ok, writeMessage_);
        else
            finish(Outcome::Failed, DifferenceMessage(differing));
    }

    void finish(Outcome outcome, const QString& message)
    {
        // Only the first outcome counts. runBatch() lowers its count of running ports on each
        // callback, so a second call would end the loop while other ports are still at work.
        if (done_)
            return;
        done_ = true;
        outcome_ = outcome;
        message_ = message;
        // The clock is started once per run, so a verified write's time includes the read-back.
        seconds_ = double(clock_.elapsed()) / 1000.0;
        dropProcess();
        // Called last, when all results are in place, because the callback reads them.
        if (finished_)
            finished_();
    }

    const BatchRequest& request_;
    const QString port_;
    const QString readBackPath_;
    const QString outputFile_;
    std::function<void()> changed_;
    std::function<void()> finished_;
    QElapsedTimer clock_;
    std::unique_ptr<QProcess> process_;
    std::vector<std::unique_ptr<QProcess>> endedProcesses_;
    QByteArray stderrPending_;
    QString lastStderrLine_;
    QByteArray stdout_;
    QStringList arguments_;     // of the running child
    bool readingBack_ = false; // the child reads back a verified write
    QString writeMessage_;
    bool done_ = false;
    Outcome outcome_ = Outcome::Ok;
    QString message_;
    double seconds_ = 0;
    int blocksDone_ = 0;
    // Stays 0 until the first progress line; the progress display tests for that before dividing
    // by it.
    int blocksTotal_ = 0;
};

// ----------------------------------------------------------------------------
// Flash progress on standard error: one line per port, redrawn in place on a
// terminal; elsewhere a plain line whenever a port passes a tenth of its
// blocks or ends.

class ProgressBoard
{
public:
    // The runs must exist already and outlive the board. On a terminal it prints one line per port
    // at once, which gives later redraws their lines to move back over. The steps start at -1 so
    // that even step 0 is printed the first time.
    explicit ProgressBoard(const std::vector<std::unique_ptr<PortRun>>& runs)
        : runs_(runs), inPlace_(isatty(STDERR_FILENO)), shownStep_(runs.size(), -1)
    {
        for (const auto& run : runs)
            portWidth_ = std::max(portWidth_, run->port().size());
        winsize size{};
        // The width is read once, here. When it cannot be found, or is too small to leave a column
        // after the cut in draw(), 80 is assumed.
        if (inPlace_ && ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 1)
            columns_ = size.ws_col;
        if (inPlace_)
            draw(false);
        redraw_.setSingleShot(true);
        redraw_.setInterval(100);
        QObject::connect(&redraw_, &QTimer::timeout, &redraw_, [this] { draw(true); });
    }

    void update(size_t index)
    {
        const PortRun& run = *runs_.at(index);
        if (inPlace_) {
            // Redrawn ten times a second at most, at once when a port ends.
            if (run.isFinished()) {
                // The immediate drawing shows every port, so a waiting redraw has nothing left to
                // add.
                redraw_.stop();
                draw(true);
            } else if (!redraw_.isActive()) {
                // Started only when idle: restarting it on every change would keep putting the
                // redraw off while blocks arrive quickly.
                redraw_.start();
            }
            return;
        }
        // Tenths by integer division: 37 of 120 blocks is 370 / 120, step 3. The end has its own
        // step, 11, so that a port already at step 10 still gets its closing line.
        const int step = run.isFinished() ? 11 : run.blocksTotal() > 0 ? 10 * run.blocksDone() / run.blocksTotal() : 0;
        if (step != shownStep_.at(index)) {
            shownStep_[index] = step;
            print(stderr, lineFor(run) + QLatin1Char('\n'));
        }
    }

private:
    void draw(bool again)
    {
        QString text;
        // Moves the cursor up one line per port, to the first line of the previous drawing.
        // Anything else printed to the terminal in between would shift the picture.
        if (again)
            text += QStringLiteral("\x1b[%1A").arg(runs_.size());
        // Each line is cleared and cut one column short of the width. A line that wrapped would
        // take two rows, and the next move upwards would stop too low.
        for (const auto& run : runs_)
            text += QStringLiteral("\r\x1b[K") + lineFor(*run).left(columns_ - 1) + QLatin1Char('\n');
        print(stderr, text);
    }

    QString lineFor(const PortRun& run) const
    {
        constexpr int BarWidth = 20;
        const bool complete = run.isFinished() && run.outcome() == Outcome::Ok;
        // For example, 30 of 120 blocks fill 20 * 30 / 120 = 5 of the 20 places. A successful port
        // shows a full bar whatever its last progress line said; a failed one keeps the bar where
        // it stopped.
        const int filled = complete ? BarWidth : run.blocksTotal() > 0 ? BarWidth * run.blocksDone() / run.blocksTotal() : 0;
        QString status;
        if (run.isFinished())
            status = complete ? QStringLiteral("ok") : run.message();
        else if (run.blocksTotal() > 0)
            status = QStringLiteral("%1/%2").arg(run.blocksDone()).arg(run.blocksTotal());
        return run.port().leftJustified(portWidth_) + QStringLiteral("  [") + QString(filled, u'#')
               + QString(BarWidth - filled, u'.') + QStringLiteral("]  ") + status;
    }

    const std::vector<std::unique_ptr<PortRun>>& runs_;
    const bool inPlace_;
    std::vector<int> shownStep_;
    qsizetype portWidth_ = 0;
    int columns_ = 80;
    QTimer redraw_;
};

// ----------------------------------------------------------------------------

QString outcomeName(Outcome outcome)
{
    // These words are part of the JSON output and are named in the help text, so scripts may
    // depend on them.
    switch (outcome) {
    case Outcome::Ok:
        return QStringLiteral("ok");
    case Outcome::Refused:
        return QStringLiteral("refused");
    default:
        return QStringLiteral("failed");
    }
}

void printResults(const BatchRequest& request, const std::vector<std::unique_ptr<PortRun>>& runs)
{
    if (request.json) {
        QJsonArray results;
        for (const auto& run : runs) {
            QJsonObject result{
                {QStringLiteral("port"), run->port()},
                {QStringLiteral("outcome"), outcomeName(run->outcome())},
                {QStringLiteral("message"), run->message()},
                {QStringLiteral("elapsed"), run->seconds()},
            };
            // A failed read has no entry for the file, so its presence means that the port was
            // read.
            if (request.command == Command::Read && run->outcome() == Outcome::Ok)
                result.insert(QStringLiteral("file"), run->outputFile());
            results.append(result);
        }
        const QJsonObject document{{QStringLiteral("command"), request.name}, {QStringLiteral("results"), results}};
        const QByteArray bytes = QJsonDocument(document).toJson(QJsonDocument::Indented);
        // Written as the UTF-8 bytes that toJson() gives; print() would convert them to the local
        // encoding.
        std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout);
        std::fflush(stdout);
        return;
    }
    qsizetype width = 0;
    for (const auto& run : runs)
        width = std::max(width, run->port().size());
    QString text;
    for (const auto& run : runs) {
        text += run->port().leftJustified(width) + QStringLiteral("  ")
                + (run->outcome() == Outcome::Ok ? QStringLiteral("ok") : run->message()) + QLatin1Char('\n');
    }
    print(stdout, text);
}

// The order of the locals matters, since they are destroyed in reverse: the board refers to the
// runs, the runs to the request, and the temporary directory goes after the runs that use files in
// it.
int runBatch(const QStringList& args)
{
    BatchRequest request;
    if (!prepare(args, &request))
        return 2;

    // The settings read back for --verify, one file per port.
    std::unique_ptr<QTemporaryDir> readBackDir;
    if (request.verify) {
        readBackDir = std::make_unique<QTemporaryDir>();
        if (!readBackDir->isValid()) {
            print(stderr, QStringLiteral("vireo-cli write: no temporary directory for --verify: %1\n")
                              .arg(readBackDir->errorString()));
            // No port has been touched yet, hence the status for a refused command.
            return 2;
        }
    }
    std::vector<std::unique_ptr<PortRun>> runs;
    for (int i = 0; i < request.ports.size(); ++i) {
        // Named by index, not by port, so no two ports can share a file: 0.cfg, 1.cfg and so on.
        const QString readBackPath = readBackDir ? readBackDir->filePath(QStringLiteral("%1.cfg").arg(i)) : QString();
        runs.push_back(std::make_unique<PortRun>(request, i, readBackPath));
    }

    std::unique_ptr<ProgressBoard> board;
    // Read and write have no board; their update callback then does nothing.
    if (request.command == Command::Flash)
        board = std::make_unique<ProgressBoard>(runs);
    QEventLoop loop;
    // Set to the full number before the first start, so that a port that ends early cannot bring
    // the count to zero while others are still to be started.
    size_t running = runs.size();
    for (size_t i = 0; i < runs.size(); ++i) {
        const auto update = [&board, i] {
            if (board)
                board->update(i);
        };
        // Captures update by value because it is local to this pass of the loop, while the
        // callback runs later; the counter and the loop outlive all the runs.
        runs[i]->start(update, [&, update] {
            update();
            if (--running == 0)
                loop.quit();
        });
    }
    // Should every port have ended during start(), quit() was called before exec() and had no
    // effect; entering the loop then would wait forever.
    if (running > 0)
        loop.exec();

    printResults(request, runs);
    bool failed = false;
    for (const auto& run : runs) {
        // One refused port decides the status, whatever the others did: a failed and a refused
        // port together give 2, not 1.
        if (run->outcome() == Outcome::Refused)
            return 2;
        failed = failed || run->outcome() == Outcome::Failed;
    }
    return failed ? 1 : 0;
}

} // namespace

// Needs at least the command's name in args, because formOf() reads the first entry unchecked. For
// help, the single-port command prints its own text first, the batch part follows, and the status
// is that of the single-port command.
int RunReaderCommand(const QStringList& args, int (*runSinglePort)(const QStringList&))
{
    switch (formOf(args)) {
    case Form::Batch:
        return runBatch(args);
    case Form::SingleHelp: {
        const int status = runSinglePort(args);
        print(stdout, batchHelp(commandOf(args.first())));
        return status;
    }
    default:
        return runSinglePort(args);
    }
}
