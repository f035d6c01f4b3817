/*
 * Takes one reader into its boot loader and then sends it the loaded image, turning the transfer's
 * zero-based positions into block counts; an entry that did not succeed ends the run before any of
 * the image is sent.
 */
#include "cli/Flash.h"

#include "firmware/FirmwareImage.h"
#include "firmware/FirmwareTransfer.h"

CommandResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                          const std::function<void(int done, int total)>& onProgress)
{
    const CommandResult entered = EnterBootLoader(exchange, portName);
    if (!entered.succeeded())
        return entered;

    int total = 0;
    FirmwareProgress progress;
    // The maximum is the last position, so a maximum of 9 makes `total` 10, and position 0 is
    // reported as 1 of 10.
    progress.setMaximum = [&total](int maximum) { total = maximum + 1; };
    if (onProgress)
        progress.setPosition = [&](int position) { onProgress(position + 1, total); };
    return SendFirmware(exchange, image, progress);
}
