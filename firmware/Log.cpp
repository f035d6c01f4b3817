#include "firmware/Log.h"

// Nothing, not even a warning, unless a logging rule switches it on.
Q_LOGGING_CATEGORY(lcFirmware, "vireo.firmware", QtFatalMsg)
