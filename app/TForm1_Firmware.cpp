// The firmware command: "Прошивка" loads an image into the reader through its
// boot loader, ProgressBar1 following the blocks.

#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"
#include "link/CommandExchange.h"
#include "link/PortName.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>

void TForm1::Button5Click()
{
    if (!MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Firmware);

    ProgressBar1->setValue(0);
    if (ComboBox1->currentText().isEmpty())
        return;
    if (!OpenDialog1.Execute(this)) {
        Edit4->clear();
        return;
    }
    Edit4->setText(OpenDialog1.FileName);

    // The image is read once, here: an image the transfer could not use is
    // refused before the reader is switched to its boot loader, and what is
    // sent is what was checked.
    FirmwareImage image;
    QString error;
    if (!image.load(Edit4->text(), &error)) {
        ShowMessage(error, MessageKind::Warning);
        Edit4->clear();
        return;
    }

    const CommandResult entered = EnterBootLoader(*Exchange, PortNameFromEntry(ComboBox1->currentText()));
    if (!entered.succeeded()) {
        ShowMessage(entered);
        Edit4->clear();
        return;
    }
    USBSendFile(image);
}

int TForm1::USBSendFile(const FirmwareImage& image)
{
    FirmwareProgress progress;
    progress.setMaximum = [this](int maximum) {
        // A range of 0..0 would turn the bar into a busy indicator.
        ProgressBar1->setRange(0, qMax(maximum, 1));
    };
    progress.setPosition = [this](int position) { ProgressBar1->setValue(position); };
    const CommandResult sent = SendFirmware(*Exchange, image, progress);
    ShowMessage(sent);
    return FirmwareResultOf(sent);
}
