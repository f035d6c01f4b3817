#include "link/PortsLog.h"

// Nothing, not even a warning, unless a logging rule switches it on.
Q_LOGGING_CATEGORY(lcPorts, "vireo.ports", QtFatalMsg)
