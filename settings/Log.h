#pragma once
// The settings commands' log category, "vireo.settings": off unless the
// logging rules switch it on (QT_LOGGING_RULES, vireo-cli --verbose,
// vireo-configurator --log FILE).

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)
