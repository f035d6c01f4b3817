#pragma once
// QVERIFY for what returns the one result: fails with the result's message.

#include "link/CommandResult.h"

#include <QTest>

#define QVERIFY_SUCCEEDED(expression)                                                                                  \
    do {                                                                                                               \
        const CommandResult result_ = (expression);                                                                    \
        QVERIFY2(result_.succeeded(), qPrintable(result_.message));                                                    \
    } while (false)
