// vireo-configurator --log FILE: the window's reader commands logged to a
// file for support, and a plain message when the file cannot be written.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/LogFile.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "sim/ReaderSimulator.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestLogFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // First: a log that cannot be started leaves none behind.
    void unopenableFileIsNamedInAMessage_data();
    void unopenableFileIsNamedInAMessage();
    void readIsLoggedToTheFile();
    void aboutNamesTheLogFile();
    void programTakesTheOption();

private:
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QStringList messages;
};

void TestLogFile::init()
{
    QVERIFY(dir.isValid());
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
}

void TestLogFile::cleanup()
{
    SetShowMessageHook({});
}

void TestLogFile::unopenableFileIsNamedInAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("missing directory") << "none/vireo.log";
    QTest::newRow("a directory") << "dir";
    QTest::newRow("a FIFO nobody reads: no wait") << "fifo";
}

void TestLogFile::unopenableFileIsNamedInAMessage()
{
    QFETCH(QString, name);
    QDir(dir.path()).mkpath(QStringLiteral("dir"));
    QFile::remove(path(QStringLiteral("fifo")));
    QCOMPARE(::mkfifo(QFile::encodeName(path(QStringLiteral("fifo"))).constData(), 0600), 0);

    QVERIFY(!StartLogFile(path(name)));

    QCOMPARE(messages.size(), 1);
    const QString start = QStringLiteral("Не удалось открыть файл журнала «%1»: ").arg(path(name));
    QVERIFY2(messages.first().startsWith(start) && messages.first().size() > start.size() + 1,
             qPrintable(messages.first()));
    QVERIFY(!QFile::exists(path(QStringLiteral("none"))));
}

void TestLogFile::readIsLoggedToTheFile()
{
    ReaderSimulator sim;
    QString error;
    QVERIFY_SUCCEEDED(sim.start());
    const QString log = path(QStringLiteral("vireo.log"));
    QVERIFY(StartLogFile(log));
    QVERIFY(messages.isEmpty());
    {
        TForm1 form;
        form.ComboBox1->setEditText(sim.portPath());
        form.Button3->click();
    }
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});

    QFile file(log);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    const QString stamp = QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} ");
    QVERIFY2(QRegularExpression(stamp + QStringLiteral(".* log started$"), QRegularExpression::MultilineOption)
                 .match(text.section(u'\n', 0, 0))
                 .hasMatch(),
             qPrintable(text));
    const QString port = QRegularExpression::escape(sim.portPath());
    for (const QString& what : {QStringLiteral("> 5 bytes \"ZGET\\\\r\"$"),
                                QStringLiteral("wait ended after \\d+ ms: answered"), QStringLiteral("closed$")}) {
        const QRegularExpression line(stamp + QStringLiteral("vireo\\.link debug: ") + port + u' ' + what,
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(text).hasMatch(), qPrintable(what + QStringLiteral(" in:\n") + text));
    }
}

// "О программе" says where the log goes once it is on (here since the test
// before; tst_window shows it off).
void TestLogFile::aboutNamesTheLogFile()
{
    TForm1 form;
    form.AboutAction->trigger();
    QCOMPARE(messages.size(), 1);
    const QString says =
        QStringLiteral("Журнал обмена со считывателем пишется в файл «%1»").arg(path(QStringLiteral("vireo.log")));
    QVERIFY2(messages.first().contains(says), qPrintable(messages.first()));
}

// The option reaches the log: the program's own file, begun at start-up.
void TestLogFile::programTakesTheOption()
{
    const QString log = path(QStringLiteral("program.log"));
    QProcess program;
    program.start(qEnvironmentVariable("VIREO_CONFIGURATOR_BIN"), {QStringLiteral("--log"), log});
    QVERIFY(program.waitForStarted());
    const auto logged = [&log] {
        QFile file(log);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    QTRY_VERIFY_WITH_TIMEOUT(logged().contains(" vireo-configurator " + QByteArray(VIREO_VERSION) + " (Qt"), 20000);
    program.kill();
    program.waitForFinished();
}

QTEST_MAIN(TestLogFile)
#include "tst_logfile.moc"
