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
        line.ended = screen.ended_.front();
        std::copy(screen.ended_.begin() + 1, screen.ended_.end(), screen.ended_.begin());
        screen.ended_.back() = false;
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
    vterm_screen_reset(screen_, 1);
}

TerminalScreen::~TerminalScreen()
{
    vterm_free(vt_);
}

void TerminalScreen::reset()
{
    vterm_screen_reset(screen_, 1);
    scrollback_.clear();
    ended_.fill(false);
    dropped_ = 0;
    pushed_ = 0;
}

void TerminalScreen::write(const QByteArray& input)
{
    vterm_input_write(vt_, input.constData(), size_t(input.size()));
}

void TerminalScreen::bytes(Pen pen, QByteArrayView bytes)
{
    if (pen == Pen::Reader)
        feedCodePage(bytes);
    else
        inPen(pen, [&] { feedCodePage(bytes); });
}

// Passes 8-bit text to libvterm as UTF-8, a backspace as one that removes
// the character before the caret.
void TerminalScreen::feedCodePage(QByteArrayView bytes)
{
    QByteArray text;
    const auto flush = [this, &text] {
        if (text.isEmpty())
            return;
        write(ShownCharacters(text).toUtf8());
        text.clear();
    };
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        if (byte == '\b') {
            flush();
            if (caret().x() > 0)
                text += "\b\x1b[P";
        } else {
            text += byte;
        }
    }
    flush();
}

template <typename Write>
void TerminalScreen::inPen(Pen pen, Write writeInPen)
{
    VTermValue reader;
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &reader);
    write(penSgr(pen));
    writeInPen();
    write(foregroundSgr(reader.color));
}

void TerminalScreen::text(Pen pen, const QString& text)
{
    inPen(pen, [&] { write(text.toUtf8()); });
}

void TerminalScreen::replaceLine(const QList<Piece>& pieces)
{
    write("\r\x1b[K");
    for (const Piece& piece : pieces)
        text(piece.pen, piece.text);
}

void TerminalScreen::lineEnd()
{
    ended_[size_t(caret().y())] = true;
    write("\r\n");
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
    const bool ended =
        line < scrollbackSize() ? scrollback_[size_t(line)].ended : ended_[size_t(line - scrollbackSize())];
    return !ended && cell(line, Columns - 1).ch != 0;
}
