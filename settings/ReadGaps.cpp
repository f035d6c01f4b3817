#include "settings/ReadGaps.h"

#include "format/PrintableText.h"

#include <QCoreApplication>

namespace {

// An item from outside, shown on one line and kept short: a flood of
// garbage must not make the message a page long.
QString shownItem(const QString& item)
{
    constexpr qsizetype Shown = 24;
    const QString printable = PrintableText(item.size() > Shown ? item.first(Shown) + QStringLiteral("…") : item);
    return QCoreApplication::translate("ReadGaps", "«%1»").arg(printable);
}

} // namespace

const DumpFault* ReadGaps::faultOf(Setting setting) const
{
    for (const DumpFault& fault : outOfRange) {
        if (fault.setting == setting)
            return &fault;
    }
    return nullptr;
}

QString ReadGaps::text() const
{
    QStringList lines;
    if (missing.any()) {
        QStringList names;
        for (const Setting setting : AllSettings) {
            if (missing.test(size_t(setting)))
                names.append(SettingName(setting));
        }
        lines.append(QCoreApplication::translate("ReadGaps", "Считыватель не прислал настройки: %1.")
                         .arg(names.join(QStringLiteral(", "))));
    }
    if (!outOfRange.isEmpty()) {
        QStringList values;
        for (const DumpFault& fault : outOfRange)
            values.append(SettingName(fault.setting) + QLatin1Char(' ') + shownItem(fault.sent));
        lines.append(QCoreApplication::translate("ReadGaps", "Считыватель прислал недопустимые значения: %1.")
                         .arg(values.join(QStringLiteral(", "))));
    }
    if (!unknown.isEmpty()) {
        QStringList items;
        for (const QString& item : unknown)
            items.append(shownItem(item));
        lines.append(QCoreApplication::translate("ReadGaps",
                                                 "В ответе считывателя есть неизвестные элементы, они пропущены: %1.")
                         .arg(items.join(QStringLiteral(", "))));
    }
    return lines.join(QLatin1Char('\n'));
}
