// The output format language: escapes, argument lists, values, rendering.

#include "format/FormatLanguage.h"

#include <QTest>

namespace {

// The language is checked stage by stage: escapes are decoded, an argument list is parsed into
// ArgumentSpec entries, eight values are built from the card bytes, and a format is rendered with
// them. Rendering rows pass through the real parser and value builder first, so when those slots
// fail too, look there before looking at RenderFormat. Most slots take their rows from a _data
// partner; the two without one build input that a typed list cannot give or that is too long for a
// table. This helper converts by size, so a zero byte inside a row reaches the code under test.
std::string bytes(const QByteArray& text)
{
    return text.toStdString();
}

// "b0 w12" for parsed arguments: each type letter followed by its byte numbers.
QByteArray describe(const std::vector<ArgumentSpec>& arguments)
{
    QByteArray out;
    for (const ArgumentSpec& argument : arguments) {
        // The blank goes before every argument but the first, so an empty list gives an empty
        // text, which is what the error rows expect.
        if (!out.isEmpty())
            out += ' ';
        out += argument.type;
        // The numbers are joined without a separator, which stays readable only while each is a
        // single digit; Z and Y therefore appear as 8 and 9.
        for (int number : argument.byteNumbers)
            out += QByteArray::number(number);
    }
    return out;
}

// The evaluator's card bytes for the test card 11 22 33 44 55 66 77 88.
constexpr CardBytes TestCard{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x00, 0xAA};

// Replaces the leading card bytes and keeps the rest of the test card: "4142" gives 41 42 33 44
// and so on, and an empty text gives the test card itself.
CardBytes cardOf(const QByteArray& hex)
{
    CardBytes card = TestCard;
    const QByteArray raw = QByteArray::fromHex(hex);
    // The limit of 8 keeps positions 8 and 9 at 00 and AA, as on a card read by the evaluator, and
    // keeps the index inside the array.
    for (qsizetype i = 0; i < raw.size() && i < 8; ++i)
        card[static_cast<size_t>(i)] = static_cast<std::uint8_t>(raw[i]);
    return card;
}

} // namespace

class TestFormatLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decodeEscapes_data();
    void decodeEscapes();
    void parseArgumentList_data();
    void parseArgumentList();
    void buildArgumentValues_data();
    void buildArgumentValues();
    void buildArgumentValuesIgnoresMalformedArguments();
    void renderFormat_data();
    void renderFormat();
    void renderFormatIsBoundedForAnyFormat();
};

// In these literals C++ halves the backslashes first, so "\\x41" is the four typed characters
// \x41. Decoding makes a single pass from left to right, and what an escape yields is not looked
// at again.
void TestFormatLanguage::decodeEscapes_data()
{
    QTest::addColumn<QByteArray>("typed");
    QTest::addColumn<QByteArray>("decoded");

    QTest::newRow("plain") << QByteArray("No Card") << QByteArray("No Card");
    QTest::newRow("no-card default") << QByteArray("No Card\\r\\n") << QByteArray("No Card\r\n");
    QTest::newRow("tab") << QByteArray("a\\tb") << QByteArray("a\tb");
    // The typed pair of backslashes yields one backslash, and the n after it is plain text, so no
    // line feed appears.
    QTest::newRow("escaped backslash is not reread") << QByteArray("\\\\n") << QByteArray("\\n");
    QTest::newRow("escaped backslash before x") << QByteArray("\\\\x41") << QByteArray("\\x41");
    QTest::newRow("unknown escape kept") << QByteArray("\\q") << QByteArray("\\q");
    // Three backslashes and an n split as a pair, giving one backslash, and then \n, giving a line
    // feed.
    QTest::newRow("backslash before escape") << QByteArray("\\\\\\n") << QByteArray("\\\n");
    QTest::newRow("lone backslash at end") << QByteArray("ab\\") << QByteArray("ab\\");
    QTest::newRow("hex byte") << QByteArray("\\x41") << QByteArray("A");
    QTest::newRow("hex lower case") << QByteArray("\\x0d\\x0A") << QByteArray("\r\n");
    QTest::newRow("hex takes two characters only") << QByteArray("\\x41BC") << QByteArray("ABC");
    // The two characters after x are used up whether or not both are digits: "4G" reads as 4, G is
    // lost and the exclamation mark stays.
    QTest::newRow("hex stops at non-digit, swallows it") << QByteArray("\\x4G!") << QByteArray("\x04!");
    QTest::newRow("hex leading blank") << QByteArray("\\x 5") << QByteArray("\x05");
    // The two characters are read as a signed number, and -1 cut to one byte is FF.
    QTest::newRow("hex minus sign") << QByteArray("\\x-1") << QByteArray("\xFF");
    QTest::newRow("hex plus sign") << QByteArray("\\x+F") << QByteArray("\x0F");
    // 5C is the code of a backslash, but having come from an escape it does not join with the n to
    // make a line feed.
    QTest::newRow("hex output is not reread") << QByteArray("\\x5Cn") << QByteArray("\\n");
    // The first byte is typed as an escape and the second is a raw byte of the text, which is
    // copied unchanged.
    QTest::newRow("high byte") << QByteArray("\\xCE\xF8") << QByteArray("\xCE\xF8");
    QTest::newRow("hex cut off by the end") << QByteArray("a\\x4") << QByteArray("a\x04");
    QTest::newRow("hex zero ends the text") << QByteArray("AB\\x00CD") << QByteArray("AB");
    // No digit reads as zero, and a zero byte ends the text, so the b is lost as well.
    QTest::newRow("hex without digits is zero") << QByteArray("a\\xZZb") << QByteArray("a");
    QTest::newRow("bare x at end is zero") << QByteArray("a\\x") << QByteArray("a");
    // The explicit length is needed, because QByteArray would otherwise stop at the zero byte and
    // the row would test only "ab".
    QTest::newRow("raw zero ends the text") << QByteArray("ab\0cd", 5) << QByteArray("ab");
}

void TestFormatLanguage::decodeEscapes()
{
    QFETCH(QByteArray, typed);
    QFETCH(QByteArray, decoded);
    QCOMPARE(QByteArray::fromStdString(DecodeEscapes(bytes(typed))), decoded);
}

// The checks have a fixed order. Characters are checked over the whole list first; then each token
// in turn is checked for the limit of eight, for at least two characters, for its type and for the
// length that type needs. The first error found is the one reported.
void TestFormatLanguage::parseArgumentList_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("arguments"); // as described by describe()
    QTest::addColumn<QByteArray>("error");     // empty: parses

    QTest::newRow("default") << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7") << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7") << QByteArray();
    // The type sets the number of byte numbers: one for b, two for w, four for i and eight for m.
    QTest::newRow("every type") << QByteArray("b9 w01 i3210 m01234567") << QByteArray("b9 w01 i3210 m01234567") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray() << QByteArray();
    QTest::newRow("blanks only") << QByteArray("   ") << QByteArray() << QByteArray();
    QTest::newRow("runs of blanks") << QByteArray("  b0   b1  ") << QByteArray("b0 b1") << QByteArray();
    // Z stands for byte 8 and Y for byte 9, so mZY012345 starts with 8 and 9.
    QTest::newRow("Z and Y") << QByteArray("bZ bY mZY012345") << QByteArray("b8 b9 m89012345") << QByteArray();

    QTest::newRow("upper-case type") << QByteArray("B0") << QByteArray() << QByteArray("Error char in arg");
    QTest::newRow("lower-case y") << QByteArray("b0 y1") << QByteArray() << QByteArray("Error char in arg");
    // Only the blank separates arguments; a tab is refused like any other foreign character.
    QTest::newRow("tab") << QByteArray("b0\tb1") << QByteArray() << QByteArray("Error char in arg");
    QTest::newRow("code-page letter") << QByteArray("b0 \xE1") << QByteArray() << QByteArray("Error char in arg");
    // b01 alone would be a length error, but the x further on is found first.
    QTest::newRow("char check before tokens") << QByteArray("b01 x") << QByteArray() << QByteArray("Error char in arg");
    QTest::newRow("one character") << QByteArray("b") << QByteArray() << QByteArray("Error len arg < 2");
    QTest::newRow("one digit") << QByteArray("b0 1") << QByteArray() << QByteArray("Error len arg < 2");
    QTest::newRow("b too long") << QByteArray("b01") << QByteArray() << QByteArray("Error len for b");
    QTest::newRow("w too short") << QByteArray("w0") << QByteArray() << QByteArray("Error len for w");
    QTest::newRow("i too short") << QByteArray("i012") << QByteArray() << QByteArray("Error len for i");
    QTest::newRow("m too long") << QByteArray("m012345678") << QByteArray() << QByteArray("Error len for m");
    // 0 is an allowed character, so this passes the character check and fails only as a type.
    QTest::newRow("digit type") << QByteArray("01") << QByteArray() << QByteArray("Error unknown type");
    QTest::newRow("Z type") << QByteArray("Z1") << QByteArray() << QByteArray("Error unknown type");
    // Characters are counted from 1 with the type letter as the first, so the b in wb1 is number
    // 2. In the next row the m of i01m2 is number 4.
    QTest::newRow("letter as byte number") << QByteArray("wb1") << QByteArray() << QByteArray("Error bytenum 2 for w");
    QTest::newRow("letter later in token") << QByteArray("b0 i01m2") << QByteArray() << QByteArray("Error bytenum 4 for i");
    QTest::newRow("first faulty token wins") << QByteArray("b0 01 b01") << QByteArray() << QByteArray("Error unknown type");
    QTest::newRow("ninth argument") << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7 b8") << QByteArray() << QByteArray("Error args > 8");
    // A lone b would fail the length check, but the count is checked before it.
    QTest::newRow("ninth argument refused before its own checks")
        << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7 b") << QByteArray() << QByteArray("Error args > 8");
    // clang-format on
}

void TestFormatLanguage::parseArgumentList()
{
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, arguments);
    QFETCH(QByteArray, error);

    const ParsedArguments parsed = ParseArgumentList(bytes(list));
    QCOMPARE(QByteArray::fromStdString(parsed.error.value_or(std::string())), error);
    // Comparing texts alone could not tell an empty error message from no error, so presence is
    // compared as well.
    QCOMPARE(parsed.error.has_value(), !error.isEmpty());
    // Error rows expect an empty description, so a failed parse must not hand back the arguments
    // read before the fault.
    QCOMPARE(describe(parsed.arguments), arguments);
}

// A value is built with the first listed byte lowest, and there are always eight values, with zero
// in the places the list does not fill.
void TestFormatLanguage::buildArgumentValues_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QList<quint64>>("values");

    using V = QList<quint64>;
    QTest::newRow("none") << QByteArray("") << V{0, 0, 0, 0, 0, 0, 0, 0};
    // w01 is 11 plus 22 shifted by eight bits, 0x2211, and w10 is the reverse. i3210 starts with
    // byte 3 (44) as the lowest, which gives 0x11223344.
    QTest::newRow("byte order")
        << QByteArray("w01 w10 i3210 m01234567 bY bZ")
        << V{0x2211, 0x1122, 0x11223344, 0x8877665544332211ULL, 0xAA, 0x00, 0, 0};
    QTest::newRow("byte reused") << QByteArray("b0 w00 b0") << V{0x11, 0x1111, 0x11, 0, 0, 0, 0, 0};
    QTest::newRow("eight") << QByteArray("b7 b6 b5 b4 b3 b2 b1 b0")
                           << V{0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11};
    // clang-format on
}

void TestFormatLanguage::buildArgumentValues()
{
    QFETCH(QByteArray, list);
    QFETCH(QList<quint64>, values);

    const ParsedArguments parsed = ParseArgumentList(bytes(list));
    // QVERIFY leaves the slot on failure, so values are not built from a list that did not parse.
    QVERIFY(!parsed.error);
    const ArgumentValues built = BuildArgumentValues(parsed.arguments, TestCard);
    QCOMPARE(QList<quint64>(built.begin(), built.end()), values);
}

void TestFormatLanguage::buildArgumentValuesIgnoresMalformedArguments()
{
    // Arguments the parser never makes: bad byte numbers, too many byte numbers
    // for the type, an unknown type and more than eight arguments.
    std::vector<ArgumentSpec> arguments{
        {'b', {12}}, {'w', {-1, 1}}, {'b', {0, 1, 2}}, {'i', {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 1}},
        {'q', {0}},  {'m', {}},      {'b', {1}},       {'b', {2}},
        {'b', {3}}};
    const ArgumentValues built = BuildArgumentValues(arguments, TestCard);
    // A bad byte number adds nothing but keeps its place: in w with -1 and 1, byte 1 still lands
    // in the high half, giving 0x2200. Surplus byte numbers are ignored, so b uses 11 alone and i
    // the first four. The unknown type and the empty m give zero, and the ninth argument is
    // dropped.
    QCOMPARE(QList<quint64>(built.begin(), built.end()),
             (QList<quint64>{0, 0x2200, 0x11, 0x44332211, 0, 0, 0x22, 0x33}));
}

// Conversions take values from left to right. One that is not supported is copied as typed and
// takes no value, which is why many rows end in a %X that must still print the first value, 11.
void TestFormatLanguage::renderFormat_data()
{
    // clang-format off
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QByteArray>("list");
    QTest::addColumn<QByteArray>("card"); // bytes 0 to 7 in hex; the test card when empty
    QTest::addColumn<QByteArray>("output");

    // All bits set make signed and unsigned readings differ at every width.
    const QByteArray allFF("FFFFFFFFFFFFFFFF");
    QTest::newRow("defaults") << QByteArray("%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n")
                              << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7") << QByteArray()
                              << QByteArray("11 22 33 44 55 66 77 88\r\n");
    QTest::newRow("two of two") << QByteArray("%02X %02X") << QByteArray("b0 b1") << QByteArray() << QByteArray("11 22");
    QTest::newRow("fewer conversions than values") << QByteArray("%X.") << QByteArray("b0 b1") << QByteArray() << QByteArray("11.");
    QTest::newRow("values are zero without a list") << QByteArray("%X %d %u") << QByteArray() << QByteArray() << QByteArray("0 0 0");

    // Length modifiers: how much of the value a conversion uses.
    QTest::newRow("no modifier: low 32 bits") << QByteArray("%02X") << QByteArray("m01234567") << QByteArray() << QByteArray("44332211");
    QTest::newRow("ll") << QByteArray("%llX") << QByteArray("m01234567") << QByteArray() << QByteArray("8877665544332211");
    QTest::newRow("L") << QByteArray("%Lx") << QByteArray("m01234567") << QByteArray() << QByteArray("8877665544332211");
    QTest::newRow("I64") << QByteArray("%I64u") << QByteArray("m01234567") << QByteArray() << QByteArray("9833440827789222417");
    // l means 32 bits here, even on platforms where a C long has 64, so the value must not be
    // passed on as a native long.
    QTest::newRow("l") << QByteArray("%lX") << QByteArray("m01234567") << QByteArray() << QByteArray("44332211");
    QTest::newRow("I32") << QByteArray("%I32X") << QByteArray("m01234567") << QByteArray() << QByteArray("44332211");
    QTest::newRow("h") << QByteArray("%hX") << QByteArray("m01234567") << QByteArray() << QByteArray("2211");
    QTest::newRow("I16") << QByteArray("%I16X") << QByteArray("m01234567") << QByteArray() << QByteArray("2211");

    // Signedness per width.
    QTest::newRow("d 32") << QByteArray("%d %i %u") << QByteArray("i0123 i0123 i0123") << allFF << QByteArray("-1 -1 4294967295");
    // The value is cut to its low 16 bits, FFFF, before the sign is read: -1 signed and 65535
    // unsigned.
    QTest::newRow("d 16") << QByteArray("%hd %hu") << QByteArray("i0123 i0123") << allFF << QByteArray("-1 65535");
    QTest::newRow("d 64") << QByteArray("%lld %llu") << QByteArray("m01234567 m01234567") << allFF
                          << QByteArray("-1 18446744073709551615");
    // A single byte FF fills only the low eight bits of the value, so the sign bit stays clear at
    // both widths and 255 is printed.
    QTest::newRow("d of a narrow value") << QByteArray("%d %hd") << QByteArray("b0 b0") << allFF << QByteArray("255 255");

    // Flags, width, precision.
    QTest::newRow("octal") << QByteArray("%o %#o") << QByteArray("b0 b0") << QByteArray() << QByteArray("21 021");
    QTest::newRow("hex case") << QByteArray("%x %X %#x %#X") << QByteArray("bY bY bY bY") << QByteArray()
                              << QByteArray("aa AA 0xaa 0XAA");
    // Plus and blank act on signed conversions only, so %+u and % x print the bare number.
    QTest::newRow("sign flags") << QByteArray("%+d % d %+u % x") << QByteArray("b0 b0 b0 b0") << QByteArray()
                                << QByteArray("+17  17 17 11");
    QTest::newRow("width and alignment") << QByteArray("[%5d][%-5d][%05d]") << QByteArray("b0 b0 b0") << QByteArray()
                                         << QByteArray("[   17][17   ][00017]");
    // Precision is a minimum count of digits, and with precision zero the value zero (byte 8)
    // prints nothing at all.
    QTest::newRow("precision") << QByteArray("[%.4d][%8.4X][%.0d]") << QByteArray("b0 b0 b8") << QByteArray()
                               << QByteArray("[0017][    0011][]");
    // Flags may repeat and come in any order; the result is left-aligned with a plus sign in five
    // columns.
    QTest::newRow("repeated flags") << QByteArray("[%--+-5d]") << QByteArray("b0") << QByteArray() << QByteArray("[+17  ]");
    QTest::newRow("alternate on decimal ignored") << QByteArray("%#d %#u") << QByteArray("b0 b0") << QByteArray() << QByteArray("17 17");

    // c: the byte itself, padded with blanks.
    QTest::newRow("c") << QByteArray("%c%c[%3c][%-3c]") << QByteArray("b0 b1 b0 b1") << QByteArray("4142")
                       << QByteArray("AB[  A][B  ]");
    // With 41 42 on the card w01 is 0x4241, whose low byte 41 is the letter A.
    QTest::newRow("c uses the low byte") << QByteArray("%c") << QByteArray("w01") << QByteArray("4142") << QByteArray("A");
    QTest::newRow("c of zero ends the output") << QByteArray("A%cB%X") << QByteArray("b8 b0") << QByteArray() << QByteArray("A");
    // The two padding blanks come before the zero byte and stay; the B after it is cut off.
    QTest::newRow("c of zero after padding") << QByteArray("%3cB") << QByteArray("b8") << QByteArray() << QByteArray("  ");

    // Percent signs.
    QTest::newRow("percent") << QByteArray("100%%") << QByteArray("b0") << QByteArray() << QByteArray("100%");
    QTest::newRow("percent takes no value") << QByteArray("%%d %X") << QByteArray("b0") << QByteArray() << QByteArray("%d 11");
    // Escapes are decoded before conversions are looked for, so \x25 acts as a typed percent sign.
    QTest::newRow("escaped percent starts a conversion") << QByteArray("\\x25X") << QByteArray("b0") << QByteArray() << QByteArray("11");
    QTest::newRow("escaped zero ends the format") << QByteArray("%X\\x00%X") << QByteArray("b0 b1") << QByteArray() << QByteArray("11");

    // Printed as typed, taking no value.
    QTest::newRow("non-integer conversions") << QByteArray("%s %S %p %n %e %f %g %a %E %G %A %X")
                                             << QByteArray("b0") << QByteArray()
                                             << QByteArray("%s %S %p %n %e %f %g %a %E %G %A 11");
    QTest::newRow("star width and precision") << QByteArray("%*d %.*d %-*.*X %X") << QByteArray("b0") << QByteArray()
                                              << QByteArray("%*d %.*d %-*.*X 11");
    // %5% is not a percent sign, since only two percent signs side by side are; it stays as typed.
    QTest::newRow("unknown letters and modifiers") << QByteArray("%k %hhd %Id %I6d %5% %X") << QByteArray("b0") << QByteArray()
                                                   << QByteArray("%k %hhd %Id %I6d %5% 11");
    // Eight values are all there are, so later conversions are copied instead of reading past the
    // last one.
    QTest::newRow("ninth conversion") << QByteArray("%X%X%X%X%X%X%X%X %X %d") << QByteArray("b0 b1 b2 b3 b4 b5 b6 b7")
                                      << QByteArray() << QByteArray("1122334455667788 %X %d");
    QTest::newRow("cut off at the end") << QByteArray("%X %-0") << QByteArray("b0") << QByteArray() << QByteArray("11 %-0");
    QTest::newRow("cut off after modifier") << QByteArray("%X %ll") << QByteArray("b0") << QByteArray() << QByteArray("11 %ll");
    QTest::newRow("lone percent") << QByteArray("%") << QByteArray() << QByteArray() << QByteArray("%");

    // Bounds on width and precision.
    QTest::newRow("widest width") << QByteArray("%255d") << QByteArray() << QByteArray() << QByteArray(254, ' ') + '0';
    // Precision counts digits only: 253 zeros and 11 make 255, and the 0x prefix comes on top, 257
    // characters in all.
    QTest::newRow("widest precision") << QByteArray("%#.255x") << QByteArray("b0") << QByteArray()
                                      << QByteArray("0x") + QByteArray(253, '0') + "11";
    // One more than the widest width turns the whole conversion into plain text, and 11 still goes
    // to the next one.
    QTest::newRow("width over the bound") << QByteArray("%256d %X") << QByteArray("b0") << QByteArray() << QByteArray("%256d 11");
    QTest::newRow("precision over the bound") << QByteArray("%.256d") << QByteArray() << QByteArray() << QByteArray("%.256d");
    // The number does not fit in 64 bits, so reading the width must not let it wrap round to a
    // small value that would be accepted.
    QTest::newRow("huge width") << QByteArray("%99999999999999999999999d") << QByteArray() << QByteArray()
                                << QByteArray("%99999999999999999999999d");
    // clang-format on
}

void TestFormatLanguage::renderFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(QByteArray, list);
    QFETCH(QByteArray, card);
    QFETCH(QByteArray, output);

    const ParsedArguments parsed = ParseArgumentList(bytes(list));
    QVERIFY(!parsed.error);
    // An empty card column leaves the test card in place, so most rows read bytes 11 to 88.
    const ArgumentValues values = BuildArgumentValues(parsed.arguments, cardOf(card));
    QCOMPARE(QByteArray::fromStdString(RenderFormat(bytes(format), values)), output);
}

void TestFormatLanguage::renderFormatIsBoundedForAnyFormat()
{
    // A long format of the widest conversions: only eight take values, the
    // rest are copied, so the output grows with the text and not beyond.
    std::string format;
    // Each round adds 13 characters and two conversions, so the first four rounds use up the eight
    // values and the others are copied.
    for (int i = 0; i < 20000; ++i)
        format += "%255llu%.255d";
    ArgumentValues values;
    // All bits set make %.255d print -1, a minus sign and 255 digits, which is 256 characters.
    values.fill(~std::uint64_t{0});
    const std::string output = RenderFormat(format, values);
    // The eight conversions put 4 * 255 + 4 * 256 = 2044 characters in place of 52 typed ones, a
    // growth of 1992 however long the format is.
    QVERIFY(output.size() <= format.size() + 8 * MaxFieldWidth);
    // 13 is the length of one round, so this checks that the last round came through as typed.
    QCOMPARE(output.substr(output.size() - 13), std::string("%255llu%.255d"));
}

QTEST_APPLESS_MAIN(TestFormatLanguage)
#include "tst_formatlanguage.moc"
