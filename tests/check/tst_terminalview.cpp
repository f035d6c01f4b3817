// The terminal of the check view on its own: what received bytes look like
// on the screen, what typed keys send and show, selecting and copying, and
// the ways of showing the session again.

#include "check/TerminalView.h"

#include <QAction>
#include <QClipboard>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTest>
#include <QWheelEvent>

class TestTerminalView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void receivedBytesAreShown_data();
    void receivedBytesAreShown();
    void coloursAreCarriedOut();
    void linesScrollIntoScrollback();
    void scrollbackKeepsTheNewestLines();
    void scrollBarAndKeysBringBackTheScrollback();
    void typedKeysAreSentAndEchoedInLime();
    void echoLeavesTheReadersColour();
    void wrappedLinesGoOnUnderTheText();
    void gridFillsTheView();
    void mouseSelectsAndCopies();
    void selectionStaysOnItsTextWhileOutputScrolls();
    void copyKeysCopyAndSendNothing();
    void togglesShowTheKeptSessionAgain();
    void clearForgetsEverything();
};

namespace {

// The middle of a character cell, in the view's coordinates.
QPoint cellCentre(const TerminalView& view, int row, int column)
{
    const QRectF area = view.textArea();
    const QSizeF cell = view.cellSize();
    return QPointF(area.left() + (column + 0.5) * cell.width(), area.top() + (row + 0.5) * cell.height()).toPoint();
}

// The left edge of a character cell.
QPoint cellLeft(const TerminalView& view, int row, int column)
{
    return cellCentre(view, row, column) - QPoint(int(view.cellSize().width() / 2), 0);
}

void shown(TerminalView& view)
{
    view.resize(457, 272);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
}

} // namespace

using Chunks = QList<QByteArray>;

void TestTerminalView::receivedBytesAreShown_data()
{
    // clang-format off
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("lines"); // the first rows of the screen

    QTest::newRow("lines in order") << Chunks{"first\r\n", "sec", "ond\r\nthird"}
                                    << QStringList{"first", "second", "third", ""};
    QTest::newRow("CR, LF, CR LF each end one line") << Chunks{"a\rb\nc\r\nd\r\r\ne"}
                                                     << QStringList{"a", "b", "c", "d", "", "e"};
    QTest::newRow("CR LF split between chunks") << Chunks{"a\r", "\nb"} << QStringList{"a", "b", ""};
    QTest::newRow("wraps at 45 columns") << Chunks{QByteArray(50, 'x')}
                                         << QStringList{QString(45, 'x'), QString(5, 'x'), ""};
    QTest::newRow("a full row wraps only when the line goes on, also past a colour")
        << Chunks{QByteArray(45, 'x') + "\r\n" + QByteArray(44, 'y'), "\x1b[31m", "zw"}
        << QStringList{QString(45, 'x'), QString(44, 'y') + 'z', "w", ""};
    QTest::newRow("backspace after a full row removes its last character")
        << Chunks{QByteArray(45, 'x') + "\by"} << QStringList{QString(44, 'x') + 'y', ""};
    QTest::newRow("backspace removes the character before the caret")
        << Chunks{"abc\bd\r\n\bx"} << QStringList{"abd", "x"};
    QTest::newRow("backspace within a sequence only moves the caret")
        << Chunks{"abc\x1b[", "\b31md"} << QStringList{"abd"};
    QTest::newRow("tab") << Chunks{"a\tb"} << QStringList{"a       b"};
    QTest::newRow("cursor position is carried out") << Chunks{"\x1b[3;5HX"} << QStringList{"", "", "    X", ""};
    QTest::newRow("cursor movement and erase") << Chunks{"abcdef\x1b[3D\x1b[K!"} << QStringList{"abc!"};
    QTest::newRow("escape split between chunks") << Chunks{"\x1b[3", "1mR\x1b", "[0m."} << QStringList{"R."};
    QTest::newRow("code page") << Chunks{"\xCE\xF8\xE8\xE1\xEA\xE0 \xB9"} << QStringList{"Ошибка №"};
    QTest::newRow("undefined code-page byte swallows nothing")
        << Chunks{"A\x98Z"} << QStringList{QStringLiteral("A\uFFFDZ")};
    // clang-format on
}

void TestTerminalView::receivedBytesAreShown()
{
    QFETCH(Chunks, chunks);
    QFETCH(QStringList, lines);
    TerminalView view;
    for (const QByteArray& chunk : chunks)
        view.putData(chunk);
    QCOMPARE(view.visibleLines().mid(0, lines.size()), lines);
}

void TestTerminalView::coloursAreCarriedOut()
{
    TerminalView view;
    view.putData("\x1b[31mR\x1b[0mW\x1b[7mI\x1b[0m\x1b[44mB");
    QCOMPARE(view.visibleLines().first(), QStringLiteral("RWIB"));
    QCOMPARE(view.foregroundAt(0, 0).red(), 224); // libvterm's red
    QCOMPARE(view.foregroundAt(0, 0).green(), 0);
    QCOMPARE(view.foregroundAt(0, 1), QColor(Qt::white));
    QCOMPARE(view.backgroundAt(0, 1), QColor(Qt::black));
    QCOMPARE(view.foregroundAt(0, 2), QColor(Qt::black)); // reverse video
    QCOMPARE(view.backgroundAt(0, 2), QColor(Qt::white));
    QCOMPARE(view.backgroundAt(0, 3).blue(), 224);
}

void TestTerminalView::linesScrollIntoScrollback()
{
    TerminalView view;
    view.resize(view.sizeHint());
    for (int i = 1; i <= 40; ++i)
        view.putData("line " + QByteArray::number(i) + "\r\n");
    // 40 lines and the empty one the caret is on: 24 have left the screen.
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 25"));
    QCOMPARE(view.visibleLines().at(15), QStringLiteral("line 40"));
    QCOMPARE(view.scrollbackLines().size(), 24);
    QCOMPARE(view.scrollbackLines().first(), QStringLiteral("line 1"));

    const auto wheel = [&view](int notches) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    };
    wheel(1);
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 22"));
    // New output does not move a view that is scrolled up.
    view.putData("line 41\r\n");
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 22"));
    wheel(100);
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 1"));
    wheel(-100);
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 26"));

    // Typing brings the live screen back.
    wheel(2);
    QTest::keyClick(&view, Qt::Key_Z);
    QCOMPARE(view.scrolledBack(), 0);
    QCOMPARE(view.visibleLines().at(16), QStringLiteral("z"));
}

void TestTerminalView::scrollbackKeepsTheNewestLines()
{
    TerminalView view;
    QByteArray burst;
    for (int i = 1; i <= TerminalView::ScrollbackLines + 100; ++i)
        burst += "line " + QByteArray::number(i) + "\r\n";
    view.putData(burst);
    const QStringList kept = view.scrollbackLines();
    QCOMPARE(kept.size(), TerminalView::ScrollbackLines);
    // 1100 lines plus the caret's line; 17 rows stay on the screen.
    QCOMPARE(kept.last(), QStringLiteral("line 1084"));
    QCOMPARE(kept.first(), QStringLiteral("line 85"));
}

namespace {

// Where a scroll bar's handle is.
QRect handleOf(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

} // namespace

// Once lines have scrolled off the top, a scroll bar beside the text shows
// where the view stands, and the mouse moves it; the keys of terminals
// scroll too, and none of it is sent; small turns of a touchpad add up.
void TestTerminalView::scrollBarAndKeysBringBackTheScrollback()
{
    TerminalView view;
    shown(view);
    auto* bar = view.findChild<QScrollBar*>();
    QVERIFY(bar);
    QSignalSpy typed(&view, &TerminalView::dataTyped);
    view.putData("line 1\r\n");
    QVERIFY(!bar->isVisible());
    for (int i = 2; i <= 40; ++i)
        view.putData("line " + QByteArray::number(i) + "\r\n");
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->geometry().right(), view.width() - 1);
    QVERIFY(!bar->geometry().intersects(view.textArea().toAlignedRect()));
    QCOMPARE(bar->maximum(), 24);
    QCOMPARE(bar->value(), 24); // live: the handle at the bottom

    const QPoint handle = handleOf(*bar).center();
    QTest::mousePress(bar, Qt::LeftButton, {}, handle);
    QTest::mouseMove(bar, QPoint(handle.x(), 0));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(handle.x(), 0));
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 1"));
    QCOMPARE(view.scrolledBack(), 24);

    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* firstLine;
    } keys[] = {
        {Qt::Key_End, Qt::ShiftModifier, "line 25"},
        {Qt::Key_PageUp, Qt::ShiftModifier, "line 8"},
        {Qt::Key_Down, Qt::ControlModifier | Qt::ShiftModifier, "line 9"},
        {Qt::Key_Up, Qt::ControlModifier | Qt::ShiftModifier, "line 8"},
        {Qt::Key_Home, Qt::ShiftModifier, "line 1"},
        {Qt::Key_PageDown, Qt::ShiftModifier, "line 18"},
    };
    for (const auto& key : keys) {
        QTest::keyClick(&view, key.key, key.modifiers);
        QCOMPARE(view.visibleLines().first(), QString::fromLatin1(key.firstLine));
        QCOMPARE(bar->value(), 24 - view.scrolledBack());
    }
    QVERIFY(typed.isEmpty());

    for (int turn = 0; turn < 4; ++turn) {
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 20), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&view, &event);
    }
    QCOMPARE(view.visibleLines().first(), QStringLiteral("line 16")); // 80 of 120 a notch of 3 lines
}

void TestTerminalView::typedKeysAreSentAndEchoedInLime()
{
    TerminalView view;
    QSignalSpy typed(&view, &TerminalView::dataTyped);
    view.putData("> ");
    QTest::keyClicks(&view, QStringLiteral("abc"));
    QTest::keyClick(&view, Qt::Key_Return);
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key(0x416), QStringLiteral("Ж"), Qt::NoModifier);
    QTest::keyClick(&view, Qt::Key_X);
    QTest::keyClick(&view, Qt::Key_Backspace);
    QTest::keyClick(&view, Qt::Key_Left); // navigation: nothing sent, nothing shown

    QByteArray sent;
    for (const QList<QVariant>& signal : typed)
        sent += signal.at(0).toByteArray();
    QCOMPARE(sent, QByteArray("abc\r\n\xC6x\b"));
    QCOMPARE(typed.first().at(0).toByteArray(), QByteArray("a")); // one byte a key
    QCOMPARE(view.visibleLines().mid(0, 3), (QStringList{"> abc", "Ж", ""}));
    for (int col : {2, 3, 4})
        QCOMPARE(view.foregroundAt(0, col), QColor(0, 255, 0));
    QCOMPARE(view.foregroundAt(0, 0), QColor(Qt::white));
    QCOMPARE(view.foregroundAt(1, 0), QColor(0, 255, 0));
}

void TestTerminalView::echoLeavesTheReadersColour()
{
    TerminalView view;
    view.putData("\x1b[33mY");
    QTest::keyClick(&view, Qt::Key_A);
    view.putData("Y\x1b[0mW");
    QTest::keyClick(&view, Qt::Key_B);
    view.putData("W");
    QCOMPARE(view.visibleLines().first(), QStringLiteral("YaYWbW"));
    const QColor yellow = view.foregroundAt(0, 0);
    QVERIFY(yellow != QColor(Qt::white));
    QCOMPARE(view.foregroundAt(0, 2), yellow);
    QCOMPARE(view.foregroundAt(0, 3), QColor(Qt::white));
    QCOMPARE(view.foregroundAt(0, 4), QColor(0, 255, 0));
    QCOMPARE(view.foregroundAt(0, 5), QColor(Qt::white));
}

// With times shown, a long line goes on under its text, not under the
// time; a backspace stops where the text begins; copying the line gives it
// whole. A row filled to the edge only wraps when more of the line follows.
void TestTerminalView::wrappedLinesGoOnUnderTheText()
{
    TerminalView view;
    view.timestampsAction()->trigger();
    view.putData(QByteArray(50, 'x') + "\r\n" + QByteArray(32, 'y') + "\r\nab\b\b\bc");
    QTest::keyClicks(&view, QStringLiteral("0123456789012345678901234567890123"));
    view.putNotice(QStringLiteral("Связь с портом /dev/ttyUSB0 потеряна: устройство отключено."));

    const QString blank(13, QLatin1Char(' '));
    const QStringList lines = view.visibleLines();
    const QRegularExpression stamp(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d $"));
    for (const int row : {0, 2, 3, 5})
        QVERIFY2(stamp.match(lines.at(row).left(13)).hasMatch(), qPrintable(lines.join('|')));
    QCOMPARE(lines.at(0).mid(13), QString(32, 'x'));
    QCOMPARE(lines.at(1), blank + QString(18, 'x'));
    QCOMPARE(lines.at(2).mid(13), QString(32, 'y'));
    QCOMPARE(lines.at(3).mid(13), QStringLiteral("c0123456789012345678901234567890"));
    QCOMPARE(lines.at(4), blank + QStringLiteral("123"));
    QCOMPARE(lines.at(5).mid(13), QStringLiteral("Связь с портом /dev/ttyUSB0 поте"));
    QCOMPARE(lines.at(6), blank + QStringLiteral("ряна: устройство отключено."));
    QCOMPARE(view.foregroundAt(4, 13), QColor(0, 255, 0));

    view.selectAll();
    const QStringList copied = view.selectedText().split(QLatin1Char('\n'));
    QCOMPARE(copied.size(), 4);
    QCOMPARE(copied.at(0), lines.at(0).left(13) + QString(50, 'x'));
    QCOMPARE(copied.at(1), lines.at(2));
    QCOMPARE(copied.at(2), lines.at(3) + QStringLiteral("123"));
}

// The 45 x 17 cells fill the view, whatever its size, in the largest font
// whose characters fit a cell, stretched to the cell's width (or centred in
// it): the 45th character reaches the right margin, and "11 22" stands a
// cell a character.
void TestTerminalView::gridFillsTheView()
{
    for (const QSize size : {QSize(460, 272), QSize(620, 300)}) {
        TerminalView view;
        view.resize(size);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QSizeF cell = view.cellSize();
        const QRectF area = view.textArea();
        QVERIFY(QRectF(view.rect()).contains(area));
        // Margins and the scroll bar's column.
        QVERIFY2(view.width() - area.width() <= 18, qPrintable(QString::number(area.width())));
        QVERIFY(view.height() - area.height() < TerminalView::Rows);
        const QFontMetricsF metrics(view.font());
        QVERIFY(std::ceil(metrics.lineSpacing()) <= cell.height());
        QVERIFY(metrics.horizontalAdvance(QLatin1Char('M')) <= cell.width() + 0.01);
        QFont larger = view.font();
        larger.setPixelSize(larger.pixelSize() + 1);
        QVERIFY(std::ceil(QFontMetricsF(larger).lineSpacing()) > cell.height());

        view.putData(QByteArray(45, 'M') + "\r\n11 22");
        const QImage image = view.grab().toImage();
        // The left edges of the ink on a row, and where the ink ends.
        const auto inkOf = [&](int row) {
            QList<int> starts;
            int end = -1;
            bool inInk = false;
            const int top = int(area.top() + row * cell.height());
            for (int x = 0; x < image.width(); ++x) {
                bool ink = false;
                for (int y = top; y < top + int(cell.height()) - 3; ++y) // above the caret
                    ink = ink || qGray(image.pixel(x, y)) > 100;
                if (ink && !inInk)
                    starts << x;
                if (ink)
                    end = x;
                inInk = ink;
            }
            return std::make_pair(starts, end);
        };
        const int lastInk = inkOf(0).second;
        QVERIFY2(lastInk > area.right() - cell.width() / 2 && lastInk <= area.right() + 1,
                 qPrintable(QStringLiteral("ink ends at %1 of %2").arg(lastInk).arg(area.right())));
        const QList<int> starts = inkOf(1).first;
        QCOMPARE(starts.size(), 4);
        const QList<qreal> cellsApart = {1, 2, 1};
        for (int i = 0; i < 3; ++i)
            QVERIFY2(
                std::abs(starts[i + 1] - starts[i] - cellsApart[i] * cell.width()) <= 1.5,
                qPrintable(QStringLiteral("glyph %1 at %2, cell %3").arg(i + 1).arg(starts[i + 1]).arg(cell.width())));
    }
}

void TestTerminalView::mouseSelectsAndCopies()
{
    TerminalView view;
    shown(view);
    view.putData("11 22 33\r\nNo Card\r\n" + QByteArray(50, 'w') + "\r\nlast");
    QVERIFY(!view.copyAction()->isEnabled());

    // A drag from the middle of one line into the next: the characters
    // between, the line break kept, trailing blanks not.
    QTest::mousePress(&view, Qt::LeftButton, {}, cellLeft(view, 0, 3));
    QTest::mouseMove(&view, cellLeft(view, 1, 2));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, cellLeft(view, 1, 2));
    QCOMPARE(view.selectedText(), QStringLiteral("22 33\nNo"));
    QVERIFY(view.copyAction()->isEnabled());
    view.copyAction()->trigger();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("22 33\nNo"));

    // A click alone selects nothing.
    QTest::mouseClick(&view, Qt::LeftButton, {}, cellCentre(view, 0, 1));
    QCOMPARE(view.selectedText(), QString());
    QVERIFY(!view.copyAction()->isEnabled());

    // A double click: the word; a third click soon after: the line, over
    // the rows it wrapped onto.
    QTest::mouseDClick(&view, Qt::LeftButton, {}, cellCentre(view, 1, 4));
    QCOMPARE(view.selectedText(), QStringLiteral("Card"));
    QTest::mouseDClick(&view, Qt::LeftButton, {}, cellCentre(view, 3, 1));
    QTest::mousePress(&view, Qt::LeftButton, {}, cellCentre(view, 3, 1));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, cellCentre(view, 3, 1));
    QCOMPARE(view.selectedText(), QString(50, 'w'));

    view.selectAll();
    QCOMPARE(view.selectedText(), "11 22 33\nNo Card\n" + QString(50, 'w') + "\nlast");
}

// New lines push the selected text up: the selection goes with it, into
// the scroll-back.
void TestTerminalView::selectionStaysOnItsTextWhileOutputScrolls()
{
    TerminalView view;
    shown(view);
    view.putData("first line\r\n");
    QTest::mouseDClick(&view, Qt::LeftButton, {}, cellCentre(view, 0, 7));
    QCOMPARE(view.selectedText(), QStringLiteral("line"));
    QByteArray more;
    for (int i = 0; i < 40; ++i)
        more += "more\r\n";
    view.putData(more);
    QCOMPARE(view.selectedText(), QStringLiteral("line"));
}

void TestTerminalView::copyKeysCopyAndSendNothing()
{
    TerminalView view;
    shown(view);
    QSignalSpy typed(&view, &TerminalView::dataTyped);
    view.putData("abc");
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier); // nothing selected yet
    view.selectAll();
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    QApplication::clipboard()->clear();
    QTest::keyClick(&view, Qt::Key_Insert, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("abc"));
    QVERIFY(typed.isEmpty());
    QCOMPARE(view.visibleLines().first(), QStringLiteral("abc"));
    // Ctrl+C is the reader's (the text is the platforms' for it).
    QTest::sendKeyEvent(QTest::Click, &view, Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
    QCOMPARE(typed.size(), 1);
    QCOMPARE(typed.first().at(0).toByteArray(), QByteArray("\x03"));
}

// Timestamps and hex view show what was received, typed and noted so far
// again in the new way, and what follows too; switched off, the text
// comes back as it was.
void TestTerminalView::togglesShowTheKeptSessionAgain()
{
    TerminalView view;
    view.putData("\x1b[32mOK\x1b[0m\r\n");
    QTest::keyClicks(&view, QStringLiteral("ab"));
    view.putNotice(QStringLiteral("note"));
    const QStringList text = view.visibleLines();
    QCOMPARE(text.mid(0, 3), (QStringList{"OK", "ab", "note"}));

    view.hexAction()->trigger();
    QVERIFY(view.viewOptions().hex);
    QCOMPARE(view.visibleLines().mid(0, 5),
             (QStringList{"1B 5B 33 32 6D 4F 4B 1B .[32mOK.", "5B 30 6D 0D 0A          [0m..",
                          "61 62                   ab", "note", ""}));
    QCOMPARE(view.foregroundAt(0, 0), QColor(Qt::white));
    QCOMPARE(view.foregroundAt(2, 0), QColor(0, 255, 0));
    QTest::keyClick(&view, Qt::Key_Z);
    view.putData("!");
    QCOMPARE(view.visibleLines().mid(4, 2), (QStringList{"7A                      z", "21                      !"}));

    view.timestampsAction()->trigger();
    const QRegularExpression stamped(
        QStringLiteral("^\\d\\d:\\d\\d:\\d\\d\\.\\d\\d\\d 1B 5B 33 32 6D 4F 4B 1B \\.\\[32mOK\\.$"));
    QVERIFY2(stamped.match(view.visibleLines().first()).hasMatch(), qPrintable(view.visibleLines().first()));
    QCOMPARE(view.foregroundAt(0, 0), QColor(144, 144, 144));

    view.setViewOptions({});
    QVERIFY(!view.hexAction()->isChecked());
    QVERIFY(!view.timestampsAction()->isChecked());
    QCOMPARE(view.visibleLines().mid(0, 4), (QStringList{"OK", "ab", "note", "z!"}));
    QVERIFY(view.foregroundAt(0, 0) != QColor(Qt::white)); // the reader's green again
}

void TestTerminalView::clearForgetsEverything()
{
    TerminalView view;
    QByteArray lines;
    for (int i = 0; i < 30; ++i)
        lines += "line\r\n";
    view.putData(lines);
    view.selectAll();
    view.clearAction()->trigger();
    QCOMPARE(view.visibleLines(), QStringList(TerminalView::Rows, QString()));
    QVERIFY(view.scrollbackLines().isEmpty());
    QVERIFY(view.history().receivedBytes().isEmpty());
    QCOMPARE(view.selectedText(), QString());
    view.putData("after");
    QCOMPARE(view.visibleLines().first(), QStringLiteral("after"));
    QCOMPARE(view.history().receivedBytes(), QByteArray("after"));
}

QTEST_MAIN(TestTerminalView)
#include "tst_terminalview.moc"
