// The check view under a 1 MiB burst from the reader at full pseudo-terminal
// speed, in each way of showing it (text, with times, hex, hex with times):
// how long until the terminal shows the burst's last line, how fast that
// drains compared with the 9600-baud line, and how long the GUI thread was
// ever away from a 10 ms timer meanwhile. Then, with the whole kept session
// (4 MiB) in the terminal, how long switching the view takes (the screen
// shows the end of it again) and how long making the text form of all of it
// for "Save output" takes.

#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "check/OutputFiles.h"
#include "check/TerminalView.h"
#include "sim/ReaderSimulator.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

constexpr qint64 BurstBytes = 1 << 20;
constexpr double LineBytesPerSecond = 960.0; // 9600 baud, 10 bits a byte
constexpr int TickMs = 10;
constexpr int GiveUpMs = 60000;
const char* const LastLine = "END OF BURST";

// Card lines as the reader prints them, some coloured, some Cyrillic.
QByteArray burst()
{
    QByteArray bytes;
    bytes.reserve(BurstBytes + 64);
    for (int n = 0; bytes.size() < BurstBytes; ++n) {
        bytes += QByteArray::number(n).rightJustified(6, '0');
        bytes += n % 3 == 0 ? " \x1b[32m11 22 33 44 55 66 77 88\x1b[0m\r\n" : " 11 22 33 44 55 66 77 88\r\n";
        if (n % 5 == 0)
            bytes += "\xCA\xE0\xF0\xF2\xE0 \xF3\xE1\xF0\xE0\xED\xE0\r\n"; // "Карта убрана"
    }
    bytes.truncate(BurstBytes - 14);
    bytes += "\r\n";
    bytes += LastLine;
    return bytes;
}

// The burst's last line on the screen, in whatever way it is shown.
bool lastLineShown(const TerminalView& view)
{
    static const QString inHex = QStringLiteral("45 4E 44 20 4F 46 20 42 END OF B");
    for (const QString& line : view.visibleLines()) {
        if (line.endsWith(QLatin1String(LastLine)) || line.endsWith(inHex))
            return true;
    }
    return false;
}

struct Drain
{
    qint64 shownAtMs = -1;
    qint64 longestGapMs = 0;
};

Drain drainBurst(QApplication& app, ReaderSimulator& sim, TForm1& form, const QByteArray& bytes)
{
    Drain drain;
    QElapsedTimer clock;
    qint64 lastTick = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(TickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        drain.longestGapMs = std::max(drain.longestGapMs, now - lastTick);
        lastTick = now;
        if (lastLineShown(*form.TERM)) {
            drain.shownAtMs = now;
            app.quit();
        } else if (now > GiveUpMs) {
            app.quit();
        }
    });
    clock.start();
    ticker.start();
    sim.sendRaw(bytes);
    app.exec();
    return drain;
}

// How long showing the kept session in the way `options` takes.
qint64 switchTo(TerminalView& view, ViewOptions options)
{
    QElapsedTimer clock;
    clock.start();
    view.setViewOptions(options);
    view.repaint();
    return clock.elapsed();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ReaderSimulator sim;
    if (const CommandResult started = sim.start(); !started.succeeded()) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(started.message));
        return 1;
    }
    SetShowMessageHook([](const QString& text) { std::fprintf(stderr, "message: %s\n", qPrintable(text)); });
    TForm1 form;
    form.show();
    form.ComboBox1->setEditText(sim.portPath());
    form.Button6->click();
    // Let the window paint itself once before the clock starts.
    QTimer::singleShot(200, &app, &QApplication::quit);
    app.exec();

    const QByteArray bytes = burst();
    std::printf("burst: %lld bytes of card lines; goals: drain >= 10 x 9600 baud, timer gap <= 100 ms\n",
                qlonglong(bytes.size()));
    const struct
    {
        const char* name;
        ViewOptions options;
    } ways[] = {
        {"text", {false, false}}, {"text, times", {true, false}}, {"hex", {false, true}}, {"hex, times", {true, true}}};
    for (const auto& way : ways) {
        form.TERM->clear();
        form.TERM->setViewOptions(way.options);
        const Drain drain = drainBurst(app, sim, form, bytes);
        if (drain.shownAtMs < 0) {
            std::printf("%-12s last line not shown within %d ms\n", way.name, GiveUpMs);
            return 1;
        }
        const double rate = double(bytes.size()) / (std::max<double>(double(drain.shownAtMs), 1) / 1000.0);
        std::printf(
            "%-12s shown after %5lld ms   drain %9.0f bytes/s = %7.1f x 9600 baud   longest timer gap %4lld ms\n",
            way.name, qlonglong(drain.shownAtMs), rate, rate / LineBytesPerSecond, qlonglong(drain.longestGapMs));
    }

    // Fill the kept session to its bound, then switch.
    form.TERM->clear();
    form.TERM->setViewOptions({});
    QByteArray fill;
    for (int i = 0; i < 5; ++i)
        fill += bytes + "\r\n";
    if (drainBurst(app, sim, form, fill).shownAtMs < 0)
        return 1;
    std::printf("kept session: %lld bytes\n", qlonglong(form.TERM->history().receivedSize()));
    for (const auto& way : {ways[1], ways[2], ways[3], ways[0]})
        std::printf("switch to %-12s %5lld ms\n", way.name, qlonglong(switchTo(*form.TERM, way.options)));
    for (const auto& way : ways) {
        QElapsedTimer clock;
        clock.start();
        const qsizetype characters = OutputText(form.TERM->history(), way.options).size();
        std::printf("text form, %-12s %5lld ms (%lld characters)\n", way.name, qlonglong(clock.elapsed()),
                    qlonglong(characters));
    }
    return 0;
}
