#pragma once
// Flashing one reader from vireo-cli, with the window's checks and transfer.

#include <QString>

#include <functional>

struct FlashResult
{
    int exitStatus = 0; // 0 loaded, 1 the port or the reader failed, 2 image refused
    QString message;    // the outcome, as the window tells it
};

// Checks the image (a refused image never reaches the port), opens `port`,
// sends the boot request and transfers the image. `onProgress` is called
// after each acknowledged whole block with the blocks done so far and the
// number of whole blocks. Runs on the calling thread, which must not be
// running another transfer (the exchange waits in nested event loops).
FlashResult FlashReader(const QString& imagePath, const QString& port,
                        const std::function<void(int done, int total)>& onProgress = {});
