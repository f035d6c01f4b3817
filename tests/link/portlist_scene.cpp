// The window's port list with its chosen reader pulled out, for the picture
// in docs/ (scripts/screenshot.sh runs it under Xvfb): two simulated
// readers are plugged in, as /dev/ttyUSB0 and /dev/ttyUSB1 would be, the
// first is chosen and pulled out, and the list is opened. Prints "ready"
// when the picture can be taken, then waits to be ended.

#include "app/Controls.h"
#include "app/TForm1.h"
#include "link/DirectoryEvents.h"
#include "link/PortWatcher.h"
#include "sim/ReaderSimulator.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHash>
#include <QScreen>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // The adapters as the system would describe them.
    const QHash<QString, PortRecord> adapters = {
        {QStringLiteral("ttyUSB0"),
         PortRecord{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"), QStringLiteral("FTDI"),
                    QStringLiteral("A50285BI"), quint16(0x0403), quint16(0x6001), QStringLiteral("1-1.2"), 0}},
        {QStringLiteral("ttyUSB1"), PortRecord{QStringLiteral("/dev/ttyUSB1"),
                                               QStringLiteral("CP2102 USB to UART Bridge Controller"),
                                               {},
                                               QStringLiteral("0001"),
                                               quint16(0x10C4),
                                               quint16(0xEA60),
                                               QStringLiteral("1-1.3"),
                                               0}},
    };
    const auto scan = [&] {
        QList<PortRecord> ports{PortRecord{QStringLiteral("/dev/ttyS0"), {}, {}, {}, {}, {}}};
        for (const QString& name : QDir(folder.path()).entryList(QDir::System | QDir::NoDotAndDotDot, QDir::Name))
            ports.append(adapters.value(name));
        return ports;
    };
    auto events = DirectoryEvents::watch(folder.path());
    if (!events.succeeded()) {
        std::fprintf(stderr, "portlist_scene: %s\n", qPrintable(events.failure().message));
        return 1;
    }
    TForm1 form(std::make_unique<PortWatcher>(std::move(events).value(), scan));
    form.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, form.size(), app.primaryScreen()->availableGeometry()));
    form.show();

    ReaderSimulator chosen, other;
    CommandResult started;
    if (!(started = chosen.start(folder.filePath(QStringLiteral("ttyUSB0")))).succeeded()
        || !QTest::qWaitFor([&] { return form.ComboBox1->currentIndex() == 1; })
        || !(started = other.start(folder.filePath(QStringLiteral("ttyUSB1")))).succeeded()
        || !QTest::qWaitFor([&] { return form.ComboBox1->count() == 3; })) {
        std::fprintf(stderr, "portlist_scene: the readers did not come: %s\n", qPrintable(started.message));
        return 1;
    }
    chosen.stop();
    if (!QTest::qWaitFor([&] { return form.ComboBox1->count() == 3 && form.ComboBox1->currentIndex() == 2; })) {
        std::fprintf(stderr, "portlist_scene: the reader pulled out is not shown gone\n");
        return 1;
    }
    form.ComboBox1->showPopup();
    QTest::qWait(500);
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
