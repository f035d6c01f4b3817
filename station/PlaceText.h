#pragma once
// What a place of the station says, in large letters and below them: the
// state, and the step, the progress or the reason in the program's words.

#include <QString>

struct StationPlace;

// "Ожидание", "Прошивка", "Перезапуск", "Запись", "Проверка", "Готово",
// "Ошибка", "Уже настроен".
QString PlaceHeadline(const StationPlace& place);

// Below the headline: the upload's block, the command's message, why a
// reader is skipped; and that its line is not in the journal.
QString PlaceDetail(const StationPlace& place);

// A free place: "Ожидание", and what it waits for -- the next reader, or
// nothing once the station takes no more (`taking` false).
QString FreePlaceHeadline();
QString FreePlaceDetail(bool taking = true);
