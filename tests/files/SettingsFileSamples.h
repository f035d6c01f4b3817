#pragma once
// Settings-file bytes the tests share.

#include <QByteArray>

// What the window saves in its initial state.
inline const QByteArray InitialLine =
    R"({"k7_emulation":"0","repeat":"0","wiegand":"0","order":"01234567",)"
    R"("formats":["%02X %02X %02X %02X %02X %02X %02X %02X\\r\\n","","","",""],)"
    R"("arguments":["b0 b1 b2 b3 b4 b5 b6 b7","","","",""],"no_card":"No Card\\r\\n"})"
    "\r\n";

// The two keys a file cannot do without, five entries each.
inline const QByteArray Arrays = R"("formats":["f0","f1","f2","f3","f4"],"arguments":["a0","a1","a2","a3","a4"])";
