#pragma once
// SLIP framing (RFC 1055) of what goes to the reader's boot loader.

#include <QByteArray>
#include <QByteArrayView>

namespace Slip {
inline constexpr char End = '\xC0';
inline constexpr char Esc = '\xDB';
inline constexpr char EscEnd = '\xDC';
inline constexpr char EscEsc = '\xDD';
} // namespace Slip

// One frame: every END byte of `data` becomes ESC ESC_END, every ESC byte
// ESC ESC_ESC, the others stay; one END closes the frame. No END is sent
// before the frame: the boot loader does not expect one. A frame is at most
// 2 * data.size() + 1 bytes long.
QByteArray SlipFrame(QByteArrayView data);
