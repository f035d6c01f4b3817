#include "station/PlaceText.h"

#include "format/PrintableText.h"
#include "station/Station.h"

#include <QCoreApplication>

namespace {

// The step in one word, for the large letters.
QString stepName(PortStep step)
{
    switch (step) {
    case PortStep::Reading:
        return QCoreApplication::translate("Station", "Чтение");
    case PortStep::Uploading:
        return QCoreApplication::translate("Station", "Прошивка");
    case PortStep::Restarting:
        return QCoreApplication::translate("Station", "Перезапуск");
    case PortStep::Writing:
        return QCoreApplication::translate("Station", "Запись");
    case PortStep::Checking:
        return QCoreApplication::translate("Station", "Проверка");
    }
    Q_UNREACHABLE();
}

QString stepDetail(const StationPlace& place)
{
    switch (place.step) {
    case PortStep::Reading:
        return QCoreApplication::translate("Station", "Чтение настроек считывателя.");
    case PortStep::Uploading:
        if (place.blocksTotal > 0)
            return QCoreApplication::translate("Station", "Загрузка прошивки: блок %1 из %2.")
                .arg(place.blocksDone)
                .arg(place.blocksTotal);
        return QCoreApplication::translate("Station", "Загрузка прошивки: считыватель переходит в загрузчик.");
    case PortStep::Restarting:
        return QCoreApplication::translate("Station", "Считыватель запускает новую прошивку.");
    case PortStep::Writing:
        return QCoreApplication::translate("Station", "Запись настроек в считыватель.");
    case PortStep::Checking:
        return QCoreApplication::translate("Station",
                                           "Проверка: настройки читаются из считывателя и сравниваются с файлом.");
    }
    Q_UNREACHABLE();
}

} // namespace

QString PlaceHeadline(const StationPlace& place)
{
    switch (place.state) {
    case StationPlace::State::Waiting:
        return FreePlaceHeadline();
    case StationPlace::State::Running:
        return stepName(place.step);
    case StationPlace::State::Done:
        return QCoreApplication::translate("Station", "Готово");
    case StationPlace::State::Failed:
        return QCoreApplication::translate("Station", "Ошибка");
    case StationPlace::State::Skipped:
        return QCoreApplication::translate("Station", "Уже настроен");
    }
    Q_UNREACHABLE();
}

QString PlaceDetail(const StationPlace& place)
{
    QString detail;
    switch (place.state) {
    case StationPlace::State::Waiting:
        detail = QCoreApplication::translate("Station", "Ждёт своей очереди.");
        break;
    case StationPlace::State::Running:
        detail = stepDetail(place);
        break;
    case StationPlace::State::Done:
    case StationPlace::State::Failed:
        detail = place.message;
        break;
    case StationPlace::State::Skipped:
        detail = QCoreApplication::translate("Station", "Считыватель с серийным номером %1 уже настроен в этом сеансе.")
                     .arg(PrintableText(place.port.serialNumber));
        break;
    }
    if (place.notInJournal)
        detail += (detail.isEmpty() ? QString() : QStringLiteral("\n"))
                  + QCoreApplication::translate("Station", "Не записан в журнал.");
    return detail;
}

QString FreePlaceHeadline()
{
    return QCoreApplication::translate("Station", "Ожидание");
}

QString FreePlaceDetail(bool taking)
{
    if (!taking)
        return QCoreApplication::translate("Station", "Станция остановлена: новые считыватели не настраиваются.");
    return QCoreApplication::translate("Station", "Подключите следующий считыватель.");
}
