#pragma once
// The port list's log (category "vireo.ports"): which means tell the
// program of adapters plugged in and out, each such event, and each port
// that comes or goes. Off unless switched on (LogOutput.h).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcPorts)
