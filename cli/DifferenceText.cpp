#include "cli/DifferenceText.h"

#include "format/CodePage.h"
#include "format/PrintableText.h"

#include <QCoreApplication>

namespace {

QJsonValue jsonValue(Setting setting, const std::optional<QByteArray>& value, bool outOfRange = false)
{
    if (!value)
        return QJsonValue(QJsonValue::Null);
    if (IsTextSetting(setting) || outOfRange)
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
    const QString reader = difference.readerOutOfRange
                               ? QuotedText(FromAnsi(*difference.reader))
                                     + QCoreApplication::translate("DifferenceText", " (out of range)")
                               : ShownValue(difference.setting, difference.reader);
    return QStringLiteral("    %1  %2: %3 → %4")
        .arg(QString::fromLatin1(Mnemonic(difference.setting)), SettingName(difference.setting), reader,
             ShownValue(difference.setting, difference.file));
}

QJsonObject DifferenceJson(const SettingDifference& difference)
{
    return {
        {QStringLiteral("setting"), QString::fromLatin1(Mnemonic(difference.setting))},
        {QStringLiteral("name"), SettingName(difference.setting)},
        {QStringLiteral("reader"), jsonValue(difference.setting, difference.reader, difference.readerOutOfRange)},
        {QStringLiteral("file"), jsonValue(difference.setting, difference.file)},
    };
}
