#pragma once
// Flashing one reader from vireo-cli, with the window's checks and transfer.

#include <QByteArray>
#include <QString>

#include <functional>

class CommandExchange;
class FirmwareImage;

struct FlashResult
{
    int exitStatus = 0; // 0 loaded, 1 the port or the reader failed
    QString message;    // the outcome, as the window tells it
};

// Opens the device `portName`, sends the boot request and transfers the
// loaded image.
// `onProgress` is called after each acknowledged whole block with the blocks
// done so far and the number of whole blocks. Runs on the exchange's thread,
// which must not be running another transfer (the exchange waits in nested
// event loops).
FlashResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                        const std::function<void(int done, int total)>& onProgress = {});
