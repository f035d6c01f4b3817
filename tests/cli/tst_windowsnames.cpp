// How vireo-cli reads Windows names: the device names that no settings file
// may take (also as the file of a batch read, on every system), the device
// namespace paths, and the device a PORT argument names. The Win32 side
// (files, console) runs under Wine in scripts/ci-windows.sh.

#include "cli/ReaderCommandLine.h"
#include "cli/win/WindowsNames.h"

#include <QTemporaryDir>
#include <QTest>

class TestWindowsNames : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void deviceNames_data();
    void deviceNames();
    void deviceNamespacePaths_data();
    void deviceNamespacePaths();
    void portDeviceName_data();
    void portDeviceName();
    void batchFileNames_data();
    void batchFileNames();
    void batchFilesDifferingOnlyInCaseAreRefused();
};

void TestWindowsNames::deviceNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("device");

    for (const char* name : {"CON", "con", "Prn", "AUX", "NUL", "COM0", "COM1", "com9", "LPT0", "lpt1", "LPT9",
                             "CONIN$", "conout$"})
        QTest::newRow(name) << QString::fromLatin1(name) << true;
    QTest::newRow("with an extension") << "nul.txt" << true;
    QTest::newRow("with two extensions") << "AUX.tar.gz" << true;
    QTest::newRow("blanks before the extension") << "Nul  .cfg" << true;
    QTest::newRow("with a colon") << "COM1:" << true;
    QTest::newRow("superscript digit") << QStringLiteral("COM\u00B9") << true;
    QTest::newRow("superscript digit, LPT") << QStringLiteral("lpt\u00B3.cfg") << true;
    QTest::newRow("last component of a path") << "C:\\settings\\com1.cfg" << true;
    QTest::newRow("after a drive's colon") << "C:AUX" << true;
    QTest::newRow("after a slash") << "out/NUL" << true;

    QTest::newRow("COM10") << "COM10.cfg" << false;
    QTest::newRow("LPT10") << "LPT10" << false;
    QTest::newRow("COM without a number") << "COM" << false;
    QTest::newRow("COM and a letter") << "COMA" << false;
    QTest::newRow("longer word") << "CONSOLE" << false;
    QTest::newRow("NULL") << "NULL.cfg" << false;
    QTest::newRow("suffixed") << "COM1-port.cfg" << false;
    QTest::newRow("blank inside") << "NUL x" << false;
    QTest::newRow("device name in a directory") << "C:\\NUL\\site.cfg" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("extension only") << ".cfg" << false;
    // clang-format on
}

void TestWindowsNames::deviceNames()
{
    QFETCH(QString, path);
    QFETCH(bool, device);
    QCOMPARE(IsWindowsDeviceName(LastPathComponent(path.toStdWString())), device);
}

void TestWindowsNames::deviceNamespacePaths_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("device");

    QTest::newRow("\\\\.\\COM3") << "\\\\.\\COM3" << true;
    QTest::newRow("with slashes") << "//./COM3" << true;
    QTest::newRow("mixed separators") << "\\\\./COM3" << true;
    QTest::newRow("a named pipe") << "\\\\.\\pipe\\x" << true;
    QTest::newRow("a file through the device namespace") << "\\\\.\\C:\\site.cfg" << true;
    QTest::newRow("the device root") << "\\\\." << true;
    QTest::newRow("GLOBALROOT") << "\\\\?\\GLOBALROOT\\Device\\Null" << true;
    QTest::newRow("GLOBALROOT, any case") << "\\\\?\\globalroot\\Device\\Serial0" << true;
    QTest::newRow("\\\\?\\ and one component") << "\\\\?\\COM3" << true;
    QTest::newRow("a volume") << "\\\\?\\C:" << true;
    QTest::newRow("\\??\\ and one component") << "\\??\\NUL" << true;
    QTest::newRow("//?/ normalised") << "//?/C:/site.cfg" << true;

    QTest::newRow("a verbatim file path") << "\\\\?\\C:\\dir\\site.cfg" << false;
    QTest::newRow("a share") << "\\\\server\\share\\site.cfg" << false;
    QTest::newRow("a drive path") << "C:\\dir\\site.cfg" << false;
    QTest::newRow("a bare name") << "COM3" << false;
    QTest::newRow("a relative path") << ".\\site.cfg" << false;
}

void TestWindowsNames::deviceNamespacePaths()
{
    QFETCH(QString, path);
    QFETCH(bool, device);
    QCOMPARE(IsDeviceNamespacePath(path.toStdWString()), device);
}

void TestWindowsNames::portDeviceName_data()
{
    // clang-format off
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("device");

    QTest::newRow("bare") << "COM3" << "COM3";
    QTest::newRow("bare, lower case") << "com3" << "com3";
    QTest::newRow("a driver's own name") << "CNCA0" << "CNCA0";
    QTest::newRow("\\\\.\\") << "\\\\.\\COM3" << "COM3";
    QTest::newRow("//./") << "//./com3" << "com3";
    QTest::newRow("\\\\?\\") << "\\\\?\\COM12" << "COM12";
    QTest::newRow("a device path of two components") << "\\\\.\\GLOBALROOT\\Device\\VCP0" << "";
    QTest::newRow("a file path") << "C:\\ports\\reader1" << "";
    QTest::newRow("a relative path") << "ports/reader1" << "";
    QTest::newRow("the prefix alone") << "\\\\.\\" << "";
    // clang-format on
}

void TestWindowsNames::portDeviceName()
{
    QFETCH(QString, port);
    QFETCH(QString, device);
    QCOMPARE(QString::fromStdWString(PortDeviceName(port.toStdWString())), device);
}

void TestWindowsNames::batchFileNames_data()
{
    // clang-format off
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("file");

    QTest::newRow("a Linux device") << "/dev/ttyUSB0" << "ttyUSB0.cfg";
    QTest::newRow("blanks and odd characters") << "/dev/serial/by-id/usb-FTDI_X dev B:1" << "usb-FTDI_X_dev_B_1.cfg";
    QTest::newRow("hidden") << "links/.r1" << "_r1.cfg";
    QTest::newRow("COM1") << "COM1" << "COM1-port.cfg";
    QTest::newRow("com9") << "com9" << "com9-port.cfg";
    QTest::newRow("COM10 keeps its name") << "COM10" << "COM10.cfg";
    QTest::newRow("a link named nul") << "/tmp/links/nul" << "nul-port.cfg";
    QTest::newRow("a device name with an extension") << "/tmp/links/aux.r1" << "aux-port.r1.cfg";
    // clang-format on
}

void TestWindowsNames::batchFileNames()
{
    QFETCH(QString, port);
    QFETCH(QString, file);
    QCOMPARE(SettingsFileNameForPort(port), file);
}

void TestWindowsNames::batchFilesDifferingOnlyInCaseAreRefused()
{
    // Parsing opens no port: the names clash before that.
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const auto parse = [&dir](const QString& second) {
        return ParseReaderCommandLine({QStringLiteral("read"), QStringLiteral("-o"), dir.path(),
                                       dir.filePath(QStringLiteral("a/Reader")), dir.filePath(second)})
            .failure()
            .end;
    };
    QCOMPARE(parse(QStringLiteral("b/reader")), CommandResult::Refused);
    QCOMPARE(parse(QStringLiteral("b/other")), CommandResult::Done);
}

QTEST_GUILESS_MAIN(TestWindowsNames)
#include "tst_windowsnames.moc"
