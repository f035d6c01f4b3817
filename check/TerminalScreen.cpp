#include "check/TerminalScreen.h"

#include <vterm.h>

#include <algorithm>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);

// The foreground each pen of the program's own selects.
const char* penSgr(Pen pen)
{
    switch (pen) {
    case Pen::Echo:
        return "\x1b[38;2;0;255;0m"; // lime
    case Pen::Stamp:
        return "\x1b[38;2;144;144;144m"; // grey
    case Pen::Notice:
        return "\x1b[38;2;255;255;0m"; // yellow
    case Pen::Reader:
        break;
    }
    return "";
}

// The SGR sequence that selects `color` as the foreground again.
QByteArray foregroundSgr(const VTermColor& color)
{
    if (VTERM_COLOR_IS_DEFAULT_FG(&color))
        return "\x1b[39m";
    if (VTERM_COLOR_IS_INDEXED(&color)) {
        const int idx = color.indexed.idx;
        if (idx < 8)
            return "\x1b[" + QByteArray::number(30 + idx) + 'm';
        if (idx < 16)
            return "\x1b[" + QByteArray::number(90 + idx - 8) + 'm';
        return "\x1b[38;5;" + QByteArray::number(idx) + 'm';
    }
    return "\x1b[38;2;" + QByteArray::number(color.rgb.red) + ';' + QByteArray::number(color.rgb.green) + ';'
           + QByteArray::number(color.rgb.blue) + 'm';
}

} // namespace

// Everything that needs libvterm's own types.
struct VTermCallbacks
{
    static QRgb toRgb(VTermScreen* screen, VTermColor color, QRgb byDefault)
    {
        if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color))
            return byDefault;
        vterm_screen_convert_color_to_rgb(screen, &color);
        return qRgb(color.rgb.red, color.rgb.green, color.rgb.blue);
    }

    static TerminalScreen::Cell toCell(VTermScreen* screen, const VTermScreenCell& in)
    {
        TerminalScreen::Cell out;
        // chars[0] is 0 for an empty cell and (uint32_t)-1 for the right half
        // of a double-width character.
        out.ch = in.chars[0] == uint32_t(-1) ? 0 : char32_t(in.chars[0]);
        out.fg = toRgb(screen, in.fg, White);
        out.bg = toRgb(screen, in.bg, Black);
        if (in.attrs.reverse)
            std::swap(out.fg, out.bg);
        out.bold = in.attrs.bold;
        out.underline = in.attrs.underline != VTERM_UNDERLINE_OFF;
        return out;
    }

    // The top line scrolls off the screen: keep it.
    static int pushLine(int cols, const VTermScreenCell* cells, void* user)
    {
        auto& screen = *static_cast<TerminalScreen*>(user);
        TerminalScreen::Line line;
        line.cells.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            line.cells.push_back(toCell(screen.screen_, cells[c]));
        line.ends = screen.rows_.front();
        std::copy(screen.rows_.begin() + 1, screen.rows_.end(), screen.rows_.begin());
        screen.rows_.back() = {};
        screen.scrollback_.push_back(std::move(line));
        ++screen.pushed_;
        if (screen.scrollback_.size() > size_t(TerminalScreen::ScrollbackLines)) {
            screen.scrollback_.pop_front();
            ++screen.dropped_;
        }
        return 1;
    }
};

namespace {

const VTermScreenCallbacks ScreenCallbacks = {
    nullptr, // damage: the widget repaints after each input
    nullptr, // moverect
    nullptr, // movecursor
    nullptr, // settermprop
    nullptr, // bell
    nullptr, // resize
    &VTermCallbacks::pushLine,
    nullptr, // sb_popline: the screen never grows
};

} // namespace

TerminalScreen::TerminalScreen() : vt_(vterm_new(Rows, Columns))
{
    vterm_set_utf8(vt_, 1);
    // The reader's line carries only the reader's text: answers to terminal
    // queries are not sent back.
    vterm_output_set_callback(
        vt_, [](const char*, size_t, void*) {}, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    vterm_screen_set_callbacks(screen_, &ScreenCallbacks, this);
    reset();
}

TerminalScreen::~TerminalScreen()
{
    vterm_free(vt_);
}

void TerminalScreen::reset()
{
    vterm_screen_reset(screen_, 1);
    command("\x1b[?7l"); // no wrapping of libvterm's own: see putCharacters()
    scrollback_.clear();
    rows_.fill({});
    escape_.reset();
    textColumn_ = 0;
    rowFull_ = false;
    dropped_ = 0;
    pushed_ = 0;
}

void TerminalScreen::write(const QByteArray& input)
{
    vterm_input_write(vt_, input.constData(), size_t(input.size()));
}

// libvterm drops a sequence of the reader's that is under way when another
// begins: so does the scanner that follows it.
void TerminalScreen::command(const QByteArray& sequence)
{
    write(sequence);
    escape_.reset();
}

void TerminalScreen::bytes(Pen pen, QByteArrayView bytes)
{
    if (pen == Pen::Reader)
        feedCodePage(bytes);
    else
        inPen(pen, [&] { feedCodePage(bytes); });
}

// Passes 8-bit text to libvterm as UTF-8: the characters it shows through
// putCharacters(), a backspace as one that removes the character before the
// caret, everything else as it is.
void TerminalScreen::feedCodePage(QByteArrayView bytes)
{
    QByteArray run;
    bool shownRun = false;
    const auto flush = [&] {
        if (run.isEmpty())
            return;
        if (shownRun)
            putCharacters(ShownCharacters(run));
        else
            write(ShownCharacters(run).toUtf8());
        run.clear();
    };
    run.reserve(bytes.size());
    for (const char byte : bytes) {
        const EscapeScanner::Kind kind = escape_.next(uchar(byte));
        if (kind == EscapeScanner::Control && byte == '\b' && !escape_.inSequence()) {
            flush();
            backspace();
            continue;
        }
        const bool shown = kind == EscapeScanner::Shown;
        if (shown != shownRun) {
            flush();
            shownRun = shown;
        }
        run += byte;
    }
    flush();
}

// libvterm's own wrapping is off: a full row would go on at the left edge.
// Characters are written a row's rest at a time instead, and the next row
// is begun here, under the line's text.
void TerminalScreen::putCharacters(const QString& characters)
{
    for (qsizetype at = 0; at < characters.size();) {
        QPoint caret = this->caret();
        if (rowFull_ && caret == fullAt_) {
            newRow({false, textColumn_});
            if (textColumn_ > 0)
                command("\x1b[" + QByteArray::number(textColumn_) + 'C');
            caret = this->caret();
        }
        rowFull_ = false;
        const qsizetype fits = std::min<qsizetype>(Columns - caret.x(), characters.size() - at);
        write(characters.sliced(at, fits).toUtf8());
        at += fits;
        if (caret.x() + fits == Columns) {
            rowFull_ = true;
            fullAt_ = this->caret();
        }
    }
}

void TerminalScreen::backspace()
{
    const QPoint caret = this->caret();
    if (rowFull_ && caret == fullAt_) {
        // The caret stands past the last column: the last column goes, and
        // the caret stays in it.
        command("\x1b[K");
        rowFull_ = false;
    } else if (caret.x() > textColumn_) {
        command("\b\x1b[P");
    }
}

// Goes down a row (scrolling at the bottom) to its first column.
void TerminalScreen::newRow(RowEnds ends)
{
    write("\r\n");
    rows_[size_t(caret().y())] = ends;
    rowFull_ = false;
}

template <typename Write>
void TerminalScreen::inPen(Pen pen, Write writeInPen)
{
    VTermValue reader;
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &reader);
    command(penSgr(pen));
    writeInPen();
    command(foregroundSgr(reader.color));
}

void TerminalScreen::text(Pen pen, const QString& text)
{
    // A time at the start of a line: the line's text begins after it.
    if (pen == Pen::Stamp && caret().x() == 0)
        textColumn_ = int(std::min<qsizetype>(text.size(), Columns - 1));
    inPen(pen, [&] { putCharacters(text); });
}

void TerminalScreen::replaceLine(const QList<Piece>& pieces)
{
    command("\r\x1b[K");
    for (const Piece& piece : pieces)
        text(piece.pen, piece.text);
}

void TerminalScreen::lineEnd()
{
    rows_[size_t(caret().y())].ended = true;
    newRow({});
    textColumn_ = 0;
}

QPoint TerminalScreen::caret() const
{
    VTermPos pos;
    vterm_state_get_cursorpos(state_, &pos);
    return {pos.col, pos.row};
}

TerminalScreen::Cell TerminalScreen::cell(int line, int column) const
{
    if (line < 0 || line >= lineCount() || column < 0 || column >= Columns)
        return {0, White, Black};
    if (line < scrollbackSize()) {
        const std::vector<Cell>& cells = scrollback_[size_t(line)].cells;
        return size_t(column) < cells.size() ? cells[size_t(column)] : Cell{0, White, Black};
    }
    VTermScreenCell in;
    vterm_screen_get_cell(screen_, VTermPos{line - scrollbackSize(), column}, &in);
    return VTermCallbacks::toCell(screen_, in);
}

QString TerminalScreen::text(int line, int from, int to) const
{
    QString text;
    for (int c = from; c < to; ++c) {
        const char32_t ch = cell(line, c).ch;
        text += ch ? QString::fromUcs4(&ch, 1) : QStringLiteral(" ");
    }
    return text;
}

QString TerminalScreen::lineText(int line) const
{
    QString all = text(line, 0, Columns);
    while (all.endsWith(QLatin1Char(' ')))
        all.chop(1);
    return all;
}

bool TerminalScreen::wraps(int line) const
{
    if (line < 0 || line + 1 >= lineCount())
        return false;
    return !rowEnds(line).ended && cell(line, Columns - 1).ch != 0;
}

int TerminalScreen::continuesAt(int line) const
{
    return line < 0 || line >= lineCount() ? 0 : rowEnds(line).continuesAt;
}

const TerminalScreen::RowEnds& TerminalScreen::rowEnds(int line) const
{
    return line < scrollbackSize() ? scrollback_[size_t(line)].ends : rows_[size_t(line - scrollbackSize())];
}
