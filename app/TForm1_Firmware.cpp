// The firmware command: "Прошивка" loads an image into the reader through its
// boot loader. It asks first, naming the port, the file and its blocks, with
// the backup of the reader's settings ticked (TForm1_Backup.cpp); while the
// blocks go out the button is the upload's cancel ("Прервать") and
// ProgressBar1 counts them ("блок N из M" and the percentage). The port is
// closed before the upload's message shows, and the bar is empty again once
// the message has been read. After a successful upload with a backup the
// window offers to write it back.

#include "app/TForm1.h"

#include "app/AskQuestion.h"
#include "app/Controls.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "backup/ReaderBackup.h"
#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "link/CommandExchange.h"
#include "link/PortName.h"
#include "settings/SettingsCommands.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

namespace {

// While the blocks go out, "Прошивка" cancels the upload; afterwards it is
// itself again, enabled as it was.
class CancelButton
{
public:
    CancelButton(TForm1& form, bool& running, bool& cancelRequested)
        : button_(*form.Button5), running_(running), caption_(button_.text()), toolTip_(button_.toolTip()),
          wasEnabled_(button_.isEnabled())
    {
        running_ = true;
        cancelRequested = false;
        button_.setText(TForm1::tr("Прервать"));
        button_.setToolTip(
            TForm1::tr("Прервать загрузку прошивки: она остановится после блока, который "
                       "передаётся сейчас."));
        button_.setEnabled(true);
    }
    ~CancelButton()
    {
        running_ = false;
        button_.setText(caption_);
        button_.setToolTip(toolTip_);
        button_.setEnabled(wasEnabled_);
    }
    CancelButton(const CancelButton&) = delete;
    CancelButton& operator=(const CancelButton&) = delete;

private:
    QPushButton& button_;
    bool& running_;
    QString caption_;
    QString toolTip_;
    bool wasEnabled_;
};

} // namespace

void TForm1::Button5Click()
{
    if (uploadRunning_) {
        cancelUpload();
        return;
    }
    if (!MayStartReaderCommand())
        return;
    const QByteArray portName = PortNameFromEntry(ComboBox1->currentText());
    ReaderBackup backup;
    {
        const ReaderCommandRun run(*this, ReaderCommand::Firmware);

        resetUploadProgress();
        if (ComboBox1->currentText().isEmpty()) {
            ShowMessage({CommandResult::Refused, QCoreApplication::translate("SettingsCommands", NoDeviceMessage)});
            return;
        }
        if (!OpenDialog1.Execute(this)) {
            Edit4->clear();
            return;
        }
        Edit4->setText(OpenDialog1.FileName);

        // The image is read once, here: an image the transfer could not use is
        // refused before the reader is switched to its boot loader, and what is
        // sent is what was checked.
        const Result<FirmwareImage> image = FirmwareImage::load(Edit4->text());
        if (!image.succeeded()) {
            ShowMessage(image.failure());
            Edit4->clear();
            return;
        }

        bool backUp = true;
        if (!confirmUpload(portName, *image, &backUp) || (backUp && !backUpBeforeUpload(portName, &backup))) {
            Edit4->clear();
            return;
        }

        const CommandResult entered = EnterBootLoader(*Exchange, portName);
        if (!entered.succeeded()) {
            ShowMessage(backup.after(entered));
            Edit4->clear();
            return;
        }
        if (!USBSendFile(*image, backup.line()).succeeded())
            return;
    }
    // A new command: the upload's has ended with its message.
    if (backup.state == ReaderBackup::State::Made)
        offerRestore(portName, backup);
}

bool TForm1::confirmUpload(const QByteArray& portName, const FirmwareImage& image, bool* backUp)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QString question = tr("Загрузить прошивку в считыватель на порту %1?\n\n"
                                "Файл: %2\n"
                                "Размер: %3 байт, блоков по 262 байта: %4.\n\n"
                                "Считыватель перезапустится в свой загрузчик и не будет работать, пока загрузка не "
                                "закончится. Не отключайте его и не закрывайте программу до конца загрузки.")
                                 .arg(PrintableText(FromAnsi(portName)), QDir::toNativeSeparators(Edit4->text()),
                                      russian.toString(image.fileSize()), russian.toString(FirmwareBlocks(image)));
    constexpr int Upload = 0;
    constexpr int Cancel = 1;
    ChoiceCheck backup{tr("Сначала сохранить резервную копию настроек"), *backUp};
    const bool upload = AskChoice(this, question, {tr("Загрузить"), tr("Отмена")}, Cancel, &backup) == Upload;
    *backUp = backup.checked;
    return upload;
}

CommandResult TForm1::USBSendFile(const FirmwareImage& image, const QString& note)
{
    CommandResult sent;
    {
        const CancelButton cancel(*this, uploadRunning_, uploadCancelRequested_);
        ProgressBar1->setRange(0, FirmwareBlocks(image));
        ProgressBar1->setValue(0);
        //: The progress bar's text: %v blocks sent, %m in all, %p the percentage.
        ProgressBar1->setFormat(tr("блок %v из %m, %p%"));
        ProgressBar1->setTextVisible(true);
        FirmwareProgress progress;
        progress.blockSent = [this](int done, int) { ProgressBar1->setValue(done); };
        progress.cancelRequested = [this] { return uploadCancelRequested_; };
        sent = SendFirmware(*Exchange, image, progress);
    }
    ShowMessage(sent.shown() && !note.isEmpty() ? CommandResult{sent.end, sent.message + u'\n' + note} : sent);
    resetUploadProgress();
    return sent;
}

// The upload stops before its next block; the button has done its part.
void TForm1::cancelUpload()
{
    uploadCancelRequested_ = true;
    if (Button5->hasFocus())
        setFocus(Qt::OtherFocusReason); // not on to the next control
    Button5->setEnabled(false);
}

void TForm1::resetUploadProgress()
{
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
}
