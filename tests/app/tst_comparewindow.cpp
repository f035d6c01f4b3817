// "Считыватель" -> "Сравнить с файлом…" against the simulated reader in the
// port's place, on simulated time: what the table shows (the settings that
// differ and those the reader did not send, values as the window shows
// them), the ticked settings written, stored and read back, nothing
// differing, a port that goes away while the comparison reads, a write that
// fails, and a file refused before the reader is asked.

#include "Succeeded.h"
#include "app/CompareDialog.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "files/SettingsFile.h"
#include "firmware/ImageFixture.h"
#include "sim/InProcessSimulator.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The file's settings: the reader's (the simulator's defaults) but for the
// no-card text, the Wiegand variant, the compatibility mode and the network
// mode.
SettingValues fileSettings()
{
    SettingValues values;
    values.text(Setting::FormatDefault) = "%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n";
    values.text(Setting::ArgumentsDefault) = "b0 b1 b2 b3 b4 b5 b6 b7";
    values.text(Setting::NoCard) = "Bye\\r\\n";
    values.setNumber(Setting::Wiegand, 2);
    values.setNumber(Setting::Compat, 1);
    values.setNumber(Setting::Network, 1);
    return values;
}

} // namespace

class TestCompareWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsWhatDiffersAndWritesTheTicked_data();
    void showsWhatDiffersAndWritesTheTicked();
    void nothingDiffers();
    void portGoesAwayWhileReading();
    void closedDialogWritesNothing();
    void failedWriteIsReported_data();
    void failedWriteIsReported();
    void fileRefusedBeforeTheReader();

private:
    // Chooses `file` and runs the comparison; the dialog, when it shows, is
    // read into `rows` and the rows named `tick` are ticked and written
    // (none: the dialog is closed) -- by keys as a person would, with
    // `byKeys`: the arrows, Space, Tab on to "Записать выбранные" and Space.
    void compare(const QByteArray& file, const QStringList& tick = {}, bool byKeys = false);

    std::unique_ptr<InProcessSimulator> reader;
    TForm1* form = nullptr;
    QTemporaryDir dir;
    QString path;
    QStringList messages;
    QList<QStringList> rows; // name, reader's value, file's value
    bool dialogShown = false;
};

void TestCompareWindow::init()
{
    reader = std::make_unique<InProcessSimulator>();
    reader->takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader->start());
    messages.clear();
    rows.clear();
    dialogShown = false;
    SetShowMessageHook([this](const QString& text) {
        // Every message about a command comes after its port is closed.
        messages << (form->COM->Active() ? QStringLiteral("port still open: ") + text : text);
    });
    path = dir.filePath(QStringLiteral("site.cfg"));
    FileDialog::SetHook([this](const FileDialog&) { return path; });
    form = new TForm1;
    form->ComboBox1->setEditText(reader->portPath());
}

void TestCompareWindow::cleanup()
{
    delete form;
    form = nullptr;
    reader.reset();
    SetShowMessageHook({});
    FileDialog::SetHook({});
}

void TestCompareWindow::compare(const QByteArray& file, const QStringList& tick, bool byKeys)
{
    QVERIFY(writeFile(path, file));
    QTimer dialogWatch;
    connect(&dialogWatch, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<CompareDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialogWatch.stop();
        dialogShown = true;
        // A check that fails below leaves the dialog to end here.
        const auto closeOnFailure = qScopeGuard([dialog] {
            if (dialog->isVisible())
                dialog->reject();
        });
        QTableWidget* table = dialog->Table;
        if (byKeys) {
            QVERIFY(QTest::qWaitForWindowActive(dialog));
            QCOMPARE(QApplication::focusWidget(), table);
        }
        for (int i = 0; i < table->rowCount(); ++i) {
            rows << QStringList{table->item(i, 0)->text(), table->item(i, 1)->text(), table->item(i, 2)->text()};
            const bool ticked = tick.contains(table->item(i, 0)->text());
            if (!byKeys) {
                if (ticked)
                    table->item(i, 0)->setCheckState(Qt::Checked);
                continue;
            }
            if (ticked) {
                if (i % 2)
                    QTest::keyClick(table, Qt::Key_Right); // Space ticks the row from any of its cells
                QTest::keyClick(table, Qt::Key_Space);
            }
            QTest::keyClick(table, Qt::Key_Down);
        }
        if (byKeys && !tick.isEmpty()) {
            QTest::keyClick(table, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), dialog->WriteButton);
            QTest::keyClick(dialog->WriteButton, Qt::Key_Space);
        } else if (tick.isEmpty()) {
            QVERIFY(!dialog->WriteButton->isEnabled());
            dialog->CloseButton->click();
        } else {
            dialog->WriteButton->click();
        }
    });
    dialogWatch.start(5);
    form->CompareAction->trigger();
}

void TestCompareWindow::showsWhatDiffersAndWritesTheTicked_data()
{
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("ticked") << false;
    QTest::newRow("by keys") << true;
}

void TestCompareWindow::showsWhatDiffersAndWritesTheTicked()
{
    QFETCH(bool, byKeys);
    reader->setDumpItem("ZFMH", {}); // not sent: a difference too
    form->Edit3->setText(QStringLiteral("window's own"));
    form->CheckBox2->setChecked(false);

    compare(SettingsFileBytes(fileSettings()), {QStringLiteral("Карта убрана"), QStringLiteral("Wiegand")}, byKeys);

    QCOMPARE(rows,
             (QList<QStringList>{
                 {QStringLiteral("Строка формата (HID)"), QStringLiteral("не прислана"), QString()},
                 {QStringLiteral("Карта убрана"), QStringLiteral("No Card\\r\\n"), QStringLiteral("Bye\\r\\n")},
                 {QStringLiteral("Wiegand"), QStringLiteral("Wiegand 26"), QStringLiteral("Wiegand 37")},
                 {QStringLiteral("Режим совместимости"), QStringLiteral("выключен"), QStringLiteral("включён")},
                 {QStringLiteral("Сетевой режим"), QStringLiteral("Без \"сетевоого\""), QStringLiteral("Без опроса")},
             }));
    QCOMPARE(messages,
             QStringList{QStringLiteral("Записаны, сохранены и проверены настройки из файла: Карта убрана, Wiegand.")});
    // Only the ticked went out, then the store and the reading back.
    const QByteArray wire = reader->received();
    QCOMPARE(wire, QByteArray("ZGET\rZNOCBye\\r\\n\rZWGD37\r\nZSAV\rZGET\r"));
    const ReaderSettings stored = reader->storedSettings();
    QCOMPARE(stored.noCard, QByteArray("Bye\\r\\n"));
    QCOMPARE(stored.wiegandBits, 37);
    QCOMPARE(stored.compat, 0);
    QCOMPARE(stored.network, 0);
    // The window's own settings are left as they were.
    QCOMPARE(form->Edit3->text(), QStringLiteral("window's own"));
    QVERIFY(!form->CheckBox2->isChecked());
    QVERIFY(!form->ReaderCommands.busy());
}

void TestCompareWindow::nothingDiffers()
{
    SettingValues same = fileSettings();
    same.text(Setting::NoCard) = "No Card\\r\\n";
    same.setNumber(Setting::Wiegand, 0);
    same.setNumber(Setting::Compat, 0);
    same.setNumber(Setting::Network, {}); // a file of the window's: the network mode is not compared
    compare(SettingsFileBytes(same));

    QVERIFY(!dialogShown);
    QCOMPARE(messages, QStringList{QStringLiteral("Настройки совпадают с файлом.")});
}

void TestCompareWindow::portGoesAwayWhileReading()
{
    reader->hangUpWhenReceived("ZGET\r");

    compare(SettingsFileBytes(fileSettings()));

    QVERIFY(!dialogShown);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Связь с портом %1 потеряна").arg(reader->portPath())),
             qPrintable(messages.first()));
    QVERIFY(!form->ReaderCommands.busy());
}

void TestCompareWindow::closedDialogWritesNothing()
{
    compare(SettingsFileBytes(fileSettings()));

    QVERIFY(dialogShown);
    QVERIFY(messages.isEmpty());
    QTest::qWait(50);
    QCOMPARE(reader->received(), QByteArray("ZGET\r"));
}

void TestCompareWindow::failedWriteIsReported_data()
{
    QTest::addColumn<bool>("clips"); // else the reader refuses the no-card text
    QTest::addColumn<QString>("message");
    QTest::newRow("not acknowledged") << false << "Ошибка установки NOC.";
    QTest::newRow("read back otherwise") << true << "Проверка не пройдена: ZNOC";
}

void TestCompareWindow::failedWriteIsReported()
{
    QFETCH(bool, clips);
    QFETCH(QString, message);
    if (clips)
        reader->setTextLimit(3);
    else
        reader->setErrorReply("ZNOC", "ZNOC1\r\n");
    SettingValues file = fileSettings();
    file.text(Setting::FormatDefault) = "%X"; // within the clipped reader's limit

    compare(SettingsFileBytes(file), {QStringLiteral("Карта убрана")});

    QCOMPARE(messages, QStringList{message});
}

// A file whose settings could not be written is refused as `vireo-cli diff`
// refuses it, before the reader is asked.
void TestCompareWindow::fileRefusedBeforeTheReader()
{
    SettingValues file = fileSettings();
    file.text(Setting::ByteOrder) = "99999999";

    compare(SettingsFileBytes(file));

    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Файл «%1»: Настройка «Порядок байт»").arg(path)),
             qPrintable(messages.first()));
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());
}

QTEST_MAIN(TestCompareWindow)
#include "tst_comparewindow.moc"
