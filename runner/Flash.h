#pragma once
// Flashing one reader without the window, with the window's checks and transfer.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QString>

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

// Flashes as FlashReader does, with a backup first: the reader's settings
// are read and saved in `folder` (backup/ReaderBackup.h), named after
// `port`. A reader that sends no settings, or not all, is flashed without
// one; a backup that cannot be saved ends the port before its boot request
// (NotWritten). With `restore`, a successful upload is followed by the
// backup written back and read back; a port without a backup then fails,
// and one whose backup holds a value no write takes fails before its boot
// request.
// The message ends with where the backup is or why there is none, and what
// the restore did; `backupFile` gets the backup's path when one was made.
CommandResult FlashReaderWithBackup(CommandExchange& exchange, const FirmwareImage& image, const QByteArray& portName,
                                    const QString& port, const QString& folder, bool restore,
                                    const std::function<void(int done, int total)>& onProgress, QString* backupFile);
