#include "station/PlaceText.h"

#include "format/PrintableText.h"
#include "station/Station.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Station", text);
}

QString stepName(PortStep step)
{
    switch (step) {
    case PortStep::Reading:
        return tr("Чтение настроек");
    case PortStep::Uploading:
        return tr("Загрузка прошивки");
    case PortStep::Restarting:
        return tr("Перезапуск");
    case PortStep::Writing:
        return tr("Запись настроек");
    case PortStep::Checking:
        return tr("Проверка");
    }
    Q_UNREACHABLE();
}

} // namespace

QString PlaceHeadline(const StationPlace& place)
{
    switch (place.state) {
    case StationPlace::State::Waiting:
        return tr("Ожидание");
    case StationPlace::State::Running:
        return stepName(place.step);
    case StationPlace::State::Done:
        return tr("Готово");
    case StationPlace::State::Failed:
        return tr("Ошибка");
    case StationPlace::State::Skipped:
        return tr("Уже настроен");
    }
    Q_UNREACHABLE();
}

QString PlaceDetail(const StationPlace& place)
{
    QString detail;
    switch (place.state) {
    case StationPlace::State::Waiting:
        detail = tr("Ждёт своей очереди.");
        break;
    case StationPlace::State::Running:
        if (place.step == PortStep::Uploading && place.blocksTotal > 0)
            detail = tr("блок %1 из %2").arg(place.blocksDone).arg(place.blocksTotal);
        else if (place.step == PortStep::Restarting)
            detail = tr("Считыватель запускает новую прошивку.");
        break;
    case StationPlace::State::Done:
    case StationPlace::State::Failed:
        detail = place.message;
        break;
    case StationPlace::State::Skipped:
        detail = tr("Считыватель с серийным номером %1 уже настроен в этом сеансе.")
                     .arg(PrintableText(place.port.serialNumber));
        break;
    }
    if (place.notInJournal)
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\n")) + tr("Не записан в журнал.");
    return detail;
}
