// The image reader and the SLIP framing: what the boot loader is sent is
// decided here, byte for byte.

#include "ImageFixture.h"

#include "firmware/FirmwareImage.h"
#include "firmware/Slip.h"

#include <QTemporaryDir>
#include <QTest>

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
    void refusesMissingFileAndDirectory();
    void shortenedFileStopsReading();

private:
    QTemporaryDir dir_;
};

void TestFirmwareFile::slipFrame_data()
{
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
    const QString path = dir_.filePath(QStringLiteral("blocks.rom"));
    QVERIFY(writeFile(path, file));

    FirmwareImage image;
    QString error;
    QVERIFY2(image.open(path, &error), qPrintable(error));
    QCOMPARE(image.fileSize(), qint64(file.size()));
    QCOMPARE(image.trailerLength(), quint32(payloadSize + 4));
    QCOMPARE(image.payloadOffset(), qint64(prefixSize));
    QCOMPARE(image.wholeBlocks(), quint32(wholeBlocks));
    QCOMPARE(image.tailLength(), quint32(tail));

    QByteArray block;
    for (int k = 0; k < wholeBlocks; ++k) {
        QVERIFY(image.readBlock(&block));
        QCOMPARE(block, payload.mid(k * 262, 262));
    }
    if (tail > 0) {
        QVERIFY(image.readBlock(&block));
        QCOMPARE(block, file.mid(prefixSize + wholeBlocks * 262, 262));
        QCOMPARE(block.size(), tail + qMin(4, 262 - tail));
    }
    // The trailer of an image made of whole blocks is what is left to read;
    // the transfer stops before it.
    if (tail == 0) {
        QVERIFY(image.readBlock(&block));
        QCOMPARE(block, trailerBytes(quint32(payloadSize + 4)));
        QVERIFY(!image.readBlock(&block));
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
    const QString path = dir_.filePath(QStringLiteral("refused.rom"));
    QVERIFY(writeFile(path, file));

    FirmwareImage image;
    QString error;
    QVERIFY(!image.open(path, &error));
    QVERIFY(!image.isOpen());
    QVERIFY2(error.contains(QStringLiteral("refused.rom")) && error.contains(mentions), qPrintable(error));
    QString checkError;
    QVERIFY(!FirmwareImage::check(path, &checkError));
    QCOMPARE(checkError, error);
}

void TestFirmwareFile::refusesMissingFileAndDirectory()
{
    for (const QString& path : {dir_.filePath(QStringLiteral("missing.rom")), dir_.path()}) {
        QString error;
        QVERIFY2(!FirmwareImage::check(path, &error), qPrintable(path));
        QVERIFY2(error.startsWith(QStringLiteral("Не удаётся")), qPrintable(error));
    }
}

// A file shortened while the transfer holds it must not be sent short.
void TestFirmwareFile::shortenedFileStopsReading()
{
    const QString path = dir_.filePath(QStringLiteral("shortened.rom"));
    QVERIFY(writeFile(path, imageBytes(countingPayload(3 * 262))));
    FirmwareImage image;
    QString error;
    QVERIFY2(image.open(path, &error), qPrintable(error));
    QByteArray block;
    QVERIFY(image.readBlock(&block));
    QVERIFY(QFile::resize(path, 262 + 100));
    QVERIFY(!image.readBlock(&block));
}

QTEST_GUILESS_MAIN(TestFirmwareFile)
#include "tst_firmwarefile.moc"
