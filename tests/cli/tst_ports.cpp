// vireo-cli ports: the entries and their JSON form agree, and the JSON has
// its documented shape. What the system lists differs between machines (a
// pseudo-terminal is never listed); the entry text itself is tested in
// tst_portentry.

#include "CliProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

// Runs the real program and checks its port list without knowing which ports the machine has. The
// plain and the JSON output are taken from two runs and matched entry by entry, which needs the
// same ports, in the same order, in both. The second test covers arguments the command refuses.
class TestPorts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void jsonMatchesTheEntries();
    void usageErrors();
};

void TestPorts::jsonMatchesTheEntries()
{
    const CliRun plain = RunCli({QStringLiteral("ports")});
    const CliRun json = RunCli({QStringLiteral("ports"), QStringLiteral("--json")});
    QCOMPARE(plain.exitCode, 0);
    QCOMPARE(json.exitCode, 0);

    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError && document.isArray(), qPrintable(json.outText()));
    // Dropping empty parts removes the piece after the last line end. On a machine without ports
    // both lists are empty and the test still passes.
    const QStringList lines = plain.outText().split(u'\n', Qt::SkipEmptyParts);
    const QJsonArray ports = document.array();
    QCOMPARE(ports.size(), lines.size());

    // In alphabetical order, because QJsonObject::keys() returns them sorted. Each entry must have
    // all six, known or not.
    const QStringList keys{"description", "manufacturer", "pid", "port", "serial_number", "vid"};
    // Four lower-case digits with leading zeros: "0403" matches, "403" and "0x0403" do not.
    const QRegularExpression usbId(QStringLiteral("^[0-9a-f]{4}$"));
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const QJsonObject port = ports.at(i).toObject();
        QCOMPARE(port.keys(), keys);
        QVERIFY(!port[QStringLiteral("port")].toString().isEmpty());
        // The line is the port, then its description.
        QVERIFY(lines.at(i) == port[QStringLiteral("port")].toString()
                || lines.at(i).startsWith(port[QStringLiteral("port")].toString() + QStringLiteral("  ")));
        // An unknown text is null, not an empty string, so a script needs to test for one case
        // only.
        for (const char* text : {"description", "manufacturer", "serial_number"})
            QVERIFY(port[QLatin1String(text)].isNull() || !port[QLatin1String(text)].toString().isEmpty());
        for (const char* id : {"vid", "pid"})
            QVERIFY(port[QLatin1String(id)].isNull() || usbId.match(port[QLatin1String(id)].toString()).hasMatch());
    }
}

void TestPorts::usageErrors()
{
    // One argument too many, and a misspelt option: both must end in the usage text on standard
    // error, with nothing on standard output.
    for (const QStringList& args : {QStringList{"ports", "/dev/ttyS0"}, QStringList{"ports", "--jsn"}}) {
        const CliRun run = RunCli(args);
        QCOMPARE(run.exitCode, 2);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.errText().contains(QStringLiteral("Usage: vireo-cli ports [--json]")));
    }
}

QTEST_GUILESS_MAIN(TestPorts)
#include "tst_ports.moc"
