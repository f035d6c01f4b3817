#pragma once
// TERM: the terminal of the check view. It shows what the reader sends, live
// and in order, and hands what the installer types to its owner.
//
// 45 columns x 17 rows, white on a black ground, fixed-pitch font as large as
// the widget allows, underline caret blinking every 200 ms. Escape sequences (cursor movement, colours,
// erasing) are carried out by libvterm; this widget only feeds it bytes and
// draws its screen. The last ScrollbackLines lines that scrolled off the top
// can be brought back with the mouse wheel; the view itself never clears
// anything while the program runs.
//
// Received bytes are 8-bit code-page text. Line ends are shown the way the
// reader's output is meant to be read: CR, LF and the pair CR LF each start
// one new line; a backspace removes the character before the caret.
//
// Typed keys: each character becomes one code-page byte, Enter the two bytes
// CR LF. They are echoed on the screen in lime green whether or not anyone
// sends them, and announced through dataTyped() -- unless typing has been
// switched off (the line is gone), when they are neither shown nor sent.
//
// The program's own notes (the port has gone away) stand on lines of their
// own, in yellow.

#include <QByteArray>
#include <QColor>
#include <QStringList>
#include <QWidget>

#include <deque>
#include <vector>

class QTimer;

struct VTerm;
struct VTermScreen;
struct VTermState;

class TerminalView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = 45;
    static constexpr int Rows = 17;
    static constexpr int ScrollbackLines = 1000;
    static constexpr int BlinkMs = 200;

    explicit TerminalView(QWidget* parent = nullptr);
    ~TerminalView() override;

    // Shows bytes received from the reader.
    void putData(const QByteArray& bytes);
    // Shows a note of the program's own on a line of its own.
    void putNotice(const QString& text);
    // Whether typed keys are echoed and announced; on at first.
    void setTypingEnabled(bool enabled) { typingEnabled_ = enabled; }
    bool typingEnabled() const { return typingEnabled_; }

    // What is drawn now (scroll-back taken into account), for tests: the text
    // of each of the Rows rows without trailing blanks, and a cell's colours.
    QStringList visibleLines() const;
    QColor foregroundAt(int row, int column) const;
    QColor backgroundAt(int row, int column) const;
    // Lines that have scrolled off the top, oldest first.
    QStringList scrollbackLines() const;
    // Scroll-back lines above the live screen that the view is scrolled up by.
    int scrolledBack() const { return scrolledBack_; }

    QSize sizeHint() const override;
    // A character cell: as wide as the font's characters really are.
    QSizeF cellSize() const;
    // Where the 45 x 17 cells lie in the widget, with the largest font that
    // fits them in.
    QRectF textArea() const;

Q_SIGNALS:
    // The installer typed these bytes (already in the code page).
    void dataTyped(const QByteArray& bytes);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Cell
    {
        char32_t ch = 0; // 0: blank
        QRgb fg = 0;
        QRgb bg = 0;
        bool bold = false;
        bool underline = false;
    };
    using Line = std::vector<Cell>;

    friend struct TerminalScreen; // the libvterm side, in the .cpp

    void feed(const QByteArray& bytes);
    // Runs `write` with the foreground set by the SGR sequence `pen`, then
    // gives the reader's own colour back.
    template <typename Write>
    void inPen(const char* pen, Write write);
    QByteArray translateControls(const QByteArray& bytes);
    Cell cellAt(int row, int column) const;
    QString lineText(int row) const;
    void fitFont();
    static QSizeF cellSizeOf(const QFont& font);

    VTerm* vt_;
    VTermScreen* screen_;
    VTermState* state_;
    std::deque<Line> scrollback_;
    int scrolledBack_ = 0;
    bool afterCr_ = false;  // the last received byte was CR
    bool caretOn_ = true;   // blink phase
    bool typingEnabled_ = true;
    QTimer* blink_;
};
