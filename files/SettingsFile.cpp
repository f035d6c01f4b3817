#include "files/SettingsFile.h"

#include "files/FileEncoding.h"
#include "files/JsonReader.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "format/SystemReason.h"
#include "settings/CommandSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <limits>

const char* const FileDoesNotExistMessage = QT_TRANSLATE_NOOP("SettingsFile", "File does not exist.");

// The messages about a file's arrays count their texts in words.
static_assert(CardTypeNames.size() == 5, "a settings file's arrays hold five texts");

namespace {

// A string value: backslashes doubled, double quotes escaped, all else raw.
void appendString(QByteArray& out, const QByteArray& text)
{
    out += '"';
    for (const char c : text) {
        if (c == '\\' || c == '"')
            out += '\\';
        out += c;
    }
    out += '"';
}

void appendKey(QByteArray& out, std::string_view key)
{
    if (out.size() > 1)
        out += ',';
    out += '"';
    out += QByteArrayView(key.data(), qsizetype(key.size()));
    out += "\":";
}

// The texts of `settings`, in their order.
void appendArray(QByteArray& out, const SettingValues& values, const QList<Setting>& settings)
{
    out += '[';
    for (qsizetype i = 0; i < settings.size(); ++i) {
        if (i > 0)
            out += ',';
        appendString(out, values.text(settings[i]));
    }
    out += ']';
}

QString nativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Code-page text that happens to be valid UTF-8 as well (a capital letter
// followed by a sign such as « ° №: "В«" is C2 AB) would read back as UTF-8,
// changed. Then its first non-ASCII character is written as a JSON \u
// escape, which every JSON reader decodes to the same character, and the
// file is no longer valid UTF-8. Such a byte always lies inside a string,
// and never right after a backslash: those are all written doubled.
void keepCodePage(QByteArray& file)
{
    if (!ReadsAsUtf8(file))
        return;
    const auto first = std::find_if(file.cbegin(), file.cend(), [](char c) { return (c & 0x80) != 0; });
    const qsizetype at = first - file.cbegin();
    const char16_t character = FromAnsi(QByteArray(1, *first)).at(0).unicode();
    file.replace(at, 1, "\\u" + QByteArray::number(character, 16).rightJustified(4, '0'));
}

CommandResult notLoaded(const QString& message)
{
    return {CommandResult::NotLoaded, message};
}

// Shows a faulty value in a message, shortened if long.
QString quoted(const QString& text)
{
    constexpr qsizetype shown = 40;
    return QCoreApplication::translate("SettingsFile", "«%1»")
        .arg(text.size() > shown ? text.first(shown) + QStringLiteral("…") : text);
}

// The text a value stands for: a string's text or a number's decimal text.
const QString* valueText(const JsonValue& value)
{
    if (value.kind == JsonValue::Kind::String || value.kind == JsonValue::Kind::Number)
        return &value.text;
    return nullptr;
}

// Optional sign, then one or more ASCII digits, within the range of int.
bool decimalInt(const QString& text, int* result)
{
    qsizetype i = 0;
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+'))
        ++i;
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c.unicode() - u'0');
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max())
        return false;
    *result = static_cast<int>(value);
    return true;
}

// "0, 1 или 2": the values 0 .. count - 1.
QString choicesText(int count)
{
    QString text = QStringLiteral("0");
    for (int value = 1; value < count; ++value)
        //: Before the last of the values allowed: "0, 1 или 2".
        text += (value + 1 == count ? QCoreApplication::translate("SettingsFile", " или ") : QStringLiteral(", "))
                + QString::number(value);
    return text;
}

// A key from the file, for a message: on one line, shortened if long.
QString shownKey(const QString& key)
{
    constexpr qsizetype shown = 40;
    return QLatin1Char('"') + PrintableText(key.size() > shown ? key.first(shown) + QStringLiteral("…") : key)
           + QLatin1Char('"');
}

// Reads the members of the object into settings values; each step is false
// at the first fault, which error() then tells. What it takes other than as
// it stands goes into notes().
class Validator
{
public:
    explicit Validator(const JsonValue& root) : root_(root) {}

    // A flag or a choice. Missing: it keeps its value in `values`.
    bool number(const QString& key, const SettingRow& row, SettingValues* values)
    {
        const JsonValue* value = root_.member(key);
        if (!value) {
            if (row.initialNumber)
                missing(key, QString::number(*row.initialNumber));
            return true;
        }
        const QString* text = valueText(*value);
        if (!text)
            return fail(QCoreApplication::translate("SettingsFile", "Ключ \"%1\" должен быть целым числом.").arg(key));
        int number = 0;
        if (!decimalInt(*text, &number))
            return fail(QCoreApplication::translate("SettingsFile",
                                                    "Ключ \"%1\" должен быть целым десятичным числом, а в нём %2.")
                            .arg(key, quoted(*text)));
        // The window's keys load as the earlier program loaded them; a key
        // only vireo-cli writes is held to the setting's values.
        const bool inRange = number >= 0 && number < row.choices;
        if (row.file.toolOnly && !inRange)
            return fail(QCoreApplication::translate("SettingsFile", "Ключ \"%1\" должен быть %2, а в нём %3.")
                            .arg(key, choicesText(row.choices))
                            .arg(number));
        if (!inRange && row.kind == SettingKind::Flag)
            notes_.append(QCoreApplication::translate("SettingsFile",
                                                      "Ключ \"%1\": значение %2 вне допустимых (%3), взято как 1.")
                              .arg(key)
                              .arg(number)
                              .arg(choicesText(row.choices)));
        else if (!inRange)
            notes_.append(QCoreApplication::translate(
                              "SettingsFile", "Ключ \"%1\": значение %2 вне допустимых (%3), ничего не выбрано.")
                              .arg(key)
                              .arg(number)
                              .arg(choicesText(row.choices)));
        values->setNumber(row.setting, number);
        return true;
    }

    // A text alone. Missing: it keeps its value in `values`.
    bool text(const QString& key, Setting setting, SettingValues* values)
    {
        const JsonValue* value = root_.member(key);
        if (!value) {
            missing(key, QString::fromLatin1(RowOf(setting).initialText));
            return true;
        }
        const QString* found = valueText(*value);
        if (!found)
            return fail(QCoreApplication::translate("SettingsFile", "Ключ \"%1\" должен быть строкой.").arg(key));
        if (!toAnsi(*found, QCoreApplication::translate("SettingsFile", "Ключ \"%1\"").arg(key),
                    &values->text(setting)))
            return false;
        if (setting == Setting::ByteOrder && !IsByteOrder(values->text(setting)))
            notes_.append(QCoreApplication::translate(
                              "SettingsFile", "Ключ \"%1\": значение %2 вне допустимых (восемь цифр от 0 до 7).")
                              .arg(key, quoted(PrintableText(*found))));
        return true;
    }

    // An array with the texts of `settings`, one per card type; it must be there.
    bool texts(const QString& key, const QList<Setting>& settings, SettingValues* values)
    {
        const JsonValue* value = root_.member(key);
        if (!value)
            return fail(QCoreApplication::translate("SettingsFile", "В файле настроек нет ключа \"%1\".").arg(key));
        if (value->kind != JsonValue::Kind::Array)
            return fail(QCoreApplication::translate("SettingsFile", "Ключ \"%1\" должен быть массивом из пяти строк.")
                            .arg(key));
        if (value->items.size() < size_t(settings.size()))
            return fail(QCoreApplication::translate("SettingsFile", "В ключе \"%1\" должно быть пять строк, а их %2.")
                            .arg(key)
                            .arg(value->items.size()));
        for (qsizetype i = 0; i < settings.size(); ++i) {
            const QString place = QCoreApplication::translate("SettingsFile", "Ключ \"%1\", строка %2 (%3)")
                                      .arg(key)
                                      .arg(i + 1)
                                      .arg(QLatin1String(CardTypeNames[size_t(RowOf(settings[i]).cardType)]));
            const QString* found = valueText(value->items[size_t(i)]);
            if (!found)
                return fail(place + QCoreApplication::translate("SettingsFile", ": ожидалась строка."));
            if (!toAnsi(*found, place, &values->text(settings[i])))
                return false;
        }
        if (value->items.size() > size_t(settings.size()))
            notes_.append(
                QCoreApplication::translate("SettingsFile", "В ключе \"%1\" больше пяти строк (%2): взяты первые пять.")
                    .arg(key)
                    .arg(value->items.size()));
        return true;
    }

    // Keys of no setting, and keys given again, in the order of the file.
    // With NetworkKey::Ignore the network mode's key is known all the same.
    void otherKeys()
    {
        QStringList seen;
        for (const QString& key : root_.keys) {
            const bool known = std::find(SettingsFileKeys.begin(), SettingsFileKeys.end(), key.toStdString())
                               != SettingsFileKeys.end();
            if (seen.contains(key)) {
                if (known)
                    notes_.append(
                        QCoreApplication::translate("SettingsFile", "Ключ %1 повторяется: взято первое значение.")
                            .arg(shownKey(key)));
                continue;
            }
            seen.append(key);
            if (!known)
                notes_.append(
                    QCoreApplication::translate("SettingsFile", "Неизвестный ключ %1 пропущен.").arg(shownKey(key)));
        }
    }

    const QString& error() const { return error_; }
    QStringList& notes() { return notes_; }

private:
    // A key that the earlier program always wrote has been lost; a file
    // without a key added since is older than the key.
    void missing(const QString& key, const QString& initial)
    {
        if (std::find(EarlierFileKeys.begin(), EarlierFileKeys.end(), key.toStdString()) == EarlierFileKeys.end())
            return;
        notes_.append(QCoreApplication::translate("SettingsFile", "Ключа \"%1\" нет: взято значение по умолчанию «%2».")
                          .arg(key, initial));
    }

    bool fail(const QString& message)
    {
        error_ = message;
        return false;
    }

    bool toAnsi(const QString& text, const QString& place, QByteArray* result)
    {
        // A "?" in its place would be sent, and compared, as the setting.
        if (const std::optional<char32_t> uncarried = FirstUncarriedCharacter(text))
            return fail(
                QCoreApplication::translate("SettingsFile", "%1: в кодовой странице считывателя нет символа %2.")
                    .arg(place, ShownCharacter(*uncarried)));
        QByteArray bytes = ToAnsi(text);
        if (bytes.size() > SettingsFileMaxTextLength)
            return fail(place
                        + QCoreApplication::translate("SettingsFile", ": текст длиннее %1 символов.")
                              .arg(SettingsFileMaxTextLength));
        *result = std::move(bytes);
        return true;
    }

    const JsonValue& root_;
    QString error_;
    QStringList notes_;
};

} // namespace

QByteArray SettingsFileBytes(const SettingValues& values)
{
    // vireo-cli's files (those with a network mode) keep every key, so that
    // an empty text does not read as one forgotten.
    const bool everyKey = values.number(Setting::Network).has_value();
    QByteArray out = "{";
    for (const std::string_view key : SettingsFileKeys) {
        const QList<Setting> settings = SettingsOfFileKey(key);
        const SettingRow& row = RowOf(settings.first());
        if (row.file.item >= 0) {
            appendKey(out, key);
            appendArray(out, values, settings);
        } else if (row.kind == SettingKind::Text) {
            if (everyKey || !values.text(row.setting).isEmpty()) {
                appendKey(out, key);
                appendString(out, values.text(row.setting));
            }
        } else if (const std::optional<int> number = values.number(row.setting)) {
            appendKey(out, key);
            appendString(out, QByteArray::number(*number));
        }
    }
    out += "}\r\n";
    keepCodePage(out);
    return out;
}

Result<SettingsFileContent> ParseSettingsFile(const QByteArray& bytes, NetworkKey network)
{
    const Result<QString> decoded = DecodeSettingsFileText(bytes);
    if (!decoded.succeeded())
        return decoded.failure();
    const QString& text = *decoded;
    const bool blank = std::all_of(text.cbegin(), text.cend(),
                                   [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; });
    if (blank)
        return notLoaded(QCoreApplication::translate("SettingsFile", "Файл настроек пуст."));
    const Result<JsonValue> root = ParseJson(text);
    if (!root.succeeded())
        return root.failure();
    if (root->kind != JsonValue::Kind::Object)
        return notLoaded(
            QCoreApplication::translate("SettingsFile", "Файл настроек должен содержать один JSON-объект { … }."));

    SettingsFileContent loaded;
    Validator check(*root);
    for (const std::string_view key : SettingsFileKeys) {
        const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
        const QList<Setting> settings = SettingsOfFileKey(key);
        const SettingRow& row = RowOf(settings.first());
        if (row.file.toolOnly && network == NetworkKey::Ignore)
            continue;
        const bool read = row.file.item >= 0              ? check.texts(name, settings, &loaded.values)
                          : row.kind == SettingKind::Text ? check.text(name, row.setting, &loaded.values)
                                                          : check.number(name, row, &loaded.values);
        if (!read)
            return notLoaded(check.error());
    }
    check.otherKeys();
    loaded.notes = std::move(check.notes());
    return loaded;
}

Result<QByteArray> ReadSettingsFileBytes(const QString& path)
{
    if (!QFileInfo::exists(path))
        return notLoaded(QCoreApplication::translate("SettingsFile", FileDoesNotExistMessage));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return notLoaded(QCoreApplication::translate("SettingsFile", "Не удалось открыть файл настроек «%1»: %2.")
                             .arg(nativePath(path), SystemReason(file.errorString())));
    const QString tooBig =
        QCoreApplication::translate("SettingsFile", "Файл «%1» больше 1 МБ: это не файл настроек, он не загружен.")
            .arg(nativePath(path));
    if (file.size() > SettingsFileMaxBytes)
        return notLoaded(tooBig);
    // Bounded even when the size is unknown (a device, a growing file).
    const QByteArray bytes = file.read(SettingsFileMaxBytes + 1);
    if (file.error() != QFileDevice::NoError)
        return notLoaded(QCoreApplication::translate("SettingsFile", "Не удалось прочитать файл настроек «%1»: %2.")
                             .arg(nativePath(path), SystemReason(file.errorString())));
    if (bytes.size() > SettingsFileMaxBytes)
        return notLoaded(tooBig);
    return bytes;
}

Result<SettingsFileContent> LoadSettingsFile(const QString& path, NetworkKey network)
{
    const Result<QByteArray> bytes = ReadSettingsFileBytes(path);
    if (!bytes.succeeded())
        return bytes.failure();
    return ParseSettingsFile(*bytes, network);
}

CommandResult SaveSettingsFile(const QString& path, const SettingValues& values, LinkAtName links)
{
    const CommandResult replaced = ReplaceFile(path, SettingsFileBytes(values), links);
    if (replaced.succeeded())
        return replaced;
    return {CommandResult::NotWritten,
            QCoreApplication::translate("SettingsFile", "Не удалось сохранить файл настроек «%1»: %2.")
                .arg(nativePath(path), replaced.message)};
}
