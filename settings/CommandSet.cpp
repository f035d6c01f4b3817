#include "settings/CommandSet.h"

#include "format/CodePage.h"

#include <algorithm>

namespace {

struct SettingInfo
{
    const char* mnemonic;
    bool text;
    const char* name;
    const char* failureMessage;
};

const char* const FormatFailure = "Ошибка установки формата.";
const char* const ArgumentsFailure = "Ошибка установки аргументов.";

// Indexed by Setting.
const std::array<SettingInfo, SettingCount> Infos{{
    {"ZFMT", true, "Строка формата (Default)", FormatFailure},
    {"ZARG", true, "Аргументы (Default)", ArgumentsFailure},
    {"ZFME", true, "Строка формата (Em Marine)", FormatFailure},
    {"ZARE", true, "Аргументы (Em Marine)", ArgumentsFailure},
    {"ZFMM", true, "Строка формата (Mifare)", FormatFailure},
    {"ZARM", true, "Аргументы (Mifare)", ArgumentsFailure},
    {"ZFMH", true, "Строка формата (HID)", FormatFailure},
    {"ZARH", true, "Аргументы (HID)", ArgumentsFailure},
    {"ZFMI", true, "Строка формата (iCode)", FormatFailure},
    {"ZARI", true, "Аргументы (iCode)", ArgumentsFailure},
    {"ZNOC", true, "Карта убрана", "Ошибка установки NOC."},
    {"ZWGD", false, "Wiegand", "Ошибка установки Wiegand."},
    {"ZDIR", false, "Режим совместимости", "Ошибка установки режима совместимости."},
    {"ZBOR", true, "Порядок байт", "Ошибка установки byteorder."},
    {"ZRPT", false, "Повтор(485/232)", "Ошибка установки повтора."},
    {"ZNET", false, "Сетевой режим", "Ошибка установки сети."},
}};

const SettingInfo& info(Setting setting)
{
    return Infos[size_t(setting)];
}

// The reader's version item: recognised, not used.
const QString VersionPrefix = QStringLiteral("ZVER");

} // namespace

const std::array<Setting, SettingCount>& AllSettings()
{
    static const std::array<Setting, SettingCount> all = [] {
        std::array<Setting, SettingCount> settings{};
        for (int i = 0; i < SettingCount; ++i)
            settings[size_t(i)] = Setting(i);
        return settings;
    }();
    return all;
}

bool IsTextSetting(Setting setting)
{
    return info(setting).text;
}

QByteArray Mnemonic(Setting setting)
{
    return QByteArray(info(setting).mnemonic);
}

QString SettingName(Setting setting)
{
    return QString::fromUtf8(info(setting).name);
}

QString SetFailureMessage(Setting setting)
{
    return QString::fromUtf8(info(setting).failureMessage);
}

int WiegandIndex(int bits)
{
    const auto it = std::find(WiegandBits.begin(), WiegandBits.end(), bits);
    return it == WiegandBits.end() ? -1 : int(it - WiegandBits.begin());
}

ReaderRequest DumpRequest()
{
    return {QByteArray("ZGET\r"), QByteArray("\r"), 5000};
}

ReaderRequest StoreRequest()
{
    return {QByteArray("ZSAV\r"), QByteArray("ZSAV0\r\n"), 1000};
}

QByteArray BootRequest()
{
    return QByteArray("RPOG\xC0\r", 6);
}

std::optional<ReaderRequest> TextRequest(Setting setting, const QByteArray& text)
{
    if (!IsTextSetting(setting) || text.size() > MaxTextValueLength)
        return std::nullopt;
    const QByteArray mnemonic = Mnemonic(setting);
    return ReaderRequest{mnemonic + text + '\r', mnemonic + "0\r\n", 1000};
}

std::optional<ReaderRequest> NumberRequest(Setting setting, int value)
{
    if (IsTextSetting(setting))
        return std::nullopt;
    const QByteArray bytes = Mnemonic(setting) + QByteArray::number(value) + "\r\n";
    return ReaderRequest{bytes, bytes, 1000};
}

QString TextValueProblem(Setting setting, const QByteArray& text)
{
    const QString name = SettingName(setting);
    if (text.size() > MaxTextValueLength)
        return QStringLiteral("Настройка «%1» длиннее %2 байт.").arg(name).arg(MaxTextValueLength);
    if (text.contains('\t') || text.contains('\r') || text.contains('\n'))
        return QStringLiteral("Настройка «%1» содержит табуляцию или перевод строки.").arg(name);
    if (text.contains('\0'))
        return QStringLiteral("Настройка «%1» содержит нулевой байт.").arg(name);
    return {};
}

QString NumberValueProblem(Setting setting, int value)
{
    bool valid = false;
    switch (setting) {
    case Setting::Wiegand:
        valid = value >= 0 && value < int(WiegandBits.size());
        break;
    case Setting::Network:
        valid = value >= 0 && value <= 2;
        break;
    default:
        valid = value == 0 || value == 1;
        break;
    }
    if (valid)
        return {};
    return QStringLiteral("Настройка «%1»: значение не выбрано.").arg(SettingName(setting));
}

DumpContents CutDump(const QByteArray& received)
{
    const qsizetype lineEnd = received.indexOf('\r');
    const QString line = FromAnsi(lineEnd < 0 ? received : received.left(lineEnd));

    DumpContents contents;
    const auto skip = [&contents](const QString& prefix) {
        if (!contents.skipped.contains(prefix))
            contents.skipped.append(prefix);
    };
    const auto digit = [](QChar c) { return int(c.unicode()) - '0'; };

    for (const QString& item : line.split(QLatin1Char('\t'))) {
        const QString prefix = item.left(4);
        if (prefix == VersionPrefix)
            contents.version = true;
        if (prefix.size() < 4 || prefix == VersionPrefix)
            continue;
        const auto known = std::find_if(AllSettings().begin(), AllSettings().end(), [&prefix](Setting s) {
            return prefix == QLatin1String(info(s).mnemonic);
        });
        if (known == AllSettings().end())
            continue;
        const Setting setting = *known;

        DumpValue value{setting, {}, 0};
        if (IsTextSetting(setting)) {
            value.text = item.mid(4, MaxDumpValueLength);
        } else if (setting == Setting::Wiegand) {
            if (item.size() < 6) {
                skip(prefix);
                continue;
            }
            value.number = WiegandIndex(digit(item.at(4)) * 10 + digit(item.at(5)));
            if (value.number < 0)
                continue; // a variant the window does not offer leaves the list as it is
        } else {
            if (item.size() < 5) {
                skip(prefix);
                continue;
            }
            if (setting == Setting::Network)
                value.number = digit(item.at(4));
            else
                value.number = item.at(4) == QLatin1Char('0') ? 0 : 1;
        }
        contents.values.append(value);
    }
    return contents;
}
