// The image reader and the SLIP framing: what the boot loader is sent is
// decided here, byte for byte.

#include "ImageFixture.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Slip.h"

#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

class TestFirmwareFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slipFrame_data();
    void slipFrame();
    void readsBlocks_data();
    void readsBlocks();
    void refusesImage_data();
    void refusesImage();
    void refusesWhatIsNoImageFile_data();
    void refusesWhatIsNoImageFile();
    void changedFileChangesNothingLoaded();

private:
    QTemporaryDir dir;
};

void TestFirmwareFile::slipFrame_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("frame");
    QTest::newRow("empty") << QByteArray() << QByteArray("\xC0");
    QTest::newRow("greeting") << QByteArray("PROG") << QByteArray("\x50\x52\x4F\x47\xC0");
    QTest::newRow("END escaped") << QByteArray("\x01\xC0\x02") << QByteArray("\x01\xDB\xDC\x02\xC0");
    QTest::newRow("ESC escaped") << QByteArray("\xDB") << QByteArray("\xDB\xDD\xC0");
    QTest::newRow("ESC then END") << QByteArray("\xDB\xC0") << QByteArray("\xDB\xDD\xDB\xDC\xC0");
    QTest::newRow("escape codes alone stay") << QByteArray("\xDC\xDD") << QByteArray("\xDC\xDD\xC0");
    QTest::newRow("NUL stays") << QByteArray(3, '\0') << QByteArray("\0\0\0\xC0", 4);
    QTest::newRow("block of END: 525 bytes") << QByteArray(262, '\xC0')
                                             << QByteArray("\xDB\xDC").repeated(262) + '\xC0';
    QTest::newRow("block of ESC: 525 bytes") << QByteArray(262, '\xDB')
                                             << QByteArray("\xDB\xDD").repeated(262) + '\xC0';
    // clang-format on
}

void TestFirmwareFile::slipFrame()
{
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, frame);
    QCOMPARE(SlipFrame(data), frame);
}

// What the transfer reads: the payload in whole blocks, then -- when the
// payload is not a multiple of 262 -- the rest of the file, tail and trailer
// bytes together.
void TestFirmwareFile::readsBlocks_data()
{
    QTest::addColumn<int>("prefixSize");
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<int>("wholeBlocks");
    QTest::addColumn<int>("tail");

    QTest::newRow("one whole block") << 0 << 262 << 1 << 0;
    QTest::newRow("two whole blocks, prefix") << 5 << 524 << 2 << 0;
    QTest::newRow("263: block and one tail byte") << 0 << 263 << 1 << 1;
    QTest::newRow("tail leaves two trailer bytes behind") << 17 << 262 + 260 << 1 << 260;
    QTest::newRow("tail of 258 takes the whole trailer") << 0 << 262 + 258 << 1 << 258;
    // The largest file taken: 16 MiB exactly (one byte more is refused below).
    QTest::newRow("file of exactly 16 MiB") << 16 * 1024 * 1024 - 262 - 4 << 262 << 1 << 0;
}

void TestFirmwareFile::readsBlocks()
{
    QFETCH(int, prefixSize);
    QFETCH(int, payloadSize);
    QFETCH(int, wholeBlocks);
    QFETCH(int, tail);

    const QByteArray prefix(prefixSize, 'p');
    const QByteArray payload = countingPayload(payloadSize);
    const QByteArray file = imageBytes(payload, prefix);
    const QString path = dir.filePath(QStringLiteral("blocks.rom"));
    QVERIFY(writeFile(path, file));

    const Result<FirmwareImage> loaded = FirmwareImage::load(path);
    QVERIFY2(loaded.succeeded(), qPrintable(loaded.failure().message));
    const FirmwareImage& image = *loaded;
    QCOMPARE(image.fileSize(), qint64(file.size()));
    QCOMPARE(image.trailerLength(), quint32(payloadSize + 4));
    QCOMPARE(image.payloadOffset(), qint64(prefixSize));
    QCOMPARE(image.wholeBlocks(), quint32(wholeBlocks));
    QCOMPARE(image.tailLength(), quint32(tail));

    for (int k = 0; k < wholeBlocks; ++k)
        QCOMPARE(image.block(quint32(k)).toByteArray(), payload.mid(k * 262, 262));
    const QByteArray last = image.block(quint32(wholeBlocks)).toByteArray();
    if (tail > 0) {
        QCOMPARE(last, file.mid(prefixSize + wholeBlocks * 262, 262));
        QCOMPARE(last.size(), tail + qMin(4, 262 - tail));
    } else {
        // What follows whole blocks is the trailer; the transfer stops before it.
        QCOMPARE(last, trailerBytes(quint32(payloadSize + 4)));
    }
}

void TestFirmwareFile::refusesImage_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("mentions");

    QTest::newRow("empty") << QByteArray() << "0 байт";
    QTest::newRow("three bytes") << QByteArray("\x0A\x01\x00", 3) << "3 байт";
    QTest::newRow("trailer 0") << trailerBytes(0) << "266";
    QTest::newRow("trailer 265: payload one byte short of a block")
        << QByteArray(261, 'x') + trailerBytes(265) << "265";
    QTest::newRow("trailer one beyond the file") << QByteArray(300, 'x') + trailerBytes(305) << "305";
    QTest::newRow("trailer 0xFFFFFFFF") << QByteArray(300, 'x') + trailerBytes(0xFFFFFFFFu) << "4294967295";
}

void TestFirmwareFile::refusesImage()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, mentions);
    const QString path = dir.filePath(QStringLiteral("refused.rom"));
    QVERIFY(writeFile(path, file));

    const CommandResult refused = FirmwareImage::load(path).failure();
    QCOMPARE(refused.end, CommandResult::Refused);
    QVERIFY2(refused.message.contains(QStringLiteral("refused.rom")) && refused.message.contains(mentions),
             qPrintable(refused.message));
}

void TestFirmwareFile::refusesWhatIsNoImageFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("mentions");
    QTest::newRow("missing") << "missing" << QStringLiteral("нет такого файла");
    QTest::newRow("folder") << "folder" << QStringLiteral("не обычный файл");
    QTest::newRow("FIFO, nobody writing: no wait") << "fifo" << QStringLiteral("не обычный файл");
    QTest::newRow("one byte over 16 MiB") << "oversized" << QStringLiteral("16 МиБ");
}

void TestFirmwareFile::refusesWhatIsNoImageFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, mentions);
    QString path = dir.filePath(kind);
    if (kind == QLatin1String("folder"))
        path = dir.path();
    else if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("oversized"))
        QVERIFY(QFile(path).open(QIODevice::WriteOnly) && QFile::resize(path, FirmwareImage::MaximumFileSize + 1));

    const CommandResult refused = FirmwareImage::load(path).failure();
    QCOMPARE(refused.end, CommandResult::Refused);
    const QString& error = refused.message;
    QVERIFY2(error.startsWith(QStringLiteral("Не удаётся")) || error.startsWith(QStringLiteral("Файл прошивки")),
             qPrintable(error));
    QVERIFY2(error.contains(mentions), qPrintable(error));
}

// The image is read once: what a transfer sends is what was checked, even
// when the file is changed or shortened afterwards.
void TestFirmwareFile::changedFileChangesNothingLoaded()
{
    const QString path = dir.filePath(QStringLiteral("changed.rom"));
    const QByteArray payload = countingPayload(3 * 262);
    QVERIFY(writeFile(path, imageBytes(payload)));
    const Result<FirmwareImage> loaded = FirmwareImage::load(path);
    QVERIFY2(loaded.succeeded(), qPrintable(loaded.failure().message));
    const FirmwareImage& image = *loaded;

    QVERIFY(QFile::resize(path, 262 + 100));
    QCOMPARE(image.block(1).toByteArray(), payload.mid(262, 262));
    QVERIFY(writeFile(path, QByteArray(4000, 'z')));
    QCOMPARE(image.block(2).toByteArray(), payload.mid(2 * 262, 262));
}

QTEST_GUILESS_MAIN(TestFirmwareFile)
#include "tst_firmwarefile.moc"
