#include "firmware/Log.h"

// Warnings and debug lines are off until the rules ask for them.
Q_LOGGING_CATEGORY(lcFirmware, "vireo.firmware", QtCriticalMsg)
