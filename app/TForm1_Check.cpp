// The check view ("Проверка" / "OK"): the terminal takes the format editor's
// place and is attached to the reader's port, so that the installer sees
// everything the reader sends and can type to it. The view comes on only
// with its port open: a port that does not open is closed again, the view
// stays off and the installer is told why. A port that goes away while the
// view is on says so in the terminal, which then takes no more typing until
// the view is switched off.
//
// The terminal's context menu has, after the terminal's own entries, the two
// that write files: "Save output" and the session log. While the log runs,
// the frame's title says so and names its file.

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
#include "link/SerialLine.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// While attached every received byte goes to the terminal and none reaches
// the exchange; what is typed goes to the reader.
void attachTerminal(TForm1& form)
{
    SerialLine* com = form.COM;
    TerminalView* term = form.TERM;
    com->SetDataSink([term](const QByteArray& bytes) { term->putData(bytes); });
    QObject::disconnect(term, &TerminalView::dataTyped, &form, nullptr);
    QObject::connect(term, &TerminalView::dataTyped, &form, [com](const QByteArray& bytes) {
        if (com->Active())
            com->WriteBuf(bytes.constData(), int(bytes.size()));
    });
    QObject::disconnect(com, &SerialLine::Lost, &form, nullptr);
    QObject::connect(com, &SerialLine::Lost, &form, [com, term] {
        term->putNotice(PortLostMessage(com->DeviceName()));
        term->setTypingEnabled(false);
    });
    term->setTypingEnabled(true);
}

void detachTerminal(TForm1& form)
{
    form.COM->SetDataSink({});
    QObject::disconnect(form.TERM, &TerminalView::dataTyped, &form, nullptr);
    QObject::disconnect(form.COM, &SerialLine::Lost, &form, nullptr);
    form.TERM->setTypingEnabled(false);
}

} // namespace

void TForm1::Button6Click()
{
    if (!CheckViewShown()) {
        if (ReaderCommands.busy())
            return; // only a click from code: the button is disabled meanwhile
        if (RefuseUnopenablePort())
            return;
        const ReaderCommandRun run(*this, ReaderCommand::CheckView);
        const QByteArray portName = PortNameFromEntry(ComboBox1->currentText());
        // Attached before the port opens, so that nothing the reader sends
        // right away is lost.
        OpenPortOptions options;
        options.afterBaudrate = [this] { attachTerminal(*this); };
        const CommandResult opened = OpenReaderPort(*COM, portName, options);
        if (!opened.succeeded()) {
            // The port is closed again: the view stays off, and what would
            // be typed into it goes nowhere.
            detachTerminal(*this);
            Edit4->clear();
            ShowMessage(opened);
            return;
        }
        GroupBox2->setVisible(false);
        GroupBox3->setVisible(true);
        Button6->setText(QStringLiteral("OK"));
        TERM->setFocus();
        return;
    }

    GroupBox3->setVisible(false);
    GroupBox2->setVisible(true);
    Button6->setText(tr("Проверка"));
    COM->Close();
    detachTerminal(*this);
    Pause(COM->Clock(), 100);
}

namespace {

const char* const StartLogText = QT_TRANSLATE_NOOP("TForm1", "Записывать сеанс в файл…");
// What a frame's title leaves of the frame's width for its text.
constexpr int TitleInsets = 24;
const char* const TextFiles = QT_TRANSLATE_NOOP("TForm1", "Файлы TXT|*.TXT");

// The received bytes and the text form, after asking before either
// replaces a file that is already there.
void saveTerminalOutput(TForm1& form)
{
    FileDialog dialog(FileDialog::Mode::Save, TForm1::tr(TextFiles), QStringLiteral("txt"));
    if (!dialog.Execute(&form))
        return;
    const OutputFilePaths paths = OutputFilesFor(dialog.FileName);
    QStringList existing;
    for (const QString& path : {paths.text, paths.bytes}) {
        if (QFileInfo::exists(path))
            existing << TForm1::tr("«%1»").arg(QFileInfo(path).fileName());
    }
    const QPointer<TerminalView> term = form.TERM;
    const auto save = [term, paths] {
        if (!term)
            return;
        if (const CommandResult saved = SaveOutput(term->history(), term->viewOptions(), paths); !saved.succeeded())
            ShowMessage(saved);
    };
    if (existing.isEmpty()) {
        save();
        return;
    }
    const QString question = existing.size() == 1
                                 ? TForm1::tr("Файл %1 уже есть. Заменить его?").arg(existing.first())
                                 : TForm1::tr("Файлы %1 уже есть. Заменить их?").arg(existing.join(TForm1::tr(" и ")));
    AskWithoutWaiting(&form, question, [save](bool yes) {
        if (yes)
            save();
    });
}

// Text for a menu entry or a frame's title: '&' marks no accelerator.
QString literally(QString text)
{
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// While the session log runs, the frame's title names its file (the
// folder shortened in the middle where the title would not fit) and the
// menu offers to stop it.
void showSessionLog(TForm1& form, QAction* action)
{
    QGroupBox* frame = form.GroupBox3;
    if (!form.TERM->sessionLogActive()) {
        frame->setTitle(TForm1::tr("Проверка"));
        action->setText(TForm1::tr(StartLogText));
        return;
    }
    const QString path = QDir::toNativeSeparators(form.TERM->sessionLogPath());
    const QString title = TForm1::tr("Проверка — запись сеанса в «%1»");
    const QFontMetrics metrics(frame->font());
    const int room = frame->width() - TitleInsets - metrics.horizontalAdvance(title.arg(QString()));
    frame->setTitle(literally(title.arg(metrics.elidedText(path, Qt::ElideMiddle, room))));
    action->setText(literally(TForm1::tr("Остановить запись сеанса в «%1»").arg(QFileInfo(path).fileName())));
}

void toggleSessionLog(TForm1& form, QAction* action)
{
    if (form.TERM->sessionLogActive()) {
        form.TERM->stopSessionLog();
        showSessionLog(form, action);
        return;
    }
    FileDialog dialog(FileDialog::Mode::Save, TForm1::tr(TextFiles), QStringLiteral("txt"));
    if (!dialog.Execute(&form))
        return;
    if (const CommandResult started = form.TERM->startSessionLog(dialog.FileName); !started.succeeded()) {
        ShowMessage(started);
        return;
    }
    showSessionLog(form, action);
}

} // namespace

void TForm1::WireTerminalMenu()
{
    auto* separator = new QAction(TERM);
    separator->setSeparator(true);
    TERM->addAction(separator);

    auto* save = new QAction(tr("Сохранить вывод в файл…"), TERM);
    save->setObjectName(QStringLiteral("SaveOutputAction"));
    TERM->addAction(save);
    connect(save, &QAction::triggered, this, [this] { saveTerminalOutput(*this); });

    auto* log = new QAction(tr(StartLogText), TERM);
    log->setObjectName(QStringLiteral("SessionLogAction"));
    TERM->addAction(log);
    connect(log, &QAction::triggered, this, [this, log] { toggleSessionLog(*this, log); });
    connect(TERM, &TerminalView::sessionLogFailed, this, [this, log](const QString& message) {
        showSessionLog(*this, log);
        ShowMessage(message, MessageKind::Critical);
    });
}
