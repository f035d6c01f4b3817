#pragma once
// A masked single-line edit with the semantics the window relies on (Qt's
// input mask does not give them): the edit text always holds every literal
// character of the mask and shows the blank character in positions not yet
// filled; Text() reads unfilled positions as blanks and keeps the literals or
// drops them as the mask says (see app/EditMask.h for the mask syntax).
//
// Every route that edits the text keeps the mask and the key filter:
// typing and the input method, Backspace and Delete, cut, paste (keyboard,
// context menu, middle click) and drag-and-drop, undo and redo. Typing
// overwrites, position by position, skipping the literals. A pasted or
// dropped text is typed the same way: each character the key filter and the
// position take fills the next position, every other character is passed
// over (in an upper-case field a pasted letter counts in either case). A
// change of the text by any other means (QLineEdit's own slots called from
// code) is taken as a value put in, as SetText does.
//
// The key filter sees the typed characters and Backspace. The standard
// editing keys (Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+Z, Shift+Insert, ...) are
// no typed characters: they work as in every other field, and the context
// menu names them as every other field's menu does.
//
// One edit raises Changed exactly once, and only when the text changed.

#include "app/EditMask.h"

#include <QClipboard>
#include <QLineEdit>

#include <deque>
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
    QString Text() const { return mask_.value(EditText()); }
    // Puts a value into the field through the mask: with literals saved the
    // text is matched position by position, otherwise its characters fill the
    // editable positions in order. A character the position or the key
    // filter does not take leaves the position unfilled. Clears the undo
    // history. Raises Changed only when the edit text changes.
    void SetText(const QString& value);

    // Runs before a typed character reaches the field; setting it to a null
    // QChar discards it (the window's key filter).
    std::function<void(QChar& key)> OnKeyPress;

    // The edits of the keyboard and the context menu, for every route.
    void Undo();
    void Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    void CutToClipboard();
    void CopyToClipboard();
    void PasteFromClipboard(QClipboard::Mode mode = QClipboard::Clipboard);
    // Types `text` at the caret (over the selection) as a paste does.
    void PasteText(const QString& text);
    // Blanks the selected positions.
    void ClearSelection();

Q_SIGNALS:
    // The edit text changed (an edit of the user's, or SetText).
    void Changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct State
    {
        QString text;
        int cursor;
    };

    enum class Origin { Typed, Outside };

    bool keyFilterLets(QChar key) const;
    QChar taken(QChar c, Origin origin) const;
    QString taken(QStringView text, Origin origin) const;
    QString conformed(const QString& text) const;
    void typeText(const QString& chars);
    void backspace();
    void deleteForward();
    void clearFrom(int from, int to, int cursor);
    void commit(const QString& text, int cursor);
    void show(const QString& text, int cursor);
    void keepMask(const QString& text);

    EditMask mask_;
    bool upperCase_ = false;
    QString shown_; // the edit text as the field's own edits left it
    std::deque<State> undo_;
    std::deque<State> redo_;
};
