#include "cli/Flash.h"

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"

FlashResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                        const std::function<void(int done, int total)>& onProgress)
{
    QString openError;
    if (!EnterBootLoader(exchange, portName, [&openError](const QString& text) { openError = text; }))
        return {1, openError};

    int total = 0;
    FirmwareProgress progress;
    progress.setMaximum = [&total](int maximum) { total = maximum + 1; };
    if (onProgress)
        progress.setPosition = [&](int position) { onProgress(position + 1, total); };
    const FirmwareOutcome outcome = SendFirmware(exchange, image, progress);
    return {outcome.succeeded() ? 0 : 1, outcome.message};
}
