#pragma once
// The sections of the support report that describe a thing of their own:
// the ports and adapters, the settings. Lines without their heading,
// escaped (format/PrintableText.h); the report puts them under theirs.

#include "link/PortScanEntry.h"
#include "link/UsbSerialAdapters.h"
#include "settings/SettingValues.h"

#include <QList>
#include <QStringList>

// Each port's entry as the port list shows it, then, indented, what the
// system tells of it: product, manufacturer, serial number, USB ids, the
// place on the bus and the interface, each where known. Then each USB
// serial adapter on the bus, with its ports (or none) and its interfaces'
// drivers.
QStringList PortLines(const QList<PortRecord>& ports, const QList<UsbSerialAdapter>& adapters);

// Every setting, one a line, in the order a write sends them: its request's
// mnemonic, its name and value ("ZWGD  Wiegand: 26"): a text decoded
// through the code page and quoted, a choice by the number the wire
// carries, "не выбрано" for no entry, "не задано" for no value at all.
QStringList SettingLines(const SettingValues& values);
