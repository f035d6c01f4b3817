#pragma once
// The edit mask of a masked field, as plain text operations (no widget):
// which positions are literals, which characters an editable position takes,
// and the edits the field makes -- filling positions, clearing them, reading
// the value. Every operation returns an edit text of exactly length()
// characters with every literal in place, so a field that only ever shows
// results of these operations always keeps its mask.
//
// Mask syntax, a subset of the classic one: "<body>;<save literals 0|1>;<blank>".
// Body characters: '9' a digit (optional), '0' a digit, 'A' a letter or digit,
// 'a' a letter or digit (optional), 'L'/'l' a letter, '\' makes the next
// character literal; anything else is a literal.

#include <QList>
#include <QString>

class EditMask
{
public:
    EditMask() = default;
    explicit EditMask(const QString& mask);

    bool isEmpty() const { return slots_.isEmpty(); }
    int length() const { return int(slots_.size()); }
    QChar blank() const { return blank_; }
    bool savesLiterals() const { return saveLiterals_; }

    // The edit text with nothing filled: literals in place, blanks elsewhere.
    QString emptyText() const;
    // Whether `text` has the shape of an edit text: the right length with
    // every literal in place.
    bool fitsLiterals(const QString& text) const;
    // Whether `text` is an edit text of this mask: it fits the literals, and
    // every other position is blank or holds a character the position takes.
    bool holds(const QString& text) const;

    bool isEditable(int pos) const;
    // Whether the editable position `pos` takes `c`.
    bool accepts(int pos, QChar c) const;
    // The first editable position at or after `from`, or -1.
    int nextEditable(int from) const;
    // The last editable position before `before`, or -1.
    int previousEditable(int before) const;

    // The field's value of `text`: unfilled positions as blanks, literals kept
    // when the mask saves them. With literals dropped, a text with nothing
    // filled reads as an empty value.
    QString value(const QString& text) const;
    // The edit text for a value: with literals saved the value is matched
    // position by position, otherwise its characters fill the editable
    // positions in order. A character its position does not take leaves the
    // position unfilled.
    QString textFor(const QString& value) const;

    // `text` with the editable positions in [from, to) blank.
    QString cleared(QString text, int from, int to) const;

    struct Typing
    {
        QString text;
        int cursor = 0; // where the caret goes: after the last character placed
        int placed = 0; // how many characters found a position
    };
    // Types `chars` into `text` from position `from` on, the way keys are
    // typed: each character goes to the next editable position, overwriting
    // it; a character that position does not take is passed over and uses
    // no position; characters beyond the last position are dropped.
    Typing typed(QString text, int from, QStringView chars) const;

private:
    struct Slot
    {
        QChar literal; // the literal character, or null for an editable position
        QChar kind;    // '9', '0', 'A', 'a', 'L', 'l' for editable positions
    };

    QList<Slot> slots_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
};
