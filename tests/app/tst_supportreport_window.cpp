// "Справка" → "Сохранить отчёт для поддержки…" in the real window offscreen
// against the reader simulator: the report tells what the installer did and
// saw -- the settings in the window, the port, the messages, the log of the
// read, kept though no log was asked for (and none went to standard error)
// -- and a full disk is named, the old report left as it was.

#include "Succeeded.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "link/LogOutput.h"
#include "sim/ReaderSimulator.h"

#include "FullDisk.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the process writes to standard error while it lives.
class CapturedStandardError
{
public:
    explicit CapturedStandardError(const QString& path) : path_(path), saved_(::dup(STDERR_FILENO))
    {
        std::fflush(stderr);
        const int file = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        ::dup2(file, STDERR_FILENO);
        ::close(file);
    }
    ~CapturedStandardError() { restore(); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    QByteArray taken()
    {
        restore();
        return contents(path_);
    }

private:
    void restore()
    {
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    QString path_;
    int saved_;
};

// The lines of the report's section under "== title ==".
QStringList section(const QString& report, const QString& title)
{
    const QString heading = QStringLiteral("\n== %1 ==\n").arg(title);
    const qsizetype start = report.indexOf(heading);
    if (start < 0)
        return {};
    const qsizetype from = start + heading.size();
    const qsizetype end = report.indexOf(QStringLiteral("\n\n== "), from);
    return report.mid(from, end < 0 ? -1 : end - from).split(u'\n');
}

} // namespace

class TestSupportReportWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void reportTellsWhatHappened();
    void fullDiskIsNamed();

private:
    QTemporaryDir dir;
    QString chosen; // the dialog's answer
    QStringList messages;
};

// As the program starts, but after the test's own message handler: the
// log kept in memory from here on.
void TestSupportReportWindow::initTestCase()
{
    SetUpLog();
}

void TestSupportReportWindow::init()
{
    QVERIFY(dir.isValid());
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages << text; });
    FileDialog::SetHook([this](const FileDialog&) { return chosen; });
}

void TestSupportReportWindow::cleanup()
{
    SetShowMessageHook({});
    FileDialog::SetHook({});
}

void TestSupportReportWindow::reportTellsWhatHappened()
{
    ReaderSimulator sim;
    QVERIFY_SUCCEEDED(sim.start());
    TForm1 form;
    QCOMPARE(form.HelpMenu->actions(), (QList<QAction*>{form.SupportReportAction, form.AboutAction}));
    QCOMPARE(form.SupportReportAction->text().remove(u'&'), QStringLiteral("Сохранить отчёт для поддержки…"));
    form.ComboBox1->setEditText(sim.portPath());
    CapturedStandardError standardError(dir.filePath(QStringLiteral("stderr")));
    form.Button3->click();
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки прочитаны.")});
    form.Edit3->setText(QStringLiteral("café")); // the code page has no "é"

    chosen = dir.filePath(QStringLiteral("report"));
    form.SupportReportAction->trigger();

    const QString saved = dir.filePath(QStringLiteral("report.txt")); // the dialog adds the suffix
    QCOMPARE(messages.size(), 2);
    QVERIFY2(messages.last().startsWith(QStringLiteral("Отчёт для поддержки сохранён в файл «%1».").arg(saved)),
             qPrintable(messages.last()));
    const QString report = QString::fromUtf8(contents(saved));
    const QStringList settings = section(report, QStringLiteral("Настройки"));
    QVERIFY2(settings.value(0).contains(sim.portPath()), qPrintable(report));
    for (const QString& line :
         {QStringLiteral("ZFMT  Строка формата (Default): \"%02X %02X %02X %02X %02X %02X %02X %02X\\\\r\\\\n\""),
          QStringLiteral("ZWGD  Wiegand: 26"), QStringLiteral("ZNET  Сетевой режим: 0"),
          QStringLiteral("ZNOC  Карта убрана: \"caf?\""),
          QStringLiteral("Настройка «Карта убрана»: в кодовой странице считывателя нет символа «é» (U+00E9).")})
        QVERIFY2(settings.contains(line), qPrintable(line + QStringLiteral("\nnot in:\n") + report));
    const QStringList shown = section(report, QStringLiteral("Сообщения"));
    QCOMPARE(shown.size(), 2);
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d  сведения: Настройки прочитаны\\.$"))
                 .match(shown.last())
                 .hasMatch(),
             qPrintable(shown.join(u'\n')));
    // The read, byte for byte, from the lines kept in memory.
    const QString log = section(report, QStringLiteral("Журнал")).join(u'\n');
    for (const QString& what :
         {QStringLiteral("> 5 bytes \"ZGET\\\\r\"$"), QStringLiteral("< \\d+ bytes \"ZVER1\\.0\\\\t"),
          QStringLiteral("wait ended after \\d+ ms: answered"), QStringLiteral("closed$")}) {
        const QRegularExpression line(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} vireo\\.link "
                                                     "debug: %1 %2")
                                          .arg(QRegularExpression::escape(sim.portPath()), what),
                                      QRegularExpression::MultilineOption);
        QVERIFY2(line.match(log).hasMatch(), qPrintable(what + QStringLiteral(" in:\n") + log));
    }
    const QByteArray err = standardError.taken();
    QVERIFY2(!err.contains("vireo."), err.constData());
}

// The old report stays as it was, and nothing is reported done.
void TestSupportReportWindow::fullDiskIsNamed()
{
    QTemporaryDir full;
    FullDisk disk;
    if (const QString why = disk.mount(full.path()); !why.isEmpty())
        QSKIP(qPrintable(why));
    chosen = full.filePath(QStringLiteral("report.txt"));
    QFile old(chosen);
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old report\n") == 11);
    old.close();
    QVERIFY(disk.fill());

    TForm1 form;
    form.SupportReportAction->trigger();

    QCOMPARE(
        messages,
        QStringList{QStringLiteral("Не удалось сохранить отчёт для поддержки «%1»: на диске нет места.").arg(chosen)});
    QCOMPARE(contents(chosen), QByteArray("old report\n"));
    QCOMPARE(QDir(full.path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("filler"), QStringLiteral("report.txt")}));
}

QTEST_MAIN(TestSupportReportWindow)
#include "tst_supportreport_window.moc"
