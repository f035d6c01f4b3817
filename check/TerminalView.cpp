#include "check/TerminalView.h"

#include "check/Log.h"
#include "check/SessionLog.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Black = qRgb(0, 0, 0);
// The font is the largest whose characters fit a cell, within these.
constexpr int LargestFontPixels = 24;
constexpr int SmallestFontPixels = 8;
// How far characters may be stretched to be as wide as their cells (a
// fixed-pitch font is narrower than the terminal's cells).
constexpr int LargestStretch = 150;
// Space kept between the text and the terminal's left and right edges.
constexpr int Margin = 3;
// The cell size that sizeHint() asks for, in the font's own proportions.
constexpr int NaturalFontPixels = 13;
constexpr int DragScrollMs = 50;
constexpr int ScrollBarWidth = 10;
// An angle of the mouse wheel: one notch.
constexpr int NotchEighths = 120;

// Dark like the terminal, without arrows: the handle shows where the view
// stands in the scroll-back.
const char* const ScrollBarStyle =
    "QScrollBar:vertical { background: black; width: %1px; margin: 0; border: none; }"
    "QScrollBar::handle:vertical { background: #808080; min-height: 16px;"
    " margin: 1px 2px; border-radius: 3px; }"
    "QScrollBar::handle:vertical:hover, QScrollBar::handle:vertical:pressed"
    " { background: #b4b4b4; }"
    "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
    "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }";

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool isBlank(char32_t ch)
{
    return ch == 0 || ch == U' ';
}

} // namespace

TerminalView::TerminalView(QWidget* parent)
    : QWidget(parent), blink_(new QTimer(this)), dragScroll_(new QTimer(this)), scrollBar_(new QScrollBar(this))
{
    const QFont system = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    QFont mono = system;
    mono.setFamilies({QStringLiteral("Consolas"), system.family()}); // Consolas where Windows has it
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    setFont(mono);
    fitFont();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::IBeamCursor);
    createActions();

    blink_->setInterval(BlinkMs);
    connect(blink_, &QTimer::timeout, this, [this] {
        caretOn_ = !caretOn_;
        update();
    });
    dragScroll_->setInterval(DragScrollMs);
    connect(dragScroll_, &QTimer::timeout, this, &TerminalView::dragScroll);

    scrollBar_->setObjectName(QStringLiteral("ScrollBar"));
    scrollBar_->setStyleSheet(QString::fromLatin1(ScrollBarStyle).arg(ScrollBarWidth));
    scrollBar_->setFocusPolicy(Qt::NoFocus);
    scrollBar_->setCursor(Qt::ArrowCursor);
    scrollBar_->setContextMenuPolicy(Qt::NoContextMenu); // the terminal's menu, not one of its own
    scrollBar_->setSingleStep(1);
    scrollBar_->setPageStep(Rows);
    scrollBar_->hide();
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int top) { scrollTo(screen_.scrollbackSize() - top); });
}

TerminalView::~TerminalView()
{
    stopSessionLog();
}

void TerminalView::createActions()
{
    const auto action = [this](const QString& text) {
        auto* a = new QAction(text, this);
        a->setShortcutContext(Qt::WidgetShortcut);
        addAction(a);
        return a;
    };
    const auto separator = [this] {
        auto* s = new QAction(this);
        s->setSeparator(true);
        addAction(s);
    };
    copy_ = action(QCoreApplication::translate("TerminalView", "Копировать"));
    copy_->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), QKeySequence(Qt::CTRL | Qt::Key_Insert)});
    copy_->setEnabled(false);
    connect(copy_, &QAction::triggered, this, &TerminalView::copy);
    selectAll_ = action(QCoreApplication::translate("TerminalView", "Выделить всё"));
    selectAll_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
    connect(selectAll_, &QAction::triggered, this, &TerminalView::selectAll);
    separator();
    clear_ = action(QCoreApplication::translate("TerminalView", "Очистить"));
    connect(clear_, &QAction::triggered, this, &TerminalView::clear);
    separator();
    timestamps_ = action(QCoreApplication::translate("TerminalView", "Отметки времени"));
    hex_ = action(QCoreApplication::translate("TerminalView", "Шестнадцатеричный вид"));
    for (QAction* toggle : {timestamps_, hex_}) {
        toggle->setCheckable(true);
        connect(toggle, &QAction::toggled, this, [this] {
            setViewOptions({timestamps_->isChecked(), hex_->isChecked()});
        });
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

template <typename Show>
void TerminalView::onScreen(Show show)
{
    const qint64 pushedBefore = screen_.linesPushed();
    show();
    if (scrolledBack_ > 0)
        scrolledBack_ =
            int(std::min<qint64>(scrolledBack_ + screen_.linesPushed() - pushedBefore, screen_.scrollbackSize()));
    followScrollBar();
    update(); // coalesced: one repaint however many chunks arrive meanwhile
}

template <typename Write>
void TerminalView::toLog(Write write)
{
    if (!log_)
        return;
    const CommandResult written = write(*log_);
    if (written.succeeded())
        return;
    log_.reset();
    // Not from inside the caller's handling of the data: the message box
    // that follows runs an event loop of its own.
    QMetaObject::invokeMethod(
        this, [this, message = written.message] { Q_EMIT sessionLogFailed(message); }, Qt::QueuedConnection);
}

void TerminalView::putData(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    const qint64 at = now();
    history_.received(bytes, at);
    onScreen([&] { renderer_.received(bytes, at); });
    toLog([&](SessionLog& log) { return log.received(bytes, at); });
}

void TerminalView::putNotice(const QString& text)
{
    const qint64 at = now();
    qCDebug(lcCheck).noquote() << "note shown:" << PrintableOneLine(text);
    history_.notice(text, at);
    scrollTo(0);
    onScreen([&] { renderer_.notice(text, at); });
    toLog([&](SessionLog& log) { return log.notice(text, at); });
}

void TerminalView::keyPressEvent(QKeyEvent* event)
{
    // The menu's keys reach here when their entry is disabled (nothing to
    // copy): they are still not keys for the reader.
    const QKeySequence pressed(event->keyCombination());
    if (copy_->shortcuts().contains(pressed) || selectAll_->shortcuts().contains(pressed))
        return;
    if (scrollByKey(*event))
        return;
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
    const qint64 at = now();
    history_.typed(bytes, at);
    scrollTo(0);
    onScreen([&] { renderer_.typed(bytes, at); });
    toLog([&](SessionLog& log) { return log.typed(bytes, at); });
    Q_EMIT dataTyped(bytes);
}

void TerminalView::setViewOptions(ViewOptions options)
{
    if (options == renderer_.options())
        return;
    {
        // The toggles follow without coming back here.
        const QSignalBlocker quietTimestamps(timestamps_);
        const QSignalBlocker quietHex(hex_);
        timestamps_->setChecked(options.timestamps);
        hex_->setChecked(options.hex);
    }
    screen_.reset();
    renderer_.reset();
    renderer_.setOptions(options);
    // What the screen and its scroll-back can hold, not the whole session.
    history_.replayTail(renderer_, Rows + ScrollbackLines);
    selection_.clear();
    selectionChanged();
    scrollTo(0);
    if (log_)
        log_->setOptions(options);
}

void TerminalView::clear()
{
    history_.clear();
    screen_.reset();
    renderer_.reset();
    selection_.clear();
    selectionChanged();
    scrollTo(0);
}

CommandResult TerminalView::startSessionLog(const QString& path)
{
    stopSessionLog();
    auto log = std::make_unique<SessionLog>();
    if (const CommandResult started = log->start(path, renderer_.options()); !started.succeeded())
        return started;
    log_ = std::move(log);
    return {};
}

void TerminalView::stopSessionLog()
{
    toLog([](SessionLog& log) { return log.stop(); });
    log_.reset();
}

QString TerminalView::sessionLogPath() const
{
    return log_ ? log_->path() : QString();
}

// --- selection

int TerminalView::topLine() const
{
    return screen_.scrollbackSize() - scrolledBack_;
}

TextPosition TerminalView::positionAt(QPointF point, bool nearest) const
{
    const QRectF area = textArea();
    const QSizeF cell = cellSize();
    const int row = int(std::floor((point.y() - area.top()) / cell.height()));
    const qreal columns = (point.x() - area.left()) / cell.width();
    const int column = int(nearest ? std::round(columns) : std::floor(columns));
    const int line = std::clamp(topLine() + row, 0, screen_.lineCount() - 1);
    return {screen_.firstLineNumber() + line, std::clamp(column, 0, nearest ? Columns : Columns - 1)};
}

void TerminalView::selectWordAt(QPointF point)
{
    const TextPosition at = positionAt(point, false);
    const int line = int(at.line - screen_.firstLineNumber());
    const bool blank = isBlank(screen_.cell(line, at.column).ch);
    int from = at.column;
    int to = at.column + 1;
    while (from > 0 && isBlank(screen_.cell(line, from - 1).ch) == blank)
        --from;
    while (to < Columns && isBlank(screen_.cell(line, to).ch) == blank)
        ++to;
    selection_.set({at.line, from}, {at.line, to});
    selectionChanged();
}

// The whole line, over the rows it wrapped onto.
void TerminalView::selectLineAt(QPointF point)
{
    const TextPosition at = positionAt(point, false);
    int first = int(at.line - screen_.firstLineNumber());
    int last = first;
    while (first > 0 && screen_.wraps(first - 1))
        --first;
    while (screen_.wraps(last))
        ++last;
    const qint64 number = screen_.firstLineNumber();
    selection_.set({number + first, 0}, {number + last, Columns});
    selectionChanged();
}

void TerminalView::selectAll()
{
    int last = screen_.lineCount() - 1;
    while (last > 0 && screen_.lineText(last).isEmpty())
        --last;
    selection_.set({screen_.firstLineNumber(), 0}, {screen_.firstLineNumber() + last, Columns});
    selectionChanged();
}

QString TerminalView::selectedText() const
{
    if (selection_.isEmpty())
        return {};
    const qint64 number = screen_.firstLineNumber();
    const int first = int(std::max<qint64>(selection_.begin().line - number, 0));
    const int last = int(std::min<qint64>(selection_.end().line - number, screen_.lineCount() - 1));
    QString text;
    for (int line = first; line <= last; ++line) {
        // A row that goes on from the one above begins with blanks that are
        // no text (under a time).
        const int from =
            std::max(line == first && selection_.begin().line - number == line ? selection_.begin().column : 0,
                     screen_.continuesAt(line));
        const int to = line == last && selection_.end().line - number == line ? selection_.end().column : Columns;
        QString part = screen_.text(line, from, to);
        if (line < last && screen_.wraps(line)) {
            text += part; // the line goes on in the next row
            continue;
        }
        while (part.endsWith(QLatin1Char(' ')))
            part.chop(1);
        text += part;
        if (line < last)
            text += QLatin1Char('\n');
    }
    return text;
}

void TerminalView::copy()
{
    const QString text = selectedText();
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

void TerminalView::selectionChanged()
{
    copy_->setEnabled(!selection_.isEmpty());
    // Where the system has a selection of its own (X11), it follows ours.
    QClipboard* clipboard = QApplication::clipboard();
    if (!selection_.isEmpty() && clipboard->supportsSelection())
        clipboard->setText(selectedText(), QClipboard::Selection);
    update();
}

void TerminalView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const bool tripleClick =
        sinceDoubleClick_.isValid() && sinceDoubleClick_.elapsed() < QApplication::doubleClickInterval()
        && (event->position() - doubleClickPoint_).manhattanLength() < QApplication::startDragDistance();
    sinceDoubleClick_.invalidate();
    if (tripleClick) {
        selectLineAt(event->position());
        return;
    }
    selection_.start(positionAt(event->position(), true));
    selecting_ = true;
    dragPoint_ = event->position();
    selectionChanged();
}

void TerminalView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_ || !(event->buttons() & Qt::LeftButton))
        return;
    dragPoint_ = event->position();
    selection_.extendTo(positionAt(dragPoint_, true));
    const QRectF area = textArea();
    if (dragPoint_.y() < area.top() || dragPoint_.y() >= area.bottom())
        dragScroll_->start();
    else
        dragScroll_->stop();
    update();
}

void TerminalView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && selecting_) {
        selecting_ = false;
        dragScroll_->stop();
        selectionChanged();
    }
    QWidget::mouseReleaseEvent(event);
}

void TerminalView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    selecting_ = false;
    selectWordAt(event->position());
    sinceDoubleClick_.start();
    doubleClickPoint_ = event->position();
}

// A drag held above the text scrolls back a line at a time, below it
// forward, and the selection follows.
void TerminalView::dragScroll()
{
    const int step = dragPoint_.y() < textArea().top() ? 1 : -1;
    scrollTo(scrolledBack_ + step);
}

void TerminalView::scrollTo(int back)
{
    scrolledBack_ = std::clamp(back, 0, screen_.scrollbackSize());
    if (selecting_)
        selection_.extendTo(positionAt(dragPoint_, true));
    followScrollBar();
    update();
}

// The scroll bar shows where the view stands: shown once lines have scrolled
// off the top, its handle at the bottom while the view is live.
void TerminalView::followScrollBar()
{
    const QSignalBlocker quiet(scrollBar_);
    const int lines = screen_.scrollbackSize();
    scrollBar_->setRange(0, lines);
    scrollBar_->setValue(lines - scrolledBack_);
    scrollBar_->setVisible(lines > 0);
}

// The keys of terminals for the scroll-back: Shift+PageUp and PageDown a
// screen, Ctrl+Shift+Up and Down a line, Shift+Home and End to either end.
bool TerminalView::scrollByKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    int back = -1;
    if (modifiers == Qt::ShiftModifier) {
        switch (event.key()) {
        case Qt::Key_PageUp:
            back = scrolledBack_ + Rows;
            break;
        case Qt::Key_PageDown:
            back = std::max(scrolledBack_ - Rows, 0);
            break;
        case Qt::Key_Home:
            back = screen_.scrollbackSize();
            break;
        case Qt::Key_End:
            back = 0;
            break;
        default:
            break;
        }
    } else if (modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) {
        if (event.key() == Qt::Key_Up)
            back = scrolledBack_ + 1;
        else if (event.key() == Qt::Key_Down)
            back = std::max(scrolledBack_ - 1, 0);
    }
    if (back < 0)
        return false;
    scrollTo(back);
    return true;
}

// --- the rest of the widget

// A touchpad turns the wheel by small angles: they add up to lines.
void TerminalView::wheelEvent(QWheelEvent* event)
{
    const int linesANotch = std::max(QApplication::wheelScrollLines(), 1);
    wheelEighths_ += event->angleDelta().y();
    const int lines = wheelEighths_ * linesANotch / NotchEighths;
    if (lines != 0) {
        wheelEighths_ -= lines * NotchEighths / linesANotch;
        scrollTo(scrolledBack_ + lines);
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

QStringList TerminalView::visibleLines() const
{
    QStringList lines;
    for (int r = 0; r < Rows; ++r)
        lines << screen_.lineText(topLine() + r);
    return lines;
}

QColor TerminalView::foregroundAt(int row, int column) const
{
    return QColor(screen_.cell(topLine() + row, column).fg);
}

QColor TerminalView::backgroundAt(int row, int column) const
{
    return QColor(screen_.cell(topLine() + row, column).bg);
}

QStringList TerminalView::scrollbackLines() const
{
    QStringList lines;
    for (int line = 0; line < screen_.scrollbackSize(); ++line)
        lines << screen_.lineText(line).trimmed();
    return lines;
}

void TerminalView::resizeEvent(QResizeEvent* event)
{
    scrollBar_->setGeometry(width() - ScrollBarWidth, 0, ScrollBarWidth, height());
    fitFont();
    QWidget::resizeEvent(event);
}

// The largest font whose characters fit a cell, stretched to the cell's
// width where the system can stretch it; where it cannot, the characters
// stand centred in their cells.
void TerminalView::fitFont()
{
    const QSizeF cell = cellSize();
    QFont fitting = font();
    fitting.setStretch(QFont::Unstretched);
    for (int pixels = LargestFontPixels; pixels >= SmallestFontPixels; --pixels) {
        fitting.setPixelSize(pixels);
        const QSizeF needs = naturalCellOf(fitting);
        if (needs.width() <= cell.width() && needs.height() <= cell.height())
            break;
    }
    const qreal advance = naturalCellOf(fitting).width();
    const int stretch = std::min(int(std::floor(100 * cell.width() / advance)), LargestStretch);
    if (stretch > 100)
        fitting.setStretch(stretch);
    if (fitting != font())
        setFont(fitting);
}

// What a character of `font` takes: its advance (all characters of a
// fixed-pitch font are alike), and a whole number of pixels high so that
// rows sit on pixel lines.
QSizeF TerminalView::naturalCellOf(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return {metrics.horizontalAdvance(QLatin1Char('M')), std::ceil(metrics.lineSpacing())};
}

// The grid fills the widget: the cells share its width (less a margin on
// either side and the scroll bar) and, in whole pixels, its height.
QSizeF TerminalView::cellSize() const
{
    const qreal textWidth = width() - ScrollBarWidth - 2.0 * Margin;
    return {std::max(textWidth, 1.0) / Columns, std::max(std::floor(height() / qreal(Rows)), 1.0)};
}

// The grid of cells, centred top to bottom in what is left of the height.
QRectF TerminalView::textArea() const
{
    const QSizeF cell = cellSize();
    const QSizeF grid(Columns * cell.width(), Rows * cell.height());
    return QRectF(QPointF(Margin, std::max(std::floor((height() - grid.height()) / 2), 0.0)), grid);
}

QSize TerminalView::sizeHint() const
{
    QFont natural = font();
    natural.setStretch(QFont::Unstretched);
    natural.setPixelSize(NaturalFontPixels);
    const QSizeF cell = naturalCellOf(natural);
    return {int(std::ceil(Columns * cell.width())) + 2 * Margin + ScrollBarWidth, int(Rows * cell.height())};
}

void TerminalView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(Black));
    const QSizeF cell = cellSize();
    const QPointF origin = textArea().topLeft();
    QFont bold = font();
    bold.setBold(true);
    const QFontMetricsF metrics(font());
    const qreal baseline = std::floor((cell.height() - metrics.height()) / 2) + metrics.ascent();
    // Where a character stands in its cell: centred, when it is narrower.
    const qreal inset = std::max((cell.width() - metrics.horizontalAdvance(QLatin1Char('M'))) / 2, 0.0);

    for (int r = 0; r < Rows; ++r) {
        const int line = topLine() + r;
        const qint64 number = screen_.firstLineNumber() + line;
        const qreal y = origin.y() + r * cell.height();
        const int textFrom = screen_.continuesAt(line); // what is copied of the row
        for (int c = 0; c < Columns; ++c) {
            TerminalScreen::Cell cl = screen_.cell(line, c);
            if (c >= textFrom && selection_.contains(number, c))
                std::swap(cl.fg, cl.bg); // selected: shown reversed
            const QRectF box(origin.x() + c * cell.width(), y, cell.width(), cell.height());
            if (cl.bg != Black)
                painter.fillRect(box, QColor(cl.bg));
            if (cl.ch == 0 && !cl.underline)
                continue;
            painter.setPen(QColor(cl.fg));
            if (cl.ch != 0) {
                painter.setFont(cl.bold ? bold : font());
                painter.drawText(QPointF(box.left() + inset, y + baseline), QString::fromUcs4(&cl.ch, 1));
            }
            if (cl.underline)
                painter.fillRect(QRectF(box.left(), box.bottom() - 1, box.width(), 1), QColor(cl.fg));
        }
    }

    const QPoint caret = screen_.caret();
    const int caretRow = caret.y() + scrolledBack_;
    if (caretOn_ && caretRow < Rows) {
        const int col = std::min(caret.x(), Columns - 1);
        painter.fillRect(
            QRectF(origin.x() + col * cell.width(), origin.y() + (caretRow + 1) * cell.height() - 2, cell.width(), 2),
            QColor(White));
    }
}
