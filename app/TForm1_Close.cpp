// Closing the window. While a write or a firmware upload runs, the installer
// is asked first, without holding up the command: the question is
// window-modal and opened without a nested event loop. Confirmed, the
// exchange is aborted: the command stops at its next step (no further
// request goes out) and closes the port, and then the window closes; the
// reader is left as after a failed write or transfer. Should the command end
// while the question is up, the question goes away before the command's
// message shows, and the window closes after it. At any other time the
// window closes at once; a read in progress stops with it.

#include "app/TForm1.h"

#include "app/AskQuestion.h"
#include "link/CommandExchange.h"

#include <QCloseEvent>

void TForm1::closeEvent(QCloseEvent* event)
{
    const std::optional<ReaderCommand> running = ReaderCommands.running();
    if (running != ReaderCommand::Write && running != ReaderCommand::Firmware) {
        if (running)
            Exchange->Abort();
        event->accept();
        return;
    }
    event->ignore();
    if (CloseAsked)
        return; // the question is up already
    CloseAsked = true;
    CloseQuestionOpen = true;
    const QString question = running == ReaderCommand::Write
                                 ? QStringLiteral("Идёт запись настроек в считыватель. Прервать?")
                                 : QStringLiteral(
                                     "Идёт загрузка прошивки. Если прервать её, прошивка будет "
                                     "загружена не полностью и считыватель останется в загрузчике: "
                                     "чтобы он снова заработал, загрузите прошивку ещё раз. "
                                     "Прервать?");
    CloseQuestion = AskWithoutWaiting(this, question, [this](bool yes) {
        if (!CloseAsked || !CloseQuestionOpen)
            return; // withdrawn meanwhile
        CloseQuestionOpen = false;
        if (yes)
            Exchange->Abort(); // the command ends; then the window closes below
        else
            CloseAsked = false;
    });
    ReaderCommands.WhenFree([this] {
        if (!CloseAsked)
            return;
        CloseAsked = false;
        withdrawCloseQuestion();
        // Once the command's handler has returned.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
    });
}

// While the command runs, the only message shown is its own, at its end.
void TForm1::withdrawCloseQuestion()
{
    if (!CloseQuestionOpen)
        return;
    CloseQuestionOpen = false;
    delete CloseQuestion;
}
