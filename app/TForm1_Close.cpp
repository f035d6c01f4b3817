// Closing the window. While a write or a firmware upload runs, the installer
// is asked first, without holding up the command: the question is
// window-modal and opened without a nested event loop. Confirmed, the
// exchange is aborted: the command stops at its next step (no further
// request goes out) and closes the port, and then the window closes; the
// reader is left as after a failed write or transfer. Should the command end
// while the question is up, the question goes away before the command's
// message shows, and the window closes after it. A read in progress (also
// the comparison's with a file) stops with the window, at once.
//
// The provisioning station's window, while open, is closed first (asking
// when readers are being configured); the window stays while it does.
//
// With no command running, the window closes at once unless its settings
// changed since they were last read, written, loaded or saved (or since the
// window opened): then the installer chooses to save them to a file first,
// to close without saving, or to stay.

#include "app/TForm1.h"

#include "app/AskQuestion.h"
#include "app/StationWindow.h"
#include "app/WindowSettingsView.h"
#include "link/CommandExchange.h"

#include <QCloseEvent>

void TForm1::closeEvent(QCloseEvent* event)
{
    // The station goes first, asking when readers are being configured.
    if (ReaderCommands.running() == ReaderCommand::Station && StationWin && !StationWin->close()) {
        event->ignore();
        return;
    }
    const std::optional<ReaderCommand> running = ReaderCommands.running();
    if (running == ReaderCommand::Read || running == ReaderCommand::Compare) {
        Exchange->Abort(); // what it would have filled in is not the installer's
        event->accept();
        return;
    }
    if (running != ReaderCommand::Write && running != ReaderCommand::Firmware) {
        if (keepUnsavedSettings())
            event->ignore();
        else
            event->accept();
        return;
    }
    event->ignore();
    if (CloseAsked)
        return; // the question is up already
    CloseAsked = true;
    closeQuestionOpen_ = true;
    const QString question = running == ReaderCommand::Write
                                 ? tr("Идёт запись настроек в считыватель. Прервать?")
                                 : tr(
                                     "Идёт загрузка прошивки. Если прервать её, прошивка будет "
                                     "загружена не полностью и считыватель останется в загрузчике: "
                                     "чтобы он снова заработал, загрузите прошивку ещё раз. "
                                     "Прервать?");
    CloseQuestion = AskWithoutWaiting(this, question, [this](bool yes) {
        if (!CloseAsked || !closeQuestionOpen_)
            return; // withdrawn meanwhile
        closeQuestionOpen_ = false;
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
    if (!closeQuestionOpen_)
        return;
    closeQuestionOpen_ = false;
    delete CloseQuestion;
}

void TForm1::NoteSettingsSaved()
{
    savedSettings_ = settingsNow();
}

QList<QByteArray> TForm1::settingsNow()
{
    WindowSettingsView view(*this);
    QList<QByteArray> values;
    for (const Setting setting : AllSettings)
        values << (IsTextSetting(setting) ? view.TextValue(setting) : QByteArray::number(view.NumberValue(setting)));
    return values;
}

bool TForm1::keepUnsavedSettings()
{
    if (settingsNow() == savedSettings_)
        return false;
    constexpr int Save = 0;
    constexpr int Discard = 1;
    constexpr int Stay = 2;
    const int answer = AskChoice(this,
                                 tr("Настройки в окне изменены после последнего чтения, записи, загрузки "
                                    "или сохранения. Сохранить их в файл перед выходом?"),
                                 {tr("Сохранить…"), tr("Не сохранять"), tr("Отмена")}, Stay);
    if (answer == Discard)
        return false;
    if (answer == Save) {
        Button8Click();
        return settingsNow() != savedSettings_; // not saved: the window stays
    }
    return true;
}
