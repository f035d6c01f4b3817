// "Прошивка" against the simulated reader on a pseudo-terminal: what reaches
// the boot loader byte for byte, the greeting retries, every outcome the
// installer is told, and images refused before the reader is touched.

#include "FdCount.h"
#include "ImageFixture.h"

#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "firmware/FirmwareTransfer.h"
#include "firmware/Slip.h"
#include "link/SerialComm.h"
#include "sim/ReaderSimulator.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

const QByteArray BootRequestBytes("RPOG\xC0\r", 6);
const QByteArray GreetingFrame("PROG\xC0", 5);
const QString Loaded = QStringLiteral("Прошивка загружена.");

// The blocks the boot loader must get: whole blocks of the payload and, for a
// short tail, the rest of the file (tail and trailer bytes).
QList<QByteArray> expectedBlocks(const QByteArray& image, int prefixSize)
{
    QList<QByteArray> blocks;
    for (qsizetype at = prefixSize; at < image.size() - 4; at += 262)
        blocks.append(image.mid(at, 262));
    return blocks;
}

QByteArray framed(const QList<QByteArray>& blocks)
{
    QByteArray wire;
    for (const QByteArray& block : blocks)
        wire += SlipFrame(block);
    return wire;
}

} // namespace

class TestFirmwareUpload : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void uploads_data();
    void uploads();
    void greetingAnsweredAtThirdAttempt();
    void greetingAnswerSplitOrSurrounded_data();
    void greetingAnswerSplitOrSurrounded();
    void noGreetingAnswer();
    void lastWholeBlockUnacknowledged();
    void tailUnacknowledged();
    void refusesImageBeforeTouchingReader_data();
    void refusesImageBeforeTouchingReader();
    void nothingWithoutPortOrImage();
    void portNotReopened();

private:
    // Chooses `image` in the dialog and presses "Прошивка"; meanwhile samples
    // how many handles are open on the image and, when asked, presses again.
    void pressFirmware(const QByteArray& image, bool pressAgainMeanwhile = false);
    // The transfer alone, after the window's boot request, for its result code.
    int transfer(const QByteArray& image);
    void compareWire(const QByteArray& image, int prefixSize, int greetings);

    std::unique_ptr<ReaderSimulator> reader;
    TForm1* form = nullptr;
    QTemporaryDir dir;
    QString imagePath;
    QString chosenPath;
    QStringList messages;
    int mostHandlesOpen = 0;
};

void TestFirmwareUpload::init()
{
    reader = std::make_unique<ReaderSimulator>();
    QString error;
    QVERIFY2(reader->start(&error), qPrintable(error));
    messages.clear();
    SetShowMessageHook([this](const QString& text) { messages.append(text); });
    imagePath = dir.filePath(QStringLiteral("image.rom"));
    chosenPath = imagePath;
    FileDialog::SetHook([this](const FileDialog&) { return chosenPath; });
    form = new TForm1;
    form->ComboBox1->setEditText(reader->portPath());
    mostHandlesOpen = 0;
}

void TestFirmwareUpload::cleanup()
{
    delete form;
    form = nullptr;
    reader.reset();
    SetShowMessageHook({});
    FileDialog::SetHook({});
}

void TestFirmwareUpload::pressFirmware(const QByteArray& image, bool pressAgainMeanwhile)
{
    QVERIFY(writeFile(imagePath, image));
    QTimer sampler;
    connect(&sampler, &QTimer::timeout, this, [&] {
        mostHandlesOpen = qMax(mostHandlesOpen, openHandlesOn(imagePath));
        if (pressAgainMeanwhile) {
            pressAgainMeanwhile = false;
            form->Button5->click();
        }
    });
    sampler.start(2);
    form->Button5->click();
    sampler.stop();
    QCOMPARE(openHandlesOn(imagePath), 0);
    QVERIFY(!form->COM->Active());
}

int TestFirmwareUpload::transfer(const QByteArray& image)
{
    if (!writeFile(imagePath, image))
        return -1;
    if (!EnterBootLoader(*form->Exchange, reader->portPath().toLocal8Bit(),
                         [](const QString& text) { ShowMessage(text, MessageKind::Critical); }))
        return -1;
    const int result = form->USBSendFile(imagePath);
    return result;
}

void TestFirmwareUpload::compareWire(const QByteArray& image, int prefixSize, int greetings)
{
    const QList<QByteArray> blocks = expectedBlocks(image, prefixSize);
    const QByteArray wire = BootRequestBytes + GreetingFrame.repeated(greetings) + framed(blocks);
    QVERIFY(reader->waitForReceived(wire, 2000));
    QCOMPARE(reader->received(), wire);
    QCOMPARE(reader->bootFrames(), blocks);
}

void TestFirmwareUpload::uploads_data()
{
    QTest::addColumn<QByteArray>("prefix");
    QTest::addColumn<QByteArray>("payload");

    QTest::newRow("whole blocks: the trailer stays home") << QByteArray() << countingPayload(3 * 262);
    QTest::newRow("263 bytes: block, then tail with trailer") << QByteArray() << countingPayload(263);
    QTest::newRow("prefix before the payload") << QByteArray(41, '\xC0') << countingPayload(2 * 262 + 100);
    QTest::newRow("blocks of C0 and DB: 525-byte frames")
        << QByteArray() << QByteArray(262, '\xC0') + QByteArray(262, '\xDB') + QByteArray("\xC0\xDB\x01");
}

void TestFirmwareUpload::uploads()
{
    QFETCH(QByteArray, prefix);
    QFETCH(QByteArray, payload);
    const QByteArray image = imageBytes(payload, prefix);

    // The window stays live during the transfer, and a second command does not start.
    pressFirmware(image, true);

    QCOMPARE(messages, QStringList({Loaded}));
    QCOMPARE(mostHandlesOpen, 1);
    compareWire(image, int(prefix.size()), 1);
    const int lastWholeBlock = int(payload.size() / 262) - 1;
    QCOMPARE(form->ProgressBar1->value(), lastWholeBlock);
    QCOMPARE(form->ProgressBar1->maximum(), qMax(lastWholeBlock, 1));
    QCOMPARE(form->Edit4->text(), imagePath);
}

void TestFirmwareUpload::greetingAnsweredAtThirdAttempt()
{
    reader->setGreetingAnswerAttempt(3);
    const QByteArray image = imageBytes(countingPayload(262 + 7));
    pressFirmware(image);
    QCOMPARE(messages, QStringList{Loaded});
    QCOMPARE(reader->greetingsReceived(), 3);
    // Each attempt opened the image anew and closed it again.
    QCOMPARE(mostHandlesOpen, 1);
    compareWire(image, 0, 3);
}

void TestFirmwareUpload::greetingAnswerSplitOrSurrounded_data()
{
    QTest::addColumn<int>("chunkBytes");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("split in threes") << 3 << QByteArray() << QByteArray();
    QTest::newRow("split byte by byte") << 1 << QByteArray() << QByteArray();
    QTest::newRow("surrounded by other text") << 0 << QByteArray("boot v2\r\n") << QByteArray("ready");
}

void TestFirmwareUpload::greetingAnswerSplitOrSurrounded()
{
    QFETCH(int, chunkBytes);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    reader->setChunking(chunkBytes, 2);
    reader->setSurround(before, after);
    const QByteArray image = imageBytes(countingPayload(2 * 262));
    pressFirmware(image);
    QCOMPARE(messages, QStringList{Loaded});
    QCOMPARE(reader->greetingsReceived(), 1);
    compareWire(image, 0, 1);
}

void TestFirmwareUpload::noGreetingAnswer()
{
    reader->setGreetingAnswerAttempt(7);
    const QByteArray image = imageBytes(countingPayload(262));
    pressFirmware(image);
    QCOMPARE(reader->greetingsReceived(), 6);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("не ответил")), qPrintable(messages.first()));
    QVERIFY(reader->bootFrames().isEmpty());
}

void TestFirmwareUpload::lastWholeBlockUnacknowledged()
{
    reader->setUnacknowledgedFrame(2);
    QCOMPARE(transfer(imageBytes(countingPayload(3 * 262))), int(FirmwareBlockNotAcknowledged));
    QCOMPARE(messages, QStringList{QStringLiteral("Загрузчик не подтвердил блок 3 из 3. Прошивка не загружена.")});
    QCOMPARE(reader->bootFrames().size(), 3);
    QCOMPARE(form->ProgressBar1->value(), 1);
    QCOMPARE(openHandlesOn(imagePath), 0);
    QVERIFY(!form->COM->Active());
}

void TestFirmwareUpload::tailUnacknowledged()
{
    reader->setUnacknowledgedFrame(1);
    const QByteArray image = imageBytes(countingPayload(263));
    QCOMPARE(transfer(image), int(FirmwareSent));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("не подтвердил последний блок (2 из 2)")),
             qPrintable(messages.first()));
    compareWire(image, 0, 1);
    QCOMPARE(openHandlesOn(imagePath), 0);
    QVERIFY(!form->COM->Active());
}

void TestFirmwareUpload::refusesImageBeforeTouchingReader_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<bool>("exists");
    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("three bytes") << QByteArray("abc") << true;
    QTest::newRow("trailer beyond the file") << QByteArray(300, 'x') + trailerBytes(400) << true;
    QTest::newRow("payload under one block") << imageBytes(countingPayload(261)) << true;
}

void TestFirmwareUpload::refusesImageBeforeTouchingReader()
{
    QFETCH(QByteArray, image);
    QFETCH(bool, exists);
    if (exists)
        QVERIFY(writeFile(imagePath, image));
    else
        chosenPath = dir.filePath(QStringLiteral("missing.rom"));
    form->Button5->click();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("Не удаётся открыть"))
                 || messages.first().startsWith(QStringLiteral("Файл прошивки")),
             qPrintable(messages.first()));
    QVERIFY(form->Edit4->text().isEmpty());
    QVERIFY(!form->COM->Active());
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());
}

void TestFirmwareUpload::nothingWithoutPortOrImage()
{
    QVERIFY(writeFile(imagePath, imageBytes(countingPayload(262))));
    form->ProgressBar1->setValue(40);
    chosenPath.clear(); // the dialog is cancelled
    form->Edit4->setText(QStringLiteral("earlier.rom"));
    form->Button5->click();
    QVERIFY(form->Edit4->text().isEmpty());
    QCOMPARE(form->ProgressBar1->value(), 0);

    chosenPath = imagePath;
    form->ComboBox1->setEditText(QString());
    form->Button5->click();
    QVERIFY(form->Edit4->text().isEmpty());
    QVERIFY(messages.isEmpty());
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());
}

void TestFirmwareUpload::portNotReopened()
{
    QVERIFY(writeFile(imagePath, imageBytes(countingPayload(262))));
    form->COM->SetDeviceName("/dev/vireo-no-such-port");
    QCOMPARE(form->USBSendFile(imagePath), int(FirmwarePortNotOpened));
    QCOMPARE(messages, QStringList{QStringLiteral("ERROR opening /dev/vireo-no-such-port")});
    QCOMPARE(openHandlesOn(imagePath), 0);
}

QTEST_MAIN(TestFirmwareUpload)
#include "tst_firmwareupload.moc"
