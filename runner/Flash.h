#pragma once
// Flashing one reader without the window, with the window's checks and transfer.

#include "link/CommandResult.h"

#include <QByteArray>

#include <functional>

class CommandExchange;
class FirmwareImage;

// Opens the device `portName`, sends the boot request and transfers the
// loaded image; the result of the boot-loader entry when it failed, else
// the transfer's. `onProgress` is called after each acknowledged block with
// the blocks done so far and the number of blocks, the short tail counted as
// one (FirmwareBlocks). Runs on the exchange's thread, which must not be
// running another transfer (the exchange waits in nested event loops).
CommandResult FlashReader(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                          const std::function<void(int done, int total)>& onProgress = {});
