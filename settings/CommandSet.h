#pragma once
// The reader's command set as a wire format: the requests the configurator
// sends, the replies that acknowledge them, and the settings dump with which
// the reader answers "ZGET\r". Pure functions over 8-bit text; nothing here
// touches a port.
//
// Requests: a four-letter mnemonic, the value, a terminator. Text values and
// the requests without a value end in CR; numbers end in CR LF. A text
// request is acknowledged by its mnemonic, "0", CR, LF; a numeric request by
// its own bytes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The sixteen settings the reader holds, in the order a write sends them.
enum class Setting {
    FormatDefault,
    ArgumentsDefault,
    FormatEmMarine,
    ArgumentsEmMarine,
    FormatMifare,
    ArgumentsMifare,
    FormatHid,
    ArgumentsHid,
    FormatICode,
    ArgumentsICode,
    NoCard,
    Wiegand,
    Compat,
    ByteOrder,
    Repeat,
    Network,
};
constexpr int SettingCount = 16;

// The format-string and argument-list settings of card type 0..4 (Default,
// Em Marine, Mifare, HID, iCode).
constexpr Setting FormatSetting(int cardType) { return Setting(2 * cardType); }
constexpr Setting ArgumentsSetting(int cardType) { return Setting(2 * cardType + 1); }
constexpr bool IsFormatSetting(Setting setting) { return setting <= Setting::ArgumentsICode && int(setting) % 2 == 0; }
constexpr bool IsArgumentsSetting(Setting setting) { return setting <= Setting::ArgumentsICode && int(setting) % 2 == 1; }
// The card type of a format-string or argument-list setting.
constexpr int CardTypeOf(Setting setting) { return int(setting) / 2; }

// Every setting, in the order a write sends them.
const std::array<Setting, SettingCount>& AllSettings();

// True for the settings whose value is a text; the others carry a number.
bool IsTextSetting(Setting setting);
// The request's mnemonic, e.g. "ZFMT".
QByteArray Mnemonic(Setting setting);
// The installer's name of the setting, for messages ("Строка формата (Mifare)").
QString SettingName(Setting setting);
// What a write reports when the reader does not acknowledge the setting.
QString SetFailureMessage(Setting setting);

// The Wiegand bit counts, indexed by the position in the Wiegand list.
constexpr std::array<int, 7> WiegandBits{26, 34, 37, 40, 42, 50, 58};
// The list position of a bit count, or -1 when the reader's count has none.
int WiegandIndex(int bits);

// A request is formatted into a 256-byte buffer that also holds the NUL of
// the formatted print: at most 255 bytes go out, so a text value (behind a
// four-letter mnemonic and before the CR) holds at most 250 bytes.
constexpr int RequestBufferSize = 256;
constexpr int MaxRequestLength = RequestBufferSize - 1;
constexpr int MaxTextValueLength = MaxRequestLength - 5;
// At most this many characters of a value are taken from a dump item.
constexpr int MaxDumpValueLength = 256;

// One request and what completes it.
struct ReaderRequest
{
    QByteArray bytes;   // what goes on the wire
    QByteArray awaited; // the text whose arrival acknowledges it (empty: none)
    int waitMs = 0;     // the longest wait for it (0: none)
};

// The dump request "ZGET\r": awaits a CR for 5000 ms.
ReaderRequest DumpRequest();
// The store request "ZSAV\r": awaits "ZSAV0\r\n" for 1000 ms.
ReaderRequest StoreRequest();
// The six bytes R, P, O, G, 0xC0, CR that hand the reader over to its boot
// loader; sent without waiting.
QByteArray BootRequest();

// The set request of a text setting: mnemonic, the text byte for byte, CR.
// Nothing when `setting` carries a number or the request would not fit the
// buffer (a text over MaxTextValueLength bytes).
std::optional<ReaderRequest> TextRequest(Setting setting, const QByteArray& text);
// The set request of a numeric setting: mnemonic, the value in decimal, CR
// LF; it is acknowledged by the same bytes. Nothing when `setting` carries a
// text.
std::optional<ReaderRequest> NumberRequest(Setting setting, int value);

// Why a text cannot be sent, or an empty string when it can: over
// MaxTextValueLength bytes, holding a TAB, CR or LF (which would cut the
// request short or split a dump item), or a byte 0 (the reader's texts end
// there, so it would store less than was sent). The message names the
// setting.
QString TextValueProblem(Setting setting, const QByteArray& text);
// Why a number cannot be sent, or an empty string when it can: a Wiegand
// index outside the list or a network mode other than 0..2 (no entry
// selected), a compatibility or repeat flag other than 0 and 1.
QString NumberValueProblem(Setting setting, int value);

// One value taken from the dump.
struct DumpValue
{
    Setting setting;
    QString text; // text settings: the value, at most MaxDumpValueLength characters
    // Wiegand: the list index (only present when the bit count is in
    // WiegandBits); Compat, Repeat: 0 or 1; Network: the digit's value, which
    // may be outside 0..2.
    int number = 0;
};

// A dump cut into values.
struct DumpContents
{
    QList<DumpValue> values; // in dump order; a later item for a setting wins
    QStringList skipped;     // prefixes of items too short for their value, each once
    bool version = false;    // a version item (ZVER) was there: the answer is the reader's dump
};

// Cuts the reader's answer to "ZGET\r" (8-bit text, as received) into values.
// The dump line ends at the first CR; what follows it (LF, anything later)
// is no part of it. The line, converted through the code page, is split at
// every TAB; an item is taken under the prefix it starts with (ZVER is
// recognised and not used; an item with no known prefix is passed over).
// Values sit at fixed positions behind the prefix: the text settings take
// the rest of the item, ZWGD two decimal digits, ZDIR / ZRPT one character
// ('0' off, anything else on), ZNET one character as a digit. An item too
// short for its ZWGD, ZDIR, ZRPT or ZNET value is listed in `skipped`.
DumpContents CutDump(const QByteArray& received);
