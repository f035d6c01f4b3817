// The station's journal: fields a spreadsheet reads as they were written,
// a header once, lines only ever added, and a full disk that leaves the
// file as it was.

#include "FullDisk.h"
#include "station/JournalFile.h"
#include "station/JournalLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestJournal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fields_data();
    void fields();
    void lineAndHeader();
    void linesAreAddedToAJournal();
    void otherFilesAreRefused();
    void aFullDiskLeavesTheFileAsItWas();

private:
    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

void TestJournal::fields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::newRow("plain") << QStringLiteral("/dev/ttyUSB0") << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("separator") << QStringLiteral("C:\\a;b\\site.cfg") << QStringLiteral("\"C:\\a;b\\site.cfg\"");
    QTest::newRow("quote") << QStringLiteral("say \"hi\"") << QStringLiteral("\"say \"\"hi\"\"\"");
    QTest::newRow("blanks at the ends") << QStringLiteral(" 1.0 ") << QStringLiteral("\" 1.0 \"");
    // A USB serial number is the device's to choose: never a formula.
    QTest::newRow("formula") << QStringLiteral("=HYPERLINK(\"x\")") << QStringLiteral("\"'=HYPERLINK(\"\"x\"\")\"");
    QTest::newRow("minus") << QStringLiteral("-1+1") << QStringLiteral("'-1+1");
    QTest::newRow("at") << QStringLiteral("@SUM(A1)") << QStringLiteral("'@SUM(A1)");
    QTest::newRow("line break") << QStringLiteral("A\r\nB") << QStringLiteral("A\\r\\nB");
}

void TestJournal::fields()
{
    QFETCH(QString, text);
    QFETCH(QString, field);
    QCOMPARE(CsvField(text), field);
}

void TestJournal::lineAndHeader()
{
    JournalEntry entry;
    entry.time = QDateTime(QDate(2026, 3, 2), QTime(10, 41, 7));
    entry.port = QStringLiteral("/dev/ttyUSB0");
    entry.serialNumber = QStringLiteral("A50285BI");
    entry.version = QStringLiteral("1.0");
    entry.settingsFile = QStringLiteral("/home/i/вход;1.cfg");
    entry.settingsSha256 = QStringLiteral("ab12");
    entry.outcome = QStringLiteral("ошибка");
    entry.message = QStringLiteral("Проверка не пройдена: ZFMT, ZNOC\nвторая строка");
    entry.differences = {QStringLiteral("Строка формата (Default)"), QStringLiteral("Карта убрана")};
    QCOMPARE(QString::fromUtf8(JournalLine(entry)),
             QStringLiteral("2026-03-02 10:41:07;/dev/ttyUSB0;A50285BI;1.0;\"/home/i/вход;1.cfg\";ab12;;;ошибка;"
                            "Проверка не пройдена: ZFMT, ZNOC — вторая строка;"
                            "Строка формата (Default), Карта убрана\r\n"));
    const QByteArray header = JournalHeader();
    QVERIFY(header.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(QString::fromUtf8(header.mid(3)).split(u';').size(), 11);
    QVERIFY(header.endsWith("\r\n"));
}

// A journal gets its header once; later sessions add to it, also after a
// line that a crash cut short.
void TestJournal::linesAreAddedToAJournal()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    {
        JournalFile journal;
        QVERIFY(journal.open(path).succeeded());
        QVERIFY(journal.append("one\r\n").succeeded());
    }
    QCOMPARE(contents(path), JournalHeader() + "one\r\n");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::Append));
        file.write("cut sho");
    }
    JournalFile journal;
    QVERIFY(journal.open(path).succeeded());
    QVERIFY(journal.append("two\r\n").succeeded());
    QCOMPARE(contents(path), JournalHeader() + "one\r\ncut sho\r\ntwo\r\n");
}

// Lines are never mixed into a file of another kind, nor written into a
// FIFO or a folder.
void TestJournal::otherFilesAreRefused()
{
    QTemporaryDir dir;
    const QString table = dir.filePath(QStringLiteral("table.csv"));
    QFile file(table);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a;b;c\r\n");
    file.close();
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    for (const QString& path : {table, fifo, dir.path()}) {
        JournalFile journal;
        const CommandResult opened = journal.open(path);
        QCOMPARE(opened.end, CommandResult::Refused);
        QVERIFY2(opened.message.contains(QDir::toNativeSeparators(path)), qPrintable(opened.message));
    }
    QCOMPARE(contents(table), QByteArray("a;b;c\r\n"));
}

void TestJournal::aFullDiskLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    FullDisk disk;
    if (const QString why = disk.mount(dir.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    const QString path = dir.filePath(QStringLiteral("journal.csv"));
    JournalFile journal;
    QVERIFY(journal.open(path).succeeded());
    QVERIFY(disk.fill());
    // More than the rest of the page the file has on the disk.
    const CommandResult appended = journal.append(QByteArray(5000, 'x') + "\r\n");
    QCOMPARE(appended.end, CommandResult::NotWritten);
    QVERIFY2(appended.message.contains(QStringLiteral("на диске нет места")), qPrintable(appended.message));
    QCOMPARE(contents(path), JournalHeader());

    // A journal that cannot even begin leaves no file.
    const QString other = dir.filePath(QStringLiteral("other.csv"));
    QCOMPARE(JournalFile().open(other).end, CommandResult::NotWritten);
    QVERIFY(!QFile::exists(other));
}

QTEST_GUILESS_MAIN(TestJournal)
#include "tst_journal.moc"
