#pragma once
// The reader's settings, described once: how each one travels on the wire,
// which values it takes, where a settings file keeps it, and how the
// installer's messages name it. The requests and the dump, the value checks,
// the settings file, the window's controls and vireo-cli all work from this
// table: a new setting is a new row here, and its control in the window.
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
// Counted by the last setting. The table below has a row for each: a
// setting without one does not compile.
constexpr int SettingCount = int(Setting::Network) + 1;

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

// A value a row of the table must give: it has no default, so a row that
// leaves it out does not compile ("could not convert ... to Required").
template <typename T>
struct Required
{
    template <typename U>
    constexpr Required(U given) : value(given)
    {
    }
    T value;
};

// The rows as the table is written, one type for each kind, each with only
// what its kind needs.
struct TextRow
{
    Setting setting;
    Required<const char*> mnemonic; // the request's first four bytes, and the dump item's prefix
    SettingFileKey file;
    const char* fileDefault = "";         // what a settings file without the key holds
    int cardType = -1;                    // the card type whose profile it is; -1: none
    Required<const char*> name;           // the installer's name, in messages
    Required<const char*> failureMessage; // a write the reader does not acknowledge
    int maxBytes = MaxTextValueLength;    // the longest text a request can carry
};

struct FlagRow
{
    Setting setting;
    Required<const char*> mnemonic;
    SettingFileKey file;
    // What a settings file without the key holds (files older than the key
    // lack it): never left to chance.
    Required<int> fileDefault;
    Required<const char*> name;
    Required<const char*> failureMessage;
};

struct ChoiceRow
{
    Setting setting;
    Required<const char*> mnemonic;
    Required<int> choices; // the entries of the list, 0 .. choices - 1
    // The number the wire carries for each entry; empty: the position itself.
    std::span<const int> wireNumbers = {};
    SettingFileKey file;
    // What a settings file without the key holds; nothing: no value at all.
    Required<std::optional<int>> fileDefault;
    Required<const char*> name;
    Required<const char*> failureMessage;
};

// A row of the table as the program reads it.
struct SettingRow
{
    constexpr SettingRow(const TextRow& row)
        : setting(row.setting), mnemonic(row.mnemonic.value), kind(SettingKind::Text), maxBytes(row.maxBytes),
          file(row.file), initialText(row.fileDefault), cardType(row.cardType), name(row.name.value),
          failureMessage(row.failureMessage.value)
    {
    }
    constexpr SettingRow(const FlagRow& row)
        : setting(row.setting), mnemonic(row.mnemonic.value), kind(SettingKind::Flag), choices(2), file(row.file),
          initialNumber(row.fileDefault.value), name(row.name.value), failureMessage(row.failureMessage.value)
    {
    }
    constexpr SettingRow(const ChoiceRow& row)
        : setting(row.setting), mnemonic(row.mnemonic.value), kind(SettingKind::Choice), choices(row.choices.value),
          wireNumbers(row.wireNumbers), file(row.file), initialNumber(row.fileDefault.value), name(row.name.value),
          failureMessage(row.failureMessage.value)
    {
    }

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
    TextRow{.setting = Setting::FormatDefault, .mnemonic = "ZFMT", .file = {"formats", 0}, .cardType = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Default)"), .failureMessage = FormatFailureMessage},
    TextRow{.setting = Setting::ArgumentsDefault, .mnemonic = "ZARG", .file = {"arguments", 0}, .cardType = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Default)"), .failureMessage = ArgumentsFailureMessage},
    TextRow{.setting = Setting::FormatEmMarine, .mnemonic = "ZFME", .file = {"formats", 1}, .cardType = 1,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Em Marine)"), .failureMessage = FormatFailureMessage},
    TextRow{.setting = Setting::ArgumentsEmMarine, .mnemonic = "ZARE", .file = {"arguments", 1}, .cardType = 1,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Em Marine)"), .failureMessage = ArgumentsFailureMessage},
    TextRow{.setting = Setting::FormatMifare, .mnemonic = "ZFMM", .file = {"formats", 2}, .cardType = 2,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (Mifare)"), .failureMessage = FormatFailureMessage},
    TextRow{.setting = Setting::ArgumentsMifare, .mnemonic = "ZARM", .file = {"arguments", 2}, .cardType = 2,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (Mifare)"), .failureMessage = ArgumentsFailureMessage},
    TextRow{.setting = Setting::FormatHid, .mnemonic = "ZFMH", .file = {"formats", 3}, .cardType = 3,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (HID)"), .failureMessage = FormatFailureMessage},
    TextRow{.setting = Setting::ArgumentsHid, .mnemonic = "ZARH", .file = {"arguments", 3}, .cardType = 3,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (HID)"), .failureMessage = ArgumentsFailureMessage},
    TextRow{.setting = Setting::FormatICode, .mnemonic = "ZFMI", .file = {"formats", 4}, .cardType = 4,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Строка формата (iCode)"), .failureMessage = FormatFailureMessage},
    TextRow{.setting = Setting::ArgumentsICode, .mnemonic = "ZARI", .file = {"arguments", 4}, .cardType = 4,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Аргументы (iCode)"), .failureMessage = ArgumentsFailureMessage},
    TextRow{.setting = Setting::NoCard, .mnemonic = "ZNOC", .file = {"no_card"},
     .name = QT_TRANSLATE_NOOP("SettingTable", "Карта убрана"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки NOC.")},
    ChoiceRow{.setting = Setting::Wiegand, .mnemonic = "ZWGD",
     .choices = int(WiegandBits.size()), .wireNumbers = WiegandBits, .file = {"wiegand"}, .fileDefault = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Wiegand"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки Wiegand.")},
    FlagRow{.setting = Setting::Compat, .mnemonic = "ZDIR", .file = {"k7_emulation"}, .fileDefault = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Режим совместимости"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки режима совместимости.")},
    TextRow{.setting = Setting::ByteOrder, .mnemonic = "ZBOR", .file = {"order"}, .fileDefault = "01234567",
     .name = QT_TRANSLATE_NOOP("SettingTable", "Порядок байт"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки byteorder.")},
    FlagRow{.setting = Setting::Repeat, .mnemonic = "ZRPT", .file = {"repeat"}, .fileDefault = 0,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Повтор(485/232)"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки повтора.")},
    ChoiceRow{.setting = Setting::Network, .mnemonic = "ZNET",
     .choices = 3, .file = {"network", -1, true}, .fileDefault = std::nullopt,
     .name = QT_TRANSLATE_NOOP("SettingTable", "Сетевой режим"), .failureMessage = QT_TRANSLATE_NOOP("SettingTable", "Ошибка установки сети.")},
}};
// clang-format on

// The keys of a settings file, in the order they are written. A key whose
// settings carry an item holds an array of their texts, in item order.
inline constexpr std::array<std::string_view, 8> SettingsFileKeys{"k7_emulation", "repeat",    "wiegand", "order",
                                                                  "formats",      "arguments", "no_card", "network"};

// The keys every file of the earlier program holds. A file that lacks one
// has lost it, and its load says so. The keys added since are missing from
// every file made before them: such a file takes their file defaults
// without a word.
inline constexpr std::array<std::string_view, 7> EarlierFileKeys{"k7_emulation", "repeat",    "wiegand", "order",
                                                                 "formats",      "arguments", "no_card"};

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
