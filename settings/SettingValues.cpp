#include "settings/SettingValues.h"

SettingValues::SettingValues()
{
    for (const SettingRow& row : SettingTable) {
        if (row.kind == SettingKind::Text)
            texts_[size_t(row.setting)] = row.initialText;
        else
            numbers_[size_t(row.setting)] = row.initialNumber;
    }
}

QByteArray& SettingValues::text(Setting setting)
{
    Q_ASSERT(IsTextSetting(setting));
    return texts_[size_t(setting)];
}

const QByteArray& SettingValues::text(Setting setting) const
{
    Q_ASSERT(IsTextSetting(setting));
    return texts_[size_t(setting)];
}

std::optional<int> SettingValues::number(Setting setting) const
{
    Q_ASSERT(!IsTextSetting(setting));
    return numbers_[size_t(setting)];
}

void SettingValues::setNumber(Setting setting, std::optional<int> value)
{
    Q_ASSERT(!IsTextSetting(setting));
    if (value && RowOf(setting).kind == SettingKind::Flag)
        value = *value != 0 ? 1 : 0;
    numbers_[size_t(setting)] = value;
}
