#pragma once
// The reader's sixteen settings, described once: how each one travels on
// the wire, which values it takes, where a settings file keeps it, and how
// the installer's messages name it. The requests and the dump, the value
// checks, the settings file, the window's controls and vireo-cli all work
// from this table: a new setting is a new row here, and its control in the
// window.
//
// The reader simulator (sim/) keeps a table of its own on purpose: it stands
// in for the reader in the tests and must not share our mistakes.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>
#include <span>
#include <string_view>

// The settings, in the order a write sends them. A card type's format string
// and argument list stand side by side, card type by card type.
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

enum class SettingKind {
    Text,   // a text, byte for byte; a request ends in CR and is acknowledged by its mnemonic and "0"
    Flag,   // 0 (off) or 1 (on)
    Choice, // an entry of a list, by its position; the wire carries the entry's number
    // A flag's or a choice's request carries the number in decimal, ends in
    // CR LF and is acknowledged by its own bytes.
};

// The card types whose output profiles (a format string and an argument
// list each) the reader keeps, in the order of the window's tabs.
inline constexpr std::array<const char*, 5> CardTypeNames{"Default", "Em Marine", "Mifare", "HID", "iCode"};

// The Wiegand variants' bit counts, in the order of the Wiegand list.
inline constexpr std::array<int, 7> WiegandBits{26, 34, 37, 40, 42, 50, 58};

// A request is formatted into a 256-byte buffer that also holds the NUL of
// the formatted print: at most 255 bytes go out, so a text value (behind a
// four-letter mnemonic and before the CR) holds at most 250 bytes.
constexpr int RequestBufferSize = 256;
constexpr int MaxRequestLength = RequestBufferSize - 1;
constexpr int MaxTextValueLength = MaxRequestLength - 5;

// Where a settings file keeps a setting.
struct SettingFileKey
{
    const char* name = ""; // the JSON key
    int item = -1;         // the place in the key's array of texts; -1: the key holds this value alone
    bool toolOnly = false; // only vireo-cli's files carry it: the window neither writes nor reads it
};

struct SettingRow
{
    Setting setting;      // rows stand in the order of Setting
    const char* mnemonic; // the request's first four bytes, and the dump item's prefix
    SettingKind kind;
    int maxBytes = 0; // Text: the longest text a request can carry
    int choices = 0;  // Flag, Choice: the values are 0 .. choices - 1
    // Choice: the number the wire carries for each entry; empty: the
    // position itself.
    std::span<const int> wireNumbers = {};
    SettingFileKey file = {};
    // The value a settings file without the key holds: Text initialText;
    // Flag, Choice initialNumber (nothing: no value at all).
    const char* initialText = "";
    std::optional<int> initialNumber = {};
    int cardType = -1; // the card type whose profile it is; -1: none
    // The installer's words (translated where they are shown: SettingName).
    const char* name;           // the installer's name, in messages
    const char* failureMessage; // a write the reader does not acknowledge
};

inline constexpr const char* FormatFailureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки формата.");
inline constexpr const char* ArgumentsFailureMessage =
    QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки аргументов.");

// Indexed by Setting.
// clang-format off
inline constexpr std::array<SettingRow, SettingCount> SettingTable{{
    {.setting = Setting::FormatDefault, .mnemonic = "ZFMT", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"formats", 0}, .cardType = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Default)"), .failureMessage = FormatFailureMessage},
    {.setting = Setting::ArgumentsDefault, .mnemonic = "ZARG", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"arguments", 0}, .cardType = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Default)"), .failureMessage = ArgumentsFailureMessage},
    {.setting = Setting::FormatEmMarine, .mnemonic = "ZFME", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"formats", 1}, .cardType = 1,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Em Marine)"), .failureMessage = FormatFailureMessage},
    {.setting = Setting::ArgumentsEmMarine, .mnemonic = "ZARE", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"arguments", 1}, .cardType = 1,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Em Marine)"), .failureMessage = ArgumentsFailureMessage},
    {.setting = Setting::FormatMifare, .mnemonic = "ZFMM", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"formats", 2}, .cardType = 2,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Mifare)"), .failureMessage = FormatFailureMessage},
    {.setting = Setting::ArgumentsMifare, .mnemonic = "ZARM", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"arguments", 2}, .cardType = 2,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Mifare)"), .failureMessage = ArgumentsFailureMessage},
    {.setting = Setting::FormatHid, .mnemonic = "ZFMH", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"formats", 3}, .cardType = 3,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (HID)"), .failureMessage = FormatFailureMessage},
    {.setting = Setting::ArgumentsHid, .mnemonic = "ZARH", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"arguments", 3}, .cardType = 3,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (HID)"), .failureMessage = ArgumentsFailureMessage},
    {.setting = Setting::FormatICode, .mnemonic = "ZFMI", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"formats", 4}, .cardType = 4,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (iCode)"), .failureMessage = FormatFailureMessage},
    {.setting = Setting::ArgumentsICode, .mnemonic = "ZARI", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"arguments", 4}, .cardType = 4,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (iCode)"), .failureMessage = ArgumentsFailureMessage},
    {.setting = Setting::NoCard, .mnemonic = "ZNOC", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"no_card"},
     .name = QT_TRANSLATE_NOOP("SettingTable", "Карта убрана"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки NOC.")},
    {.setting = Setting::Wiegand, .mnemonic = "ZWGD", .kind = SettingKind::Choice,
     .choices = int(WiegandBits.size()), .wireNumbers = WiegandBits, .file = {"wiegand"}, .initialNumber = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Wiegand"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки Wiegand.")},
    {.setting = Setting::Compat, .mnemonic = "ZDIR", .kind = SettingKind::Flag,
     .choices = 2, .file = {"k7_emulation"}, .initialNumber = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Режим совместимости"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки режима совместимости.")},
    {.setting = Setting::ByteOrder, .mnemonic = "ZBOR", .kind = SettingKind::Text,
     .maxBytes = MaxTextValueLength, .file = {"order"}, .initialText = "01234567",
     .name = QT_TRANSLATE_NOOP("SettingTable", "Порядок байт"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки byteorder.")},
    {.setting = Setting::Repeat, .mnemonic = "ZRPT", .kind = SettingKind::Flag,
     .choices = 2, .file = {"repeat"}, .initialNumber = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Повтор(485/232)"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки повтора.")},
    {.setting = Setting::Network, .mnemonic = "ZNET", .kind = SettingKind::Choice,
     .choices = 3, .file = {"network", -1, true},
     .name = QT_TRANSLATE_NOOP("SettingTable", "Сетевой режим"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки сети.")},
}};
// clang-format on

// The keys of a settings file, in the order they are written. A key whose
// settings carry an item holds an array of their texts, in item order.
inline constexpr std::array<std::string_view, 8> SettingsFileKeys{"k7_emulation", "repeat",    "wiegand", "order",
                                                                  "formats",      "arguments", "no_card", "network"};

constexpr const SettingRow& RowOf(Setting setting)
{
    return SettingTable[size_t(setting)];
}

// Every setting, in the order a write sends them.
inline constexpr std::array<Setting, SettingCount> AllSettings = [] {
    std::array<Setting, SettingCount> all{};
    for (int i = 0; i < SettingCount; ++i)
        all[size_t(i)] = Setting(i);
    return all;
}();

// True for the settings whose value is a text; the others carry a number.
constexpr bool IsTextSetting(Setting setting)
{
    return RowOf(setting).kind == SettingKind::Text;
}

// The format-string and argument-list settings of a card type (an index of
// CardTypeNames), and back.
constexpr Setting FormatSetting(int cardType)
{
    return Setting(2 * cardType);
}
constexpr Setting ArgumentsSetting(int cardType)
{
    return Setting(2 * cardType + 1);
}
constexpr bool IsFormatSetting(Setting setting)
{
    return setting <= Setting::ArgumentsICode && int(setting) % 2 == 0;
}
constexpr bool IsArgumentsSetting(Setting setting)
{
    return setting <= Setting::ArgumentsICode && int(setting) % 2 == 1;
}
// The card type of a format-string or argument-list setting; -1 for the others.
constexpr int CardTypeOf(Setting setting)
{
    return setting <= Setting::ArgumentsICode ? int(setting) / 2 : -1;
}

// The request's mnemonic, e.g. "ZFMT".
QByteArray Mnemonic(Setting setting);
// The setting whose mnemonic is `prefix`, if any.
std::optional<Setting> SettingOfMnemonic(QStringView prefix);
// The installer's name of the setting, for messages ("Строка формата (Mifare)").
QString SettingName(Setting setting);
// What a write reports when the reader does not acknowledge the setting.
QString SetFailureMessage(Setting setting);

// The number the wire carries for value `value` of a flag or a choice:
// a flag's value, a choice's entry number (a Wiegand variant's bit count).
// Nothing for a position the choice's list does not hold.
std::optional<int> WireNumber(Setting setting, int value);
// The value whose wire number is `number`: the position of the entry that
// carries it (nothing when the choice's list has none), or where positions
// are their own numbers (flags too), the number itself.
std::optional<int> ChoiceOfWireNumber(Setting setting, int number);

// The settings a settings file keeps under `key`, in item order.
QList<Setting> SettingsOfFileKey(std::string_view key);
