// The preview evaluator: test-data reading, the key filter, whole previews,
// and the code-page layer the window's texts cross on their way in and out.

#include "format/CodePage.h"
#include "format/Evaluator.h"

#include <QTest>

namespace {

const QByteArray InitialFormat("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n");
const QByteArray InitialArguments("b0 b1 b2 b3 b4 b5 b6 b7");
const QByteArray InitialNoCard("No Card\\r\\n");
const QByteArray InitialData("11 22 33 44 55 66 77 88");

QByteArray hexOf(const CardBytes& card)
{
    return QByteArray(reinterpret_cast<const char*>(card.data()), static_cast<qsizetype>(card.size())).toHex(' ');
}

QByteArray preview(const QByteArray& format, const QByteArray& arguments, const QByteArray& noCard,
                   const QByteArray& data)
{
    return QByteArray::fromStdString(
        EvaluatePreview(format.toStdString(), arguments.toStdString(), noCard.toStdString(), data.toStdString()));
}

} // namespace

class TestEvaluator : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readTestData_data();
    void readTestData();
    void keyFilter_data();
    void keyFilter();
    void preview_data();
    void preview();
    void codePageRoundTrip_data();
    void codePageRoundTrip();
    void codePageUnmappable_data();
    void codePageUnmappable();
};

void TestEvaluator::readTestData_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("card"); // all ten positions

    QTest::newRow("initial") << InitialData << QByteArray("11 22 33 44 55 66 77 88 00 aa");
    QTest::newRow("either case") << QByteArray("0a 0B Cd eF 05 06 07 08") << QByteArray("0a 0b cd ef 05 06 07 08 00 aa");
    QTest::newRow("wholly unfilled group") << QByteArray("11 22    44 55 66 77 88")
                                           << QByteArray("11 22 22 33 44 44 55 66 00 aa");
    QTest::newRow("half-filled group, blank second") << QByteArray("11 1  33 44 55 66 77 88")
                                                     << QByteArray("11 01 22 33 44 55 66 77 00 aa");
    QTest::newRow("half-filled group, blank first") << QByteArray("11  5 33 44 55 66 77 88")
                                                    << QByteArray("11 11 05 33 44 55 66 77 00 aa");
    QTest::newRow("nothing filled") << QByteArray(23, ' ') << QByteArray("00 11 22 33 44 55 66 77 00 aa");
    QTest::newRow("empty text") << QByteArray() << QByteArray("00 11 22 33 44 55 66 77 00 aa");
    QTest::newRow("out of spaces: rest to position 7") << QByteArray("aa bb")
                                                       << QByteArray("aa 11 22 33 44 55 66 bb 00 aa");
    QTest::newRow("no space at all") << QByteArray("ab") << QByteArray("00 11 22 33 44 55 66 ab 00 aa");
    QTest::newRow("non-hex group keeps its byte") << QByteArray("GG 2G 33 44 55 66 77 88")
                                                  << QByteArray("00 02 33 44 55 66 77 88 00 aa");
    QTest::newRow("long group keeps low eight bits") << QByteArray("123 FFFFFFFFFF 33 44 55 66 77 88")
                                                     << QByteArray("23 ff 33 44 55 66 77 88 00 aa");
    QTest::newRow("blanks before the last group") << QByteArray("11 22 33 44 55 66 77   8")
                                                  << QByteArray("11 22 33 44 55 66 77 08 00 aa");
    // clang-format on
}

void TestEvaluator::readTestData()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, card);
    QCOMPARE(hexOf(ReadTestData(text.toStdString())), card);
}

void TestEvaluator::keyFilter_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("allowed");

    for (char16_t key : {u'0', u'7', u'9', u'a', u'c', u'f', char16_t(8)})
        QTest::addRow("allowed %d", int(key)) << int(key) << true;
    // Upper case (Caps Lock, Shift), letters past f, punctuation, Ctrl+C,
    // Ctrl+V, Ctrl+X, Enter, Delete and a Cyrillic letter.
    for (char16_t key : {u'A', u'F', u'g', u'x', u' ', u'.', u'-', char16_t(3), char16_t(22), char16_t(24),
                         char16_t(13), char16_t(127), u'а'})
        QTest::addRow("refused %d", int(key)) << int(key) << false;
}

void TestEvaluator::keyFilter()
{
    QFETCH(int, key);
    QFETCH(bool, allowed);
    QCOMPARE(TestDataKeyAllowed(static_cast<char16_t>(key)), allowed);
}

void TestEvaluator::preview_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("arguments");
    QTest::addColumn<QByteArray>("noCard");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QByteArray>("result");

    QTest::newRow("initial fields") << InitialFormat << InitialArguments << InitialNoCard << InitialData
                                    << QByteArray("11 22 33 44 55 66 77 88\r\nNo Card\r\n");
    QTest::newRow("Z and Y bytes") << QByteArray("%04X %02X %02X") << QByteArray("w01 bZ bY") << InitialNoCard
                                   << QByteArray("01 02 03 04 05 06 07 08") << QByteArray("0201 00 AANo Card\r\n");
    QTest::newRow("unfilled group") << InitialFormat << InitialArguments << InitialNoCard
                                    << QByteArray("11 22    44 55 66 77 88")
                                    << QByteArray("11 22 22 33 44 44 55 66\r\nNo Card\r\n");
    QTest::newRow("argument error alone") << InitialFormat << QByteArray("b0 b1 x") << InitialNoCard << InitialData
                                          << QByteArray("Error char in arg");
    QTest::newRow("byte-number error alone") << InitialFormat << QByteArray("b0 wb1") << InitialNoCard << InitialData
                                             << QByteArray("Error bytenum 2 for w");
    QTest::newRow("no-card text ends at a zero byte") << QByteArray("%X ") << QByteArray("b0") << QByteArray("Bye\\x00 more")
                                                      << InitialData << QByteArray("11 Bye");
    QTest::newRow("no-card text is not formatted") << QByteArray("%X ") << QByteArray("b0") << QByteArray("100%d%%\\t")
                                                   << InitialData << QByteArray("11 100%d%%\t");
    QTest::newRow("empty format") << QByteArray() << InitialArguments << InitialNoCard << InitialData
                                  << QByteArray("No Card\r\n");
    QTest::newRow("empty argument list") << QByteArray("%X-%X") << QByteArray() << QByteArray() << InitialData
                                         << QByteArray("0-0");
    QTest::newRow("code-page text passes through") << QByteArray("\xCA\xE0\xF0\xF2\xE0 %02X\\r\\n") << QByteArray("bY")
                                                   << QByteArray("\xD3\xE1\xF0\xE0\xED\xE0") << InitialData
                                                   << QByteArray("\xCA\xE0\xF0\xF2\xE0 AA\r\n\xD3\xE1\xF0\xE0\xED\xE0");
    // What the reader would print is not known: the preview says so.
    QTest::newRow("unknown conversion") << QByteArray("%02X %s") << InitialArguments << InitialNoCard << InitialData
                                        << QByteArray("Error conversion %s");
    QTest::newRow("conversion behind an escape") << QByteArray("\\x25n") << InitialArguments << InitialNoCard
                                                 << InitialData << QByteArray("Error conversion %n");
    QTest::newRow("star width") << QByteArray("%*d") << InitialArguments << InitialNoCard << InitialData
                                << QByteArray("Error conversion %*d");
    QTest::newRow("width over 255") << QByteArray("%256X") << InitialArguments << InitialNoCard << InitialData
                                    << QByteArray("Error conversion %256X");
    QTest::newRow("ends inside a conversion") << QByteArray("100%") << InitialArguments << InitialNoCard
                                              << InitialData << QByteArray("Error conversion %");
    QTest::newRow("ninth value") << QByteArray("%X").repeated(9) << InitialArguments << InitialNoCard << InitialData
                                 << QByteArray("Error conversions > 8");
    QTest::newRow("argument error comes first") << QByteArray("%s") << QByteArray("x") << InitialNoCard
                                                << InitialData << QByteArray("Error char in arg");
    QTest::newRow("percent signs, eight values, 64 bits")
        << QByteArray("100%% %X%X%X%X%X%X%X%llX") << InitialArguments << QByteArray() << InitialData
        << QByteArray("100% 1122334455667788");
    // Texts of any length are handled whole.
    QTest::newRow("long texts") << QByteArray(1000, 'F') + "%X" << QByteArray("b1 ").repeated(8)
                                << QByteArray(1000, 'N') << InitialData
                                << QByteArray(1000, 'F') + "22" + QByteArray(1000, 'N');
    // clang-format on
}

void TestEvaluator::preview()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, noCard);
    QFETCH(QByteArray, data);
    QFETCH(QByteArray, result);
    QCOMPARE(::preview(format, arguments, noCard, data), result);
}

void TestEvaluator::codePageRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");

    QTest::newRow("Cyrillic") << QStringLiteral("Ошибка") << QByteArray("\xCE\xF8\xE8\xE1\xEA\xE0");
    QTest::newRow("yo and quotes") << QStringLiteral("Ёё «»") << QByteArray("\xA8\xB8 \xAB\xBB");
    QTest::newRow("ASCII with backslashes") << QStringLiteral("No Card\\r\\n") << QByteArray("No Card\\r\\n");
    QTest::newRow("euro sign") << QStringLiteral("€") << QByteArray("\x88");
}

void TestEvaluator::codePageRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QCOMPARE(ToAnsi(text), ansi);
    QCOMPARE(FromAnsi(ansi), text);
}

void TestEvaluator::codePageUnmappable_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("ansi");
    QTest::addColumn<uint>("first"); // the first character it cannot carry; 0: none

    QTest::newRow("CJK") << QStringLiteral("a漢b") << QByteArray("a?b") << uint(0x6F22);
    QTest::newRow("outside the BMP is one character") << QStringLiteral("a😀b") << QByteArray("a?b") << uint(0x1F600);
    QTest::newRow("Latin letter with accent") << QStringLiteral("Café é") << QByteArray("Caf? ?") << uint(0xE9);
    QTest::newRow("lone surrogate") << QString(QChar(0xD83D)) << QByteArray("?") << uint(0xD83D);
    // A question mark of its own, and every letter the code page has.
    QTest::newRow("carried whole") << QStringLiteral("?Ёё€№ \\x41") << QByteArray("?\xA8\xB8\x88\xB9 \\x41") << uint(0);
}

void TestEvaluator::codePageUnmappable()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, ansi);
    QFETCH(uint, first);
    QCOMPARE(ToAnsi(text), ansi);
    QCOMPARE(FirstUncarriedCharacter(text), first ? std::optional<char32_t>(first) : std::nullopt);
}

QTEST_APPLESS_MAIN(TestEvaluator)
#include "tst_evaluator.moc"
