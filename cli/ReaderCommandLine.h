#pragma once
// The command lines of `read`, `write`, `flash` and `diff`: parsed and
// checked as a whole before any port is touched.

#include "firmware/FirmwareImage.h"
#include "link/Result.h"
#include "runner/PortTask.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What each command is called on the command line: "read", "write",
// "flash", "diff".
const char* CommandName(Command command);
// The command called `name`; none for any other name.
std::optional<Command> CommandNamed(const QString& name);

// At most this many ports run at once unless --jobs says otherwise.
constexpr int DefaultJobs = 32;

struct ReaderCommandLine
{
    Command command = Command::Read;
    QString name;      // "read", "write", "flash" or "diff"
    bool help = false; // --help: the help was printed, nothing runs

    // Result lines (or the JSON document) rather than the single-port form's
    // message: several PORTs, --json, --verify, read -o naming a directory,
    // and always for diff.
    bool batch = false;
    bool json = false;
    bool verify = false;  // write: read back and compare
    bool verbose = false; // log the lines' traffic to standard error
    int jobs = DefaultJobs;

    QStringList ports;                   // as given
    std::vector<QByteArray> deviceNames; // what each port opens

    QString outputFile;      // read, one port: -o FILE; empty: standard output
    QStringList outputFiles; // read, batch: the file of each port
    SettingValues settings;  // write, diff: the file's settings, --network applied
    FirmwareImage image;     // flash: read once, sent to every port as it was checked
    QString backupFolder;    // flash --backup: where each port's backup goes (absolute); empty: none
    bool restore = false;    // flash --restore: the backup is written back after the upload
};

// Parses `args` (args[0] is the command's name: read, write, flash or diff;
// any other is refused) into a command line and checks what it names: the
// ports (none empty, no device twice, each with a name that can be opened),
// the settings file (a regular file that loads and can be sent; for write
// with a network mode) or the image, the output file or directory (read),
// the backups' directory (flash). A batch read's directory, and the
// backups', is created here. With --help the help is printed
// on standard output, and the line has `help` set. A refusal is told on
// standard error and returned: Refused (a usage error or bad input), or
// NotLoaded (the settings file).
Result<ReaderCommandLine> ParseReaderCommandLine(const QStringList& args);

// What port `index` of `line` does.
PortTask TaskOf(const ReaderCommandLine& line, int index);

// The settings file's name of `port` in a batch read's directory: its last
// path component, reduced to characters safe in a file name everywhere,
// and ".cfg"; a name that Windows takes for a device gets "-port" after
// its device name ("COM1" gives "COM1-port.cfg", "COM10" "COM10.cfg").
QString SettingsFileNameForPort(const QString& port);
