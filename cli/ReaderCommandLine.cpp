#include "cli/ReaderCommandLine.h"

#include "cli/CommandHelp.h"
#include "cli/PortArgument.h"
#include "cli/TextOutput.h"
#include "cli/UserFiles.h"
#include "cli/win/WindowsNames.h"
#include "files/SafeFileName.h"
#include "files/SettingsFile.h"
#include "firmware/FirmwareImage.h"
#include "format/PrintableText.h"
#include "settings/VerifySettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

const char* const NoNetworkMessage =
    QT_TRANSLATE_NOOP("SettingsPort", "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.");

// More threads than this would only wait on each other and on descriptors.
constexpr int MaxJobs = 1024;

// A decimal number from `min` to `max`, written plainly (no sign, blanks or
// leading zeros); nothing for any other text.
std::optional<int> plainNumber(const QString& text, int min, int max)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < min || value > max || text != QString::number(value))
        return std::nullopt;
    return value;
}

// The first two of `ports` that `nameOf` gives one name, without regard to
// case: on Windows "X.cfg" and "x.cfg" are one file.
std::optional<std::pair<QString, QString>> firstClash(const QStringList& ports, QString (*nameOf)(const QString&))
{
    QHash<QString, QString> portOfName;
    for (const QString& port : ports) {
        const QString key = nameOf(port).toCaseFolded();
        if (const auto first = portOfName.constFind(key); first != portOfName.cend())
            return std::pair(*first, port);
        portOfName.insert(key, port);
    }
    return std::nullopt;
}

// Each step is Done when the line may go on, or the refusal, told on
// standard error.
class Parse
{
public:
    explicit Parse(const QStringList& args) : args_(args) { line_.name = args.first(); }

    CommandResult run()
    {
        const std::optional<Command> command = CommandNamed(line_.name);
        if (!command) {
            const QString message =
                QCoreApplication::translate("ReaderCommandLine", "unknown command '%1'").arg(PrintableText(line_.name));
            WriteText(stderr, QStringLiteral("vireo-cli: %1\n").arg(message));
            return {CommandResult::Refused, message};
        }
        line_.command = *command;
        for (const Option option : OptionsOf(line_.command))
            parser_.addOption(CommandLineOption(option));
        if (!parser_.parse(args_))
            return usageError(parser_.errorText());
        if (isSet(Option::Help)) {
            WriteText(stdout, ReaderCommandHelp(line_.command));
            line_.help = true;
            return {};
        }
        // Which of two values was meant cannot be known: taking either one
        // would flash, write or compare something the user did not ask for.
        for (const Option option : OptionsOf(line_.command)) {
            if (parser_.values(CommandLineOption(option)).size() > 1)
                return usageError(QCoreApplication::translate("ReaderCommandLine", "%1 is given more than once")
                                      .arg(OptionName(option)));
        }
        line_.ports = parser_.positionalArguments();
        if (line_.ports.isEmpty())
            return usageError(QCoreApplication::translate("ReaderCommandLine", "give one or more PORTs"));
        if (line_.ports.contains(QString()))
            return usageError(QCoreApplication::translate("ReaderCommandLine", "a PORT is empty"));
        line_.json = isSet(Option::Json);
        line_.verbose = isSet(Option::Verbose);
        line_.verify = line_.command == Command::Write && isSet(Option::Verify);
        if (isSet(Option::Jobs)) {
            const std::optional<int> jobs = plainNumber(value(Option::Jobs), 1, MaxJobs);
            if (!jobs)
                return usageError(QCoreApplication::translate("ReaderCommandLine", "--jobs takes a number from 1 to %1")
                                      .arg(MaxJobs));
            line_.jobs = *jobs;
        }
        line_.batch =
            line_.ports.size() > 1 || line_.json || line_.verify || line_.command == Command::Diff
            || (line_.command == Command::Read && isSet(Option::Output) && QFileInfo(value(Option::Output)).isDir());
        if (const CommandResult ports = checkPorts(); !ports.succeeded())
            return ports;
        switch (line_.command) {
        case Command::Read:
            return line_.batch ? readDirectory() : readFile();
        case Command::Write:
            return settingsFile(NetworkMode::Required);
        case Command::Diff:
            return settingsFile(NetworkMode::ComparedWhenGiven);
        case Command::Flash:
            return flashImage();
        }
        Q_UNREACHABLE();
    }

    ReaderCommandLine takeLine() { return std::move(line_); }

private:
    // Tells `failure` on standard error, after the command's name.
    CommandResult refuse(const CommandResult& failure)
    {
        WriteText(stderr, QStringLiteral("vireo-cli %1: %2\n").arg(line_.name, PrintableText(failure.message)));
        return failure;
    }

    CommandResult refuse(const QString& reason) { return refuse({CommandResult::Refused, reason}); }

    // Done when `problem` is empty, else its refusal.
    CommandResult refuseIfAny(const QString& problem) { return problem.isEmpty() ? CommandResult() : refuse(problem); }

    CommandResult usageError(const QString& reason)
    {
        const CommandResult refused = refuse(reason);
        WriteText(stderr, QCoreApplication::translate("ReaderCommandLine", "\n%1Run 'vireo-cli %2 --help' for more.\n")
                              .arg(ReaderCommandUsage(line_.command), line_.name));
        return refused;
    }

    // Every port has a device name, and no device is reached twice.
    CommandResult checkPorts()
    {
        QHash<QString, QString> portOfDevice;
        for (const QString& port : std::as_const(line_.ports)) {
            const Result<QByteArray> deviceName = DeviceNameOfPort(port);
            if (!deviceName.succeeded())
                return refuse(deviceName.failure());
            line_.deviceNames.push_back(*deviceName);
            const QString device = DeviceKeyOfPort(port);
            const auto first = portOfDevice.constFind(device);
            if (first != portOfDevice.cend())
                return refuse(*first == port
                                  ? QCoreApplication::translate("ReaderCommandLine", "port %1 is given twice").arg(port)
                                  : QCoreApplication::translate("ReaderCommandLine", "%1 and %2 are the same port")
                                        .arg(*first, port));
            portOfDevice.insert(device, port);
        }
        return {};
    }

    CommandResult readFile()
    {
        if (!isSet(Option::Output))
            return {}; // standard output
        line_.outputFile = value(Option::Output);
        if (line_.outputFile.isEmpty())
            return usageError(QStringLiteral("-o takes a FILE"));
        return refuseIfAny(OutputFileProblem(line_.outputFile));
    }

    CommandResult readDirectory()
    {
        const QString dir = isSet(Option::Output) ? value(Option::Output) : QString();
        if (dir.isEmpty())
            return usageError(
                QCoreApplication::translate("ReaderCommandLine",
                                            "reading several ports, or with --json, needs -o DIR (one settings "
                                            "file per port)"));
        QString problem = OutputDirectoryProblem(dir);
        if (!problem.isEmpty())
            return refuse(problem);
        if (const auto clash = firstClash(line_.ports, SettingsFileNameForPort))
            return refuse(QCoreApplication::translate("ReaderCommandLine", "%1 and %2 would both be saved as %3")
                              .arg(clash->first, clash->second, SettingsFileNameForPort(clash->second)));
        for (const QString& port : std::as_const(line_.ports))
            line_.outputFiles.append(QDir(dir).absoluteFilePath(SettingsFileNameForPort(port)));
        problem = PrepareOutputDirectory(dir);
        for (qsizetype i = 0; problem.isEmpty() && i < line_.outputFiles.size(); ++i)
            problem = OutputFileProblem(line_.outputFiles.at(i), LinkAtName::Refuse);
        return refuseIfAny(problem);
    }

    enum class NetworkMode { Required, ComparedWhenGiven };

    // The settings file of write and diff, checked as a write checks it. A
    // diff without a network mode leaves it out of the comparison.
    CommandResult settingsFile(NetworkMode networkMode)
    {
        const QString config = value(Option::Config);
        if (config.isEmpty())
            return usageError(QCoreApplication::translate("ReaderCommandLine", "--config FILE is missing"));
        if (const CommandResult input = refuseIfAny(InputFileProblem(config)); !input.succeeded())
            return input;
        const Result<SettingsFileContent> loaded = LoadSettingsFile(config, NetworkKey::Read);
        if (!loaded.succeeded())
            return refuse({loaded.failure().end, config + QStringLiteral(": ") + loaded.failure().message});
        line_.settings = loaded->values;
        for (const QString& note : loaded->notes)
            WriteText(stderr,
                      QStringLiteral("vireo-cli %1: %2\n").arg(line_.name, PrintableText(config + ": " + note)));
        if (!loaded->notes.isEmpty() && isSet(Option::Strict))
            return refuse(QCoreApplication::translate("ReaderCommandLine", "--strict: %1 is refused").arg(config));
        if (isSet(Option::Network)) {
            const std::optional<int> network = plainNumber(value(Option::Network), 0, 2);
            if (!network)
                return usageError(QCoreApplication::translate("ReaderCommandLine", "--network takes 0, 1 or 2"));
            line_.settings.setNumber(Setting::Network, *network);
        }
        if (!line_.settings.number(Setting::Network) && networkMode == NetworkMode::Required)
            return refuse(QCoreApplication::translate("SettingsPort", NoNetworkMessage));
        if (const QString problem = ComparedFileProblem(line_.settings); !problem.isEmpty())
            return refuse(config + QStringLiteral(": ") + problem);
        return {};
    }

    CommandResult flashImage()
    {
        const QString image = value(Option::Image);
        if (image.isEmpty())
            return usageError(QCoreApplication::translate("ReaderCommandLine", "--image FILE is missing"));
        if (const CommandResult input = refuseIfAny(InputFileProblem(image)); !input.succeeded())
            return input;
        Result<FirmwareImage> loaded = FirmwareImage::load(QFileInfo(image).absoluteFilePath());
        if (!loaded.succeeded())
            return refuse(loaded.failure());
        line_.image = std::move(loaded).value();
        return backupFolder();
    }

    // flash --backup DIR: created and checked here, so that a folder no
    // backup can be saved in fails before any boot request. Two ports whose
    // backups would take the same name are refused: their files would
    // replace each other.
    CommandResult backupFolder()
    {
        if (!isSet(Option::Backup)) {
            if (isSet(Option::Restore))
                return usageError(QCoreApplication::translate("ReaderCommandLine", "--restore needs --backup DIR"));
            return {};
        }
        const QString dir = value(Option::Backup);
        if (dir.isEmpty())
            return usageError(QCoreApplication::translate("ReaderCommandLine", "--backup takes a DIR"));
        if (const auto clash = firstClash(line_.ports, SafeFileNamePart))
            return refuse(
                QCoreApplication::translate("ReaderCommandLine", "%1 and %2 would both be backed up under the name %3")
                    .arg(clash->first, clash->second, SafeFileNamePart(clash->second)));
        QString problem = OutputDirectoryProblem(dir);
        if (problem.isEmpty())
            problem = PrepareOutputDirectory(dir);
        if (!problem.isEmpty())
            return refuse(problem);
        line_.backupFolder = QFileInfo(dir).absoluteFilePath();
        line_.restore = isSet(Option::Restore);
        return {};
    }

    // The parser looks an option up by its name, so an option object built anew finds what the
    // registered one received. When an option is repeated, value() gives the last one.
    bool isSet(Option option) const { return parser_.isSet(CommandLineOption(option)); }
    QString value(Option option) const { return parser_.value(CommandLineOption(option)); }

    const QStringList& args_;
    ReaderCommandLine line_;
    QCommandLineParser parser_;
};

} // namespace

const char* CommandName(Command command)
{
    switch (command) {
    case Command::Read:
        return "read";
    case Command::Write:
        return "write";
    case Command::Flash:
        return "flash";
    case Command::Diff:
        return "diff";
    }
    // Reached only with a value outside the enum, which is undefined behaviour. A new command
    // needs a case above and an entry in the list in CommandNamed().
    Q_UNREACHABLE();
}

// Searches through CommandName(), so the names are spelled in one place. The match is exact:
// "Read" names no command.
std::optional<Command> CommandNamed(const QString& name)
{
    for (const Command command : {Command::Read, Command::Write, Command::Flash, Command::Diff}) {
        if (name == QLatin1String(CommandName(command)))
            return command;
    }
    return std::nullopt;
}

Result<ReaderCommandLine> ParseReaderCommandLine(const QStringList& args)
{
    Parse parse(args);
    if (const CommandResult checked = parse.run(); !checked.succeeded())
        return checked;
    return parse.takeLine();
}

PortTask TaskOf(const ReaderCommandLine& line, int index)
{
    PortTask task;
    task.command = line.command;
    task.deviceName = line.deviceNames.at(size_t(index));
    task.verify = line.verify;
    task.settings = &line.settings;
    if (line.command == Command::Flash)
        task.image = &line.image;
    task.backupFolder = line.backupFolder;
    task.port = line.ports.at(index);
    task.restore = line.restore;
    task.outputFile = line.batch ? line.outputFiles.value(index) : line.outputFile;
    // The batch's files are named after their ports, not by the user: a
    // symlink under such a name is never followed.
    task.outputLinks = line.batch ? LinkAtName::Refuse : LinkAtName::Follow;
    return task;
}

QString SettingsFileNameForPort(const QString& port)
{
    QString base = SafeFileNamePart(port);
    // "COM1.cfg" would be the port itself on Windows: "COM1-port.cfg". The
    // same name on every system, so that a script finds it alike.
    const std::wstring name = (base + QStringLiteral(".cfg")).toStdWString();
    if (IsWindowsDeviceName(name))
        base.insert(qsizetype(DeviceNameStem(name).size()), QStringLiteral("-port"));
    return base + QStringLiteral(".cfg");
}
