// The check view under a 1 MiB burst from the reader at full pseudo-terminal
// speed: how long until the terminal shows the burst's last line, how fast
// that drains compared with the 9600-baud line, and how long the GUI thread
// was ever away from a 10 ms timer meanwhile.

#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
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
    bytes += "\r\nEND OF BURST";
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ReaderSimulator sim;
    QString error;
    if (!sim.start(&error)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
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
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestGap = 0;
    qint64 shownAt = -1;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(TickMs);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longestGap = std::max(longestGap, now - lastTick);
        lastTick = now;
        if (form.TERM->visibleLines().contains(QStringLiteral("END OF BURST"))) {
            shownAt = now;
            app.quit();
        } else if (now > GiveUpMs) {
            app.quit();
        }
    });

    clock.start();
    ticker.start();
    sim.sendRaw(bytes);
    app.exec();

    if (shownAt < 0) {
        std::printf("burst of %lld bytes: last line not shown within %d ms\n", qlonglong(bytes.size()), GiveUpMs);
        return 1;
    }
    const double rate = double(bytes.size()) / (double(shownAt) / 1000.0);
    std::printf("burst:                      %lld bytes\n", qlonglong(bytes.size()));
    std::printf("last line shown after:      %lld ms\n", qlonglong(shownAt));
    std::printf("drain rate:                 %.0f bytes/s = %.1f x 9600 baud (goal >= 10 x)\n", rate,
                rate / LineBytesPerSecond);
    std::printf("longest gap of a %d ms timer: %lld ms (goal <= 100 ms)\n", TickMs, qlonglong(longestGap));
    return 0;
}
