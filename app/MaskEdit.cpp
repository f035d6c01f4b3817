#include "app/MaskEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    // Edits arrive through our own key handling; the line edit's text is
    // always the full edit text.
    connect(this, &QLineEdit::textChanged, this, &MaskEdit::Changed);
}

void MaskEdit::SetEditMask(const QString& mask)
{
    const QStringList parts = mask.split(QLatin1Char(';'));
    const QString body = parts.value(0);
    saveLiterals_ = parts.value(1, QStringLiteral("1")) != QLatin1String("0");
    if (parts.size() > 2 && !parts.at(2).isEmpty())
        blank_ = parts.at(2).at(0);

    slots_.clear();
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body.at(i);
        if (c == QLatin1Char('\\') && i + 1 < body.size()) {
            slots_.append({body.at(++i), QChar()});
        } else if (QStringLiteral("90AaLl").contains(c)) {
            slots_.append({QChar(), c});
        } else {
            slots_.append({c, QChar()});
        }
    }
    QString text;
    for (const Slot& s : slots_)
        text.append(s.literal.isNull() ? blank_ : s.literal);
    setEditText(text, 0);
}

bool MaskEdit::accepts(const Slot& slot, QChar c) const
{
    const char16_t k = slot.kind.unicode();
    if (k == u'9' || k == u'0')
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (k == u'L' || k == u'l')
        return c.isLetter();
    return c.isLetterOrNumber();
}

QChar MaskEdit::normalise(QChar c) const
{
    return upperCase_ ? c.toUpper() : c;
}

QString MaskEdit::Text() const
{
    const QString edit = EditText();
    QString out;
    bool anyFilled = false;
    for (qsizetype i = 0; i < slots_.size() && i < edit.size(); ++i) {
        const Slot& s = slots_.at(i);
        if (!s.literal.isNull()) {
            if (saveLiterals_)
                out.append(s.literal);
            continue;
        }
        const QChar c = edit.at(i);
        if (c == blank_) {
            out.append(QLatin1Char(' '));
        } else {
            out.append(c);
            anyFilled = true;
        }
    }
    if (!saveLiterals_ && !anyFilled)
        return QString();
    return out;
}

void MaskEdit::SetText(const QString& value)
{
    QString text;
    qsizetype next = 0; // next character of `value` (literals dropped case)
    for (qsizetype i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_.at(i);
        if (saveLiterals_) {
            if (!s.literal.isNull()) {
                text.append(s.literal);
                continue;
            }
            const QChar c = i < value.size() ? normalise(value.at(i)) : blank_;
            text.append(accepts(s, c) ? c : blank_);
            continue;
        }
        if (!s.literal.isNull()) {
            text.append(s.literal);
            continue;
        }
        const QChar c = next < value.size() ? normalise(value.at(next++)) : blank_;
        text.append(accepts(s, c) ? c : blank_);
    }
    if (text != EditText())
        setEditText(text, 0);
}

void MaskEdit::setEditText(const QString& text, int cursor)
{
    QLineEdit::setText(text);
    setCursorPosition(cursor);
}

int MaskEdit::nextEditable(int from) const
{
    for (int i = from; i < slots_.size(); ++i)
        if (slots_.at(i).literal.isNull())
            return i;
    return -1;
}

int MaskEdit::previousEditable(int before) const
{
    for (int i = before - 1; i >= 0; --i)
        if (slots_.at(i).literal.isNull())
            return i;
    return -1;
}

void MaskEdit::clearRange(int from, int to)
{
    QString text = EditText();
    for (int i = from; i < to && i < slots_.size(); ++i)
        if (slots_.at(i).literal.isNull())
            text[i] = blank_;
    setEditText(text, from);
}

void MaskEdit::typeChar(QChar c)
{
    int pos = hasSelectedText() ? selectionStart() : cursorPosition();
    if (hasSelectedText())
        clearRange(selectionStart(), selectionStart() + selectedText().size());
    pos = nextEditable(pos);
    if (pos < 0)
        return;
    c = normalise(c);
    if (!accepts(slots_.at(pos), c))
        return;
    QString text = EditText();
    text[pos] = c;
    const int after = nextEditable(pos + 1);
    setEditText(text, after < 0 ? pos + 1 : after);
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (slots_.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut)
        || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        // Ctrl+V / Ctrl+X arrive as control characters the key filter may refuse.
        QChar control(event->matches(QKeySequence::Paste) ? 0x16 : event->matches(QKeySequence::Cut) ? 0x18 : 0x1A);
        if (OnKeyPress)
            OnKeyPress(control);
        if (control.isNull() || event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo))
            return;
        if (event->matches(QKeySequence::Cut)) {
            if (hasSelectedText()) {
                QApplication::clipboard()->setText(selectedText());
                clearRange(selectionStart(), selectionStart() + selectedText().size());
            }
            return;
        }
        const QString pasted = QApplication::clipboard()->text();
        for (QChar c : pasted) {
            QChar key = c;
            if (OnKeyPress)
                OnKeyPress(key);
            if (!key.isNull())
                typeChar(key);
        }
        return;
    }
    if (event->matches(QKeySequence::Copy)) {
        QChar control(0x03);
        if (OnKeyPress)
            OnKeyPress(control);
        if (!control.isNull())
            QLineEdit::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Backspace: {
        QChar key(0x08);
        if (OnKeyPress)
            OnKeyPress(key);
        if (key.isNull())
            return;
        if (hasSelectedText()) {
            clearRange(selectionStart(), selectionStart() + selectedText().size());
            return;
        }
        const int pos = previousEditable(cursorPosition());
        if (pos >= 0)
            clearRange(pos, pos + 1);
        return;
    }
    case Qt::Key_Delete:
        if (hasSelectedText())
            clearRange(selectionStart(), selectionStart() + selectedText().size());
        else if (const int pos = nextEditable(cursorPosition()); pos >= 0)
            clearRange(pos, pos + 1);
        return;
    default:
        break;
    }
    const QString typed = event->text();
    if (typed.size() == 1 && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar key = typed.at(0);
        if (OnKeyPress)
            OnKeyPress(key);
        if (!key.isNull() && key.isPrint())
            typeChar(key);
        return;
    }
    if (typed.size() == 1 && typed.at(0).unicode() < 0x20) {
        QChar key = typed.at(0); // other control characters go through the filter, then are dropped
        if (OnKeyPress)
            OnKeyPress(key);
        return;
    }
    // Navigation, selection and the rest keep their usual meaning.
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    for (QChar c : event->commitString()) {
        QChar key = c;
        if (OnKeyPress)
            OnKeyPress(key);
        if (!key.isNull())
            typeChar(key);
    }
    event->accept();
}
