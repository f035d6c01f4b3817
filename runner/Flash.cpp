#include "runner/Flash.h"

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"

CommandResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                          const std::function<void(int done, int total)>& onProgress)
{
    const CommandResult entered = EnterBootLoader(exchange, portName);
    if (!entered.succeeded())
        return entered;

    FirmwareProgress progress;
    progress.blockSent = onProgress;
    return SendFirmware(exchange, image, progress);
}
