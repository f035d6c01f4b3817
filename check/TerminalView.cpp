#include "check/TerminalView.h"

#include "check/Log.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"

#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <vterm.h>

#include <algorithm>
#include <cmath>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
// Local echo is drawn in lime green, the program's own notes in yellow.
const char* const EchoPen = "\x1b[38;2;0;255;0m";
const char* const NoticePen = "\x1b[38;2;255;255;0m";
// The font is the largest that fits the grid into the widget, within these.
constexpr int LargestFontPixels = 24;
constexpr int SmallestFontPixels = 8;
// Space kept between the text and the terminal's left edge.
constexpr int MinimumMargin = 3;
constexpr int WheelLines = 3;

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
struct TerminalScreen
{
    static QRgb toRgb(const TerminalView& view, VTermColor color, QRgb byDefault)
    {
        if (VTERM_COLOR_IS_DEFAULT_FG(&color) || VTERM_COLOR_IS_DEFAULT_BG(&color))
            return byDefault;
        vterm_screen_convert_color_to_rgb(view.screen_, &color);
        return qRgb(color.rgb.red, color.rgb.green, color.rgb.blue);
    }

    static TerminalView::Cell toCell(const TerminalView& view, const VTermScreenCell& in)
    {
        TerminalView::Cell out;
        // chars[0] is 0 for an empty cell and (uint32_t)-1 for the right half
        // of a double-width character.
        out.ch = in.chars[0] == uint32_t(-1) ? 0 : char32_t(in.chars[0]);
        out.fg = toRgb(view, in.fg, White);
        out.bg = toRgb(view, in.bg, Black);
        if (in.attrs.reverse)
            std::swap(out.fg, out.bg);
        out.bold = in.attrs.bold;
        out.underline = in.attrs.underline != VTERM_UNDERLINE_OFF;
        return out;
    }

    // A line scrolls off the top of the screen: keep it.
    static int pushLine(int cols, const VTermScreenCell* cells, void* user)
    {
        auto& view = *static_cast<TerminalView*>(user);
        TerminalView::Line line;
        line.reserve(size_t(cols));
        for (int c = 0; c < cols; ++c)
            line.push_back(toCell(view, cells[c]));
        view.scrollback_.push_back(std::move(line));
        if (view.scrollback_.size() > size_t(TerminalView::ScrollbackLines))
            view.scrollback_.pop_front();
        // A view scrolled up keeps showing the same lines.
        if (view.scrolledBack_ > 0)
            view.scrolledBack_ = std::min(view.scrolledBack_ + 1, int(view.scrollback_.size()));
        return 1;
    }
};

namespace {

const VTermScreenCallbacks ScreenCallbacks = {
    nullptr, // damage: the whole widget is repainted after each input
    nullptr, // moverect
    nullptr, // movecursor
    nullptr, // settermprop
    nullptr, // bell
    nullptr, // resize
    &TerminalScreen::pushLine,
    nullptr, // sb_popline: the screen never grows
};

} // namespace

TerminalView::TerminalView(QWidget* parent)
    : QWidget(parent), vt_(vterm_new(Rows, Columns)), blink_(new QTimer(this))
{
    vterm_set_utf8(vt_, 1);
    // The reader's line carries only the reader's text: answers to terminal
    // queries are not sent back.
    vterm_output_set_callback(vt_, [](const char*, size_t, void*) {}, nullptr);
    screen_ = vterm_obtain_screen(vt_);
    state_ = vterm_obtain_state(vt_);
    vterm_screen_set_callbacks(screen_, &ScreenCallbacks, this);
    vterm_screen_reset(screen_, 1);

    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont mono = system;
    mono.setFamilies({QStringLiteral("Consolas"), system.family()}); // Consolas where Windows has it
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    setFont(mono);
    fitFont();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);

    blink_->setInterval(BlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update();
    });
}

TerminalView::~TerminalView()
{
    vterm_free(vt_);
}

void TerminalView::putData(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    feed(bytes);
    update(); // coalesced: one repaint however many chunks arrive meanwhile
}

// Passes 8-bit text to libvterm as UTF-8, turning each line end (CR, LF or
// CR LF) into one new line and a backspace into one that removes the
// character before the caret.
void TerminalView::feed(const QByteArray& bytes)
{
    QByteArray text;
    text.reserve(bytes.size() + bytes.size() / 8);
    const auto flush = [this, &text] {
        if (text.isEmpty())
            return;
        QString decoded = FromAnsi(text);
        // A byte the code page leaves undefined decodes to a C1 control,
        // which libvterm would act on (and swallow text with); show it as
        // the replacement sign instead.
        for (QChar& ch : decoded) {
            if (ch.unicode() >= 0x80 && ch.unicode() <= 0x9F)
                ch = QChar::ReplacementCharacter;
        }
        const QByteArray utf8 = decoded.toUtf8();
        vterm_input_write(vt_, utf8.constData(), size_t(utf8.size()));
        text.clear();
    };
    for (const char byte : bytes) {
        const bool wasCr = afterCr_;
        afterCr_ = byte == '\r';
        if (byte == '\r' || (byte == '\n' && !wasCr)) {
            text += "\r\n";
        } else if (byte == '\n') {
            // The LF of a CR LF pair: its line has already begun.
        } else if (byte == '\b') {
            flush();
            VTermPos caret;
            vterm_state_get_cursorpos(state_, &caret);
            if (caret.col > 0)
                text += "\b\x1b[P";
        } else {
            text += byte;
        }
    }
    flush();
}

template <typename Write>
void TerminalView::inPen(const char* pen, Write write)
{
    VTermValue reader;
    vterm_state_get_penattr(state_, VTERM_ATTR_FOREGROUND, &reader);
    vterm_input_write(vt_, pen, qstrlen(pen));
    write();
    const QByteArray restore = foregroundSgr(reader.color);
    vterm_input_write(vt_, restore.constData(), size_t(restore.size()));
    scrolledBack_ = 0;
    update();
}

void TerminalView::putNotice(const QString& text)
{
    VTermPos caret;
    vterm_state_get_cursorpos(state_, &caret);
    QByteArray line = caret.col > 0 ? QByteArray("\r\n") : QByteArray();
    line += text.toUtf8();
    qCDebug(lcCheck).noquote() << "note shown:" << PrintableOneLine(text);
    inPen(NoticePen, [&] { vterm_input_write(vt_, line.constData(), size_t(line.size())); });
    vterm_input_write(vt_, "\r\n", 2);
    afterCr_ = false;
}

void TerminalView::keyPressEvent(QKeyEvent* event)
{
    QByteArray bytes;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        bytes = "\r\n";
    else if (!event->text().isEmpty())
        bytes = ToAnsi(event->text());
    if (bytes.isEmpty()) {
        QWidget::keyPressEvent(event); // navigation keys keep their meaning
        return;
    }
    if (!typingEnabled_) {
        qCDebug(lcCheck).noquote() << "typed" << QuotedText(FromAnsi(bytes)) << "dropped: typing is off";
        return; // nothing would reach the reader: no echo either
    }
    qCDebug(lcCheck).noquote() << "typed" << QuotedText(FromAnsi(bytes));
    inPen(EchoPen, [&] { feed(bytes); });
    Q_EMIT dataTyped(bytes);
}

void TerminalView::wheelEvent(QWheelEvent* event)
{
    const int lines = event->angleDelta().y() / 120 * WheelLines;
    const int scrolled = std::clamp(scrolledBack_ + lines, 0, int(scrollback_.size()));
    if (scrolled != scrolledBack_) {
        scrolledBack_ = scrolled;
        update();
    }
    event->accept();
}

void TerminalView::showEvent(QShowEvent* event)
{
    blink_->start();
    QWidget::showEvent(event);
}

void TerminalView::hideEvent(QHideEvent* event)
{
    blink_->stop();
    QWidget::hideEvent(event);
}

// Row `row` of the view: scroll-back lines first when scrolled up, then the
// live screen.
TerminalView::Cell TerminalView::cellAt(int row, int column) const
{
    const int screenRow = row - scrolledBack_;
    if (screenRow < 0) {
        const Line& line = scrollback_[scrollback_.size() - size_t(-screenRow)];
        return size_t(column) < line.size() ? line[size_t(column)] : Cell{};
    }
    VTermScreenCell cell;
    vterm_screen_get_cell(screen_, VTermPos{screenRow, column}, &cell);
    return TerminalScreen::toCell(*this, cell);
}

QString TerminalView::lineText(int row) const
{
    QString text;
    for (int c = 0; c < Columns; ++c) {
        const char32_t ch = cellAt(row, c).ch;
        text += ch ? QString::fromUcs4(&ch, 1) : QStringLiteral(" ");
    }
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text;
}

QStringList TerminalView::visibleLines() const
{
    QStringList lines;
    for (int r = 0; r < Rows; ++r)
        lines << lineText(r);
    return lines;
}

QColor TerminalView::foregroundAt(int row, int column) const
{
    return QColor(cellAt(row, column).fg);
}

QColor TerminalView::backgroundAt(int row, int column) const
{
    return QColor(cellAt(row, column).bg);
}

QStringList TerminalView::scrollbackLines() const
{
    QStringList lines;
    for (const Line& line : scrollback_) {
        QString text;
        for (const Cell& cell : line)
            text += cell.ch ? QString::fromUcs4(&cell.ch, 1) : QStringLiteral(" ");
        lines << text.trimmed();
    }
    return lines;
}

void TerminalView::resizeEvent(QResizeEvent* event)
{
    fitFont();
    QWidget::resizeEvent(event);
}

void TerminalView::fitFont()
{
    QFont fitting = font();
    for (int pixels = LargestFontPixels; pixels >= SmallestFontPixels; --pixels) {
        fitting.setPixelSize(pixels);
        const QSizeF cell = cellSizeOf(fitting);
        if (Columns * cell.width() <= width() && Rows * cell.height() <= height())
            break;
    }
    if (fitting != font())
        setFont(fitting);
}

// A character cell: the font's own advance wide (its characters are all
// alike), a whole number of pixels high so that rows sit on pixel lines.
QSizeF TerminalView::cellSizeOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QLatin1Char('M')), std::ceil(metrics.lineSpacing())};
}

QSizeF TerminalView::cellSize() const
{
    return cellSizeOf(font());
}

// The grid of cells: centred top to bottom, and as far from the left edge as
// from the top, as a terminal's text begins at its left.
QRectF TerminalView::textArea() const
{
    const QSizeF cell = cellSize();
    const QSizeF grid(Columns * cell.width(), Rows * cell.height());
    const qreal margin = std::max(std::floor((height() - grid.height()) / 2), 0.0);
    const qreal left = std::clamp(std::max(margin, qreal(MinimumMargin)), 0.0, std::max(width() - grid.width(), 0.0));
    return QRectF(QPointF(std::floor(left), margin), grid);
}

QSize TerminalView::sizeHint() const
{
    const QSizeF cell = cellSize();
    return {int(std::ceil(Columns * cell.width())), int(Rows * cell.height())};
}

void TerminalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Black));
    const QSizeF cell = cellSize();
    const QPointF origin = textArea().topLeft();
    QFont bold = font();
    bold.setBold(true);
    const qreal baseline = QFontMetricsF(font()).ascent();

    for (int r = 0; r < Rows; ++r) {
        const qreal y = origin.y() + r * cell.height();
        for (int c = 0; c < Columns; ++c) {
            const Cell cl = cellAt(r, c);
            const QRectF box(origin.x() + c * cell.width(), y, cell.width(), cell.height());
            if (cl.bg != Black)
                painter.fillRect(box, QColor(cl.bg));
            if (cl.ch == 0 && !cl.underline)
                continue;
            painter.setPen(QColor(cl.fg));
            if (cl.ch != 0) {
                painter.setFont(cl.bold ? bold : font());
                painter.drawText(QPointF(box.left(), y + baseline), QString::fromUcs4(&cl.ch, 1));
            }
            if (cl.underline)
                painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), QColor(cl.fg));
        }
    }

    VTermPos caret;
    vterm_state_get_cursorpos(state_, &caret);
    const int caretRow = caret.row + scrolledBack_;
    if (caretOn_ && caretRow < Rows) {
        const int col = std::min(caret.col, Columns - 1);
        painter.fillRect(QRectF(origin.x() + col * cell.width(), origin.y() + (caretRow + 1) * cell.height() - 2,
                                cell.width(), 2),
                         QColor(White));
    }
}
