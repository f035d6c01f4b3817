// Vireo Configurator: set up the Vireo proximity-card reader over a serial port.

#include "app/LogFile.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "app/Translations.h"

#include "app/Controls.h"
#include "link/LogOutput.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <cstring>
#include <exception>

int main(int argc, char* argv[])
{
#ifndef Q_OS_WIN
    // Answered before the window system starts, so it works without a
    // display (on Windows the parser below shows it in a message box).
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vireo-configurator %s\n", VIREO_VERSION);
        return 0;
    }
#endif
    SetUpLog();
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Vireo  Конфигуратор"));
    QApplication::setApplicationVersion(QStringLiteral(VIREO_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("ru.vireo.Configurator"));

    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Vireo Configurator: set up the Vireo card reader."));
    options.addHelpOption();
    options.addVersionOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Put TEXT into the port list after start-up."),
                                  QStringLiteral("TEXT"));
    options.addOption(port);
    const QCommandLineOption log(QStringLiteral("log"),
                                 QStringLiteral("Write a log of the reader's line (every byte both ways, waits, "
                                                "port opens and closes) to FILE, for support."),
                                 QStringLiteral("FILE"));
    options.addOption(log);
    options.process(app);
    InstallRussianTranslations();
    if (options.isSet(log) && !StartLogFile(options.value(log)))
        return 2;

    try {
        TForm1 Form1;
        if (options.isSet(log))
            ReportLogFileFailures(Form1);
        if (options.isSet(port))
            Form1.ComboBox1->setEditText(options.value(port));
        Form1.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, Form1.size(),
                                              app.primaryScreen()->availableGeometry()));
        Form1.show();
        return app.exec();
    } catch (const std::exception& e) {
        ShowMessage(QString::fromLocal8Bit(e.what()), MessageKind::Critical);
    } catch (...) {
        ShowMessage(QString(), MessageKind::Critical);
    }
    return 0;
}
