#include "app/EditMask.h"

#include <algorithm>

EditMask::EditMask(const QString& mask)
{
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString body = parts.value(0);
    saveLiterals_ = parts.value(1, QStringLiteral("1")) != QLatin1String("0");
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        blank_ = parts.at(2).at(0);

    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\') && i + 1 < body.size())
            slots_.append({body.at(++i), QChar()});
        else if (QStringLiteral("90AaLl").contains(c))
            slots_.append({QChar(), c});
        else
            slots_.append({c, QChar()});
    }
}

QString EditMask::emptyText() const
{
    QString text;
    text.reserve(slots_.size());
    for (const Slot& s : slots_)
        text.append(s.literal.isNull() ? blank_ : s.literal);
    return text;
}

bool EditMask::fitsLiterals(const QString& text) const
{
    if (text.size() != slots_.size())
        return false;
    for (int i = 0; i < length(); ++i)
        if (!isEditable(i) && text.at(i) != slots_.at(i).literal)
            return false;
    return true;
}

bool EditMask::holds(const QString& text) const
{
    if (!fitsLiterals(text))
        return false;
    for (int i = 0; i < length(); ++i)
        if (isEditable(i) && text.at(i) != blank_ && !accepts(i, text.at(i)))
            return false;
    return true;
}

bool EditMask::isEditable(int pos) const
{
    return pos >= 0 && pos < length() && slots_.at(pos).literal.isNull();
}

bool EditMask::accepts(int pos, QChar c) const
{
    if (!isEditable(pos))
        return false;
    const char16_t kind = slots_.at(pos).kind.unicode();
    if (kind == u'9' || kind == u'0')
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (kind == u'L' || kind == u'l')
        return c.isLetter();
    return c.isLetterOrNumber();
}

int EditMask::nextEditable(int from) const
{
    for (int i = std::max(from, 0); i < length(); ++i)
        if (isEditable(i))
            return i;
    return -1;
}

int EditMask::previousEditable(int before) const
{
    for (int i = std::min(before, length()) - 1; i >= 0; --i)
        if (isEditable(i))
            return i;
    return -1;
}

QString EditMask::value(const QString& text) const
{
    QString out;
    bool anyFilled = false;
    for (int i = 0; i < length() && i < text.size(); ++i) {
        if (!isEditable(i)) {
            if (saveLiterals_)
                out.append(slots_.at(i).literal);
            continue;
        }
        const QChar c = text.at(i);
        anyFilled = anyFilled || c != blank_;
        out.append(c == blank_ ? QLatin1Char(' ') : c);
    }
    if (!saveLiterals_ && !anyFilled)
        return QString();
    return out;
}

QString EditMask::textFor(const QString& value) const
{
    QString text = emptyText();
    qsizetype next = 0; // the next character of `value` when literals are dropped
    for (int i = 0; i < length(); ++i) {
        if (!isEditable(i))
            continue;
        const qsizetype from = saveLiterals_ ? i : next++;
        if (from < value.size() && accepts(i, value.at(from)))
            text[i] = value.at(from);
    }
    return text;
}

QString EditMask::cleared(QString text, int from, int to) const
{
    for (int i = std::max(from, 0); i < to && i < length() && i < text.size(); ++i)
        if (isEditable(i))
            text[i] = blank_;
    return text;
}

EditMask::Typing EditMask::typed(QString text, int from, QStringView chars) const
{
    Typing result{std::move(text), from, 0};
    int pos = nextEditable(from);
    for (const QChar c : chars) {
        if (pos < 0 || pos >= result.text.size())
            break;
        if (!accepts(pos, c))
            continue;
        result.text[pos] = c;
        ++result.placed;
        const int after = nextEditable(pos + 1);
        result.cursor = after < 0 ? pos + 1 : after;
        pos = after;
    }
    return result;
}
