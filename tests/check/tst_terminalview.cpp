// The terminal of the check view on its own: what received bytes look like
// on the screen, and what typed keys send and show.

#include "check/TerminalView.h"

#include <QSignalSpy>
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
    void typedKeysAreSentAndEchoedInLime();
    void echoLeavesTheReadersColour();
    void cellsFollowTheFontsAdvance();
};

using Chunks = QList<QByteArray>;

void TestTerminalView::receivedBytesAreShown_data()
{
    QTest::addColumn<Chunks>("chunks");
    QTest::addColumn<QStringList>("lines"); // the first rows of the screen

    QTest::newRow("lines in order") << Chunks{"first\r\n", "sec", "ond\r\nthird"}
                                    << QStringList{"first", "second", "third", ""};
    QTest::newRow("CR, LF, CR LF each end one line") << Chunks{"a\rb\nc\r\nd\r\r\ne"}
                                                     << QStringList{"a", "b", "c", "d", "", "e"};
    QTest::newRow("CR LF split between chunks") << Chunks{"a\r", "\nb"} << QStringList{"a", "b", ""};
    QTest::newRow("wraps at 45 columns") << Chunks{QByteArray(50, 'x')}
                                         << QStringList{QString(45, 'x'), QString(5, 'x'), ""};
    QTest::newRow("backspace removes the character before the caret")
        << Chunks{"abc\bd\r\n\bx"} << QStringList{"abd", "x"};
    QTest::newRow("tab") << Chunks{"a\tb"} << QStringList{"a       b"};
    QTest::newRow("cursor position is carried out") << Chunks{"\x1b[3;5HX"} << QStringList{"", "", "    X", ""};
    QTest::newRow("cursor movement and erase") << Chunks{"abcdef\x1b[3D\x1b[K!"} << QStringList{"abc!"};
    QTest::newRow("escape split between chunks") << Chunks{"\x1b[3", "1mR\x1b", "[0m."} << QStringList{"R."};
    QTest::newRow("code page") << Chunks{"\xCE\xF8\xE8\xE1\xEA\xE0 \xB9"} << QStringList{"Ошибка №"};
    QTest::newRow("undefined code-page byte swallows nothing")
        << Chunks{"A\x98Z"} << QStringList{QStringLiteral("A\uFFFDZ")};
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
        QWheelEvent event(QPointF(10, 10), QPointF(10, 10), {}, QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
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

// The cells are as wide as the font's characters, with the largest font that
// fits the grid in: "11 22" shows its characters evenly spaced, one blank
// wide apart, not spread over wider cells.
void TestTerminalView::cellsFollowTheFontsAdvance()
{
    TerminalView view;
    view.resize(457, 272);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QSizeF cell = view.cellSize();
    const QFontMetricsF metrics(view.font());
    QCOMPARE(cell.width(), metrics.horizontalAdvance(QLatin1Char('1')));
    QCOMPARE(cell.width(), metrics.horizontalAdvance(QLatin1Char('M')));
    const QRectF area = view.textArea();
    QVERIFY(QRectF(view.rect()).contains(area));
    QCOMPARE(area.width(), TerminalView::Columns * cell.width());
    QVERIFY(view.height() - area.height() < 2 * cell.height()); // no smaller than it need be

    view.putData("11 22");
    const QImage image = view.grab().toImage();
    // The left edge of each glyph's ink on the first row.
    QList<int> starts;
    bool inInk = false;
    for (int x = 0; x < image.width(); ++x) {
        bool ink = false;
        for (int y = int(area.top()); y < int(area.top() + cell.height()) - 3; ++y) // above the caret
            ink = ink || qGray(image.pixel(x, y)) > 100;
        if (ink && !inInk)
            starts << x;
        inInk = ink;
    }
    QCOMPARE(starts.size(), 4);
    const QList<qreal> cellsApart = {1, 2, 1};
    for (int i = 0; i < 3; ++i)
        QVERIFY2(std::abs(starts[i + 1] - starts[i] - cellsApart[i] * cell.width()) <= 1.5,
                 qPrintable(QStringLiteral("glyph %1 at %2, cell %3").arg(i + 1).arg(starts[i + 1]).arg(cell.width())));
}

QTEST_MAIN(TestTerminalView)
#include "tst_terminalview.moc"
