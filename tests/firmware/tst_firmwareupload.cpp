// "Прошивка" against the simulated reader in the port's place, on simulated
// time (the pseudo-terminal's run: tst_endtoend): what reaches
// the boot loader byte for byte, the greeting retries, every outcome the
// installer is told, images refused before the reader is touched, the
// question before the upload, its progress and its cancel.

#include "FdCount.h"
#include "ImageFixture.h"
#include "Succeeded.h"

#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/FileDialog.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"
#include "firmware/Slip.h"
#include "sim/InProcessSimulator.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Drives the form's upload against a simulated reader and checks the bytes that arrived, the
// messages shown and the state left on the form. init() gives each test row a new simulator and
// form and puts hooks in place of the message box and the file dialog; cleanup() undoes this. A
// test sets the simulator's behaviour where needed, then usually goes through pressFirmware(),
// which clicks Button5, or through transfer(), which calls USBSendFile() for its result code.
// compareWire() rebuilds the expected stream from the image: boot request, greetings, framed
// blocks.
const QByteArray BootRequestBytes("RPOG\xC0\r", 6);
const QByteArray GreetingFrame("PROG\xC0", 5);
const QString Loaded = QStringLiteral("Прошивка загружена.");

// The blocks the boot loader must get: whole blocks of the payload and, for a
// short tail, the rest of the file (tail and trailer bytes).
QList<QByteArray> expectedBlocks(const QByteArray& image, int prefixSize)
{
    QList<QByteArray> blocks;
    // Stopping at the trailer keeps it from becoming a block of its own: a payload of 786 gives
    // starts 0, 262 and 524. With 263 the second start is 262, and mid() returns the 5 bytes left,
    // one of payload and four of trailer.
    for (qsizetype at = prefixSize; at < image.size() - 4; at += 262)
        blocks.append(image.mid(at, 262));
    return blocks;
}

QByteArray framed(const QList<QByteArray>& blocks)
{
    // Blocks are framed one by one, so that each gets its own closing END; framing the joined
    // bytes would give one long frame.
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
    void comSendWaitIsTrueWhenTheReplyDidNotCome();
    void portLossEndsTheUpload_data();
    void portLossEndsTheUpload();
    void greetingFollowsTheBootRequestOnTheLine_data();
    void greetingFollowsTheBootRequestOnTheLine();
    void blocksOfC0AreAcknowledgedAtLineRate();
    void closingDuringUploadStopsIt();
    void asksBeforeTheUpload();
    void cancelStopsAtTheNextBlock();

private:
    // Chooses `image` in the dialog and presses "Прошивка"; when asked,
    // presses again once the boot request is out (before the blocks, when
    // the button is no cancel yet); counts the handles open on the image
    // once the boot loader is greeted.
    void pressFirmware(const QByteArray& image, bool pressAgainMeanwhile = false);
    // The transfer alone, after the window's boot request, for its result.
    CommandResult transfer(const QByteArray& image);
    void compareWire(const QByteArray& image, int prefixSize, int greetings);

    std::unique_ptr<InProcessSimulator> reader;
    TForm1* form = nullptr;
    QTemporaryDir dir;
    QString imagePath;
    QString chosenPath;
    QStringList messages;
    QStringList confirmations; // the questions before the upload
    int confirmAnswer = 0;     // the button chosen: 0 upload, 1 cancel
    QStringList barTexts;      // what the progress bar said, as it changed
    int mostHandlesOpen = 0;
};

void TestFirmwareUpload::init()
{
    reader = std::make_unique<InProcessSimulator>();
    reader->takeThePortsPlace();
    QVERIFY_SUCCEEDED(reader->start());
    messages.clear();
    barTexts.clear();
    SetShowMessageHook([this](const QString& text) {
        // Every message about the upload comes after its port is closed.
        messages.append(form->COM->Active() ? QStringLiteral("port still open: ") + text : text);
        barTexts.append(QStringLiteral("at the message: ") + form->ProgressBar1->text());
    });
    confirmations.clear();
    confirmAnswer = 0;
    // The transfer itself: without the backup before it (see tst_backupwindow).
    SetCheckedChoiceHook([this](const QString& question, const QStringList&, ChoiceCheck* backup) {
        confirmations << question;
        if (backup)
            backup->checked = false;
        return confirmAnswer;
    });
    imagePath = dir.filePath(QStringLiteral("image.rom"));
    chosenPath = imagePath;
    FileDialog::SetHook([this](const FileDialog&) { return chosenPath; });
    form = new TForm1;
    form->ComboBox1->setEditText(reader->portPath());
    connect(form->ProgressBar1, &QProgressBar::valueChanged, this, [this] {
        if (form->ProgressBar1->isTextVisible())
            barTexts << form->ProgressBar1->text();
    });
    mostHandlesOpen = 0;
}

void TestFirmwareUpload::cleanup()
{
    delete form;
    form = nullptr;
    reader.reset();
    SetShowMessageHook({});
    SetAskHook({});
    SetChoiceHook({});
    FileDialog::SetHook({});
}

void TestFirmwareUpload::pressFirmware(const QByteArray& image, bool pressAgainMeanwhile)
{
    QVERIFY(writeFile(imagePath, image));
    if (pressAgainMeanwhile)
        reader->whenReceived(BootRequestBytes, [this] { form->Button5->click(); });
    reader->whenReceived(GreetingFrame, [this] { mostHandlesOpen = qMax(mostHandlesOpen, openHandlesOn(imagePath)); });
    form->Button5->click();
    QCOMPARE(openHandlesOn(imagePath), 0);
    QVERIFY(!form->COM->Active());
}

CommandResult TestFirmwareUpload::transfer(const QByteArray& image)
{
    if (!writeFile(imagePath, image))
        return {CommandResult::Failed, QStringLiteral("the test could not write its image")};
    const Result<FirmwareImage> loaded = FirmwareImage::load(imagePath);
    if (!loaded.succeeded())
        return loaded.failure();
    const CommandResult entered = EnterBootLoader(*form->Exchange, reader->portPath().toLocal8Bit());
    if (!entered.succeeded()) {
        ShowMessage(entered);
        return entered;
    }
    return form->USBSendFile(*loaded);
}

void TestFirmwareUpload::compareWire(const QByteArray& image, int prefixSize, int greetings)
{
    const QList<QByteArray> blocks = expectedBlocks(image, prefixSize);
    const QByteArray wire = BootRequestBytes + GreetingFrame.repeated(greetings) + framed(blocks);
    // Bytes may still be in the pseudo-terminal when the form is done, hence the wait; the full
    // comparison after it rules out anything extra and shows the difference.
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
    // Prefix bytes of C0 would show up as extra frame ends if they were sent; the 624-byte payload
    // ends in a block of 100 + 4 bytes.
    QTest::newRow("prefix before the payload") << QByteArray(41, '\xC0') << countingPayload(2 * 262 + 100);
    // The tail C0 DB 01 goes out with the trailer for 531, 13 02 00 00, as the 10 bytes DB DC DB
    // DD 01 13 02 00 00 C0.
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
    QCOMPARE(mostHandlesOpen, 0); // sent from memory
    compareWire(image, int(prefix.size()), 1);
    // Block by block, the short tail counted; full when the message shows,
    // empty once it has been read.
    const int blocks = int((payload.size() + 261) / 262);
    QStringList expected;
    for (int done = 1; done <= blocks; ++done)
        expected << QStringLiteral("блок %1 из %2, %3%").arg(done).arg(blocks).arg(done * 100 / blocks);
    expected << QStringLiteral("at the message: блок %1 из %1, 100%").arg(blocks);
    QCOMPARE(barTexts, expected);
    QCOMPARE(form->ProgressBar1->value(), 0);
    QVERIFY(!form->ProgressBar1->isTextVisible());
    QCOMPARE(form->Edit4->text(), imagePath);
    QCOMPARE(form->Button5->text(), QStringLiteral("Прошивка"));
}

void TestFirmwareUpload::greetingAnsweredAtThirdAttempt()
{
    reader->setGreetingAnswerAttempt(3);
    const QByteArray image = imageBytes(countingPayload(262 + 7));
    pressFirmware(image);
    QCOMPARE(messages, QStringList{Loaded});
    QCOMPARE(reader->greetingsReceived(), 3);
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
    // A repeated greeting here would mean that the answer was missed because it came in pieces or
    // among other text.
    QCOMPARE(reader->greetingsReceived(), 1);
    compareWire(image, 0, 1);
}

void TestFirmwareUpload::noGreetingAnswer()
{
    // One more than the six greetings sent, so the answer does not come.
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
    QCOMPARE(transfer(imageBytes(countingPayload(3 * 262))).end, CommandResult::NotAcknowledged);
    QCOMPARE(messages, QStringList{QStringLiteral("Загрузчик не подтвердил блок 3 из 3. Прошивка не загружена.")});
    QCOMPARE(reader->bootFrames().size(), 3);
    QCOMPARE(barTexts.last(), QStringLiteral("at the message: блок 2 из 3, 66%"));
    QCOMPARE(form->ProgressBar1->value(), 0); // empty after the failure
    QVERIFY(!form->COM->Active());
}

void TestFirmwareUpload::tailUnacknowledged()
{
    reader->setUnacknowledgedFrame(1);
    const QByteArray image = imageBytes(countingPayload(263));
    QCOMPARE(transfer(image).end, CommandResult::Unconfirmed);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(QStringLiteral("не подтвердил последний блок (2 из 2)")),
             qPrintable(messages.first()));
    compareWire(image, 0, 1);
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
    // The folder outlives the rows, so image.rom may exist from an earlier test; the missing file
    // needs a name of its own.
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
    // Gives stray bytes time to reach the simulator; checking at once could pass too early.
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

    QVERIFY(messages.isEmpty());

    // No port: said as the other commands say it, before the file is asked for.
    chosenPath = imagePath;
    form->ComboBox1->setEditText(QString());
    form->Button5->click();
    QVERIFY(form->Edit4->text().isEmpty());
    QCOMPARE(messages, QStringList{QStringLiteral("Устройство не выбрано.")});
    QVERIFY(confirmations.isEmpty());
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());
}

void TestFirmwareUpload::portNotReopened()
{
    QVERIFY(writeFile(imagePath, imageBytes(countingPayload(262))));
    const Result<FirmwareImage> image = FirmwareImage::load(imagePath);
    QVERIFY(image.succeeded());
    form->COM->SetDeviceName("/dev/vireo-no-such-port");
    QCOMPARE(form->USBSendFile(*image).end, CommandResult::NotOpened);
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().startsWith(QStringLiteral("ERROR opening /dev/vireo-no-such-port\nПорт не найден")),
             qPrintable(messages.first()));
}

// The earlier program's exchange keeps its name and its contract: true when
// the wait did not end with the expected reply. (The port is closed: the
// wait times out, and a wait of 0 ms is over at once.)
void TestFirmwareUpload::comSendWaitIsTrueWhenTheReplyDidNotCome()
{
    QVERIFY(!form->COM->Active());
    QVERIFY(!form->COMSendWait("RPOG\xC0\r", 6, {}, 0));
    QVERIFY(form->COMSendWait("ZGET\r", 5, "\r", 30));
    QVERIFY(messages.isEmpty());
}

void TestFirmwareUpload::portLossEndsTheUpload_data()
{
    const QByteArray payload = countingPayload(3 * 262);
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QByteArray>("pulledAt");
    QTest::addColumn<QString>("block"); // the block the message names
    QTest::newRow("right after the boot request") << payload << BootRequestBytes << "";
    QTest::newRow("at the greeting") << payload << GreetingFrame << "";
    QTest::newRow("in the middle of block 2")
        << payload << SlipFrame(payload.mid(262, 262)).left(100) << "на блоке 2 из 3";
}

// The adapter pulled during an upload: no retries on a line that is gone, no
// blame on the boot loader; the next upload works once it is back.
void TestFirmwareUpload::portLossEndsTheUpload()
{
    QFETCH(QByteArray, payload);
    QFETCH(QByteArray, pulledAt);
    QFETCH(QString, block);
    const QString link = dir.filePath(QStringLiteral("ttyACM0"));
    reader->stop();
    QVERIFY_SUCCEEDED(reader->start(link));
    form->ComboBox1->setEditText(link);
    reader->hangUpWhenReceived(pulledAt);

    QElapsedTimer clock;
    clock.start();
    pressFirmware(imageBytes(payload));
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(link) && messages.first().contains(QStringLiteral("потеряна"))
                 && messages.first().contains(block),
             qPrintable(messages.first()));
    QVERIFY(reader->received().contains(pulledAt));

    QVERIFY_SUCCEEDED(reader->start(link));
    messages.clear();
    pressFirmware(imageBytes(payload));
    QCOMPARE(messages, QStringList{Loaded});
    QCOMPARE(reader->bootPayload(), payload);
}

void TestFirmwareUpload::greetingFollowsTheBootRequestOnTheLine_data()
{
    QTest::addColumn<bool>("pacing");
    QTest::newRow("line at full speed") << false;
    QTest::newRow("line at 9600 baud") << true;
}

// The boot loader starts 15 ms after the boot request: counted from its last
// byte on the line, as the reader sees it.
void TestFirmwareUpload::greetingFollowsTheBootRequestOnTheLine()
{
    QFETCH(bool, pacing);
    reader->setPacing(pacing);
    pressFirmware(imageBytes(countingPayload(262)));
    QCOMPARE(messages, QStringList{Loaded});

    const QList<LineEvent> log = reader->lineLog();
    qsizetype request = -1;
    for (qsizetype i = 0; i < log.size() && request < 0; ++i) {
        if (!log[i].sentByReader && log[i].bytes.endsWith(BootRequestBytes))
            request = i;
    }
    QVERIFY(request >= 0);
    qsizetype greeting = request + 1;
    while (greeting < log.size() && log[greeting].sentByReader)
        ++greeting;
    QVERIFY(greeting < log.size());
    QVERIFY(log[greeting].bytes.startsWith(GreetingFrame));
    // From the last byte of the request to the first of the greeting. At 9600 baud the six request
    // bytes take 6.25 ms, so a delay of 15 ms counted from the start of the write would leave 8.75
    // ms.
    const qint64 gapNs = log[greeting].firstByteNs - log[request].lastByteNs;
    QVERIFY2(gapNs >= 15 * 1000000LL, qPrintable(QStringLiteral("%1 ns").arg(gapNs)));
}

// A block of 262 bytes C0 is a frame of 525 bytes: 547 ms at 9600 baud, well
// within the boot loader's 2 s for its acknowledgement.
void TestFirmwareUpload::blocksOfC0AreAcknowledgedAtLineRate()
{
    reader->setPacing(true);
    const QByteArray payload(2 * 262, '\xC0');
    pressFirmware(imageBytes(payload));
    QCOMPARE(messages, QStringList{Loaded});
    QCOMPARE(reader->bootPayload(), payload);
}

// Closing the window during an upload asks first; confirmed, the upload
// stops after the frame on the line, and the window closes.
void TestFirmwareUpload::closingDuringUploadStopsIt()
{
    QStringList questions;
    const QByteArray payload = countingPayload(6 * 262);
    // Asked during the second block, answered during the third.
    SetAskHook([&](const QString& question, Answer answered) {
        questions << question;
        reader->whenReceived(SlipFrame(payload.mid(2 * 262, 262)), [answered] { answered(true); });
    });
    form->show();
    reader->setPacing(true); // six blocks: about 1.7 s on the line
    reader->whenReceived(SlipFrame(payload.mid(262, 262)), [this] { QVERIFY(!form->close()); });

    pressFirmware(imageBytes(payload));

    QCOMPARE(questions.size(), 1);
    QVERIFY2(questions.first().startsWith(QStringLiteral("Идёт загрузка прошивки."))
                 && questions.first().contains(QStringLiteral("останется в загрузчике"))
                 && questions.first().contains(QStringLiteral("загрузите прошивку ещё раз")),
             qPrintable(questions.first()));
    QVERIFY(messages.isEmpty());
    const int frames = int(reader->bootFrames().size());
    QVERIFY2(frames >= 1 && frames < 6, qPrintable(QString::number(frames)));
    QTRY_VERIFY(!form->isVisible());
    QTest::qWait(300);
    QCOMPARE(reader->bootFrames().size(), frames); // nothing after the abort
}

// The upload asks first: the port, the file, its size and blocks, and that
// the reader restarts into its boot loader. Declined, nothing reaches the
// reader.
void TestFirmwareUpload::asksBeforeTheUpload()
{
    const QByteArray image = imageBytes(countingPayload(40 * 262 + 10), QByteArray(6, 'p'));
    confirmAnswer = 1;
    pressFirmware(image);

    QCOMPARE(confirmations.size(), 1);
    const QString question = confirmations.first();
    for (const QString& part : {reader->portPath(), QDir::toNativeSeparators(imagePath),
                                QStringLiteral("Размер: 10\u00A0500 байт, блоков по 262 байта: 41."),
                                QStringLiteral("перезапустится в свой загрузчик")})
        QVERIFY2(question.contains(part), qPrintable(question + QStringLiteral("\n--- lacks: ") + part));
    QVERIFY(messages.isEmpty());
    QVERIFY(form->Edit4->text().isEmpty());
    QTest::qWait(50);
    QVERIFY(reader->received().isEmpty());

    confirmAnswer = 0;
    pressFirmware(imageBytes(countingPayload(262)));
    QCOMPARE(messages, QStringList{Loaded});
}

// "Прошивка" is the upload's cancel while the blocks go out: the block on its
// way is finished, no other follows, and the message says where the upload
// stopped and what the reader is left with.
void TestFirmwareUpload::cancelStopsAtTheNextBlock()
{
    form->show();
    QApplication::setActiveWindow(form);
    reader->setPacing(true); // six blocks: about 1.7 s on the line
    QString caption;
    connect(form->ProgressBar1, &QProgressBar::valueChanged, this, [&](int done) {
        if (done == 2) {
            caption = form->Button5->text();
            QTest::mouseClick(form->Button5, Qt::LeftButton);
        }
    });

    pressFirmware(imageBytes(countingPayload(6 * 262)));

    QCOMPARE(caption, QStringLiteral("Прервать"));
    QCOMPARE(reader->bootFrames().size(), 2);
    QCOMPARE(messages, QStringList{QStringLiteral("Загрузка прошивки прервана после блока 2 из 6. Прошивка "
                                                  "загружена не полностью, считыватель остаётся в загрузчике: "
                                                  "чтобы он снова заработал, загрузите прошивку ещё раз.")});
    QCOMPARE(barTexts.last(), QStringLiteral("at the message: блок 2 из 6, 33%"));
    QCOMPARE(form->ProgressBar1->value(), 0);
    QCOMPARE(form->Button5->text(), QStringLiteral("Прошивка"));
    QVERIFY(form->Button5->isEnabled());
    QTest::qWait(300);
    QCOMPARE(reader->bootFrames().size(), 2); // nothing after the cancel
}

QTEST_MAIN(TestFirmwareUpload)
#include "tst_firmwareupload.moc"
