#pragma once
// Why a USB serial adapter that is plugged in has no port, and what to do:
// brltty (a service for braille displays) takes some adapters for braille
// displays and claims them over USB, so that their tty vanishes a moment
// after plugging; another program may claim one the same way; or no driver
// took it. Looked up only when the port list is filled or a port was not
// found, and only for adapters without a port. Elsewhere than on Linux
// there is nothing to tell.

#include "link/SystemPaths.h"

#include <QString>
#include <QStringList>

// The whole explanation with the commands to copy, a paragraph for each
// adapter without a port; empty when every adapter has its port.
QString MissingPortExplanation(const SystemPaths& paths = {});

// One line for each adapter without a port, for the port list.
QStringList MissingPortNotes(const SystemPaths& paths = {});
