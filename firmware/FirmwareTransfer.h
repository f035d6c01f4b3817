#pragma once
// Loading a firmware image into the reader through its boot loader.
//
// The boot-loader protocol: after the boot request the configurator greets
// the boot loader with the SLIP frame "PROG" (50 52 4F 47 C0) and expects
// "ASK106 000\r\n" within 50 ms -- six attempts, each with the port and the
// image opened anew. Then the payload goes out in blocks of 262 bytes, each
// SLIP-framed and acknowledged by "\r\n" within 2000 ms. A short tail
// (payload length not a multiple of 262) is read as the rest of the file, so
// its frame also carries the first trailer bytes; the boot loader has always
// been sent them.
//
// Blocks are counted as the installer counts them: from 1, the short tail
// included (a payload of 263 bytes is 2 blocks).
//
// Everything runs on the calling thread; the waits run nested event loops
// (the exchange's), the fixed pauses block. A port that goes away ends the
// transfer at once with a message that says so and names the block it was
// sending; an aborted exchange ends it quietly. The installer may cancel it:
// it stops before the next block. The reader is then left in its boot loader
// with its firmware loaded in part, and only a new upload brings it back.

#include "link/CommandResult.h"

#include <QByteArray>
#include <QString>

#include <functional>

class CommandExchange;
class FirmwareImage;

// The blocks of `image` as the installer counts them: the whole blocks and
// the short tail, if any.
int FirmwareBlocks(const FirmwareImage& image);

// How a transfer reports its progress and learns that it is to stop.
struct FirmwareProgress
{
    // After each block the boot loader acknowledged: `done` blocks of `total`.
    std::function<void(int done, int total)> blockSent;
    // Asked before each greeting attempt and each block: true cancels the
    // transfer there.
    std::function<bool()> cancelRequested;
};

// Opens the reader's port (the reader commands' procedure, with an extra
// 100 ms pause before the open), sends the boot request without waiting,
// lets its bytes leave the port (SerialLine::Drain) and then waits 15 ms on
// the line for the reader to start its boot loader. Done, or NotOpened,
// Failed (the request did not leave the port), PortLost (the port went away
// meanwhile, also during the 15 ms) or Aborted (the exchange was aborted);
// the port is then closed.
CommandResult EnterBootLoader(CommandExchange& exchange, const QByteArray& portName);

// Sends `image` (loaded and checked) to the boot loader on the port whose
// device name exchange.COM holds, reopening the port at 9600 baud itself.
// Done; NotOpened ("ERROR opening " and the device name), NoAnswer (no
// greeting answer in six attempts), NotAcknowledged (a whole block),
// Unconfirmed (everything went out, the short tail's acknowledgement did
// not come), Failed (cancelled), PortLost (also when the port was lost
// after the boot request: it is not reopened then) or Aborted. The port is
// closed when it returns, whatever the result.
CommandResult SendFirmware(CommandExchange& exchange, const FirmwareImage& image,
                           const FirmwareProgress& progress = {});
