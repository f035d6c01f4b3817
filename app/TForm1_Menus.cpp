// The menu bar above the window's fixed client area, and "О программе".
// Menus stand in the order "Файл", "Считыватель", "Справка": a menu added
// later goes before HelpMenu.

#include "app/TForm1.h"

#include "app/LogFile.h"
#include "app/PortBox.h"
#include "app/ShowMessage.h"
#include "app/StationWindow.h"

#include <QDir>
#include <QMenu>
#include <QMenuBar>

void TForm1::buildMenus()
{
    menuBar()->setObjectName(QStringLiteral("MenuBar"));
    FileMenu = menuBar()->addMenu(tr("&Файл"));
    FileMenu->setObjectName(QStringLiteral("FileMenu"));
    OpenBackupsAction =
        FileMenu->addAction(tr("Открыть папку &резервных копий"), this, &TForm1::OpenBackupsActionClick);
    OpenBackupsAction->setObjectName(QStringLiteral("OpenBackupsAction"));
    ReaderMenu = menuBar()->addMenu(tr("С&читыватель"));
    ReaderMenu->setObjectName(QStringLiteral("ReaderMenu"));
    CompareAction = ReaderMenu->addAction(tr("&Сравнить с файлом…"), this, &TForm1::CompareActionClick);
    CompareAction->setObjectName(QStringLiteral("CompareAction"));
    StationAction = ReaderMenu->addAction(tr("Серийная &настройка…"), this, &TForm1::openStation);
    StationAction->setObjectName(QStringLiteral("StationAction"));
    StationAction->setToolTip(
        tr("Настраивать считыватели один за другим: каждый подключённый получает "
           "настройки из одного файла."));
    HelpMenu = menuBar()->addMenu(tr("&Справка"));
    HelpMenu->setObjectName(QStringLiteral("HelpMenu"));
    SupportReportAction = HelpMenu->addAction(tr("&Сохранить отчёт для поддержки…"), this, &TForm1::saveSupportReport);
    SupportReportAction->setObjectName(QStringLiteral("SupportReportAction"));
    AboutAction = HelpMenu->addAction(tr("&О программе"), this, &TForm1::showAbout);
    AboutAction->setObjectName(QStringLiteral("AboutAction"));
}

// The provisioning station, in a window of its own. The check view holds a
// port: it is turned off first.
void TForm1::openStation()
{
    if (StationWin) {
        StationWin->raise();
        StationWin->activateWindow();
        return;
    }
    if (ReaderCommands.busy())
        return; // only from code: the menu is disabled meanwhile
    if (CheckViewShown()) {
        ShowMessage(QString::fromUtf8(CheckViewOnMessage), MessageKind::Warning);
        return;
    }
    StationWin = new StationWindow(*this, *Ports->source());
    StationWin->show();
}

// What support asks first: which version runs on which Qt, and whether the
// log for them is being written.
void TForm1::showAbout()
{
    const QString log = LogFilePath();
    const QString about =
        log.isEmpty()
            ? tr("Vireo Конфигуратор, версия %1.\n"
                 "Настройка считывателя Vireo через последовательный порт. Qt %2.\n\n"
                 "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n\n"
                 "Журнал обмена со считывателем выключен. Чтобы включить его, запустите программу с "
                 "ключом --log\u00A0ФАЙЛ.")
                  .arg(QStringLiteral(VIREO_VERSION), QString::fromLatin1(qVersion()))
            : tr("Vireo Конфигуратор, версия %1.\n"
                 "Настройка считывателя Vireo через последовательный порт. Qt %2.\n\n"
                 "Лицензия MIT: программу можно свободно использовать, изменять и распространять.\n\n"
                 "Журнал обмена со считывателем пишется в файл «%3» (ключ --log\u00A0ФАЙЛ).")
                  .arg(QStringLiteral(VIREO_VERSION), QString::fromLatin1(qVersion()), QDir::toNativeSeparators(log));
    ShowMessage(about, MessageKind::Information);
}
