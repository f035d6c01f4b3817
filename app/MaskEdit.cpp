#include "app/MaskEdit.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

namespace {

// Enough to step back through a session's edits; the oldest go first.
constexpr size_t HistoryDepth = 100;

} // namespace

MaskEdit::MaskEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &MaskEdit::keepMask);
}

void MaskEdit::SetEditMask(const QString& mask)
{
    mask_ = EditMask(mask);
    undo_.clear();
    redo_.clear();
    show(mask_.emptyText(), 0);
}

void MaskEdit::SetText(const QString& value)
{
    undo_.clear();
    redo_.clear();
    const QString text = conformed(value);
    if (text == shown_)
        return;
    show(text, 0);
    Q_EMIT Changed();
}

bool MaskEdit::keyFilterLets(QChar key) const
{
    if (OnKeyPress && !key.isNull())
        OnKeyPress(key);
    return !key.isNull();
}

// A character as the field takes it, or null when the key filter discards
// it. One from elsewhere (a paste, a drop, a text put in) is taken like a
// typed one, except that an upper-case field takes a letter in either case.
QChar MaskEdit::taken(QChar c, Origin origin) const
{
    QChar key = upperCase_ && origin == Origin::Outside ? c.toLower() : c;
    if (OnKeyPress)
        OnKeyPress(key);
    if (key.isNull())
        return {};
    return upperCase_ ? key.toUpper() : key;
}

// The characters of `text` the field takes, the others left out.
QString MaskEdit::taken(QStringView text, Origin origin) const
{
    QString chars;
    for (const QChar c : text) {
        const QChar key = taken(c, origin);
        if (!key.isNull())
            chars.append(key);
    }
    return chars;
}

// The edit text a text put in from outside stands for: a whole edit text is
// taken position by position, anything else as a value.
QString MaskEdit::conformed(const QString& text) const
{
    QString value = mask_.fitsLiterals(text) ? mask_.value(text) : text;
    for (QChar& c : value)
        c = taken(c, Origin::Outside); // a refused one leaves its position unfilled
    return mask_.textFor(value);
}

void MaskEdit::typeText(const QString& chars)
{
    if (chars.isEmpty())
        return;
    const bool selection = hasSelectedText();
    const int from = selection ? selectionStart() : cursorPosition();
    const QString start = selection ? mask_.cleared(shown_, from, selectionEnd()) : shown_;
    const EditMask::Typing typing = mask_.typed(start, from, chars);
    // Nothing the positions take: the selection stays as it was.
    if (typing.placed > 0)
        commit(typing.text, typing.cursor);
}

void MaskEdit::PasteText(const QString& text)
{
    typeText(taken(text, Origin::Outside));
}

void MaskEdit::PasteFromClipboard(QClipboard::Mode mode)
{
    PasteText(QGuiApplication::clipboard()->text(mode));
}

void MaskEdit::CopyToClipboard()
{
    QLineEdit::copy();
}

void MaskEdit::CutToClipboard()
{
    if (!hasSelectedText())
        return;
    CopyToClipboard();
    ClearSelection();
}

void MaskEdit::ClearSelection()
{
    if (hasSelectedText())
        clearFrom(selectionStart(), selectionEnd(), selectionStart());
}

void MaskEdit::clearFrom(int from, int to, int cursor)
{
    commit(mask_.cleared(shown_, from, to), cursor);
}

void MaskEdit::backspace()
{
    if (hasSelectedText()) {
        ClearSelection();
        return;
    }
    const int pos = mask_.previousEditable(cursorPosition());
    if (pos >= 0)
        clearFrom(pos, pos + 1, pos);
}

void MaskEdit::deleteForward()
{
    if (hasSelectedText()) {
        ClearSelection();
        return;
    }
    const int pos = mask_.nextEditable(cursorPosition());
    if (pos >= 0)
        clearFrom(pos, pos + 1, pos);
}

void MaskEdit::Undo()
{
    if (undo_.empty())
        return;
    redo_.push_back({shown_, cursorPosition()});
    const State state = undo_.back();
    undo_.pop_back();
    show(state.text, state.cursor);
    Q_EMIT Changed();
}

void MaskEdit::Redo()
{
    if (redo_.empty())
        return;
    undo_.push_back({shown_, cursorPosition()});
    const State state = redo_.back();
    redo_.pop_back();
    show(state.text, state.cursor);
    Q_EMIT Changed();
}

// One edit of the user's: recorded for undo, shown, announced once.
void MaskEdit::commit(const QString& text, int cursor)
{
    if (text == shown_) {
        if (EditText() != text)
            show(text, cursor);
        else
            setCursorPosition(cursor);
        return;
    }
    undo_.push_back({shown_, cursorPosition()});
    if (undo_.size() > HistoryDepth)
        undo_.pop_front();
    redo_.clear();
    show(text, cursor);
    Q_EMIT Changed();
}

void MaskEdit::show(const QString& text, int cursor)
{
    shown_ = text;
    QLineEdit::setText(text);
    setCursorPosition(cursor);
}

// QLineEdit changed the text by a route of its own: keep the mask.
void MaskEdit::keepMask(const QString& text)
{
    if (text == shown_ || mask_.isEmpty())
        return;
    commit(conformed(text), std::min(cursorPosition(), mask_.length()));
}

void MaskEdit::keyPressEvent(QKeyEvent* event)
{
    if (mask_.isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    struct Command
    {
        QKeySequence::StandardKey key;
        void (*run)(MaskEdit&);
    };
    static const Command commands[] = {
        {QKeySequence::Undo, [](MaskEdit& e) { e.Undo(); }},
        {QKeySequence::Redo, [](MaskEdit& e) { e.Redo(); }},
        {QKeySequence::Cut, [](MaskEdit& e) { e.CutToClipboard(); }},
        {QKeySequence::Copy, [](MaskEdit& e) { e.CopyToClipboard(); }},
        {QKeySequence::Paste, [](MaskEdit& e) { e.PasteFromClipboard(); }},
        {QKeySequence::DeleteEndOfLine,
         [](MaskEdit& e) { e.clearFrom(e.cursorPosition(), e.mask_.length(), e.cursorPosition()); }},
        {QKeySequence::DeleteCompleteLine, [](MaskEdit& e) { e.clearFrom(0, e.mask_.length(), 0); }},
    };
    for (const Command& command : commands) {
        if (event->matches(command.key)) {
            command.run(*this);
            return;
        }
    }
    switch (event->key()) {
    case Qt::Key_Backspace:
        if (keyFilterLets(QChar(0x08)))
            backspace();
        return;
    case Qt::Key_Delete:
        deleteForward();
        return;
    default:
        break;
    }

    const Qt::KeyboardModifiers chord = event->modifiers() & (Qt::ControlModifier | Qt::AltModifier);
    const bool typing = chord == Qt::NoModifier || chord == (Qt::ControlModifier | Qt::AltModifier); // AltGr
    const QString text = event->text();
    if (typing && !text.isEmpty() && text.at(0).isPrint()) {
        typeText(taken(text, Origin::Typed));
        return;
    }
    // Navigation, selection (Ctrl+A), Enter and Escape keep their usual
    // meaning; an edit QLineEdit would make on its own goes through keepMask.
    QLineEdit::keyPressEvent(event);
}

void MaskEdit::inputMethodEvent(QInputMethodEvent* event)
{
    if (mask_.isEmpty()) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    typeText(taken(event->commitString(), Origin::Typed));
    event->accept();
}

void MaskEdit::contextMenuEvent(QContextMenuEvent* event)
{
    if (mask_.isEmpty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The entries of every other field's menu, with the same captions and
    // key names.
    const auto add = [this, menu](const char* caption, QKeySequence::StandardKey key, bool enabled,
                                  std::function<void()> run) {
        QString text = QLineEdit::tr(caption);
        if (key != QKeySequence::UnknownKey)
            text += QLatin1Char('\t') + QKeySequence(key).toString(QKeySequence::NativeText);
        QAction* action = menu->addAction(text);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this, std::move(run));
    };
    const bool selection = hasSelectedText();
    add("&Undo", QKeySequence::Undo, CanUndo(), [this] { Undo(); });
    add("&Redo", QKeySequence::Redo, CanRedo(), [this] { Redo(); });
    menu->addSeparator();
    add("Cu&t", QKeySequence::Cut, selection, [this] { CutToClipboard(); });
    add("&Copy", QKeySequence::Copy, selection, [this] { CopyToClipboard(); });
    add("&Paste", QKeySequence::Paste, !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { PasteFromClipboard(); });
    add("Delete", QKeySequence::UnknownKey, selection, [this] { ClearSelection(); });
    menu->addSeparator();
    add("Select All", QKeySequence::SelectAll, selectedText() != EditText(), [this] { selectAll(); });
    menu->popup(event->globalPos());
    event->accept();
}

// A middle click pastes the selection of the window system, where it has one.
void MaskEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (!mask_.isEmpty() && event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        PasteFromClipboard(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void MaskEdit::dropEvent(QDropEvent* event)
{
    if (mask_.isEmpty() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    event->acceptProposedAction();
    PasteText(event->mimeData()->text());
}
