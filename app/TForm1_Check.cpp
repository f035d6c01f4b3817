// The check view ("Проверка" / "OK"): the terminal takes the format editor's
// place and is attached to the reader's port, so that the installer sees
// everything the reader sends and can type to it. A port that goes away
// while the view is on says so in the terminal, which then takes no more
// typing until the view is switched off.
//
// The terminal's context menu has, after the terminal's own entries, the two
// that write files: "Save output" and the session log.

#include "app/TForm1.h"

#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "check/OutputFiles.h"
#include "check/TerminalView.h"
#include "link/LinkMessages.h"
#include "link/OpenReaderPort.h"
#include "link/PortName.h"
#include "link/SerialComm.h"

#include <QAction>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

void TForm1::Button6Click()
{
    if (!CheckViewShown()) {
        if (ReaderCommands.busy())
            return; // only a click from code: the button is disabled meanwhile
        const ReaderCommandRun run(*this, ReaderCommand::CheckView);
        GroupBox2->setVisible(false);
        GroupBox3->setVisible(true);
        Button6->setText(QStringLiteral("OK"));

        const QByteArray portName = PortNameFromEntry(ComboBox1->currentText());
        OpenPortOptions attachTerminal;
        attachTerminal.afterBaudrate = [this] {
            // While attached every received byte goes to the terminal and
            // none reaches the exchange.
            COM->SetDataSink([this](const QByteArray& bytes) { TERM->putData(bytes); });
            disconnect(TERM, &TerminalView::dataTyped, this, nullptr);
            connect(TERM, &TerminalView::dataTyped, this, [this](const QByteArray& bytes) {
                if (COM->Active())
                    COM->WriteBuf(bytes.constData(), int(bytes.size()));
            });
            disconnect(COM, &SerialComm::Lost, this, nullptr);
            connect(COM, &SerialComm::Lost, this, [this] {
                TERM->putNotice(PortLostMessage(COM->DeviceName()));
                TERM->setTypingEnabled(false);
            });
            TERM->setTypingEnabled(true);
            TERM->setFocus();
        };
        // A failed open leaves the view shown, attached, with the port closed.
        const CommandResult opened = OpenReaderPort(*COM, portName, attachTerminal);
        if (!opened.succeeded()) {
            ShowMessage(opened);
            Edit4->clear();
        }
        return;
    }

    GroupBox3->setVisible(false);
    GroupBox2->setVisible(true);
    Button6->setText(QStringLiteral("Проверка"));
    COM->Close();
    COM->SetDataSink({});
    disconnect(TERM, &TerminalView::dataTyped, this, nullptr);
    disconnect(COM, &SerialComm::Lost, this, nullptr);
    Pause(100);
}

namespace {

const char* const StartLogText = "Записывать сеанс в файл…";
const QString TextFiles = QStringLiteral("Файлы TXT|*.TXT");

// The received bytes and the text form, after asking before either
// replaces a file that is already there.
void saveTerminalOutput(TForm1& form)
{
    FileDialog dialog(FileDialog::Mode::Save, TextFiles, QStringLiteral("txt"));
    if (!dialog.Execute(&form))
        return;
    const OutputFilePaths paths = OutputFilesFor(dialog.FileName);
    QStringList existing;
    for (const QString& path : {paths.text, paths.bytes}) {
        if (QFileInfo::exists(path))
            existing << QStringLiteral("«%1»").arg(QFileInfo(path).fileName());
    }
    const QPointer<TerminalView> term = form.TERM;
    const auto save = [term, paths] {
        QString error;
        if (term && !SaveOutput(term->history(), term->viewOptions(), paths, &error))
            ShowMessage(error, MessageKind::Critical);
    };
    if (existing.isEmpty()) {
        save();
        return;
    }
    const QString question =
        existing.size() == 1
            ? QStringLiteral("Файл %1 уже есть. Заменить его?").arg(existing.first())
            : QStringLiteral("Файлы %1 уже есть. Заменить их?").arg(existing.join(QStringLiteral(" и ")));
    AskWithoutWaiting(&form, question, [save](bool yes) {
        if (yes)
            save();
    });
}

void toggleSessionLog(TForm1& form, QAction* action)
{
    if (form.TERM->sessionLogActive()) {
        form.TERM->stopSessionLog();
        action->setText(QString::fromUtf8(StartLogText));
        return;
    }
    FileDialog dialog(FileDialog::Mode::Save, TextFiles, QStringLiteral("txt"));
    if (!dialog.Execute(&form))
        return;
    QString error;
    if (!form.TERM->startSessionLog(dialog.FileName, &error)) {
        ShowMessage(error, MessageKind::Critical);
        return;
    }
    QString name = QFileInfo(dialog.FileName).fileName();
    name.replace(QLatin1Char('&'), QStringLiteral("&&")); // not a menu accelerator
    action->setText(QStringLiteral("Остановить запись сеанса в «%1»").arg(name));
}

} // namespace

void TForm1::WireTerminalMenu()
{
    auto* separator = new QAction(TERM);
    separator->setSeparator(true);
    TERM->addAction(separator);

    auto* save = new QAction(QStringLiteral("Сохранить вывод в файл…"), TERM);
    save->setObjectName(QStringLiteral("SaveOutputAction"));
    TERM->addAction(save);
    connect(save, &QAction::triggered, this, [this] { saveTerminalOutput(*this); });

    auto* log = new QAction(QString::fromUtf8(StartLogText), TERM);
    log->setObjectName(QStringLiteral("SessionLogAction"));
    TERM->addAction(log);
    connect(log, &QAction::triggered, this, [this, log] { toggleSessionLog(*this, log); });
    connect(TERM, &TerminalView::sessionLogFailed, this, [log](const QString& message) {
        log->setText(QString::fromUtf8(StartLogText));
        ShowMessage(message, MessageKind::Critical);
    });
}
