// vireo-cli ports: the port list's entries, or the same as JSON for scripts;
// on standard error, what became of a USB adapter plugged in without a port.

#include "cli/Commands.h"

#include "cli/ExitStatus.h"
#include "cli/Results.h"
#include "cli/TextOutput.h"
#include "format/PrintableText.h"
#include "link/MissingPortExplanation.h"
#include "link/PortScan.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace {

const char* const Usage = QT_TRANSLATE_NOOP("PortsCommand", "Usage: vireo-cli ports [--json]\n");

const char* const Help =
    QT_TRANSLATE_NOOP("PortsCommand",
                      "Usage: vireo-cli ports [--json]\n"
                      "\n"
                      "Lists the serial ports, one a line, as the window's port list shows them:\n"
                      "the port, then what the system tells about it, e.g.\n"
                      "  /dev/ttyUSB0  FT232R USB UART (0403:6001, A50285BI)\n"
                      "(product, manufacturer where it adds something, USB vendor:product and\n"
                      "serial number). Every command takes the port as the first word of the line.\n"
                      "\n"
                      "A USB serial adapter that is plugged in but has no port (on Linux: taken by\n"
                      "brltty or another program, or without a driver) is explained on standard\n"
                      "error, with the commands that give it its port back.\n"
                      "\n"
                      "Options:\n"
                      "  --json       print a JSON array with one object per port: \"port\",\n"
                      "               \"description\", \"manufacturer\", \"serial_number\", and\n"
                      "               \"vid\", \"pid\" as four lower-case hex digits (\"0403\");\n"
                      "               null where the system does not know\n"
                      "  -h, --help   show this help\n"
                      "\n"
                      "Exit status: 0 listed (also when there are no ports), 1 the list could not\n"
                      "be written, 2 usage error.\n");

QJsonValue textOrNull(const QString& text)
{
    return text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text);
}

QJsonValue idOrNull(const std::optional<quint16>& id)
{
    return id ? QJsonValue(UsbIdText(*id)) : QJsonValue(QJsonValue::Null);
}

QString portsJson(const QList<PortRecord>& records)
{
    QJsonArray ports;
    for (const PortRecord& record : records) {
        ports.append(QJsonObject{
            {QStringLiteral("port"), record.port},
            {QStringLiteral("description"), textOrNull(record.description)},
            {QStringLiteral("manufacturer"), textOrNull(record.manufacturer)},
            {QStringLiteral("serial_number"), textOrNull(record.serialNumber)},
            {QStringLiteral("vid"), idOrNull(record.vendorId)},
            {QStringLiteral("pid"), idOrNull(record.productId)},
        });
    }
    return QString::fromUtf8(QJsonDocument(ports).toJson(QJsonDocument::Indented));
}

QString portsText(const QList<PortRecord>& records)
{
    QString text;
    for (const PortRecord& record : records)
        text += PrintableText(PortEntryText(record)) + u'\n';
    return text;
}

} // namespace

int RunPorts(const QStringList& args)
{
    QCommandLineParser parser;
    const QCommandLineOption jsonOption(QStringLiteral("json"));
    const QCommandLineOption helpOption(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOptions({jsonOption, helpOption});
    if (!parser.parse(args) || !parser.positionalArguments().isEmpty()) {
        const QString reason = parser.errorText().isEmpty()
                                   ? QCoreApplication::translate("PortsCommand", "unexpected argument '%1'")
                                         .arg(parser.positionalArguments().first())
                                   : parser.errorText();
        WriteText(stderr, QCoreApplication::translate("PortsCommand", "vireo-cli ports: %1\n\n%2")
                              .arg(PrintableText(reason), QCoreApplication::translate("PortsCommand", Usage)));
        return ExitStatusOf(CommandResult::Refused);
    }
    if (parser.isSet(helpOption)) {
        WriteText(stdout, QCoreApplication::translate("PortsCommand", Help));
        return 0;
    }
    const QList<PortRecord> records = ScanSerialPortRecords();
    const CommandResult written =
        WriteStandardOutput(parser.isSet(jsonOption) ? portsJson(records) : portsText(records));
    if (!written.succeeded())
        WriteText(stderr, QCoreApplication::translate("PortsCommand",
                                                      "vireo-cli ports: cannot write the list to standard output: %1\n")
                              .arg(written.message));
    else if (const QString adapters = MissingPortExplanation(); !adapters.isEmpty())
        WriteText(stderr, PrintableLines(adapters) + u'\n');
    return ExitStatusOf(written.end);
}
