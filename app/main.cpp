// Vireo Configurator: set up the Vireo proximity-card reader over a serial port.

#include "app/LogFile.h"
#include "app/ShowMessage.h"
#include "app/TForm1.h"
#include "app/Translations.h"

#include "app/Controls.h"
#include "link/LogOutput.h"
#include "translations/Language.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>
#include <QStyle>

#include <cstdio>
#include <exception>

namespace {

// The window's command line.
struct WindowOptions
{
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption port{QStringLiteral("port"), QStringLiteral("Put TEXT into the port list after start-up."),
                            QStringLiteral("TEXT")};
    QCommandLineOption log{QStringLiteral("log"),
                           QStringLiteral("Write a log of the reader's line (every byte both ways, waits, "
                                          "port opens and closes) to FILE, for support."),
                           QStringLiteral("FILE")};
    QCommandLineOption lang{QStringLiteral("lang"),
                            QStringLiteral("The window's language: ru (Russian) or en (English). By default the "
                                           "system's: English for an English locale, else Russian."),
                            QStringLiteral("ru|en")};

    WindowOptions()
    {
        parser.setApplicationDescription(QStringLiteral("Vireo Configurator: set up the Vireo card reader."));
        parser.addOptions({port, log, lang});
    }
};

#ifndef Q_OS_WIN
// Answers --help and --version before the window system starts, so that they
// work without a display (on Windows the parser shows them in a message box
// once the window system is up). Anything else, a wrong option too, is left
// for the parse after the window system has taken its own options
// (-platform, -style ...) off the command line.
void answerWithoutDisplay(int argc, char* argv[])
{
    const QCoreApplication plain(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(VIREO_VERSION));
    WindowOptions options;
    if (!options.parser.parse(QCoreApplication::arguments()))
        return;
    if (options.parser.isSet(options.version))
        options.parser.showVersion();
    if (options.parser.isSet(options.help))
        options.parser.showHelp();
}
#endif

} // namespace

int main(int argc, char* argv[])
{
#ifndef Q_OS_WIN
    answerWithoutDisplay(argc, argv);
#endif
    SetUpLog();
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(VIREO_VERSION));
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("ru.vireo.Configurator"));

    WindowOptions windowOptions;
    QCommandLineParser& options = windowOptions.parser;
    const QCommandLineOption& port = windowOptions.port;
    const QCommandLineOption& log = windowOptions.log;
    const QCommandLineOption& lang = windowOptions.lang;
    options.process(app);
    const std::optional<Language> language =
        options.isSet(lang) ? LanguageNamed(options.value(lang)) : SystemLanguage();
    if (!language) {
#ifdef Q_OS_WIN
        ShowMessage(QStringLiteral("--lang takes ru or en."), MessageKind::Critical);
#else
        std::fprintf(stderr, "vireo-configurator: --lang takes ru or en\n");
#endif
        return 2;
    }
    if (!SpeakLanguage(*language))
        ShowMessage(QStringLiteral("The English texts (vireo_en.qm) were not found beside the program: the window "
                                   "speaks Russian."),
                    MessageKind::Warning);
    QApplication::setApplicationDisplayName(TForm1::tr("Vireo  Конфигуратор"));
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
