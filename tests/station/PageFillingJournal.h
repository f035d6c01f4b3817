#pragma once
// A journal that fills its page of the disk to the last byte: on a disk
// filled up after it was written, the next line needs more of the disk.

#include "station/JournalLine.h"

#include <QByteArray>

inline QByteArray PageFillingJournal()
{
    const QByteArray header = JournalHeader();
    return header + QByteArray(4096 - header.size() - 2, 'x') + "\r\n";
}
