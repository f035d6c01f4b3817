// The check view ("Проверка" / "OK"): the terminal takes the format editor's
// place and is attached to the reader's port, so that the installer sees
// everything the reader sends and can type to it. A port that goes away
// while the view is on says so in the terminal, which then takes no more
// typing until the view is switched off.

#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "check/TerminalView.h"
#include "link/LinkMessages.h"
#include "link/OpenReaderPort.h"
#include "link/PortName.h"
#include "link/SerialComm.h"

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
