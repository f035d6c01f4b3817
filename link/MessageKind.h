#pragma once
// What a message to the installer reports; the window shows it with the icon
// of its kind.
enum class MessageKind {
    Information, // the command did what was asked
    Warning,     // refused: nothing was done (no port chosen, a value that cannot be sent, ...)
    Critical,    // failed: the port, the file or the reader let the command down
};
