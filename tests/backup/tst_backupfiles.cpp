// The backups' files: their names, a second backup in the same second, and
// which files the window's pruning removes.

#include "backup/BackupFiles.h"
#include "files/SettingsFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestBackupFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void sameSecondKeepsBoth();
    void pruningKeepsTheNewestBackupsOnly();
};

void TestBackupFiles::names_data()
{
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("name");
    QTest::newRow("a device path") << "/dev/ttyUSB0"
                                   << "2027-01-04_09-05-07_ttyUSB0.cfg";
    QTest::newRow("a Windows port") << "COM3"
                                    << "2027-01-04_09-05-07_COM3.cfg";
    QTest::newRow("unsafe characters") << "/dev/serial/by-id/usb-FTDI FT232R:A5*"
                                       << "2027-01-04_09-05-07_usb-FTDI_FT232R_A5_.cfg";
    QTest::newRow("a Windows device path") << "\\\\.\\COM12"
                                           << "2027-01-04_09-05-07___._COM12.cfg";
    QTest::newRow("hidden") << "ports/.reader"
                            << "2027-01-04_09-05-07__reader.cfg";
}

void TestBackupFiles::names()
{
    QFETCH(QString, port);
    QFETCH(QString, name);
    const QString made = BackupFileName(port, QDateTime(QDate(2027, 1, 4), QTime(9, 5, 7)));
    QCOMPARE(made, name);
    QVERIFY(IsBackupFileName(made));
}

// Two uploads within a second: the second backup does not replace the first.
void TestBackupFiles::sameSecondKeepsBoth()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("made/when/missing"));
    const QDateTime at(QDate(2027, 1, 4), QTime(9, 5, 7));
    SettingValues first;
    first.text(Setting::NoCard) = "first";
    first.setNumber(Setting::Network, 2);
    SettingValues second = first;
    second.text(Setting::NoCard) = "second";

    const Result<QString> one = SaveBackup(folder, QStringLiteral("/dev/ttyUSB0"), at, first);
    const Result<QString> two = SaveBackup(folder, QStringLiteral("/dev/ttyUSB0"), at, second);

    QVERIFY2(one.succeeded() && two.succeeded(), "both saved");
    QCOMPARE(*one, QDir(folder).filePath(QStringLiteral("2027-01-04_09-05-07_ttyUSB0.cfg")));
    QCOMPARE(*two, QDir(folder).filePath(QStringLiteral("2027-01-04_09-05-07_ttyUSB0-2.cfg")));
    const Result<SettingsFileContent> loaded = LoadSettingsFile(*one, NetworkKey::Read);
    QVERIFY(loaded.succeeded());
    QCOMPARE(loaded->values, first); // the network mode too: a restore writes it
}

void TestBackupFiles::pruningKeepsTheNewestBackupsOnly()
{
    QTemporaryDir dir;
    QStringList backups;
    for (int i = 0; i < WindowBackupsKept + 3; ++i) {
        // Minutes apart and written out of order: the name tells the age.
        const QDateTime at = QDateTime(QDate(2026, 12, 31), QTime(23, 0)).addSecs(60 * ((i * 17) % 53));
        backups << BackupFileName(QStringLiteral("COM%1").arg(i), at);
    }
    const QStringList others{QStringLiteral("site.cfg"), QStringLiteral("2026-12-31 notes.txt")};
    for (const QString& name : backups + others) {
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

    PruneBackups(dir.path(), WindowBackupsKept);

    backups.sort();
    QStringList expected = backups.mid(3) + others;
    expected.sort();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

QTEST_GUILESS_MAIN(TestBackupFiles)
#include "tst_backupfiles.moc"
