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

#include "settings/ReadGaps.h"
#include "settings/SettingTable.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
// Nothing when `setting` carries a number or the text is longer than its
// limit (the request would not fit the buffer).
std::optional<ReaderRequest> TextRequest(Setting setting, const QByteArray& text);
// The set request of a flag or a choice: mnemonic, `number` (the wire
// number, see WireNumber) in decimal, CR LF; it is acknowledged by the same
// bytes. Nothing when `setting` carries a text.
std::optional<ReaderRequest> NumberRequest(Setting setting, int number);

// Why a text cannot be sent, or an empty string when it can: longer than
// the setting's limit, holding a TAB, CR or LF (which would cut the
// request short or split a dump item), or a byte 0 (the reader's texts end
// there, so it would store less than was sent); a format string or an
// argument list that the preview marks as wrong (FormatProblem,
// ParseArgumentList; the message quotes the preview's); a byte order that
// is not eight digits 0 to 7. The message names the setting.
QString TextValueProblem(Setting setting, const QByteArray& text);
// Whether `text` is a byte order a write sends: eight digits 0 to 7.
bool IsByteOrder(const QByteArray& text);

// Why the text of `setting`, as the user gave it, cannot be sent: the code
// page has no byte for `character` (it would go out as "?"). Names the
// setting and the character.
QString UncarriedCharacterProblem(Setting setting, char32_t character);
// Why a number cannot be sent, or an empty string when it can: a value
// outside the setting's 0 .. choices - 1 (a list with no entry selected, a
// flag other than 0 and 1).
QString NumberValueProblem(Setting setting, int value);

// One value taken from the dump.
struct DumpValue
{
    Setting setting;
    QString text; // text settings: the value, at most MaxDumpValueLength characters
    // Flags 0 or 1; a choice the position of its entry.
    int number = 0;
};

// A dump cut into values.
struct DumpContents
{
    QList<DumpValue> values; // in dump order; a later item for a setting wins
    // What could not be taken. A setting whose last item holds a value it
    // cannot take is out of range, even when an earlier item held one.
    ReadGaps gaps;
    // The text of the version item (ZVER), when there was one: the answer
    // is then the reader's dump.
    std::optional<QString> version;
};

// Cuts the reader's answer to "ZGET\r" (8-bit text, as received) into values.
// The dump line ends at the first CR; what follows it (LF, anything later)
// is no part of it. The line, converted through the code page, is split at
// every TAB; an item is taken under the prefix it starts with (ZVER gives
// the version, its last item counting; an empty item is none; any other item
// is unknown). Values sit at fixed positions behind the prefix: a text setting
// takes the rest of the item, a flag one character ('0' off, anything else
// on), a choice as many decimal digits as its largest wire number has (ZWGD
// two, ZNET one), which must name an entry of its list. An item too short
// for its flag or choice, or whose digits name no entry, is out of range.
DumpContents CutDump(const QByteArray& received);
