/*
 * Builds one SLIP frame, escaping reserved bytes so that End appears only at its close: C0 41 goes
 * out as DB DC 41 C0.
 */
#include "firmware/Slip.h"

QByteArray SlipFrame(QByteArrayView data)
{
    QByteArray frame;
    frame.reserve(2 * data.size() + 1);
    for (const char byte : data) {
        if (byte == Slip::End) {
            frame.append(Slip::Esc);
            frame.append(Slip::EscEnd);
        } else if (byte == Slip::Esc) {
            frame.append(Slip::Esc);
            frame.append(Slip::EscEsc);
        } else {
            frame.append(byte);
        }
    }
    frame.append(Slip::End);
    return frame;
}
