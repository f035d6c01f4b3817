#include "sim/SimulatedReader.h"

#include "format/FormatLanguage.h"

#include <algorithm>
#include <array>

namespace {

constexpr char CR = '\r';
constexpr char LF = '\n';
constexpr char SlipEnd = char(0xC0);
constexpr char SlipEsc = char(0xDB);
constexpr char SlipEscEnd = char(0xDC);
constexpr char SlipEscEsc = char(0xDD);

// The last byte equals SlipEnd, but it arrives while requests are still being collected, where
// only CR ends anything, so it is stored like any other byte.
const QByteArray BootRequest("RPOG\xC0", 5);
const QByteArray Greeting("PROG");
const QByteArray GreetingAnswer("ASK106 000\r\n");
const QByteArray BlockAcknowledgement("\r\n");
// Never awaited by the configurator.
const QByteArray UnknownRequestReply("ERR\r\n");

// A request longer than this is cut; the reader's line buffer is finite.
constexpr qsizetype MaxRequestLength = 4096;

// The reader's settings as this simulated reader knows them. They are kept
// here, apart from the configurator's table of settings
// (settings/SettingTable.h), on purpose: the simulator stands in for the
// reader in the tests, so a mistake in that table must show up as a
// disagreement with this one, not be shared by both.
struct TextSetting
{
    const char* mnemonic;
    QByteArray& (*field)(ReaderSettings&);
};

// In the order the dump lists them.
const std::array<TextSetting, 12> TextSettings{{
    {"ZFMT", [](ReaderSettings& s) -> QByteArray& { return s.formats[0]; }},
    {"ZARG", [](ReaderSettings& s) -> QByteArray& { return s.arguments[0]; }},
    {"ZFME", [](ReaderSettings& s) -> QByteArray& { return s.formats[1]; }},
    {"ZARE", [](ReaderSettings& s) -> QByteArray& { return s.arguments[1]; }},
    {"ZFMM", [](ReaderSettings& s) -> QByteArray& { return s.formats[2]; }},
    {"ZARM", [](ReaderSettings& s) -> QByteArray& { return s.arguments[2]; }},
    {"ZFMH", [](ReaderSettings& s) -> QByteArray& { return s.formats[3]; }},
    {"ZARH", [](ReaderSettings& s) -> QByteArray& { return s.arguments[3]; }},
    {"ZFMI", [](ReaderSettings& s) -> QByteArray& { return s.formats[4]; }},
    {"ZARI", [](ReaderSettings& s) -> QByteArray& { return s.arguments[4]; }},
    {"ZNOC", [](ReaderSettings& s) -> QByteArray& { return s.noCard; }},
    {"ZBOR", [](ReaderSettings& s) -> QByteArray& { return s.byteOrder; }},
}};

// A value is stored only if `accepts` agrees; the table's order is also the order in the dump,
// after the texts.
struct NumericSetting
{
    const char* mnemonic;
    int ReaderSettings::*field;
    bool (*accepts)(int);
};

const std::array<NumericSetting, 4> NumericSettings{{
    {"ZWGD", &ReaderSettings::wiegandBits,
     [](int v) { return v == 26 || v == 34 || v == 37 || v == 40 || v == 42 || v == 50 || v == 58; }},
    {"ZDIR", &ReaderSettings::compat, [](int v) { return v == 0 || v == 1; }},
    {"ZRPT", &ReaderSettings::repeat, [](int v) { return v == 0 || v == 1; }},
    {"ZNET", &ReaderSettings::network, [](int v) { return v >= 0 && v <= 2; }},
}};

// A decimal number as the configurator prints it: optional minus, digits only.
std::optional<int> parseDecimal(const QByteArray& text)
{
    // A lone "-" is refused like an empty text. At most nine characters pass, so the largest value
    // is 999999999 and toInt() cannot overflow an int.
    const qsizetype digitsFrom = text.startsWith('-') ? 1 : 0;
    if (text.size() == digitsFrom || text.size() > 9)
        return std::nullopt;
    for (qsizetype i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
    }
    return text.toInt();
}

} // namespace

std::optional<QByteArray> SimulatedReader::take(char byte)
{
    return inBootLoader ? takeInBootLoader(byte) : takeInReaderMode(byte);
}

std::optional<QByteArray> SimulatedReader::takeInReaderMode(char byte)
{
    // Only an LF directly after a CR is dropped. Without this, "ZSAV\r\nZGET\r" would leave
    // "\nZGET" as the second request, which matches nothing.
    if (skipLineFeed_) {
        skipLineFeed_ = false;
        if (byte == LF)
            return std::nullopt;
    }
    if (byte != CR) {
        // Bytes beyond the limit are dropped, yet the CR still ends the request and its first 4096
        // bytes are answered.
        if (request_.size() < MaxRequestLength)
            request_.append(byte);
        return std::nullopt;
    }
    skipLineFeed_ = true;
    const QByteArray request = request_;
    request_.clear();
    return answer(request);
}

std::optional<QByteArray> SimulatedReader::answer(const QByteArray& request)
{
    // A CR on its own gets no reply, not even the one for unknown requests.
    if (request.isEmpty())
        return std::nullopt;
    const QByteArray mnemonic = request.left(4);
    // Looked up before anything is carried out, so a request with an error reply changes no state:
    // with an entry for "ZSAV", storeCount stays as it was.
    if (auto error = errorReplies.constFind(mnemonic); error != errorReplies.constEnd())
        return *error;

    // ZGET and ZSAV must match in full; "ZGET1" falls through both tables to the unknown reply.
    if (request == "ZGET")
        return verbatimDump.isEmpty() ? dump() : verbatimDump;
    if (request == "ZSAV") {
        storedSettings = settings;
        ++storeCount;
        return QByteArray("ZSAV0\r\n");
    }
    if (request == BootRequest) {
        // Entering the boot loader is silent and starts a fresh record. Frames of an earlier
        // upload can be read until this point.
        inBootLoader = true;
        greetingsReceived = 0;
        bootFrames.clear();
        frame_.clear();
        escaped_ = false;
        greetingAnswered_ = false;
        return std::nullopt;
    }
    for (const TextSetting& text : TextSettings) {
        if (mnemonic == text.mnemonic) {
            // The value may be empty: "ZFME" alone clears that format. Escapes stay as typed and
            // are expanded only when a line is printed.
            QByteArray value = request.mid(4);
            // Clipping does not show in the reply. With a limit of 4, "ZNOCNo Card" stores "No C"
            // and still answers "ZNOC0"; only the dump reveals it.
            if (textLimit > 0)
                value.truncate(textLimit);
            text.field(settings) = value;
            return mnemonic + "0\r\n";
        }
    }
    for (const NumericSetting& numeric : NumericSettings) {
        if (mnemonic == numeric.mnemonic) {
            const std::optional<int> value = parseDecimal(request.mid(4));
            if (!value || !numeric.accepts(*value))
                return UnknownRequestReply;
            settings.*numeric.field = *value;
            // Numeric settings echo the request, unlike the texts' trailing 0: "ZWGD34" answers
            // "ZWGD34", while "ZWGD35" gets the unknown reply and keeps the old value.
            return request + "\r\n";
        }
    }
    return UnknownRequestReply;
}

QByteArray SimulatedReader::dump() const
{
    ReaderSettings s = settings;
    QByteArrayList items{"ZVER" + s.version};
    for (const TextSetting& text : TextSettings)
        items.append(text.mnemonic + text.field(s));
    for (const NumericSetting& numeric : NumericSettings)
        items.append(numeric.mnemonic + QByteArray::number(s.*numeric.field));
    for (auto it = dumpItems.cbegin(); it != dumpItems.cend(); ++it) {
        const auto at =
            std::find_if(items.begin(), items.end(), [&](const QByteArray& item) { return item.startsWith(it.key()); });
        if (at == items.end())
            items.append(it.value());
        else
            *at = it.value();
    }
    items.removeAll(QByteArray());
    return items.join('\t') + "\r\n";
}

std::optional<QByteArray> SimulatedReader::takeInBootLoader(char byte)
{
    // Ends the frame even right after an escape byte, so a broken escape cannot spill into the
    // next frame. A sender may also open with it: C0 "PROG" C0 yields one empty frame, then the
    // greeting.
    if (byte == SlipEnd) {
        const QByteArray frame = frame_;
        frame_.clear();
        escaped_ = false;
        if (frame.isEmpty()) // RFC 1055: empty frames are line noise
            return std::nullopt;
        return answerFrame(frame);
    }
    if (byte == SlipEsc && !escaped_) {
        escaped_ = true;
        return std::nullopt;
    }
    // DB DC becomes C0 and DB DD becomes DB. A second DB after DB also lands here and is kept as
    // DB.
    if (escaped_) {
        escaped_ = false;
        // A byte other than the two escape codes after ESC is taken as it is.
        if (byte == SlipEscEnd)
            byte = SlipEnd;
        else if (byte == SlipEscEsc)
            byte = SlipEsc;
    }
    frame_.append(byte);
    return std::nullopt;
}

std::optional<QByteArray> SimulatedReader::answerFrame(const QByteArray& frame)
{
    // Until a greeting is answered, other frames are ignored and not recorded. Afterwards each
    // frame counts as data, even another "PROG".
    if (!greetingAnswered_) {
        if (frame != Greeting)
            return std::nullopt;
        ++greetingsReceived;
        // With attempt 3, the first two greetings are counted but get no answer; the third is
        // answered and opens the upload.
        if (greetingAnswerAttempt != 0 && greetingsReceived != greetingAnswerAttempt)
            return std::nullopt;
        greetingAnswered_ = true;
        return GreetingAnswer;
    }
    // Taken before the append, so it is the 0-based number of this frame. An unacknowledged frame
    // is still recorded, and if it is sent again it gets the next index.
    const int index = int(bootFrames.size());
    bootFrames.append(frame);
    if (index == unacknowledgedFrame)
        return std::nullopt;
    return BlockAcknowledgement;
}

void SimulatedReader::leaveBootLoader()
{
    // A half-received request is forgotten, but the settings, bootFrames and greetingsReceived
    // survive.
    inBootLoader = false;
    request_.clear();
    skipLineFeed_ = false;
}

QByteArray SimulatedReader::cardLine(int cardType, const CardBytes& card) const
{
    if (cardType < 0 || cardType >= int(settings.formats.size()))
        return {};
    // Uses the current settings, not the stored ones, so a changed format shows in the next card
    // line without a ZSAV.
    const ParsedArguments parsed = ParseArgumentList(settings.arguments[cardType].toStdString());
    if (parsed.error)
        return {};
    const ArgumentValues values = BuildArgumentValues(parsed.arguments, card);
    return QByteArray::fromStdString(RenderFormat(settings.formats[cardType].toStdString(), values));
}

QByteArray SimulatedReader::noCardLine() const
{
    return QByteArray::fromStdString(DecodeEscapes(settings.noCard.toStdString()));
}
