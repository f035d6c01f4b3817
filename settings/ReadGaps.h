#pragma once
// What a read of the reader's settings could not take from its answer: the
// settings it did not send, the values it sent that they cannot take, and
// the items of no setting known here. The window names them after
// "Настройки прочитаны."; vireo-cli's read makes no settings file unless
// every setting came with a value.

#include "settings/SettingTable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <bitset>

// A setting whose value in the answer it cannot take (a Wiegand variant the
// list does not hold, a network mode that is no digit 0 to 2, an item too
// short to hold a value).
struct DumpFault
{
    Setting setting;
    QString sent; // the item behind its prefix, as sent

    bool operator==(const DumpFault&) const = default;
};

struct ReadGaps
{
    std::bitset<SettingCount> missing; // the answer holds no item for them
    QList<DumpFault> outOfRange;       // their last item: in the order of the answer
    QStringList unknown;               // items of no setting known here, as sent, each once

    // Every setting came with a value it takes.
    bool complete() const { return missing.none() && outOfRange.isEmpty(); }
    // Nothing to name at all.
    bool empty() const { return complete() && unknown.isEmpty(); }
    // The fault of `setting`, or null.
    const DumpFault* faultOf(Setting setting) const;

    // One sentence a line for each kind found ("Считыватель не прислал
    // настройки: Wiegand, Сетевой режим."), control characters escaped;
    // empty when there is nothing to name.
    QString text() const;
};
