#include "settings/SettingTable.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// What the rest of the program takes for granted about the table, checked
// when it is compiled.

constexpr bool rowsInOrder()
{
    for (int i = 0; i < SettingCount; ++i)
        if (SettingTable[size_t(i)].setting != Setting(i))
            return false;
    return true;
}
static_assert(rowsInOrder(), "rows stand in the order of Setting, one per setting");

// Four capital letters, none another row's, none a request of its own.
constexpr bool mnemonicsDistinct()
{
    for (const SettingRow& row : SettingTable) {
        const std::string_view mnemonic(row.mnemonic);
        if (mnemonic.size() != 4 || mnemonic == "ZVER" || mnemonic == "ZGET" || mnemonic == "ZSAV")
            return false;
        for (const char c : mnemonic)
            if (c < 'A' || c > 'Z')
                return false;
        for (const SettingRow& other : SettingTable)
            if (&other != &row && std::string_view(other.mnemonic) == mnemonic)
                return false;
    }
    return true;
}
static_assert(mnemonicsDistinct(), "each setting has a mnemonic of its own");

constexpr bool kindsSound()
{
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text && (row.maxBytes <= 0 || row.maxBytes > MaxTextValueLength))
            return false;
        if (row.kind == SettingKind::Choice
            && (row.choices <= 0 || (!row.wireNumbers.empty() && int(row.wireNumbers.size()) != row.choices)))
            return false;
        if (row.initialNumber && (*row.initialNumber < 0 || *row.initialNumber >= row.choices))
            return false;
    }
    return true;
}
static_assert(kindsSound(), "texts have a length limit, choices a list; a file default is one of the values");

// The arithmetic between card types and the profile settings agrees with
// the table's card types.
constexpr bool cardTypesAgree()
{
    for (const SettingRow& row : SettingTable) {
        const Setting setting = row.setting;
        const bool profile = IsFormatSetting(setting) || IsArgumentsSetting(setting);
        if (profile != (row.cardType >= 0) || CardTypeOf(setting) != row.cardType)
            return false;
        if (profile && row.kind != SettingKind::Text)
            return false;
        if (IsFormatSetting(setting) && FormatSetting(row.cardType) != setting)
            return false;
        if (IsArgumentsSetting(setting) && ArgumentsSetting(row.cardType) != setting)
            return false;
    }
    for (int cardType = 0; cardType < int(CardTypeNames.size()); ++cardType) {
        if (!IsFormatSetting(FormatSetting(cardType)) || RowOf(FormatSetting(cardType)).cardType != cardType)
            return false;
        if (!IsArgumentsSetting(ArgumentsSetting(cardType)) || RowOf(ArgumentsSetting(cardType)).cardType != cardType)
            return false;
    }
    return true;
}
static_assert(cardTypesAgree(), "FormatSetting, ArgumentsSetting and CardTypeOf match the table");

// Every row has one of the listed keys and every key has rows: one that
// holds the value alone, or the texts of an array with items 0, 1, 2, ...
constexpr bool fileKeysSound()
{
    for (const SettingRow& row : SettingTable)
        if (std::find(SettingsFileKeys.begin(), SettingsFileKeys.end(), std::string_view(row.file.name))
            == SettingsFileKeys.end())
            return false;
    for (const std::string_view key : SettingsFileKeys) {
        int rows = 0;
        int alone = 0;
        int itemsSeen = 0;
        for (const SettingRow& row : SettingTable) {
            if (std::string_view(row.file.name) != key)
                continue;
            ++rows;
            if (row.file.item < 0)
                ++alone;
            else if (row.kind != SettingKind::Text || row.file.item >= SettingCount
                     || (itemsSeen & (1 << row.file.item)))
                return false;
            else
                itemsSeen |= 1 << row.file.item;
        }
        const bool single = rows == 1 && alone == 1;
        const bool array = rows > 0 && alone == 0 && itemsSeen == (1 << rows) - 1;
        if (!single && !array)
            return false;
    }
    return true;
}
static_assert(fileKeysSound(), "each settings-file key holds one value or an array of texts");

} // namespace

QByteArray Mnemonic(Setting setting)
{
    return QByteArray(RowOf(setting).mnemonic);
}

std::optional<Setting> SettingOfMnemonic(QStringView prefix)
{
    for (const SettingRow& row : SettingTable)
        if (prefix == QLatin1String(row.mnemonic))
            return row.setting;
    return std::nullopt;
}

QString SettingName(Setting setting)
{
    return QCoreApplication::translate("SettingTable", RowOf(setting).name);
}

QString SetFailureMessage(Setting setting)
{
    return QCoreApplication::translate("SettingTable", RowOf(setting).failureMessage);
}

std::optional<int> WireNumber(Setting setting, int value)
{
    const std::span<const int> numbers = RowOf(setting).wireNumbers;
    if (numbers.empty())
        return value;
    if (value < 0 || size_t(value) >= numbers.size())
        return std::nullopt;
    return numbers[size_t(value)];
}

std::optional<int> ChoiceOfWireNumber(Setting setting, int number)
{
    const std::span<const int> numbers = RowOf(setting).wireNumbers;
    if (numbers.empty())
        return number;
    const auto it = std::find(numbers.begin(), numbers.end(), number);
    if (it == numbers.end())
        return std::nullopt;
    return int(it - numbers.begin());
}

QList<Setting> SettingsOfFileKey(std::string_view key)
{
    QList<Setting> settings;
    for (const SettingRow& row : SettingTable)
        if (std::string_view(row.file.name) == key)
            settings.append(row.setting);
    std::sort(settings.begin(), settings.end(),
              [](Setting a, Setting b) { return RowOf(a).file.item < RowOf(b).file.item; });
    return settings;
}
