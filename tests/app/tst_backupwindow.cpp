// "Прошивка" with the backup of the reader's settings before the upload (the
// check box of its question, ticked unless cleared), the offer to write the
// backup back after it, the readers that give no backup, a backup that
// cannot be saved, and the backups folder: "Загрузить" opens there after a
// backup, and "Файл" opens it. Against the simulated reader in the port's
// place, on simulated time.

#include "Succeeded.h"
#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "backup/BackupFiles.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "sim/InProcessSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

const QByteArray BootRequestBytes("RPOG\xC0\r", 6);
const QString Loaded = QStringLiteral("Прошивка загружена.");

ReaderSettings siteSettings()
{
    ReaderSettings settings;
    settings.formats[2] = "M:%02X";
    settings.arguments[2] = "b0";
    settings.noCard = "Gone\\r\\n";
    settings.wiegandBits = 42;
    settings.compat = 1;
    settings.network = 1;
    return settings;
}

} // namespace

// Takes the folder QDesktopServices is asked to open.
class FolderOpener : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url; }
};

class TestBackupWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backsUpFirstAndOffersTheRestore_data();
    void backsUpFirstAndOffersTheRestore();
    void noBackupFromThisReader_data();
    void noBackupFromThisReader();
    void backupThatCannotBeSavedAsks_data();
    void backupThatCannotBeSavedAsks();
    void backupThatCannotBeWrittenBackAsks_data();
    void backupThatCannotBeWrittenBackAsks();
    void loadOpensAtTheBackupsFolderAfterABackup();
    void fileMenuOpensTheBackupsFolder();

private:
    // Answers the questions: the upload's with `upload` (its check box left
    // as shown unless `clearBackup`), the others with `answers` in turn.
    void answer(int upload, const QList<int>& answers);

    std::unique_ptr<InProcessSimulator> reader;
    TForm1* form = nullptr;
    std::unique_ptr<QTemporaryDir> data; // the user's data folder
    FolderOpener opener;
    QString imagePath;
    QByteArray payload;
    QStringList messages;
    QStringList questions; // all but the upload's
    std::optional<bool> backupShownTicked;
    bool clearBackup = false;
};

void TestBackupWindow::init()
{
    data = std::make_unique<QTemporaryDir>();
    QVERIFY(data->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(data->path()));
    reader = std::make_unique<InProcessSimulator>();
    reader->takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader->start());
    reader->setSettings(siteSettings());
    messages.clear();
    questions.clear();
    backupShownTicked.reset();
    clearBackup = false;
    SetShowMessageHook([this](const QString& text) {
        // Every message about a command comes after its port is closed.
        messages << (form->COM->Active() ? QStringLiteral("port still open: ") + text : text);
    });
    imagePath = data->filePath(QStringLiteral("image.rom"));
    payload = countingPayload(2 * 262);
    QVERIFY(writeFile(imagePath, imageBytes(payload)));
    FileDialog::SetHook([this](const FileDialog&) { return imagePath; });
    answer(0, {});
    form = new TForm1;
    form->ComboBox1->setEditText(reader->portPath());
}

void TestBackupWindow::cleanup()
{
    delete form;
    form = nullptr;
    reader.reset();
    SetShowMessageHook({});
    SetChoiceHook({});
    FileDialog::SetHook({});
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    opener.opened.clear();
}

void TestBackupWindow::answer(int upload, const QList<int>& answers)
{
    auto next = std::make_shared<QList<int>>(answers);
    SetCheckedChoiceHook([this, upload, next](const QString& question, const QStringList&, ChoiceCheck* check) {
        if (check) {
            backupShownTicked = check->checked;
            if (clearBackup)
                check->checked = false;
            return upload;
        }
        questions << (form->COM->Active() ? QStringLiteral("port still open: ") + question : question);
        return next->isEmpty() ? 1 : next->takeFirst();
    });
}

void TestBackupWindow::backsUpFirstAndOffersTheRestore_data()
{
    QTest::addColumn<int>("offer"); // 0 "Записать", 1 "Не записывать"
    QTest::newRow("written back") << 0;
    QTest::newRow("not written back") << 1;
}

// The backup holds what the reader had; after the upload (the new firmware
// comes up with settings of its own, put in while the boot loader runs) the
// window offers it back: written, stored and read back, or nothing more.
void TestBackupWindow::backsUpFirstAndOffersTheRestore()
{
    QFETCH(int, offer);
    answer(0, {offer});
    reader->whenReceived(BootRequestBytes, [this] { reader->setSettings(ReaderSettings()); });
    bool busyDuringRestore = false;
    // The restore's first request: only the restore writes settings.
    reader->whenReceived("ZFMT", [&] {
        busyDuringRestore = !questions.isEmpty() && form->ReaderCommands.busy() && !form->menuBar()->isEnabled()
                            && !form->Button5->isEnabled() && form->cursor().shape() == Qt::BusyCursor;
        form->Button3->click(); // starts nothing
    });

    form->Button5->click();

    QCOMPARE(backupShownTicked, std::optional<bool>(true));
    const QStringList files = QDir(WindowBackupFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString file = QDir(WindowBackupFolder()).filePath(files.first());
    const Result<SettingsFileContent> backup = LoadSettingsFile(file, NetworkKey::Read);
    QVERIFY(backup.succeeded());
    QCOMPARE(backup->values.text(Setting::FormatMifare), QByteArray("M:%02X"));
    QCOMPARE(backup->values.text(Setting::NoCard), QByteArray("Gone\\r\\n"));
    QCOMPARE(backup->values.number(Setting::Network), std::optional<int>(1));
    QVERIFY(reader->received().startsWith("ZGET\r" + BootRequestBytes));
    QCOMPARE(reader->bootPayload(), payload);

    const QString made =
        QStringLiteral("Резервная копия настроек сохранена в файл «%1».").arg(QDir::toNativeSeparators(file));
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(QStringLiteral("Записать в считыватель настройки из резервной копии"))
                 && questions.first().contains(QDir::toNativeSeparators(file)),
             qPrintable(questions.first()));
    if (offer == 0) {
        QCOMPARE(messages, (QStringList{Loaded + u'\n' + made,
                                        QStringLiteral("Настройки из резервной копии записаны и проверены.")}));
        QCOMPARE(reader->storedSettings(), siteSettings());
        QVERIFY(busyDuringRestore);
    } else {
        QCOMPARE(messages, QStringList{Loaded + u'\n' + made});
        QTest::qWait(50);
        QVERIFY(!reader->received().contains("ZFMT"));
        QCOMPARE(reader->storeCount(), 0);
    }
    QVERIFY(!form->ReaderCommands.busy());
    QVERIFY(form->menuBar()->isEnabled());
}

void TestBackupWindow::noBackupFromThisReader_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("message");
    QTest::newRow("refuses the dump")
        << "refuses"
        << Loaded
               + QStringLiteral(
                   "\nРезервная копия настроек не сделана: считыватель не прислал свои настройки "
                   "(возможно, он уже в загрузчике).");
    QTest::newRow("backup cleared in the question") << "cleared" << Loaded;
    QTest::newRow("pulled at the dump request") << "pulled"
                                                << "потеряна";
}

// A reader that sends no settings is flashed all the same, and the message
// says there is no backup (nothing is offered afterwards); a backup cleared
// in the question is not asked for; a port that goes away at the dump
// request ends it before the boot request.
void TestBackupWindow::noBackupFromThisReader()
{
    QFETCH(QString, reader);
    QFETCH(QString, message);
    if (reader == QLatin1String("refuses"))
        this->reader->setErrorReply("ZGET", "?\r");
    else if (reader == QLatin1String("cleared"))
        clearBackup = true;
    else
        this->reader->hangUpWhenReceived("ZGET\r");

    form->Button5->click();

    QCOMPARE(messages.size(), 1);
    QVERIFY(questions.isEmpty());
    QCOMPARE(QDir(WindowBackupFolder()).entryList(QDir::Files), QStringList());
    if (reader == QLatin1String("pulled")) {
        QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
        QVERIFY(!this->reader->received().contains(BootRequestBytes));
        QVERIFY(form->Edit4->text().isEmpty());
        return;
    }
    QCOMPARE(messages.first(), message);
    QCOMPARE(this->reader->bootPayload(), payload);
    QCOMPARE(this->reader->received().startsWith("ZGET\r"), reader != QLatin1String("cleared"));
}

void TestBackupWindow::backupThatCannotBeSavedAsks_data()
{
    QTest::addColumn<int>("answer"); // 0 "Загрузить без копии", 1 "Отмена", -1 Enter in each box
    QTest::newRow("upload without it") << 0;
    QTest::newRow("cancel") << 1;
    // The backup was asked for: going by the default does not give it up.
    QTest::newRow("Enter") << -1;
}

// No backup folder can be made (a file stands in its way): nothing claims a
// backup, and the installer decides whether the upload goes on.
void TestBackupWindow::backupThatCannotBeSavedAsks()
{
    QFETCH(int, answer);
    this->answer(0, {answer});
    const QString folder = WindowBackupFolder();
    QVERIFY(QDir().mkpath(QFileInfo(folder).absolutePath()));
    QVERIFY(writeFile(folder, "in the way"));
    QTimer enter;
    if (answer < 0) {
        SetChoiceHook({}); // the boxes themselves, each answered with Enter
        connect(&enter, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || box->property("answered").toBool())
                return;
            box->setProperty("answered", true);
            if (box->checkBox()) // the upload's question: its backup ticked
                QVERIFY(box->checkBox()->isChecked());
            else
                questions << box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        enter.start(5);
    }

    form->Button5->click();

    const QString failure =
        QStringLiteral("Не удалось создать папку резервных копий «%1».").arg(QDir::toNativeSeparators(folder));
    QCOMPARE(questions.size(), 1);
    QCOMPARE(questions.first(),
             failure + QStringLiteral("\n\nРезервная копия настроек не сохранена. Загрузить прошивку без неё?"));
    if (answer == 0) {
        QCOMPARE(messages, QStringList{Loaded + u'\n' + failure});
        QCOMPARE(reader->bootPayload(), payload);
    } else {
        QVERIFY(messages.isEmpty());
        QTest::qWait(50);
        QCOMPARE(reader->received(), QByteArray("ZGET\r"));
        QVERIFY(form->Edit4->text().isEmpty());
    }
}

void TestBackupWindow::backupThatCannotBeWrittenBackAsks_data()
{
    QTest::addColumn<int>("answer"); // 0 "Загрузить", 1 "Отмена"
    QTest::newRow("upload all the same") << 0;
    QTest::newRow("cancel") << 1;
}

// A reader whose byte order was cut short: its backup is saved, but no write
// could give that value back. The installer hears so before the upload, and
// no restore is offered after it.
void TestBackupWindow::backupThatCannotBeWrittenBackAsks()
{
    QFETCH(int, answer);
    this->answer(0, {answer});
    ReaderSettings cut = siteSettings();
    cut.byteOrder = "01234";
    reader->setSettings(cut);

    form->Button5->click();

    const QStringList files = QDir(WindowBackupFolder()).entryList(QDir::Files);
    QCOMPARE(files.size(), 1);
    const QString made = QStringLiteral("Резервная копия настроек сохранена в файл «%1».")
                             .arg(QDir::toNativeSeparators(QDir(WindowBackupFolder()).filePath(files.first())));
    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(made
                                          + QStringLiteral("\nЗаписать её обратно в считыватель после загрузки "
                                                           "не получится: Настройка «Порядок байт»")),
             qPrintable(questions.first()));
    if (answer == 0) {
        QCOMPARE(messages, QStringList{Loaded + u'\n' + made});
        QCOMPARE(reader->bootPayload(), payload);
        QVERIFY(!reader->received().contains("ZFMT"));
    } else {
        QVERIFY(messages.isEmpty());
        QTest::qWait(50);
        QCOMPARE(reader->received(), QByteArray("ZGET\r"));
    }
}

// "Загрузить" looks for a backup where it was made: after a backup, or a
// settings file loaded from there; elsewhere as before.
void TestBackupWindow::loadOpensAtTheBackupsFolderAfterABackup()
{
    QStringList initialDirs;
    QString chosen;
    FileDialog::SetHook([&](const FileDialog& dialog) {
        if (&dialog == &form->OpenDialog1)
            return imagePath;
        initialDirs << dialog.InitialDir;
        return chosen;
    });
    answer(0, {1}); // the backup is not written back
    const QString folder = WindowBackupFolder();

    form->Button5->click(); // a backup
    const QString backup = QDir(folder).filePath(QDir(folder).entryList(QDir::Files).value(0));
    form->Button9->click(); // cancelled
    chosen = data->filePath(QStringLiteral("elsewhere.cfg"));
    QVERIFY(QFile::copy(backup, chosen));
    form->Button9->click(); // loaded from elsewhere
    chosen = backup;
    form->Button9->click(); // loaded from the backups
    chosen.clear();
    form->Button9->click();

    QCOMPARE(initialDirs, (QStringList{folder, folder, QString(), folder}));
    QCOMPARE(messages.size(), 1); // the upload's: the loads said nothing
}

void TestBackupWindow::fileMenuOpensTheBackupsFolder()
{
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    QCOMPARE(form->menuBar()->actions().first()->menu(), form->FileMenu);
    QCOMPARE(form->OpenBackupsAction->text().remove(u'&'), QStringLiteral("Открыть папку резервных копий"));
    const QString folder = WindowBackupFolder();
    QVERIFY(!QFileInfo::exists(folder));

    form->OpenBackupsAction->trigger();

    QVERIFY(QFileInfo(folder).isDir()); // made when missing
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(folder)});
    QVERIFY(messages.isEmpty());
}

QTEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
