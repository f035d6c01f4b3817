#include "cli/DifferenceText.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

namespace {

QJsonValue jsonValue(Setting setting, const std::optional<QByteArray>& value)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    if (IsTextSetting(setting))
        return FromAnsi(*value);
    return value->toInt();
}

} // namespace

QString ShownValue(Setting setting, const std::optional<QByteArray>& value)
{
    if (!value)
        return QStringLiteral("missing");
    return IsTextSetting(setting) ? QuotedText(FromAnsi(*value)) : QString::fromLatin1(*value);
}

QString DifferenceLine(const SettingDifference& difference)
{
    return QStringLiteral("    %1  %2: %3 → %4")
        .arg(QString::fromLatin1(Mnemonic(difference.setting)), SettingName(difference.setting),
             ShownValue(difference.setting, difference.reader), ShownValue(difference.setting, difference.file));
}

QJsonObject DifferenceJson(const SettingDifference& difference)
{
    return {
        {QStringLiteral("setting"), QString::fromLatin1(Mnemonic(difference.setting))},
        {QStringLiteral("name"), SettingName(difference.setting)},
        {QStringLiteral("reader"), jsonValue(difference.setting, difference.reader)},
        {QStringLiteral("file"), jsonValue(difference.setting, difference.file)},
    };
}
