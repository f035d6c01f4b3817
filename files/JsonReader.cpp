#include "files/JsonReader.h"

#include <QCoreApplication>

namespace {

bool isJsonSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

QString faultMessage(QStringView text, const QString& what, qsizetype offset)
{
    const QStringView before = text.first(qMin(offset, text.size()));
    const qsizetype line = before.count(u'\n') + 1;
    const qsizetype column = offset - (before.lastIndexOf(u'\n') + 1) + 1;
    return QCoreApplication::translate("JsonReader", "Файл настроек повреждён: %1 (строка %2, символ %3).")
        .arg(what)
        .arg(line)
        .arg(column);
}

class Parser
{
public:
    explicit Parser(QStringView text) : s_(text) {}

    bool parseDocument(JsonValue* value)
    {
        if (!parseValue(value, 0))
            return false;
        skipSpace();
        if (pos_ < s_.size())
            return fail(QCoreApplication::translate("JsonReader", "лишний текст после конца значения"));
        return true;
    }

    const QString& error() const { return error_; }
    qsizetype offset() const { return pos_; }

private:
    bool fail(const QString& what)
    {
        error_ = what;
        return false;
    }

    bool atEnd() const { return pos_ >= s_.size(); }
    QChar peek() const { return s_.at(pos_); }

    void skipSpace()
    {
        while (!atEnd() && isJsonSpace(peek()))
            ++pos_;
    }

    bool parseValue(JsonValue* value, int depth)
    {
        skipSpace();
        if (atEnd())
            return fail(QCoreApplication::translate("JsonReader", "неожиданный конец файла"));
        const QChar c = peek();
        if (c == u'{' || c == u'[') {
            if (depth >= JsonMaxDepth)
                return fail(QCoreApplication::translate("JsonReader", "слишком глубокая вложенность"));
            return c == u'{' ? parseObject(value, depth + 1) : parseArray(value, depth + 1);
        }
        if (c == u'"') {
            value->kind = JsonValue::Kind::String;
            return parseString(&value->text);
        }
        if (c == u'-' || isDigit(c)) {
            value->kind = JsonValue::Kind::Number;
            return parseNumber(&value->text);
        }
        if (parseLiteral(u"true"))
            value->kind = JsonValue::Kind::True;
        else if (parseLiteral(u"false"))
            value->kind = JsonValue::Kind::False;
        else if (parseLiteral(u"null"))
            value->kind = JsonValue::Kind::Null;
        else
            return fail(QCoreApplication::translate("JsonReader", "ожидалось значение"));
        return true;
    }

    bool parseLiteral(QStringView word)
    {
        if (!s_.sliced(pos_).startsWith(word))
            return false;
        pos_ += word.size();
        return true;
    }

    bool parseObject(JsonValue* value, int depth)
    {
        value->kind = JsonValue::Kind::Object;
        ++pos_; // '{'
        skipSpace();
        if (!atEnd() && peek() == u'}') {
            ++pos_;
            return true;
        }
        for (;;) {
            skipSpace();
            if (atEnd())
                return fail(QCoreApplication::translate("JsonReader", "неожиданный конец файла"));
            if (peek() != u'"')
                return fail(QCoreApplication::translate("JsonReader", "ожидалось имя ключа в двойных кавычках"));
            QString key;
            if (!parseString(&key))
                return false;
            skipSpace();
            if (atEnd())
                return fail(QCoreApplication::translate("JsonReader", "неожиданный конец файла"));
            if (peek() != u':')
                return fail(QCoreApplication::translate("JsonReader", "ожидалось «:»"));
            ++pos_;
            JsonValue member;
            if (!parseValue(&member, depth))
                return false;
            value->keys.push_back(std::move(key));
            value->items.push_back(std::move(member));
            skipSpace();
            if (atEnd())
                return fail(QCoreApplication::translate("JsonReader", "неожиданный конец файла"));
            if (peek() == u'}') {
                ++pos_;
                return true;
            }
            if (peek() != u',')
                return fail(QCoreApplication::translate("JsonReader", "ожидалась «,» или «}»"));
            ++pos_;
        }
    }

    bool parseArray(JsonValue* value, int depth)
    {
        value->kind = JsonValue::Kind::Array;
        ++pos_; // '['
        skipSpace();
        if (!atEnd() && peek() == u']') {
            ++pos_;
            return true;
        }
        for (;;) {
            JsonValue element;
            if (!parseValue(&element, depth))
                return false;
            value->items.push_back(std::move(element));
            skipSpace();
            if (atEnd())
                return fail(QCoreApplication::translate("JsonReader", "неожиданный конец файла"));
            if (peek() == u']') {
                ++pos_;
                return true;
            }
            if (peek() != u',')
                return fail(QCoreApplication::translate("JsonReader", "ожидалась «,» или «]»"));
            ++pos_;
        }
    }

    // Any character but the quote and the backslash stands for itself, raw
    // control characters included. \uXXXX gives one UTF-16 unit, so a
    // surrogate pair written as two escapes joins into one character.
    bool parseString(QString* out)
    {
        ++pos_; // opening quote
        const qsizetype start = pos_;
        out->clear();
        for (;;) {
            if (atEnd()) {
                pos_ = start - 1;
                return fail(QCoreApplication::translate("JsonReader", "строка не закрыта кавычкой"));
            }
            const QChar c = peek();
            if (c == u'"') {
                ++pos_;
                return true;
            }
            if (c != u'\\') {
                out->append(c);
                ++pos_;
                continue;
            }
            const qsizetype escape = pos_;
            ++pos_;
            if (atEnd())
                continue; // reported as an unclosed string
            const QChar e = peek();
            ++pos_;
            switch (e.unicode()) {
            case u'"':
                out->append(u'"');
                break;
            case u'\\':
                out->append(u'\\');
                break;
            case u'/':
                out->append(u'/');
                break;
            case u'b':
                out->append(u'\b');
                break;
            case u'f':
                out->append(u'\f');
                break;
            case u'n':
                out->append(u'\n');
                break;
            case u'r':
                out->append(u'\r');
                break;
            case u't':
                out->append(u'\t');
                break;
            case u'u': {
                char16_t unit = 0;
                for (int i = 0; i < 4; ++i) {
                    const int digit = atEnd() ? -1 : hexValue(peek());
                    if (digit < 0) {
                        pos_ = escape;
                        return fail(
                            QCoreApplication::translate("JsonReader", "неверная escape-последовательность \\u"));
                    }
                    unit = static_cast<char16_t>(unit * 16 + digit);
                    ++pos_;
                }
                out->append(QChar(unit));
                break;
            }
            default:
                pos_ = escape;
                return fail(QCoreApplication::translate("JsonReader", "неверная escape-последовательность"));
            }
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, kept as written.
    bool parseNumber(QString* out)
    {
        const qsizetype start = pos_;
        const auto digits = [this] {
            const qsizetype from = pos_;
            while (!atEnd() && isDigit(peek()))
                ++pos_;
            return pos_ - from;
        };
        if (peek() == u'-')
            ++pos_;
        if (!atEnd() && peek() == u'0')
            ++pos_;
        else if (digits() == 0)
            return fail(QCoreApplication::translate("JsonReader", "неверное число"));
        if (!atEnd() && peek() == u'.') {
            ++pos_;
            if (digits() == 0)
                return fail(QCoreApplication::translate("JsonReader", "неверное число"));
        }
        if (!atEnd() && (peek() == u'e' || peek() == u'E')) {
            ++pos_;
            if (!atEnd() && (peek() == u'+' || peek() == u'-'))
                ++pos_;
            if (digits() == 0)
                return fail(QCoreApplication::translate("JsonReader", "неверное число"));
        }
        *out = s_.sliced(start, pos_ - start).toString();
        return true;
    }

    QStringView s_;
    qsizetype pos_ = 0;
    QString error_;
};

} // namespace

const JsonValue* JsonValue::member(const QString& key) const
{
    if (kind != Kind::Object)
        return nullptr;
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == key)
            return &items[i];
    return nullptr;
}

Result<JsonValue> ParseJson(QStringView text)
{
    Parser parser(text);
    JsonValue parsed;
    if (!parser.parseDocument(&parsed))
        return CommandResult{CommandResult::NotLoaded, faultMessage(text, parser.error(), parser.offset())};
    return parsed;
}
