#include "station/PlaceText.h"

#include "format/PrintableText.h"
#include "station/Station.h"

#include <QCoreApplication>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Station", text);
}

// The step in one word, for the large letters.
QString stepName(PortStep step)
{
    switch (step) {
    case PortStep::Reading:
        return tr("Чтение");
    case PortStep::Uploading:
        return tr("Прошивка");
    case PortStep::Restarting:
        return tr("Перезапуск");
    case PortStep::Writing:
        return tr("Запись");
    case PortStep::Checking:
        return tr("Проверка");
    }
    Q_UNREACHABLE();
}

QString stepDetail(const StationPlace& place)
{
    switch (place.step) {
    case PortStep::Reading:
        return tr("Чтение настроек считывателя.");
    case PortStep::Uploading:
        if (place.blocksTotal > 0)
            return tr("Загрузка прошивки: блок %1 из %2.").arg(place.blocksDone).arg(place.blocksTotal);
        return tr("Загрузка прошивки: считыватель переходит в загрузчик.");
    case PortStep::Restarting:
        return tr("Считыватель запускает новую прошивку.");
    case PortStep::Writing:
        return tr("Запись настроек в считыватель.");
    case PortStep::Checking:
        return tr("Проверка: настройки читаются из считывателя и сравниваются с файлом.");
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
        detail = stepDetail(place);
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

QString FreePlaceHeadline()
{
    return tr("Ожидание");
}

QString FreePlaceDetail()
{
    return tr("Подключите следующий считыватель.");
}
