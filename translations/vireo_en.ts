<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BusyPort</name>
    <message>
        <source>PID %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 (PID %2), команда «%3»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и подключите адаптер заново:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят службой ModemManager (PID %1): несколько секунд после подключения она проверяет каждый новый порт, не модем ли это. Повторите через несколько секунд.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт открыт в других программах; дождитесь их окончания или закройте их и повторите:
%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят программой, которую не видно с правами этого пользователя. Возможно, это служба ModemManager (PID %1): несколько секунд после подключения она проверяет каждый новый порт, не модем ли это; тогда повторите через несколько секунд.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят программой, которую не видно с правами этого пользователя: программой другого пользователя или системной службой. Какая это программа, покажет команда «sudo fuser -v %1» (из пакета psmisc); закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CommandSet</name>
    <message>
        <source>Настройка «%1» длиннее %2 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1» содержит табуляцию или перевод строки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1» содержит нулевой байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1» содержит ошибку: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1» должна состоять из восьми цифр от 0 до 7, а в ней «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1»: в кодовой странице считывателя нет символа %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройка «%1»: значение не выбрано.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EvalCommand</name>
    <message>
        <source>vireo-cli eval: --%1: в кодовой странице считывателя нет символа %2.
</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileEncoding</name>
    <message>
        <source>Файл настроек повреждён: он объявляет кодировку %1, но содержит недопустимые для неё байты.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>это символическая ссылка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это чужая символическая ссылка в общей папке</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>слишком много символических ссылок</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareImage</name>
    <message>
        <source>Не удаётся открыть файл прошивки «%1»: это не обычный файл.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл прошивки «%1» слишком большой: больше %2 МиБ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удаётся открыть файл прошивки «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл прошивки «%1» слишком короткий: %2 байт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл прошивки «%1» повреждён: длина прошивки в конце файла (%2 байт) больше самого файла (%3 байт).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл прошивки «%1» не годится: длина прошивки в конце файла %2 байт, а нужно не меньше %3 (хотя бы один блок).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FirmwareTransfer</name>
    <message>
        <source>Связь с портом %1 потеряна на блоке %2 из %3: устройство отключено или кабель отсоединён. Прошивка загружена не полностью: подключите считыватель и загрузите прошивку ещё раз.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка прошивки прервана до первого блока. Считыватель остаётся в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузка прошивки прервана после блока %1 из %2. Прошивка загружена не полностью, считыватель остаётся в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запрос перехода в загрузчик не ушёл в порт %1 за отведённое время. Прошивка не загружена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузчик считывателя не ответил (попыток: %1). Прошивка не загружена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузчик не подтвердил блок %1 из %2. Прошивка не загружена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прошивка загружена.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прошивка передана, но загрузчик не подтвердил последний блок (%1 из %1). Проверьте считыватель.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>JsonReader</name>
    <message>
        <source>Файл настроек повреждён: %1 (строка %2, символ %3).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>лишний текст после конца значения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неожиданный конец файла</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидалось значение</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидалось имя ключа в двойных кавычках</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидалось «:»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидалась «,» или «}»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ожидалась «,» или «]»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>строка не закрыта кавычкой</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неверная escape-последовательность \u</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неверная escape-последовательность</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>неверное число</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LinkMessages</name>
    <message>
        <source>Связь с портом %1 потеряна: устройство отключено или кабель отсоединён. Подключите его и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>Не удалось открыть файл журнала «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать в файл журнала «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось записать в файл журнала «%1»: %2. Дальше журнал не ведётся.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MissingPort</name>
    <message>
        <source>Его забрала программа brltty (PID %1): она обслуживает брайлевские дисплеи и приняла адаптер за такой дисплей.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вероятно, его забрала программа brltty (PID %1): она обслуживает брайлевские дисплеи и принимает некоторые адаптеры за такой дисплей.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вероятно, его забрала программа brltty: она обслуживает брайлевские дисплеи, и её правила udev принимают адаптер с этими номерами за такой дисплей.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Его заняла программа %1 (PID %2), которая работает с ним напрямую через USB: закройте её и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Его заняла программа, которая работает с ним напрямую через USB (её не видно с правами этого пользователя): закройте её и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Драйвер порта к нему не подключён: подключите адаптер заново; если порт так и не появится, причину покажет команда «sudo dmesg».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него забрала программа brltty (PID %2): удалите её (sudo apt remove brltty) и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порта у него нет: вероятно, его забрала программа brltty; удалите её (sudo apt remove brltty) и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него занят программой %2 (PID %3): закройте её и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него занят программой, которая работает с ним напрямую через USB: закройте её и подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но драйвер порта к нему не подключён: подключите адаптер заново.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порта у него нет.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Если брайлевский дисплей не нужен, удалите brltty и подключите адаптер заново:
sudo apt remove brltty</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Чтобы оставить brltty, отключите её правило udev для этого адаптера и подключите адаптер заново:
%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenFailureReason</name>
    <message>
        <source>Порт занят другой программой: закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Нет прав доступа к порту: он принадлежит группе %1. Добавьте пользователя в эту группу и войдите в систему заново:
sudo usermod -aG %1 $USER</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт не найден: устройство отключено или имя неверно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Это устройство не последовательный порт.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт не выбран.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят другой программой (PID %1). Дождитесь её окончания или закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят другой программой: %1 (PID %2). Дождитесь её окончания или закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт занят другой программой: %1 (PID %2), запущенной командой «%3». Дождитесь её окончания или закройте её и повторите.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenReaderPort</name>
    <message>
        <source>Ошибка открытия </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>Не удалось сохранить вывод в файл «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortBox</name>
    <message>
        <source>Адаптер этого порта отключён; когда его подключат снова, он будет выбран сам.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Адаптер порта %1 отключён: подключите его снова или выберите другой порт.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>%1  (отключён) %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1  (отключён)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadGaps</name>
    <message>
        <source>Считыватель не прислал настройки: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Считыватель прислал недопустимые значения: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В ответе считывателя есть неизвестные элементы, они пропущены: %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReaderCommand</name>
    <message>
        <source>%1: блок %2 из %3</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SessionLog</name>
    <message>
        <source>Не удалось открыть файл «%1» для записи сеанса: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запись сеанса начата</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось начать запись сеанса в файл «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запись сеанса остановлена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Запись сеанса в файл «%1» прервана: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingTable</name>
    <message>
        <source>Ошибка установки формата.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки аргументов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата (Default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы (Default)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата (Em Marine)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы (Em Marine)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата (Mifare)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы (Mifare)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата (HID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы (HID)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата (iCode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы (iCode)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта убрана</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки NOC.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки Wiegand.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Режим совместимости</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки режима совместимости.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порядок байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки byteorder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повтор(485/232)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки повтора.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сетевой режим</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка установки сети.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Устройство не выбрано.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка чтения формата.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки прочитаны.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Считыватель не прислал настроек: в его ответе нет ни одной известной настройки. Настройки в окне не изменены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ошибка сохранения.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Успешно записано.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source> или </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть целым числом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть целым десятичным числом, а в нём %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть %2, а в нём %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (%3), взято как 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (%3), ничего не выбрано.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть строкой.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (восемь цифр от 0 до 7).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В файле настроек нет ключа &quot;%1&quot;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть массивом из пяти строк.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В ключе &quot;%1&quot; должно быть пять строк, а их %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;, строка %2 (%3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: ожидалась строка.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>В ключе &quot;%1&quot; больше пяти строк (%2): взяты первые пять.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключ %1 повторяется: взято первое значение.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Неизвестный ключ %1 пропущен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ключа &quot;%1&quot; нет: взято значение по умолчанию «%2».</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: в кодовой странице считывателя нет символа %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>: текст длиннее %1 символов.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек пуст.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек должен содержать один JSON-объект { … }.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось открыть файл настроек «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл «%1» больше 1 МБ: это не файл настроек, он не загружен.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не удалось сохранить файл настроек «%1»: %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SettingsPort</name>
    <message>
        <source>Сетевой режим не задан: укажите --network или ключ &quot;network&quot; в файле.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки прочитаны не все, файл настроек не записан.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>нет такого файла или устройства</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>устройство занято</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Сначала выключите проверку (кнопка &quot;OK&quot;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vireo  Конфигуратор</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Последовательные порты не найдены.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>COM порт:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прошивка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Режим совместимости</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повтор(485/232)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без &quot;сетевоого&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Без опроса</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>С опросом</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Формат вывода RS485/232</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тестовые данные:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Карта убрана:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Результат:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порт, к которому подключён считыватель: выберите его из списка или введите имя, например COM3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить в считыватель новую прошивку из файла .ROM через его загрузчик.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ход загрузки прошивки: сколько блоков передано и сколько их всего.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прочитать настройки из считывателя в окно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записать настройки из окна в считыватель и сохранить их в нём.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Режим совместимости считывателя (в файле настроек — k7_emulation).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Повтор вывода номера карты по RS-485/RS-232.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Вариант выхода Wiegand: сколько бит считыватель передаёт контроллеру.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порядок байт номера карты: восемь цифр от 0 до 7.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сетевой режим считывателя: без сети, в сети без опроса или в сети с опросом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить настройки из файла .CFG в окно.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить настройки из окна в файл .CFG.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Восемь байт карты в шестнадцатеричном виде: по ним ниже показано, что выведет считыватель.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тип карты: у каждого типа своя строка формата и свои аргументы.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Строка формата выбранного типа карты, как у printf: %02X — байт в шестнадцатеричном виде, \r\n — перевод строки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Аргументы строки формата: до восьми элементов вида b0, w01, i0123 или m01234567, где цифры — номера байт карты (Z — 8, Y — 9).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Текст, который считыватель выводит, когда карту убирают.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Что выведет считыватель для тестовых данных по строке формата и аргументам выбранного типа карты.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Всё, что присылает считыватель; набранное здесь уходит в считыватель.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Показать всё, что присылает считыватель, вместо формата вывода; «OK» возвращает формат вывода.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Порядок байт</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сетевой режим</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>сетевой режим</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Тестовые данные неполные: байт %1 из 8 введён не полностью.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы ROM|*.ROM</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы CFG|*.CFG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Записывать сеанс в файл…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы TXT|*.TXT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файлы %1 уже есть. Заменить их?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> и </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Проверка — запись сеанса в «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Остановить запись сеанса в «%1»</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить вывод в файл…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идёт запись настроек в считыватель. Прервать?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Идёт загрузка прошивки. Если прервать её, прошивка будет загружена не полностью и считыватель останется в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз. Прервать?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки в окне изменены после последнего чтения, записи, загрузки или сохранения. Сохранить их в файл перед выходом?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек не сохранён.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Файл настроек загружен с замечаниями:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Прервать загрузку прошивки: она остановится после блока, который передаётся сейчас.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Загрузить прошивку в считыватель на порту %1?

Файл: %2
Размер: %3 байт, блоков по 262 байта: %4.

Считыватель перезапустится в свой загрузчик и не будет работать, пока загрузка не закончится. Не отключайте его и не закрывайте программу до конца загрузки.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>блок %v из %m, %p%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vireo Конфигуратор, версия %1.
Настройка считывателя Vireo через последовательный порт. Qt %2.

Лицензия MIT: программу можно свободно использовать, изменять и распространять.

Журнал обмена со считывателем выключен. Чтобы включить его, запустите программу с ключом --log&#xa0;ФАЙЛ.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vireo Конфигуратор, версия %1.
Настройка считывателя Vireo через последовательный порт. Qt %2.

Лицензия MIT: программу можно свободно использовать, изменять и распространять.

Журнал обмена со считывателем пишется в файл «%3» (ключ --log&#xa0;ФАЙЛ).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TerminalView</name>
    <message>
        <source>Копировать</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Отметки времени</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Шестнадцатеричный вид</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VerifySettings</name>
    <message>
        <source>Проверка не пройдена: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки совпадают с файлом.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Настройки отличаются от файла: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
