#pragma once
// TERM: the terminal of the check view. It shows what the reader sends, live
// and in order, and hands what the installer types to its owner.
//
// 45 columns x 17 rows (TerminalScreen) that fill the widget, whatever its
// size, in a fixed-pitch font as large as a cell allows and stretched to the
// cell's width; underline caret blinking every 200 ms. The last
// ScrollbackLines lines that scrolled off the top can be brought back with
// the scroll bar at the right (there once lines have scrolled off), the
// mouse wheel, and the keys of terminals (Shift+PageUp and PageDown,
// Ctrl+Shift+Up and Down, Shift+Home and End).
//
// Received bytes are 8-bit code-page text. Line ends are shown the way the
// reader's output is meant to be read: CR, LF and the pair CR LF each start
// one new line; a backspace removes the character before the caret.
//
// Typed keys: each character becomes one code-page byte, Enter the two bytes
// CR LF. They are echoed on the screen in lime green whether or not anyone
// sends them, and announced through dataTyped() -- unless typing has been
// switched off (the line is gone), when they are neither shown nor sent.
// Ctrl+C and the other control keys are keys for the reader; copying is
// Ctrl+Shift+C or Ctrl+Insert, as in terminals.
//
// The program's own notes (the port has gone away) stand on lines of their
// own, in yellow.
//
// The context menu: copy the selection (drag with the mouse; a double click
// selects a word, a triple click a line), select all, clear, timestamps and
// the hex view. The last two show the whole kept session again in the new
// way. What was received is kept (SessionHistory, the newest 4 MiB) for
// "Save output" and for showing it again; Clear forgets it. A session log
// can run meanwhile (SessionLog). None of it changes what is sent.

#include "check/OutputRenderer.h"
#include "check/SessionHistory.h"
#include "check/TerminalScreen.h"
#include "check/TextSelection.h"
#include "link/CommandResult.h"

#include <QByteArray>
#include <QColor>
#include <QElapsedTimer>
#include <QStringList>
#include <QWidget>

#include <memory>

class QAction;
class QScrollBar;
class QTimer;
class SessionLog;

class TerminalView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int Columns = TerminalScreen::Columns;
    static constexpr int Rows = TerminalScreen::Rows;
    static constexpr int ScrollbackLines = TerminalScreen::ScrollbackLines;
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

    // How received data is shown; a change shows the kept session again.
    ViewOptions viewOptions() const { return renderer_.options(); }
    void setViewOptions(ViewOptions options);
    // Empties the screen, the scroll-back and the kept session.
    void clear();
    const SessionHistory& history() const { return history_; }

    // The selection, and what the menu's copy puts on the clipboard.
    QString selectedText() const;
    void selectAll();
    void copy();

    // The session log (see SessionLog): NotWritten, with the message, when
    // the file cannot be opened. A write that fails later stops the log and
    // is announced through sessionLogFailed().
    CommandResult startSessionLog(const QString& path);
    void stopSessionLog();
    bool sessionLogActive() const { return log_ != nullptr; }
    QString sessionLogPath() const;

    // The menu's own entries, for the window to add its own after them.
    QAction* copyAction() const { return copy_; }
    QAction* selectAllAction() const { return selectAll_; }
    QAction* clearAction() const { return clear_; }
    QAction* timestampsAction() const { return timestamps_; }
    QAction* hexAction() const { return hex_; }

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
    // A character cell: the 45 x 17 cells fill the widget, and the font is
    // the largest whose characters fit one.
    QSizeF cellSize() const;
    // Where the cells lie in the widget.
    QRectF textArea() const;

Q_SIGNALS:
    // The installer typed these bytes (already in the code page).
    void dataTyped(const QByteArray& bytes);
    // The session log stopped by itself; `message` says why.
    void sessionLogFailed(const QString& message);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void createActions();
    // Runs `show` on the screen, keeping a view scrolled up on its lines.
    template <typename Show>
    void onScreen(Show show);
    // Runs `write` on the session log, if any; a failure stops it.
    template <typename Write>
    void toLog(Write write);
    int topLine() const;
    // Where a point of the widget lies in the text: between two characters
    // (`nearest`) or on the character under it.
    TextPosition positionAt(QPointF point, bool nearest) const;
    void selectWordAt(QPointF point);
    void selectLineAt(QPointF point);
    void selectionChanged();
    void dragScroll();
    // Shows the screen scrolled back by `back` lines (0: live).
    void scrollTo(int back);
    void followScrollBar();
    bool scrollByKey(const QKeyEvent& event);
    void fitFont();
    static QSizeF naturalCellOf(const QFont& font);

    TerminalScreen screen_;
    OutputRenderer renderer_{screen_};
    SessionHistory history_;
    std::unique_ptr<SessionLog> log_;
    TextSelection selection_;
    bool selecting_ = false; // the left button drags a selection
    QPointF dragPoint_;      // where the mouse is while it does
    QElapsedTimer sinceDoubleClick_;
    QPointF doubleClickPoint_;
    int scrolledBack_ = 0;
    int wheelEighths_ = 0; // wheel turned by less than a line so far
    bool caretOn_ = true;  // blink phase
    bool typingEnabled_ = true;
    QTimer* blink_;
    QTimer* dragScroll_; // scrolls while a drag is above or below the text
    QScrollBar* scrollBar_;
    QAction* copy_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* clear_ = nullptr;
    QAction* timestamps_ = nullptr;
    QAction* hex_ = nullptr;
};
