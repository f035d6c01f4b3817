#pragma once
// The terminal's screen: 45 x 17 character cells kept by libvterm, which
// carries out the reader's escape sequences (cursor movement, colours,
// erasing), and the last ScrollbackLines lines that scrolled off its top.
// It is the sink that shows the session: the reader's text in its own
// colours (white on black unless it says otherwise), the installer's echo in
// lime green, times in grey and the program's notes in yellow.
//
// Lines are numbered from the oldest scroll-back line (0) to the screen's
// last row (lineCount() - 1); a line keeps its number while it scrolls, until
// it falls off the scroll-back (see firstLineNumber()).
//
// Text longer than a row goes on in the next one. A line that begins with
// its time goes on under its text, not under the time: the rows it wraps
// onto begin with blanks as wide as the time, and a backspace stops where
// the text begins. The screen wraps on its own rather than leave it to
// libvterm, which would go on at the left edge.

#include "check/EscapeScanner.h"
#include "check/OutputRenderer.h"

#include <QColor>
#include <QPoint>

#include <array>
#include <deque>
#include <vector>

struct VTerm;
struct VTermScreen;
struct VTermState;

class TerminalScreen : public OutputSink
{
public:
    static constexpr int Columns = 45;
    static constexpr int Rows = 17;
    static constexpr int ScrollbackLines = 1000;

    struct Cell
    {
        char32_t ch = 0; // 0: blank
        QRgb fg = 0;
        QRgb bg = 0;
        bool bold = false;
        bool underline = false;
    };

    TerminalScreen();
    ~TerminalScreen();
    TerminalScreen(const TerminalScreen&) = delete;
    TerminalScreen& operator=(const TerminalScreen&) = delete;

    void bytes(Pen pen, QByteArrayView bytes) override;
    void text(Pen pen, const QString& text) override;
    void replaceLine(const QList<Piece>& pieces) override;
    void lineEnd() override;

    // Empty screen and scroll-back, caret home, the reader's colours reset.
    void reset();

    int lineCount() const { return int(scrollback_.size()) + Rows; }
    int scrollbackSize() const { return int(scrollback_.size()); }
    // The number that line 0 has had since the last reset: it grows as
    // lines fall off the scroll-back.
    qint64 firstLineNumber() const { return dropped_; }
    // Lines that have scrolled off the screen since the last reset.
    qint64 linesPushed() const { return pushed_; }
    Cell cell(int line, int column) const;
    // The characters of columns `from` to `to` - 1, blanks as blanks.
    QString text(int line, int from, int to) const;
    // The line's text without trailing blanks.
    QString lineText(int line) const;
    // The line goes on in the next: it was full and wrapped, not ended.
    bool wraps(int line) const;
    // Where the text of a row that goes on from the one above begins; the
    // blanks before it are no part of the text. 0 for a row that begins a
    // line.
    int continuesAt(int line) const;
    // The caret on the screen: x its column, y its row.
    QPoint caret() const;

private:
    // How a row ends and begins, beside its cells.
    struct RowEnds
    {
        bool ended = false;  // with a line end, not wrapped
        int continuesAt = 0; // see continuesAt()
    };
    struct Line
    {
        std::vector<Cell> cells;
        RowEnds ends;
    };
    friend struct VTermCallbacks;

    void write(const QByteArray& input);
    void command(const QByteArray& sequence);
    void feedCodePage(QByteArrayView bytes);
    // Characters that take a cell each, wrapped onto further rows.
    void putCharacters(const QString& characters);
    void backspace();
    void newRow(RowEnds ends);
    const RowEnds& rowEnds(int line) const;
    template <typename Write>
    void inPen(Pen pen, Write write);

    VTerm* vt_;
    VTermScreen* screen_;
    VTermState* state_;
    std::deque<Line> scrollback_;
    std::array<RowEnds, Rows> rows_{};
    EscapeScanner escape_; // of the reader's and the echoed bytes
    int textColumn_ = 0;   // where the current line's text begins
    // The last characters filled their row up to the right edge, with the
    // caret left in the last column: the next one goes on in the next row.
    bool rowFull_ = false;
    QPoint fullAt_;
    qint64 dropped_ = 0;
    qint64 pushed_ = 0;
};
