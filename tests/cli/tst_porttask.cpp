// vireo-cli's work on one port (RunPortTask) as a library call, against the
// simulated reader in the port's place, on simulated time: the ways a port
// fails -- a silent reader, a boot loader that does not answer, a line
// pulled, a stop -- each with its end, its message and its exit status, and
// none of them waits for real time. (vireo-cli as a process, against the
// reader on a pseudo-terminal: tst_settings_cli, tst_diff, tst_batch,
// tst_flashcli.)

#include "Succeeded.h"
#include "cli/PortOutcome.h"
#include "cli/ReaderCommandLine.h"
#include "firmware/ImageFixture.h"
#include "firmware/Slip.h"
#include "runner/PortLine.h"
#include "sim/InProcessSimulator.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

class TestPortTask : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void portFailures_data();
    void portFailures();
    void stopEndsTheWaitAtOnce();

private:
    ReaderCommandLine commandLine(Command command, const QString& port);

    QTemporaryDir dir;
};

ReaderCommandLine TestPortTask::commandLine(Command command, const QString& port)
{
    ReaderCommandLine line;
    line.command = command;
    line.name = QString::fromUtf8(CommandName(command));
    line.ports = {port};
    line.deviceNames = {port.toLocal8Bit()};
    line.settings.setNumber(Setting::Network, 0);
    if (command == Command::Flash) {
        const QString image = dir.filePath(QStringLiteral("image.rom"));
        if (writeFile(image, imageBytes(countingPayload(2 * 262))))
            line.image = *FirmwareImage::load(image);
    }
    return line;
}

void TestPortTask::portFailures_data()
{
    QTest::addColumn<Command>("command");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<CommandResult::End>("end");
    QTest::addColumn<QString>("message"); // PORT stands for the port
    const QString lost = QStringLiteral(
        "Связь с портом PORT потеряна: устройство отключено или кабель отсоединён. "
        "Подключите его и повторите.");
    // clang-format off
    QTest::newRow("read, silent") << Command::Read << "silent" << CommandResult::NoAnswer
                                  << "Ошибка чтения формата.";
    QTest::newRow("write, silent") << Command::Write << "silent" << CommandResult::NotAcknowledged
                                   << "Ошибка установки формата.";
    QTest::newRow("diff, silent") << Command::Diff << "silent" << CommandResult::NoAnswer
                                  << "Ошибка чтения формата.";
    QTest::newRow("flash, no greeting answered") << Command::Flash << "silent" << CommandResult::NoAnswer
                                                 << "Загрузчик считывателя не ответил (попыток: 6). Прошивка не загружена.";
    QTest::newRow("read, line pulled") << Command::Read << "pulled" << CommandResult::PortLost << lost;
    QTest::newRow("write, line pulled") << Command::Write << "pulled" << CommandResult::PortLost << lost;
    QTest::newRow("flash, line pulled at the greeting") << Command::Flash << "pulled" << CommandResult::PortLost << lost;
    // clang-format on
}

void TestPortTask::portFailures()
{
    QFETCH(Command, command);
    QFETCH(QString, fault);
    QFETCH(CommandResult::End, end);
    QFETCH(QString, message);
    InProcessSimulator reader;
    reader.takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader.start());
    if (fault == QLatin1String("silent")) {
        reader.setSilent(true);
    } else {
        const QByteArray greeting("PROG\xC0", 5);
        reader.hangUpWhenReceived(command == Command::Flash  ? greeting
                                  : command == Command::Read ? QByteArray("ZGET\r")
                                                             : QByteArray("ZARG"));
    }
    const ReaderCommandLine line = commandLine(command, reader.portPath());
    PortLine portLine;

    QElapsedTimer clock;
    clock.start();
    const PortResult result = RunPortTask(TaskOf(line, 0), portLine);

    // The reader's time-outs add up to seconds; none of them is waited for.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(result.ended.end, end);
    QCOMPARE(result.ended.message, QString(message).replace(QStringLiteral("PORT"), reader.portPath()));
    QCOMPARE(OutcomeOf(result), Outcome::Failed);
    QCOMPARE(PortExitStatus(result), 1);
    QVERIFY(result.fileBytes.isEmpty());
    QVERIFY(!portLine.COM.Active());
}

// A signal's stop (PortLine::interrupt) in the middle of a wait ends the
// port as interrupted, and nothing more is sent.
void TestPortTask::stopEndsTheWaitAtOnce()
{
    InProcessSimulator reader;
    reader.takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader.start());
    reader.setReplyDelay(3000);
    const ReaderCommandLine line = commandLine(Command::Write, reader.portPath());
    PortLine portLine;
    reader.whenReceived("ZFMT", [&portLine] { portLine.interrupt(); });

    const PortResult result = RunPortTask(TaskOf(line, 0), portLine);

    QCOMPARE(OutcomeOf(result), Outcome::Interrupted);
    QCOMPARE(result.ended.message, QString::fromUtf8(InterruptedMessage));
    QVERIFY(!portLine.COM.Active());
    reader.advance(5000);
    QVERIFY(reader.received().startsWith("ZFMT"));
    QVERIFY(!reader.received().contains("ZARG"));
}

QTEST_GUILESS_MAIN(TestPortTask)
#include "tst_porttask.moc"
