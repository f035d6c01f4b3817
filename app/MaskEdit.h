#pragma once
// A masked single-line edit with the semantics the window relies on (Qt's
// input mask does not give them): the edit text always holds every literal
// character of the mask and shows the blank character in positions not yet
// filled; Text() reads unfilled positions as blanks and keeps the literals or
// drops them as the mask says.
//
// Mask syntax, a subset of the classic one: "<body>;<save literals 0|1>;<blank>".
// Body characters: '9' a digit (optional), '0' a digit, 'A' a letter or digit,
// 'a' a letter or digit (optional), 'L'/'l' a letter, '\' makes the next
// character literal; anything else is a literal.

#include <QLineEdit>

#include <functional>

class MaskEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit MaskEdit(QWidget* parent = nullptr);

    void SetEditMask(const QString& mask);
    void SetUpperCase(bool upper) { upperCase_ = upper; }

    // The displayed text: literals in place, the blank character in every
    // position not filled.
    QString EditText() const { return QLineEdit::text(); }
    // The field's value: unfilled positions as blanks; literals kept when the
    // mask saves them. With literals dropped, a field with nothing filled
    // reads as an empty text.
    QString Text() const;
    // Puts a value into the field through the mask: with literals saved the
    // text is matched position by position, otherwise its characters fill the
    // editable positions in order. A character the position does not take
    // leaves it unfilled. Raises Changed only when the edit text changes.
    void SetText(const QString& value);

    // Runs before a typed character reaches the field; setting it to a null
    // QChar discards it (the window's key filter).
    std::function<void(QChar& key)> OnKeyPress;

Q_SIGNALS:
    // The edit text changed (typing, deleting, pasting or SetText).
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    struct Slot
    {
        QChar literal;  // the literal character, or null for an editable position
        QChar kind;     // '9', '0', 'A', 'a', 'L', 'l' for editable positions
    };

    bool accepts(const Slot& slot, QChar c) const;
    QChar normalise(QChar c) const;
    void typeChar(QChar c);
    void clearRange(int from, int to);
    void setEditText(const QString& text, int cursor);
    int nextEditable(int from) const;
    int previousEditable(int before) const;

    QList<Slot> slots_;
    bool saveLiterals_ = true;
    QChar blank_ = QLatin1Char('_');
    bool upperCase_ = false;
};
