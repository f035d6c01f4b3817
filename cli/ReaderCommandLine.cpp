#include "cli/ReaderCommandLine.h"

#include "cli/CommandHelp.h"
#include "cli/PortArgument.h"
#include "cli/SettingsPort.h"
#include "cli/UserFiles.h"
#include "cli/win/WindowsNames.h"
#include "files/SettingsFile.h"
#include "firmware/FirmwareImage.h"
#include "format/PrintableText.h"
#include "settings/VerifySettings.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cstdio>

namespace {

// More threads than this would only wait on each other and on descriptors.
constexpr int MaxJobs = 1024;

Command commandOf(const QString& name)
{
    if (name == QLatin1String("read"))
        return Command::Read;
    if (name == QLatin1String("diff"))
        return Command::Diff;
    return name == QLatin1String("write") ? Command::Write : Command::Flash;
}

struct Options
{
    QCommandLineOption output{QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                              QStringLiteral("FILE")};
    QCommandLineOption config{QStringLiteral("config"), QString(), QStringLiteral("FILE")};
    QCommandLineOption network{QStringLiteral("network"), QString(), QStringLiteral("N")};
    QCommandLineOption image{QStringLiteral("image"), QString(), QStringLiteral("FILE")};
    QCommandLineOption verify{QStringLiteral("verify")};
    QCommandLineOption json{QStringLiteral("json")};
    QCommandLineOption jobs{QStringLiteral("jobs"), QString(), QStringLiteral("N")};
    QCommandLineOption help{QStringList{QStringLiteral("h"), QStringLiteral("help")}};
};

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
    case Command::Diff:
        parser.addOptions({o.config, o.network});
        break;
    }
    parser.addOptions({o.json, o.jobs, o.help});
}

// A decimal number from `min` to `max`, written plainly (no sign, blanks or
// leading zeros).
bool plainNumber(const QString& text, int min, int max, int* value)
{
    bool ok = false;
    *value = text.toInt(&ok);
    return ok && *value >= min && *value <= max && text == QString::number(*value);
}

class Parse
{
public:
    Parse(const QStringList& args, ReaderCommandLine* line) : args_(args), line_(*line)
    {
        line_.name = args.first();
        line_.command = commandOf(line_.name);
        addOptions(parser_, line_.command, o_);
    }

    ParseOutcome run()
    {
        if (!parser_.parse(args_))
            return usageError(parser_.errorText());
        if (parser_.isSet(o_.help)) {
            std::fputs(qPrintable(ReaderCommandHelp(line_.command)), stdout);
            return ParseOutcome::Help;
        }
        line_.ports = parser_.positionalArguments();
        if (line_.ports.isEmpty())
            return usageError(QStringLiteral("give one or more PORTs"));
        if (line_.ports.contains(QString()))
            return usageError(QStringLiteral("a PORT is empty"));
        line_.json = parser_.isSet(o_.json);
        line_.verify = line_.command == Command::Write && parser_.isSet(o_.verify);
        if (parser_.isSet(o_.jobs) && !plainNumber(parser_.value(o_.jobs), 1, MaxJobs, &line_.jobs))
            return usageError(QStringLiteral("--jobs takes a number from 1 to %1").arg(MaxJobs));
        line_.batch = line_.ports.size() > 1 || line_.json || line_.verify || line_.command == Command::Diff
                      || (line_.command == Command::Read && parser_.isSet(o_.output)
                          && QFileInfo(parser_.value(o_.output)).isDir());
        if (!checkPorts())
            return ParseOutcome::Refused;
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
        return ParseOutcome::Refused;
    }

private:
    ParseOutcome refuse(const QString& reason)
    {
        std::fputs(qPrintable(QStringLiteral("vireo-cli %1: %2\n").arg(line_.name, PrintableText(reason))), stderr);
        return ParseOutcome::Refused;
    }

    ParseOutcome usageError(const QString& reason)
    {
        refuse(reason);
        std::fputs(qPrintable(QStringLiteral("\n%1Run 'vireo-cli %2 --help' for more.\n")
                                  .arg(ReaderCommandUsage(line_.command), line_.name)),
                   stderr);
        return ParseOutcome::Refused;
    }

    // Every port has a device name, and no device is reached twice.
    bool checkPorts()
    {
        QHash<QString, QString> portOfDevice;
        for (const QString& port : std::as_const(line_.ports)) {
            QByteArray deviceName;
            QString error;
            if (!DeviceNameOfPort(port, &deviceName, &error)) {
                refuse(error);
                return false;
            }
            line_.deviceNames.push_back(deviceName);
            const QString device = DeviceKeyOfPort(port);
            const auto first = portOfDevice.constFind(device);
            if (first != portOfDevice.cend()) {
                refuse(*first == port ? QStringLiteral("port %1 is given twice").arg(port)
                                      : QStringLiteral("%1 and %2 are the same port").arg(*first, port));
                return false;
            }
            portOfDevice.insert(device, port);
        }
        return true;
    }

    ParseOutcome readFile()
    {
        if (!parser_.isSet(o_.output))
            return ParseOutcome::Run; // standard output
        line_.outputFile = parser_.value(o_.output);
        if (line_.outputFile.isEmpty())
            return usageError(QStringLiteral("-o takes a FILE"));
        const QString problem = OutputFileProblem(line_.outputFile);
        return problem.isEmpty() ? ParseOutcome::Run : refuse(problem);
    }

    ParseOutcome readDirectory()
    {
        const QString dir = parser_.isSet(o_.output) ? parser_.value(o_.output) : QString();
        if (dir.isEmpty())
            return usageError(QStringLiteral("reading several ports, or with --json, needs -o DIR (one settings "
                                             "file per port)"));
        QString problem = OutputDirectoryProblem(dir);
        if (!problem.isEmpty())
            return refuse(problem);
        // Keyed without regard to case: on Windows "X.cfg" and "x.cfg" are one file.
        QHash<QString, QString> portOfFile;
        for (const QString& port : std::as_const(line_.ports)) {
            const QString file = SettingsFileNameForPort(port);
            const QString key = file.toCaseFolded();
            if (portOfFile.contains(key))
                return refuse(QStringLiteral("%1 and %2 would both be saved as %3")
                                  .arg(portOfFile.value(key), port, file));
            portOfFile.insert(key, port);
            line_.outputFiles.append(QDir(dir).absoluteFilePath(file));
        }
        problem = PrepareOutputDirectory(dir);
        for (qsizetype i = 0; problem.isEmpty() && i < line_.outputFiles.size(); ++i)
            problem = OutputFileProblem(line_.outputFiles.at(i));
        return problem.isEmpty() ? ParseOutcome::Run : refuse(problem);
    }

    enum class NetworkMode { Required, ComparedWhenGiven };

    // The settings file of write and diff, checked as a write checks it. A
    // diff without a network mode leaves it out of the comparison.
    ParseOutcome settingsFile(NetworkMode networkMode)
    {
        const QString config = parser_.value(o_.config);
        if (config.isEmpty())
            return usageError(QStringLiteral("--config FILE is missing"));
        QString error = InputFileProblem(config);
        if (!error.isEmpty())
            return refuse(error);
        if (!LoadSettingsFile(config, &line_.settings, &error, NetworkKey::Read))
            return refuse(config + QStringLiteral(": ") + error);
        if (parser_.isSet(o_.network)) {
            int network = 0;
            if (!plainNumber(parser_.value(o_.network), 0, 2, &network))
                return usageError(QStringLiteral("--network takes 0, 1 or 2"));
            line_.settings.setNumber(Setting::Network, network);
        }
        const bool noNetwork = !line_.settings.number(Setting::Network);
        if (noNetwork && networkMode == NetworkMode::Required)
            return refuse(QString::fromUtf8(NoNetworkMessage));
        SettingValues checked = line_.settings;
        if (noNetwork)
            checked.setNumber(Setting::Network, 0); // not compared: only the other settings are checked
        const QString problem = SettingsWriteProblem(checked);
        return problem.isEmpty() ? ParseOutcome::Run : refuse(config + QStringLiteral(": ") + problem);
    }

    ParseOutcome flashImage()
    {
        const QString image = parser_.value(o_.image);
        if (image.isEmpty())
            return usageError(QStringLiteral("--image FILE is missing"));
        QString error = InputFileProblem(image);
        if (!error.isEmpty())
            return refuse(error);
        if (!line_.image.load(QFileInfo(image).absoluteFilePath(), &error))
            return refuse(error);
        return ParseOutcome::Run;
    }

    const QStringList& args_;
    ReaderCommandLine& line_;
    const Options o_;
    QCommandLineParser parser_;
};

} // namespace

ParseOutcome ParseReaderCommandLine(const QStringList& args, ReaderCommandLine* line)
{
    return Parse(args, line).run();
}

QString SettingsFileNameForPort(const QString& port)
{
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
    // "COM1.cfg" would be the port itself on Windows: "COM1-port.cfg". The
    // same name on every system, so that a script finds it alike.
    const std::wstring name = (base + QStringLiteral(".cfg")).toStdWString();
    if (IsWindowsDeviceName(name))
        base.insert(qsizetype(DeviceNameStem(name).size()), QStringLiteral("-port"));
    return base + QStringLiteral(".cfg");
}
