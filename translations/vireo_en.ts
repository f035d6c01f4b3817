<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>BackupFiles</name>
    <message>
        <source>Не удалось создать папку резервных копий «%1».</source>
        <translation>Could not create the backups folder “%1”.</translation>
    </message>
</context>
<context>
    <name>BusyPort</name>
    <message>
        <source>PID %1</source>
        <translation>PID %1</translation>
    </message>
    <message>
        <source>%1 (PID %2)</source>
        <translation>%1 (PID %2)</translation>
    </message>
    <message>
        <source>%1 (PID %2), команда «%3»</source>
        <translation>%1 (PID %2), command “%3”</translation>
    </message>
    <message>
        <source>Чтобы ModemManager не трогал этот адаптер, добавьте правило udev и подключите адаптер заново:
%1</source>
        <translation>To keep ModemManager away from this adapter, add a udev rule and plug the adapter in again:
%1</translation>
    </message>
    <message>
        <source>Порт занят службой ModemManager (PID %1): несколько секунд после подключения она проверяет каждый новый порт, не модем ли это. Повторите через несколько секунд.</source>
        <translation>The port is busy: ModemManager (PID %1) checks every new port for a few seconds after it is plugged in, in case it is a modem. Try again in a few seconds.</translation>
    </message>
    <message>
        <source>Порт открыт в других программах; дождитесь их окончания или закройте их и повторите:
%1</source>
        <translation>The port is open in other programs; wait for them to finish, or close them, and try again:
%1</translation>
    </message>
    <message>
        <source>Порт занят программой, которую не видно с правами этого пользователя. Возможно, это служба ModemManager (PID %1): несколько секунд после подключения она проверяет каждый новый порт, не модем ли это; тогда повторите через несколько секунд.</source>
        <translation>The port is busy with a program this user cannot see. It may be ModemManager (PID %1), which checks every new port for a few seconds after it is plugged in, in case it is a modem; if so, try again in a few seconds.</translation>
    </message>
    <message>
        <source>Порт занят программой, которую не видно с правами этого пользователя: программой другого пользователя или системной службой. Какая это программа, покажет команда «sudo fuser -v %1» (из пакета psmisc); закройте её и повторите.</source>
        <translation>The port is busy with a program this user cannot see: another user&apos;s program or a system service. The command “sudo fuser -v %1” (from the psmisc package) shows which; close it and try again.</translation>
    </message>
</context>
<context>
    <name>CodePage</name>
    <message>
        <source>«%1» (U+%2)</source>
        <translation>“%1” (U+%2)</translation>
    </message>
</context>
<context>
    <name>CommandHelp</name>
    <message>
        <source>the settings file; DIR for several ports</source>
        <translation>the settings file; DIR for several ports</translation>
    </message>
    <message>
        <source>the settings file</source>
        <translation>the settings file</translation>
    </message>
    <message>
        <source>network mode, 0, 1 or 2</source>
        <translation>network mode, 0, 1 or 2</translation>
    </message>
    <message>
        <source>refuse the settings file (exit status 2) when a key is
unknown, missing or out of range, or given twice,
instead of warning on standard error</source>
        <translation>refuse the settings file (exit status 2) when a key is
unknown, missing or out of range, or given twice,
instead of warning on standard error</translation>
    </message>
    <message>
        <source>after the store, read the settings back and compare them
with what was written; a difference fails the port and
names the settings that differ</source>
        <translation>after the store, read the settings back and compare them
with what was written; a difference fails the port and
names the settings that differ</translation>
    </message>
    <message>
        <source>the firmware image</source>
        <translation>the firmware image</translation>
    </message>
    <message>
        <source>print the results as one JSON document: per port the
outcome (&quot;ok&quot;, &quot;failed&quot;, &quot;refused&quot;, &quot;interrupted&quot;; diff:
&quot;same&quot;, &quot;differs&quot;, &quot;failed&quot;, &quot;interrupted&quot;), the message,
the seconds it took and, for diff, the differences
(setting, name, reader, file)</source>
        <translation>print the results as one JSON document: per port the
outcome (&quot;ok&quot;, &quot;failed&quot;, &quot;refused&quot;, &quot;interrupted&quot;; diff:
&quot;same&quot;, &quot;differs&quot;, &quot;failed&quot;, &quot;interrupted&quot;), the message,
the seconds it took and, for diff, the differences
(setting, name, reader, file)</translation>
    </message>
    <message>
        <source>at most N ports at once (default %1); the others wait</source>
        <translation>at most N ports at once (default %1); the others wait</translation>
    </message>
    <message>
        <source>log to standard error what goes over each line: every
byte both ways with the time, each wait and what ended
it, the port&apos;s opens and closes and why one failed</source>
        <translation>log to standard error what goes over each line: every
byte both ways with the time, each wait and what ended
it, the port&apos;s opens and closes and why one failed</translation>
    </message>
    <message>
        <source>show this help</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>Usage: vireo-cli read [-o FILE] PORT
       vireo-cli read -o DIR [--json] [--jobs N] PORT...
</source>
        <translation>Usage: vireo-cli read [-o FILE] PORT
       vireo-cli read -o DIR [--json] [--jobs N] PORT...
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli write --config FILE [--network N] [--strict] [--verify] [--json] [--jobs N] PORT...
</source>
        <translation>Usage: vireo-cli write --config FILE [--network N] [--strict] [--verify] [--json] [--jobs N] PORT...
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli diff --config FILE [--network N] [--strict] [--json] [--jobs N] PORT...
</source>
        <translation>Usage: vireo-cli diff --config FILE [--network N] [--strict] [--json] [--jobs N] PORT...
</translation>
    </message>
    <message>
        <source>
Reads the settings of the reader on PORT and writes them as a settings
file (.CFG, the window&apos;s format, with the network mode added under the key
&quot;network&quot;) to FILE, or to standard output. FILE must be a regular file or
not exist yet, in an existing, writable directory; it is replaced whole,
and only when the reading succeeded and the reader sent every setting
with a value it takes (else the message names the settings it did not;
exit status 1). Devices, FIFOs, directories and anything in /dev or
/proc (such as /dev/stdout) are refused.

Several PORTs are read at the same time, each into its own settings file
in DIR (created when missing), named after the port: /dev/ttyUSB0 gives
DIR/ttyUSB0.cfg. Ports whose names would give the same file are refused.
With one PORT, -o naming an existing directory also takes this form.
</source>
        <translation>
Reads the settings of the reader on PORT and writes them as a settings
file (.CFG, the window&apos;s format, with the network mode added under the key
&quot;network&quot;) to FILE, or to standard output. FILE must be a regular file or
not exist yet, in an existing, writable directory; it is replaced whole,
and only when the reading succeeded and the reader sent every setting
with a value it takes (else the message names the settings it did not;
exit status 1). Devices, FIFOs, directories and anything in /dev or
/proc (such as /dev/stdout) are refused.

Several PORTs are read at the same time, each into its own settings file
in DIR (created when missing), named after the port: /dev/ttyUSB0 gives
DIR/ttyUSB0.cfg. Ports whose names would give the same file are refused.
With one PORT, -o naming an existing directory also takes this form.
</translation>
    </message>
    <message>
        <source>
Writes the settings of the settings file FILE (.CFG) to the reader on each
PORT and makes the reader store them. The network mode (0 without network,
1 without polling, 2 with polling) comes from --network, else from the
file&apos;s &quot;network&quot; key (as &apos;vireo-cli read&apos; writes it); without either the
write is refused. Every value is checked before any port is opened. What
the file holds that is not taken as it stands (a key unknown, missing or
out of range, or given twice) is named on standard error.
</source>
        <translation>
Writes the settings of the settings file FILE (.CFG) to the reader on each
PORT and makes the reader store them. The network mode (0 without network,
1 without polling, 2 with polling) comes from --network, else from the
file&apos;s &quot;network&quot; key (as &apos;vireo-cli read&apos; writes it); without either the
write is refused. Every value is checked before any port is opened. What
the file holds that is not taken as it stands (a key unknown, missing or
out of range, or given twice) is named on standard error.
</translation>
    </message>
    <message>
        <source>
Reads the settings of the reader on each PORT and compares them with the
settings file FILE (.CFG), as &apos;vireo-cli write --verify&apos; compares after a
write; nothing is written. Per port the result is &quot;same&quot;, or &quot;differs&quot;
followed by one line per setting that differs: its mnemonic, its name, the
reader&apos;s value and the file&apos;s (reader → file). Texts are shown in double
quotes with C escapes: \\ for a backslash (a typed \r\n shows as \\r\\n),
\&quot; for a double quote, \r \n \t and \xHH for control bytes; letters of
the code page (Windows-1251) are shown as letters. A setting the reader&apos;s
answer lacks shows as missing; a value it cannot take, as sent, followed
by &quot;(out of range)&quot;. The network mode is compared only when --network or
the file&apos;s &quot;network&quot; key gives one. The file is checked as for a write.
</source>
        <translation>
Reads the settings of the reader on each PORT and compares them with the
settings file FILE (.CFG), as &apos;vireo-cli write --verify&apos; compares after a
write; nothing is written. Per port the result is &quot;same&quot;, or &quot;differs&quot;
followed by one line per setting that differs: its mnemonic, its name, the
reader&apos;s value and the file&apos;s (reader → file). Texts are shown in double
quotes with C escapes: \\ for a backslash (a typed \r\n shows as \\r\\n),
\&quot; for a double quote, \r \n \t and \xHH for control bytes; letters of
the code page (Windows-1251) are shown as letters. A setting the reader&apos;s
answer lacks shows as missing; a value it cannot take, as sent, followed
by &quot;(out of range)&quot;. The network mode is compared only when --network or
the file&apos;s &quot;network&quot; key gives one. The file is checked as for a write.
</translation>
    </message>
    <message>
        <source>
PORT is a path, taken exactly as given, blanks included: /dev/ttyUSB0,
/dev/serial/by-id/..., or a relative path such as ports/reader1 (relative
to the current directory). A bare name without &apos;/&apos; (ttyUSB0) is a device
in /dev. A PORT that starts with &apos;-&apos; follows &apos;--&apos;. Two PORTs that reach
the same device (a symlink and its target) are refused.
</source>
        <translation>
PORT is a path, taken exactly as given, blanks included: /dev/ttyUSB0,
/dev/serial/by-id/..., or a relative path such as ports/reader1 (relative
to the current directory). A bare name without &apos;/&apos; (ttyUSB0) is a device
in /dev. A PORT that starts with &apos;-&apos; follows &apos;--&apos;. Two PORTs that reach
the same device (a symlink and its target) are refused.
</translation>
    </message>
    <message>
        <source>
With one PORT the outcome is the reader&apos;s message on standard error. With
several (or --json, --verify) every port runs on its own, a slow or failing
reader holding up no other, and at the end there is one line per port on
standard output: the port, then &quot;ok&quot; or the message of its failure.
</source>
        <translation>
With one PORT the outcome is the reader&apos;s message on standard error. With
several (or --json, --verify) every port runs on its own, a slow or failing
reader holding up no other, and at the end there is one line per port on
standard output: the port, then &quot;ok&quot; or the message of its failure.
</translation>
    </message>
    <message>
        <source>
SIGINT, SIGTERM or SIGHUP stops every port: the exchange in progress ends,
the ports are closed, ports not yet started are not touched, and the
results say &quot;interrupted&quot; for each port that did not finish. The exit
status is then 128 + the signal&apos;s number (130 for SIGINT, 143 for
SIGTERM, 129 for SIGHUP). A second signal ends the program at once.
On Windows, Ctrl+C and Ctrl+Break count as SIGINT and closing the
console window as SIGHUP.
</source>
        <translation>
SIGINT, SIGTERM or SIGHUP stops every port: the exchange in progress ends,
the ports are closed, ports not yet started are not touched, and the
results say &quot;interrupted&quot; for each port that did not finish. The exit
status is then 128 + the signal&apos;s number (130 for SIGINT, 143 for
SIGTERM, 129 for SIGHUP). A second signal ends the program at once.
On Windows, Ctrl+C and Ctrl+Break count as SIGINT and closing the
console window as SIGHUP.
</translation>
    </message>
    <message>
        <source>
Exit status: 0 every port succeeded, 1 a port or a reader failed (or the
results could not be written), 2 usage error or bad input (refused before
any port is touched; an option that takes a value given twice too).
</source>
        <translation>
Exit status: 0 every port succeeded, 1 a port or a reader failed (or the
results could not be written), 2 usage error or bad input (refused before
any port is touched; an option that takes a value given twice too).
</translation>
    </message>
    <message>
        <source>
Exit status: 0 every reader holds the file&apos;s settings, 3 at least one
differs and every reader was read, 1 a reader could not be read (or the
results could not be written), 2 usage error or bad input (refused before
any port is touched).
</source>
        <translation>
Exit status: 0 every reader holds the file&apos;s settings, 3 at least one
differs and every reader was read, 1 a reader could not be read (or the
results could not be written), 2 usage error or bad input (refused before
any port is touched).
</translation>
    </message>
    <message>
        <source>before the boot request, save the reader&apos;s settings as a
settings file in DIR (created when missing), named after
the date, the time and the port</source>
        <translation>before the boot request, save the reader&apos;s settings as a
settings file in DIR (created when missing), named after
the date, the time and the port</translation>
    </message>
    <message>
        <source>with --backup: after a successful upload, write the
backup back to the reader, store it and read it back</source>
        <translation>with --backup: after a successful upload, write the
backup back to the reader, store it and read it back</translation>
    </message>
    <message>
        <source>Usage: vireo-cli flash --image FILE [--backup DIR [--restore]] [--json] [--jobs N] PORT...
</source>
        <translation>Usage: vireo-cli flash --image FILE [--backup DIR [--restore]] [--json] [--jobs N] PORT...
</translation>
    </message>
    <message>
        <source>
Loads the firmware image FILE (.ROM) into the reader on each PORT through
its boot loader. The image is checked before any port is touched. With one
PORT the progress goes to standard error as &quot;%1&quot;; with
several, one progress line per port, redrawn in place on a terminal.

With --backup DIR each port&apos;s reader is first asked for its settings, as
&apos;vireo-cli read&apos; asks, and they are saved in DIR as
2027-01-04_21-29-15_ttyUSB0.cfg (the date, the time and the port). A
reader that sends no settings, or not all (one in its boot loader
already), is flashed without a backup, and its message says so. A
backup that cannot be saved fails the port before its boot request.
With --restore the backup is written back after a successful upload,
once the reader answers again in its new firmware (up to 15 s), stored
and read back; a port without a backup, or whose restore fails, fails.
Without --backup nothing but the boot request and the upload is sent.
</source>
        <translation>
Loads the firmware image FILE (.ROM) into the reader on each PORT through
its boot loader. The image is checked before any port is touched. With one
PORT the progress goes to standard error as &quot;%1&quot;; with
several, one progress line per port, redrawn in place on a terminal.

With --backup DIR each port&apos;s reader is first asked for its settings, as
&apos;vireo-cli read&apos; asks, and they are saved in DIR as
2027-01-04_21-29-15_ttyUSB0.cfg (the date, the time and the port). A
reader that sends no settings, or not all (one in its boot loader
already), is flashed without a backup, and its message says so. A
backup that cannot be saved fails the port before its boot request.
With --restore the backup is written back after a successful upload,
once the reader answers again in its new firmware (up to 15 s), stored
and read back; a port without a backup, or whose restore fails, fails.
Without --backup nothing but the boot request and the upload is sent.
</translation>
    </message>
</context>
<context>
    <name>CommandSet</name>
    <message>
        <source>Настройка «%1» длиннее %2 байт.</source>
        <translation>Setting “%1” is longer than %2 bytes.</translation>
    </message>
    <message>
        <source>Настройка «%1» содержит табуляцию или перевод строки.</source>
        <translation>Setting “%1” contains a tab or a line break.</translation>
    </message>
    <message>
        <source>Настройка «%1» содержит нулевой байт.</source>
        <translation>Setting “%1” contains a zero byte.</translation>
    </message>
    <message>
        <source>Настройка «%1» содержит ошибку: %2.</source>
        <translation>Setting “%1” has an error: %2.</translation>
    </message>
    <message>
        <source>Настройка «%1» должна состоять из восьми цифр от 0 до 7, а в ней «%2».</source>
        <translation>Setting “%1” must be eight digits from 0 to 7, but it is “%2”.</translation>
    </message>
    <message>
        <source>Настройка «%1»: в кодовой странице считывателя нет символа %2.</source>
        <translation>Setting “%1”: the reader&apos;s code page has no character %2.</translation>
    </message>
    <message>
        <source>Настройка «%1»: значение не выбрано.</source>
        <translation>Setting “%1”: no value selected.</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Сравнение с файлом</source>
        <translation>Compare with a file</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Setting</translation>
    </message>
    <message>
        <source>В считывателе</source>
        <translation>In the reader</translation>
    </message>
    <message>
        <source>В файле</source>
        <translation>In the file</translation>
    </message>
    <message>
        <source>Записать выбранные</source>
        <translation>Write the ticked</translation>
    </message>
    <message>
        <source>Записать в считыватель отмеченные настройки из файла, сохранить их в считывателе и проверить чтением. Остальные настройки считывателя не меняются.</source>
        <translation>Write the ticked settings from the file to the reader, make the reader store them and check them by reading them back. The reader&apos;s other settings stay as they are.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>DifferenceText</name>
    <message>
        <source> (out of range)</source>
        <translation> (out of range)</translation>
    </message>
</context>
<context>
    <name>EvalCommand</name>
    <message>
        <source>vireo-cli eval: --%1: в кодовой странице считывателя нет символа %2.
</source>
        <translation>vireo-cli eval: --%1: the reader&apos;s code page has no character %2.
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]
</source>
        <translation>Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]

Prints what the reader sends for a test card: the format string rendered
with the argument list&apos;s values, followed by the no-card text, as the
configurator&apos;s preview shows it. The output is the reader&apos;s 8-bit text
(Windows-1251), with nothing added. Every TEXT is taken as typed: a
backslash is a backslash, so &apos;\r\n&apos; stands for CR LF as in the window.

Options:
  --format TEXT    format string, printf style
                   (default: &apos;%02X %02X %02X %02X %02X %02X %02X %02X\r\n&apos;)
  --args TEXT      argument list: up to eight of bN, wNN, iNNNN, mNNNNNNNN,
                   N a byte number 0-9 (Z = 8, Y = 9)
                   (default: &apos;b0 b1 b2 b3 b4 b5 b6 b7&apos;)
  --no-card TEXT   text sent when the card is taken away (default: &apos;No Card\r\n&apos;)
  --data TEXT      test data, eight hexadecimal bytes as in the test-data
                   field; a blank stands for an unfilled position
                   (default: &apos;11 22 33 44 55 66 77 88&apos;)
  -h, --help       show this help

Exit status: 0 printed, 1 the argument list or the format string has an
error (the preview&apos;s message goes to standard error), 2 usage error, or a
TEXT holding a character the reader&apos;s code page lacks.
</source>
        <translation>Usage: vireo-cli eval [--format TEXT] [--args TEXT] [--no-card TEXT] [--data TEXT]

Prints what the reader sends for a test card: the format string rendered
with the argument list&apos;s values, followed by the no-card text, as the
configurator&apos;s preview shows it. The output is the reader&apos;s 8-bit text
(Windows-1251), with nothing added. Every TEXT is taken as typed: a
backslash is a backslash, so &apos;\r\n&apos; stands for CR LF as in the window.

Options:
  --format TEXT    format string, printf style
                   (default: &apos;%02X %02X %02X %02X %02X %02X %02X %02X\r\n&apos;)
  --args TEXT      argument list: up to eight of bN, wNN, iNNNN, mNNNNNNNN,
                   N a byte number 0-9 (Z = 8, Y = 9)
                   (default: &apos;b0 b1 b2 b3 b4 b5 b6 b7&apos;)
  --no-card TEXT   text sent when the card is taken away (default: &apos;No Card\r\n&apos;)
  --data TEXT      test data, eight hexadecimal bytes as in the test-data
                   field; a blank stands for an unfilled position
                   (default: &apos;11 22 33 44 55 66 77 88&apos;)
  -h, --help       show this help

Exit status: 0 printed, 1 the argument list or the format string has an
error (the preview&apos;s message goes to standard error), 2 usage error, or a
TEXT holding a character the reader&apos;s code page lacks.
</translation>
    </message>
    <message>
        <source>vireo-cli eval: %1
%2</source>
        <translation>vireo-cli eval: %1
%2</translation>
    </message>
    <message>
        <source>vireo-cli eval: --%1 is given more than once
%2</source>
        <translation>vireo-cli eval: --%1 is given more than once
%2</translation>
    </message>
    <message>
        <source>vireo-cli eval: unexpected argument &apos;%1&apos;
%2</source>
        <translation>vireo-cli eval: unexpected argument &apos;%1&apos;
%2</translation>
    </message>
</context>
<context>
    <name>FileEncoding</name>
    <message>
        <source>Файл настроек повреждён: он объявляет кодировку %1, но содержит недопустимые для неё байты.</source>
        <translation>The settings file is damaged: it declares the encoding %1 but holds bytes that are not valid in it.</translation>
    </message>
</context>
<context>
    <name>FileReplacement</name>
    <message>
        <source>это символическая ссылка</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>это чужая символическая ссылка в общей папке</source>
        <translation>it is somebody else&apos;s symbolic link in a shared folder</translation>
    </message>
    <message>
        <source>слишком много символических ссылок</source>
        <translation>too many symbolic links</translation>
    </message>
    <message>
        <source>это не обычный файл</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>файл только для чтения</source>
        <translation>the file is read-only</translation>
    </message>
</context>
<context>
    <name>FirmwareImage</name>
    <message>
        <source>Не удаётся открыть файл прошивки «%1»: это не обычный файл.</source>
        <translation>Cannot open the firmware file “%1”: it is not a regular file.</translation>
    </message>
    <message>
        <source>Файл прошивки «%1» слишком большой: больше %2 МиБ.</source>
        <translation>The firmware file “%1” is too large: over %2 MiB.</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл прошивки «%1»: %2.</source>
        <translation>Cannot open the firmware file “%1”: %2.</translation>
    </message>
    <message>
        <source>Файл прошивки «%1» слишком короткий: %2 байт.</source>
        <translation>The firmware file “%1” is too short: %2 bytes.</translation>
    </message>
    <message>
        <source>Файл прошивки «%1» повреждён: длина прошивки в конце файла (%2 байт) больше самого файла (%3 байт).</source>
        <translation>The firmware file “%1” is damaged: the firmware length at its end (%2 bytes) is more than the file itself (%3 bytes).</translation>
    </message>
    <message>
        <source>Файл прошивки «%1» не годится: длина прошивки в конце файла %2 байт, а нужно не меньше %3 (хотя бы один блок).</source>
        <translation>The firmware file “%1” cannot be used: the firmware length at its end is %2 bytes, and at least %3 are needed (one block).</translation>
    </message>
</context>
<context>
    <name>FirmwareTransfer</name>
    <message>
        <source>Связь с портом %1 потеряна на блоке %2 из %3: устройство отключено или кабель отсоединён. Прошивка загружена не полностью: подключите считыватель и загрузите прошивку ещё раз.</source>
        <translation>The connection to port %1 was lost at block %2 of %3: the device was unplugged or the cable came off. The firmware is loaded only in part: connect the reader and load the firmware again.</translation>
    </message>
    <message>
        <source>Загрузка прошивки прервана до первого блока. Считыватель остаётся в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз.</source>
        <translation>The firmware upload was stopped before the first block. The reader stays in its boot loader: to make it work again, load the firmware again.</translation>
    </message>
    <message>
        <source>Загрузка прошивки прервана после блока %1 из %2. Прошивка загружена не полностью, считыватель остаётся в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз.</source>
        <translation>The firmware upload was stopped after block %1 of %2. The firmware is loaded only in part and the reader stays in its boot loader: to make it work again, load the firmware again.</translation>
    </message>
    <message>
        <source>Запрос перехода в загрузчик не ушёл в порт %1 за отведённое время. Прошивка не загружена.</source>
        <translation>The request to enter the boot loader did not go out to port %1 in time. The firmware was not loaded.</translation>
    </message>
    <message>
        <source>Загрузчик считывателя не ответил (попыток: %1). Прошивка не загружена.</source>
        <translation>The reader&apos;s boot loader did not answer (attempts: %1). The firmware was not loaded.</translation>
    </message>
    <message>
        <source>Загрузчик не подтвердил блок %1 из %2. Прошивка не загружена.</source>
        <translation>The boot loader did not acknowledge block %1 of %2. The firmware was not loaded.</translation>
    </message>
    <message>
        <source>Прошивка загружена.</source>
        <translation>Firmware loaded.</translation>
    </message>
    <message>
        <source>Прошивка передана, но загрузчик не подтвердил последний блок (%1 из %1). Проверьте считыватель.</source>
        <translation>The firmware went out, but the boot loader did not acknowledge the last block (%1 of %1). Check the reader.</translation>
    </message>
</context>
<context>
    <name>Flash</name>
    <message>
        <source>Прошивка не загружена: резервная копия настроек не сохранена.</source>
        <translation>The firmware was not loaded: the backup of the settings was not saved.</translation>
    </message>
    <message>
        <source>Настройки не восстановлены: резервной копии нет.</source>
        <translation>The settings were not restored: there is no backup.</translation>
    </message>
    <message>
        <source>Прошивка не загружена: настройки из резервной копии не записать обратно в считыватель: %1</source>
        <translation>The firmware was not loaded: the settings from the backup cannot be written back to the reader: %1</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>Журнал «%1» не продолжить: его первая строка не заголовок журнала станции на этом языке программы (журнал продолжается на языке, на котором начат). Выберите другой файл или новый.</source>
        <translation>Cannot go on with the journal “%1”: its first line is not the station journal&apos;s header in the program&apos;s language (a journal goes on in the language it was begun in). Choose another file or a new one.</translation>
    </message>
    <message>
        <source>файл журнала не открыт</source>
        <translation>the journal file is not open</translation>
    </message>
    <message>
        <source>Не удалось записать в журнал «%1»: %2.</source>
        <translation>Could not write to the journal “%1”: %2.</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Порт</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Серийный номер USB</source>
        <translation>USB serial number</translation>
    </message>
    <message>
        <source>Версия считывателя</source>
        <translation>Reader version</translation>
    </message>
    <message>
        <source>Файл настроек</source>
        <translation>Settings file</translation>
    </message>
    <message>
        <source>SHA-256 файла настроек</source>
        <translation>Settings file SHA-256</translation>
    </message>
    <message>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>SHA-256 прошивки</source>
        <translation>Firmware SHA-256</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Сообщение</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>Отличия при проверке</source>
        <translation>Differences on read-back</translation>
    </message>
</context>
<context>
    <name>JsonReader</name>
    <message>
        <source>Файл настроек повреждён: %1 (строка %2, символ %3).</source>
        <translation>The settings file is damaged: %1 (line %2, character %3).</translation>
    </message>
    <message>
        <source>лишний текст после конца значения</source>
        <translation>extra text after the end of the value</translation>
    </message>
    <message>
        <source>неожиданный конец файла</source>
        <translation>unexpected end of file</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nested too deeply</translation>
    </message>
    <message>
        <source>ожидалось значение</source>
        <translation>a value was expected</translation>
    </message>
    <message>
        <source>ожидалось имя ключа в двойных кавычках</source>
        <translation>a key name in double quotes was expected</translation>
    </message>
    <message>
        <source>ожидалось «:»</source>
        <translation>“:” was expected</translation>
    </message>
    <message>
        <source>ожидалась «,» или «}»</source>
        <translation>“,” or “}” was expected</translation>
    </message>
    <message>
        <source>ожидалась «,» или «]»</source>
        <translation>“,” or “]” was expected</translation>
    </message>
    <message>
        <source>строка не закрыта кавычкой</source>
        <translation>a string is not closed with a quote</translation>
    </message>
    <message>
        <source>неверная escape-последовательность \u</source>
        <translation>invalid \u escape sequence</translation>
    </message>
    <message>
        <source>неверная escape-последовательность</source>
        <translation>invalid escape sequence</translation>
    </message>
    <message>
        <source>неверное число</source>
        <translation>invalid number</translation>
    </message>
</context>
<context>
    <name>LanguageOption</name>
    <message>
        <source>--lang takes ru or en</source>
        <translation>--lang takes ru or en</translation>
    </message>
    <message>
        <source>--lang is given more than once</source>
        <translation>--lang is given more than once</translation>
    </message>
    <message>
        <source>--lang takes ru or en, not &apos;%1&apos;</source>
        <translation>--lang takes ru or en, not &apos;%1&apos;</translation>
    </message>
</context>
<context>
    <name>LinkMessages</name>
    <message>
        <source>Связь с портом %1 потеряна: устройство отключено или кабель отсоединён. Подключите его и повторите.</source>
        <translation>The connection to port %1 was lost: the device was unplugged or the cable came off. Connect it and try again.</translation>
    </message>
</context>
<context>
    <name>LogFile</name>
    <message>
        <source>Не удалось открыть файл журнала «%1»: %2.</source>
        <translation>Cannot open the log file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать в файл журнала «%1»: %2.</source>
        <translation>Cannot write to the log file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось записать в файл журнала «%1»: %2. Дальше журнал не ведётся.</source>
        <translation>Cannot write to the log file “%1”: %2. Logging stops here.</translation>
    </message>
</context>
<context>
    <name>MissingPort</name>
    <message>
        <source>Его забрала программа brltty (PID %1): она обслуживает брайлевские дисплеи и приняла адаптер за такой дисплей.</source>
        <translation>The program brltty (PID %1) took it: it serves braille displays and took the adapter for one.</translation>
    </message>
    <message>
        <source>Вероятно, его забрала программа brltty (PID %1): она обслуживает брайлевские дисплеи и принимает некоторые адаптеры за такой дисплей.</source>
        <translation>Probably the program brltty (PID %1) took it: it serves braille displays and takes some adapters for one.</translation>
    </message>
    <message>
        <source>Вероятно, его забрала программа brltty: она обслуживает брайлевские дисплеи, и её правила udev принимают адаптер с этими номерами за такой дисплей.</source>
        <translation>Probably the program brltty took it: it serves braille displays, and its udev rules take an adapter with these ids for one.</translation>
    </message>
    <message>
        <source>Его заняла программа %1 (PID %2), которая работает с ним напрямую через USB: закройте её и подключите адаптер заново.</source>
        <translation>The program %1 (PID %2) holds it, working with it directly over USB: close that program and plug the adapter in again.</translation>
    </message>
    <message>
        <source>Его заняла программа, которая работает с ним напрямую через USB (её не видно с правами этого пользователя): закройте её и подключите адаптер заново.</source>
        <translation>A program holds it, working with it directly over USB (this user cannot see it): close that program and plug the adapter in again.</translation>
    </message>
    <message>
        <source>Драйвер порта к нему не подключён: подключите адаптер заново; если порт так и не появится, причину покажет команда «sudo dmesg».</source>
        <translation>No port driver is attached to it: plug the adapter in again; if the port still does not appear, the command “sudo dmesg” shows why.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него забрала программа brltty (PID %2): удалите её (sudo apt remove brltty) и подключите адаптер заново.</source>
        <translation>USB adapter %1 is plugged in, but the program brltty (PID %2) took its port: remove brltty (sudo apt remove brltty) and plug the adapter in again.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порта у него нет: вероятно, его забрала программа brltty; удалите её (sudo apt remove brltty) и подключите адаптер заново.</source>
        <translation>USB adapter %1 is plugged in, but it has no port: probably the program brltty took it; remove brltty (sudo apt remove brltty) and plug the adapter in again.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него занят программой %2 (PID %3): закройте её и подключите адаптер заново.</source>
        <translation>USB adapter %1 is plugged in, but its port is held by the program %2 (PID %3): close that program and plug the adapter in again.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порт у него занят программой, которая работает с ним напрямую через USB: закройте её и подключите адаптер заново.</source>
        <translation>USB adapter %1 is plugged in, but its port is held by a program working with it directly over USB: close that program and plug the adapter in again.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но драйвер порта к нему не подключён: подключите адаптер заново.</source>
        <translation>USB adapter %1 is plugged in, but no port driver is attached to it: plug the adapter in again.</translation>
    </message>
    <message>
        <source>USB-адаптер %1 подключён, но порта у него нет.</source>
        <translation>USB adapter %1 is plugged in, but it has no port.</translation>
    </message>
    <message>
        <source>Если брайлевский дисплей не нужен, удалите brltty и подключите адаптер заново:
sudo apt remove brltty</source>
        <translation>If you need no braille display, remove brltty and plug the adapter in again:
sudo apt remove brltty</translation>
    </message>
    <message>
        <source>Чтобы оставить brltty, отключите её правило udev для этого адаптера и подключите адаптер заново:
%1</source>
        <translation>To keep brltty, turn off its udev rule for this adapter and plug the adapter in again:
%1</translation>
    </message>
</context>
<context>
    <name>OpenFailureReason</name>
    <message>
        <source>Порт занят другой программой: закройте её и повторите.</source>
        <translation>The port is busy with another program: close it and try again.</translation>
    </message>
    <message>
        <source>Нет прав доступа к порту: он принадлежит группе %1. Добавьте пользователя в эту группу и войдите в систему заново:
sudo usermod -aG %1 $USER</source>
        <translation>No permission to use the port: it belongs to the group %1. Add the user to this group and log in again:
sudo usermod -aG %1 $USER</translation>
    </message>
    <message>
        <source>Порт не найден: устройство отключено или имя неверно.</source>
        <translation>Port not found: the device is unplugged or the name is wrong.</translation>
    </message>
    <message>
        <source>Это устройство не последовательный порт.</source>
        <translation>This device is not a serial port.</translation>
    </message>
    <message>
        <source>Порт не выбран.</source>
        <translation>No port selected.</translation>
    </message>
    <message>
        <source>Порт занят другой программой (PID %1). Дождитесь её окончания или закройте её и повторите.</source>
        <translation>The port is busy with another program (PID %1). Wait for it to finish, or close it, and try again.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: %1 (PID %2). Дождитесь её окончания или закройте её и повторите.</source>
        <translation>The port is busy with another program: %1 (PID %2). Wait for it to finish, or close it, and try again.</translation>
    </message>
    <message>
        <source>Порт занят другой программой: %1 (PID %2), запущенной командой «%3». Дождитесь её окончания или закройте её и повторите.</source>
        <translation>The port is busy with another program: %1 (PID %2), started with the command “%3”. Wait for it to finish, or close it, and try again.</translation>
    </message>
</context>
<context>
    <name>OpenReaderPort</name>
    <message>
        <source>Ошибка открытия </source>
        <extracomment>The device&apos;s name follows: &quot;Ошибка открытия COM7&quot;.</extracomment>
        <translation>Cannot open </translation>
    </message>
</context>
<context>
    <name>OutputFiles</name>
    <message>
        <source>Не удалось сохранить вывод в файл «%1»: %2.</source>
        <translation>Cannot save the output to the file “%1”: %2.</translation>
    </message>
</context>
<context>
    <name>PortArgument</name>
    <message>
        <source>a PORT is empty</source>
        <translation>a PORT is empty</translation>
    </message>
    <message>
        <source>the port %1 cannot be opened: its name holds characters that cannot be passed on</source>
        <translation>the port %1 cannot be opened: its name holds characters that cannot be passed on</translation>
    </message>
</context>
<context>
    <name>PortBox</name>
    <message>
        <source>Адаптер этого порта отключён; когда его подключат снова, он будет выбран сам.</source>
        <translation>This port&apos;s adapter is unplugged; it is chosen again as soon as it is plugged back in.</translation>
    </message>
    <message>
        <source>Адаптер порта %1 отключён: подключите его снова или выберите другой порт.</source>
        <translation>The adapter of port %1 is unplugged: plug it back in or choose another port.</translation>
    </message>
</context>
<context>
    <name>PortList</name>
    <message>
        <source>%1  (отключён) %2</source>
        <extracomment>A port whose adapter was pulled out: its name, two blanks, then its description; the name must come first, followed by a blank.</extracomment>
        <translation>%1  (unplugged) %2</translation>
    </message>
    <message>
        <source>%1  (отключён)</source>
        <translation>%1  (unplugged)</translation>
    </message>
</context>
<context>
    <name>PortName</name>
    <message>
        <source>Порт «%1» не открыть: в кодовой странице нет символа %2 из его имени.</source>
        <translation>Cannot open port “%1”: the code page has no character %2 of its name.</translation>
    </message>
</context>
<context>
    <name>PortRunner</name>
    <message>
        <source>no thread could be started for the port</source>
        <translation>no thread could be started for the port</translation>
    </message>
</context>
<context>
    <name>PortTask</name>
    <message>
        <source>Считыватель не ответил после загрузки прошивки: настройки не записаны.</source>
        <translation>The reader did not answer after the firmware upload: the settings were not written.</translation>
    </message>
</context>
<context>
    <name>PortsCommand</name>
    <message>
        <source>Usage: vireo-cli ports [--json]
</source>
        <translation>Usage: vireo-cli ports [--json]
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli ports [--json]

Lists the serial ports, one a line, as the window&apos;s port list shows them:
the port, then what the system tells about it, e.g.
  /dev/ttyUSB0  FT232R USB UART (0403:6001, A50285BI)
(product, manufacturer where it adds something, USB vendor:product and
serial number). Every command takes the port as the first word of the line.

A USB serial adapter that is plugged in but has no port (on Linux: taken by
brltty or another program, or without a driver) is explained on standard
error, with the commands that give it its port back.

Options:
  --json       print a JSON array with one object per port: &quot;port&quot;,
               &quot;description&quot;, &quot;manufacturer&quot;, &quot;serial_number&quot;, and
               &quot;vid&quot;, &quot;pid&quot; as four lower-case hex digits (&quot;0403&quot;);
               null where the system does not know
  -h, --help   show this help

Exit status: 0 listed (also when there are no ports), 1 the list could not
be written, 2 usage error.
</source>
        <translation>Usage: vireo-cli ports [--json]

Lists the serial ports, one a line, as the window&apos;s port list shows them:
the port, then what the system tells about it, e.g.
  /dev/ttyUSB0  FT232R USB UART (0403:6001, A50285BI)
(product, manufacturer where it adds something, USB vendor:product and
serial number). Every command takes the port as the first word of the line.

A USB serial adapter that is plugged in but has no port (on Linux: taken by
brltty or another program, or without a driver) is explained on standard
error, with the commands that give it its port back.

Options:
  --json       print a JSON array with one object per port: &quot;port&quot;,
               &quot;description&quot;, &quot;manufacturer&quot;, &quot;serial_number&quot;, and
               &quot;vid&quot;, &quot;pid&quot; as four lower-case hex digits (&quot;0403&quot;);
               null where the system does not know
  -h, --help   show this help

Exit status: 0 listed (also when there are no ports), 1 the list could not
be written, 2 usage error.
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>vireo-cli ports: %1

%2</source>
        <translation>vireo-cli ports: %1

%2</translation>
    </message>
    <message>
        <source>vireo-cli ports: cannot write the list to standard output: %1
</source>
        <translation>vireo-cli ports: cannot write the list to standard output: %1
</translation>
    </message>
</context>
<context>
    <name>ReadGaps</name>
    <message>
        <source>Считыватель не прислал настройки: %1.</source>
        <translation>The reader did not send the settings: %1.</translation>
    </message>
    <message>
        <source>Считыватель прислал недопустимые значения: %1.</source>
        <translation>The reader sent values it cannot take: %1.</translation>
    </message>
    <message>
        <source>В ответе считывателя есть неизвестные элементы, они пропущены: %1.</source>
        <translation>The reader&apos;s answer holds unknown items; they were skipped: %1.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>ReaderBackup</name>
    <message>
        <source>Настройки из резервной копии не восстановлены: %1</source>
        <translation>The settings from the backup were not restored: %1</translation>
    </message>
    <message>
        <source>Резервная копия настроек сохранена в файл «%1».</source>
        <translation>The settings were backed up to “%1”.</translation>
    </message>
    <message>
        <source>Резервная копия настроек не сделана: считыватель не прислал свои настройки (возможно, он уже в загрузчике).</source>
        <translation>No backup of the settings was made: the reader did not send its settings (it may be in its boot loader already).</translation>
    </message>
    <message>
        <source>Резервная копия настроек не сделана: считыватель прислал не все настройки.</source>
        <translation>No backup of the settings was made: the reader did not send all of its settings.</translation>
    </message>
    <message>
        <source>Настройки из резервной копии записаны и проверены.</source>
        <translation>The settings from the backup were written and checked.</translation>
    </message>
    <message>
        <source>считыватель не ответил после загрузки прошивки.</source>
        <translation>the reader did not answer after the firmware upload.</translation>
    </message>
</context>
<context>
    <name>ReaderCommand</name>
    <message>
        <source>%1: блок %2 из %3</source>
        <translation>%1: block %2 of %3</translation>
    </message>
    <message>
        <source>vireo-cli %1: cannot write the settings to standard output: %2</source>
        <translation>vireo-cli %1: cannot write the settings to standard output: %2</translation>
    </message>
    <message>
        <source>vireo-cli %1: cannot write the results to standard output: %2</source>
        <translation>vireo-cli %1: cannot write the results to standard output: %2</translation>
    </message>
    <message>
        <source>vireo-cli %1: the log could not be written to standard error (%2); it stops there</source>
        <translation>vireo-cli %1: the log could not be written to standard error (%2); it stops there</translation>
    </message>
</context>
<context>
    <name>ReaderCommandLine</name>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 is given more than once</source>
        <translation>%1 is given more than once</translation>
    </message>
    <message>
        <source>give one or more PORTs</source>
        <translation>give one or more PORTs</translation>
    </message>
    <message>
        <source>a PORT is empty</source>
        <translation>a PORT is empty</translation>
    </message>
    <message>
        <source>--jobs takes a number from 1 to %1</source>
        <translation>--jobs takes a number from 1 to %1</translation>
    </message>
    <message>
        <source>
%1Run &apos;vireo-cli %2 --help&apos; for more.
</source>
        <translation>
%1Run &apos;vireo-cli %2 --help&apos; for more.
</translation>
    </message>
    <message>
        <source>port %1 is given twice</source>
        <translation>port %1 is given twice</translation>
    </message>
    <message>
        <source>%1 and %2 are the same port</source>
        <translation>%1 and %2 are the same port</translation>
    </message>
    <message>
        <source>reading several ports, or with --json, needs -o DIR (one settings file per port)</source>
        <translation>reading several ports, or with --json, needs -o DIR (one settings file per port)</translation>
    </message>
    <message>
        <source>%1 and %2 would both be saved as %3</source>
        <translation>%1 and %2 would both be saved as %3</translation>
    </message>
    <message>
        <source>--config FILE is missing</source>
        <translation>--config FILE is missing</translation>
    </message>
    <message>
        <source>--strict: %1 is refused</source>
        <translation>--strict: %1 is refused</translation>
    </message>
    <message>
        <source>--network takes 0, 1 or 2</source>
        <translation>--network takes 0, 1 or 2</translation>
    </message>
    <message>
        <source>--image FILE is missing</source>
        <translation>--image FILE is missing</translation>
    </message>
    <message>
        <source>--restore needs --backup DIR</source>
        <translation>--restore needs --backup DIR</translation>
    </message>
    <message>
        <source>--backup takes a DIR</source>
        <translation>--backup takes a DIR</translation>
    </message>
    <message>
        <source>%1 and %2 would both be backed up under the name %3</source>
        <translation>%1 and %2 would both be backed up under the name %3</translation>
    </message>
</context>
<context>
    <name>ReportCommand</name>
    <message>
        <source>Usage: vireo-cli report -o FILE [--config FILE]
</source>
        <translation>Usage: vireo-cli report -o FILE [--config FILE]
</translation>
    </message>
    <message>
        <source>vireo-cli report: %1

%2</source>
        <translation>vireo-cli report: %1

%2</translation>
    </message>
    <message>
        <source>vireo-cli report: %1
</source>
        <translation>vireo-cli report: %1
</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>unexpected argument &apos;%1&apos;</translation>
    </message>
    <message>
        <source>--%1 is given more than once</source>
        <translation>--%1 is given more than once</translation>
    </message>
    <message>
        <source>-o FILE is missing</source>
        <translation>-o FILE is missing</translation>
    </message>
    <message>
        <source>Usage: vireo-cli report -o FILE [--config FILE]

Writes one text file to send to support: the program&apos;s and Qt&apos;s versions,
the system, the serial ports with their USB details and the USB serial
adapters on the bus, the settings of the settings file given with --config
(none without it), what vireo-cli refused or noted in this run (a --config
that cannot be loaded, its keys not taken as they stand) and the log of this
run. FILE (UTF-8 text, sections under &quot;== ... ==&quot; headings) is replaced
whole, or left as it was when the report cannot be written. Nothing is sent
anywhere, and the report holds no secret: vireo-cli keeps none.

Options:
  -o, --output FILE  the report file
  --config FILE      the settings file whose settings the report shows
  -h, --help         show this help

Exit status: 0 written (also when --config could not be loaded: the report
names why), 1 the report could not be written, 2 usage error or a FILE
that is refused beforehand (a directory, a device, a read-only file).
</source>
        <translation>Usage: vireo-cli report -o FILE [--config FILE]

Writes one text file to send to support: the program&apos;s and Qt&apos;s versions,
the system, the serial ports with their USB details and the USB serial
adapters on the bus, the settings of the settings file given with --config
(none without it), what vireo-cli refused or noted in this run (a --config
that cannot be loaded, its keys not taken as they stand) and the log of this
run. FILE (UTF-8 text, sections under &quot;== ... ==&quot; headings) is replaced
whole, or left as it was when the report cannot be written. Nothing is sent
anywhere, and the report holds no secret: vireo-cli keeps none.

Options:
  -o, --output FILE  the report file
  --config FILE      the settings file whose settings the report shows
  -h, --help         show this help

Exit status: 0 written (also when --config could not be loaded: the report
names why), 1 the report could not be written, 2 usage error or a FILE
that is refused beforehand (a directory, a device, a read-only file).
</translation>
    </message>
</context>
<context>
    <name>ReportText</name>
    <message>
        <source>Последовательные порты не найдены.</source>
        <translation>No serial ports found.</translation>
    </message>
    <message>
        <source>описание</source>
        <translation>description</translation>
    </message>
    <message>
        <source>производитель</source>
        <translation>manufacturer</translation>
    </message>
    <message>
        <source>серийный номер</source>
        <translation>serial number</translation>
    </message>
    <message>
        <source>USB</source>
        <translation>USB</translation>
    </message>
    <message>
        <source>место на шине USB</source>
        <translation>place on the USB bus</translation>
    </message>
    <message>
        <source>интерфейс</source>
        <translation>interface</translation>
    </message>
    <message>
        <source>USB-адаптеры последовательного порта на шине:</source>
        <translation>USB serial adapters on the bus:</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>none</translation>
    </message>
    <message>
        <source>микросхема</source>
        <translation>chip</translation>
    </message>
    <message>
        <source>порты</source>
        <translation>ports</translation>
    </message>
    <message>
        <source>(нет)</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>драйверы интерфейсов</source>
        <translation>interface drivers</translation>
    </message>
    <message>
        <source>не задано</source>
        <translation>not given</translation>
    </message>
    <message>
        <source>не выбрано</source>
        <translation>none selected</translation>
    </message>
    <message>
        <source>сведения</source>
        <translation>information</translation>
    </message>
    <message>
        <source>предупреждение</source>
        <translation>warning</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Программа</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>Qt: %1 (программа собрана с Qt %2)</source>
        <translation>Qt: %1 (the program was built with Qt %2)</translation>
    </message>
    <message>
        <source>Отчёт составлен: %1</source>
        <translation>Report made: %1</translation>
    </message>
    <message>
        <source>Система</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Система: %1</source>
        <translation>System: %1</translation>
    </message>
    <message>
        <source>Ядро: %1 %2</source>
        <translation>Kernel: %1 %2</translation>
    </message>
    <message>
        <source>Архитектура: %1 (программа собрана для %2)</source>
        <translation>Architecture: %1 (the program was built for %2)</translation>
    </message>
    <message>
        <source>Язык и региональные настройки: %1</source>
        <translation>Language and region: %1</translation>
    </message>
    <message>
        <source>Порты</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Сообщения</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>(ещё %1 более ранних сообщений не сохранилось)</source>
        <translation>(%1 earlier messages were not kept)</translation>
    </message>
    <message>
        <source>Сообщений не было.</source>
        <translation>No messages.</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Журнал программы с её запуска, в том числе когда запись журнала выключена; в памяти хранятся последние %1 МиБ, время местное:</source>
        <translation>The program&apos;s log since it started, also while no log is written; the newest %1 MiB are kept in memory, local time:</translation>
    </message>
    <message>
        <source>(пусто)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>Отчёт для поддержки Vireo Конфигуратора.</source>
        <translation>Vireo Configurator support report.</translation>
    </message>
    <message>
        <source>Программа только сохранила его в этот файл и никуда не отправляла. Паролей и ключей программа не хранит, в отчёте их нет.</source>
        <translation>The program only saved it to this file and sent it nowhere. The program keeps no passwords or keys, and the report holds none.</translation>
    </message>
    <message>
        <source>Не удалось сохранить отчёт для поддержки «%1»: %2.</source>
        <translation>Could not save the support report &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Отчёт для поддержки сохранён в файл «%1». Программа никуда его не отправляет: приложите этот файл к письму в поддержку.</source>
        <translation>The support report is saved to &quot;%1&quot;. The program sends it nowhere: attach this file to your message to support.</translation>
    </message>
    <message>
        <source>Настроек нет: vireo-cli report запущена без --config ФАЙЛ.</source>
        <translation>No settings: vireo-cli report was run without --config FILE.</translation>
    </message>
    <message>
        <source>Настройки из файла «%1» (--config):</source>
        <translation>Settings from the file &quot;%1&quot; (--config):</translation>
    </message>
    <message>
        <source>Настроек нет: файл «%1» (--config) не загружен, почему — в разделе «Сообщения».</source>
        <translation>No settings: the file &quot;%1&quot; (--config) was not loaded; why is under &quot;Messages&quot;.</translation>
    </message>
    <message>
        <source>Отказы и замечания vireo-cli в этом запуске:</source>
        <translation>What vireo-cli refused or noted in this run:</translation>
    </message>
</context>
<context>
    <name>SessionLog</name>
    <message>
        <source>Не удалось открыть файл «%1» для записи сеанса: %2.</source>
        <translation>Cannot open the file “%1” to record the session: %2.</translation>
    </message>
    <message>
        <source>Запись сеанса начата</source>
        <translation>Session recording started</translation>
    </message>
    <message>
        <source>Не удалось начать запись сеанса в файл «%1»: %2.</source>
        <translation>Cannot start recording the session to the file “%1”: %2.</translation>
    </message>
    <message>
        <source>Запись сеанса остановлена</source>
        <translation>Session recording stopped</translation>
    </message>
    <message>
        <source>Запись сеанса в файл «%1» прервана: %2.</source>
        <translation>Recording the session to the file “%1” stopped: %2.</translation>
    </message>
</context>
<context>
    <name>SettingTable</name>
    <message>
        <source>Ошибка установки формата.</source>
        <translation>Error setting the format.</translation>
    </message>
    <message>
        <source>Ошибка установки аргументов.</source>
        <translation>Error setting the arguments.</translation>
    </message>
    <message>
        <source>Строка формата (Default)</source>
        <translation>Format string (Default)</translation>
    </message>
    <message>
        <source>Аргументы (Default)</source>
        <translation>Arguments (Default)</translation>
    </message>
    <message>
        <source>Строка формата (Em Marine)</source>
        <translation>Format string (Em Marine)</translation>
    </message>
    <message>
        <source>Аргументы (Em Marine)</source>
        <translation>Arguments (Em Marine)</translation>
    </message>
    <message>
        <source>Строка формата (Mifare)</source>
        <translation>Format string (Mifare)</translation>
    </message>
    <message>
        <source>Аргументы (Mifare)</source>
        <translation>Arguments (Mifare)</translation>
    </message>
    <message>
        <source>Строка формата (HID)</source>
        <translation>Format string (HID)</translation>
    </message>
    <message>
        <source>Аргументы (HID)</source>
        <translation>Arguments (HID)</translation>
    </message>
    <message>
        <source>Строка формата (iCode)</source>
        <translation>Format string (iCode)</translation>
    </message>
    <message>
        <source>Аргументы (iCode)</source>
        <translation>Arguments (iCode)</translation>
    </message>
    <message>
        <source>Карта убрана</source>
        <translation>Card removed</translation>
    </message>
    <message>
        <source>Ошибка установки NOC.</source>
        <translation>Error setting NOC.</translation>
    </message>
    <message>
        <source>Wiegand</source>
        <translation>Wiegand</translation>
    </message>
    <message>
        <source>Ошибка установки Wiegand.</source>
        <translation>Error setting Wiegand.</translation>
    </message>
    <message>
        <source>Режим совместимости</source>
        <translation>Compatibility mode</translation>
    </message>
    <message>
        <source>Ошибка установки режима совместимости.</source>
        <translation>Error setting the compatibility mode.</translation>
    </message>
    <message>
        <source>Порядок байт</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>Ошибка установки byteorder.</source>
        <translation>Error setting byteorder.</translation>
    </message>
    <message>
        <source>Повтор(485/232)</source>
        <translation>Repeat (485/232)</translation>
    </message>
    <message>
        <source>Ошибка установки повтора.</source>
        <translation>Error setting the repeat.</translation>
    </message>
    <message>
        <source>Сетевой режим</source>
        <translation>Network mode</translation>
    </message>
    <message>
        <source>Ошибка установки сети.</source>
        <translation>Error setting the network.</translation>
    </message>
</context>
<context>
    <name>SettingsCommands</name>
    <message>
        <source>Устройство не выбрано.</source>
        <translation>No device selected.</translation>
    </message>
    <message>
        <source>Ошибка чтения формата.</source>
        <translation>Error reading the format.</translation>
    </message>
    <message>
        <source>Настройки прочитаны.</source>
        <translation>Settings read.</translation>
    </message>
    <message>
        <source>Считыватель не прислал настроек: в его ответе нет ни одной известной настройки. Настройки в окне не изменены.</source>
        <translation>The reader sent no settings: its answer holds none that is known. The settings in the window are unchanged.</translation>
    </message>
    <message>
        <source>Ошибка сохранения.</source>
        <translation>Error storing the settings.</translation>
    </message>
    <message>
        <source>Успешно записано.</source>
        <translation>Written successfully.</translation>
    </message>
</context>
<context>
    <name>SettingsFile</name>
    <message>
        <source> или </source>
        <extracomment>Before the last of the values allowed: &quot;0, 1 или 2&quot;.</extracomment>
        <translation> or </translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть целым числом.</source>
        <translation>Key &quot;%1&quot; must be an integer.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть целым десятичным числом, а в нём %2.</source>
        <translation>Key &quot;%1&quot; must be a decimal integer, but it is %2.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть %2, а в нём %3.</source>
        <translation>Key &quot;%1&quot; must be %2, but it is %3.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (%3), взято как 1.</source>
        <translation>Key &quot;%1&quot;: value %2 is out of range (%3); taken as 1.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (%3), ничего не выбрано.</source>
        <translation>Key &quot;%1&quot;: value %2 is out of range (%3); nothing selected.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть строкой.</source>
        <translation>Key &quot;%1&quot; must be a string.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;</source>
        <translation>Key &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;: значение %2 вне допустимых (восемь цифр от 0 до 7).</source>
        <translation>Key &quot;%1&quot;: value %2 is out of range (eight digits from 0 to 7).</translation>
    </message>
    <message>
        <source>В файле настроек нет ключа &quot;%1&quot;.</source>
        <translation>The settings file has no key &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot; должен быть массивом из пяти строк.</source>
        <translation>Key &quot;%1&quot; must be an array of five strings.</translation>
    </message>
    <message>
        <source>В ключе &quot;%1&quot; должно быть пять строк, а их %2.</source>
        <translation>Key &quot;%1&quot; must hold five strings, but it holds %2.</translation>
    </message>
    <message>
        <source>Ключ &quot;%1&quot;, строка %2 (%3)</source>
        <translation>Key &quot;%1&quot;, string %2 (%3)</translation>
    </message>
    <message>
        <source>: ожидалась строка.</source>
        <translation>: a string was expected.</translation>
    </message>
    <message>
        <source>В ключе &quot;%1&quot; больше пяти строк (%2): взяты первые пять.</source>
        <translation>Key &quot;%1&quot; holds more than five strings (%2): the first five were taken.</translation>
    </message>
    <message>
        <source>Ключ %1 повторяется: взято первое значение.</source>
        <translation>Key %1 is repeated: the first value was taken.</translation>
    </message>
    <message>
        <source>Неизвестный ключ %1 пропущен.</source>
        <translation>Unknown key %1 skipped.</translation>
    </message>
    <message>
        <source>Ключа &quot;%1&quot; нет: взято значение по умолчанию «%2».</source>
        <translation>Key &quot;%1&quot; is missing: the default value “%2” was taken.</translation>
    </message>
    <message>
        <source>%1: в кодовой странице считывателя нет символа %2.</source>
        <translation>%1: the reader&apos;s code page has no character %2.</translation>
    </message>
    <message>
        <source>: текст длиннее %1 символов.</source>
        <translation>: the text is longer than %1 characters.</translation>
    </message>
    <message>
        <source>Файл настроек пуст.</source>
        <translation>The settings file is empty.</translation>
    </message>
    <message>
        <source>Файл настроек должен содержать один JSON-объект { … }.</source>
        <translation>A settings file must hold one JSON object { … }.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл настроек «%1»: %2.</source>
        <translation>Cannot open the settings file “%1”: %2.</translation>
    </message>
    <message>
        <source>Файл «%1» больше 1 МБ: это не файл настроек, он не загружен.</source>
        <translation>The file “%1” is over 1 MB: it is not a settings file, and it was not loaded.</translation>
    </message>
    <message>
        <source>Не удалось прочитать файл настроек «%1»: %2.</source>
        <translation>Cannot read the settings file “%1”: %2.</translation>
    </message>
    <message>
        <source>Не удалось сохранить файл настроек «%1»: %2.</source>
        <translation>Cannot save the settings file “%1”: %2.</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>File does not exist.</source>
        <translation>File does not exist.</translation>
    </message>
</context>
<context>
    <name>SettingsPort</name>
    <message>
        <source>Сетевой режим не задан: укажите --network или ключ &quot;network&quot; в файле.</source>
        <translation>The network mode is not given: use --network or the key &quot;network&quot; in the file.</translation>
    </message>
    <message>
        <source>Настройки прочитаны не все, файл настроек не записан.</source>
        <translation>Not all settings were read; the settings file was not written.</translation>
    </message>
</context>
<context>
    <name>Station</name>
    <message>
        <source>Чтение</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Перезапуск</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>Запись</source>
        <translation>Writing</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Checking</translation>
    </message>
    <message>
        <source>Чтение настроек считывателя.</source>
        <translation>Reading the reader&apos;s settings.</translation>
    </message>
    <message>
        <source>Загрузка прошивки: блок %1 из %2.</source>
        <translation>Loading the firmware: block %1 of %2.</translation>
    </message>
    <message>
        <source>Загрузка прошивки: считыватель переходит в загрузчик.</source>
        <translation>Loading the firmware: the reader enters its boot loader.</translation>
    </message>
    <message>
        <source>Считыватель запускает новую прошивку.</source>
        <translation>The reader starts its new firmware.</translation>
    </message>
    <message>
        <source>Запись настроек в считыватель.</source>
        <translation>Writing the settings to the reader.</translation>
    </message>
    <message>
        <source>Проверка: настройки читаются из считывателя и сравниваются с файлом.</source>
        <translation>Checking: the settings are read from the reader and compared with the file.</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>Уже настроен</source>
        <translation>Done before</translation>
    </message>
    <message>
        <source>Ждёт своей очереди.</source>
        <translation>Waiting for its turn.</translation>
    </message>
    <message>
        <source>Считыватель с серийным номером %1 уже настроен в этом сеансе.</source>
        <translation>The reader with serial number %1 was configured already in this session.</translation>
    </message>
    <message>
        <source>Не записан в журнал.</source>
        <translation>Not in the journal.</translation>
    </message>
    <message>
        <source>Ожидание</source>
        <translation>Waiting</translation>
    </message>
    <message>
        <source>Подключите следующий считыватель.</source>
        <translation>Plug in the next reader.</translation>
    </message>
    <message>
        <source>Настройка прервана: станцию закрыли.</source>
        <translation>Setup stopped: the station was closed.</translation>
    </message>
    <message>
        <source>настроен</source>
        <translation>configured</translation>
    </message>
    <message>
        <source>прерван</source>
        <translation>stopped</translation>
    </message>
    <message>
        <source>ошибка</source>
        <translation>failed</translation>
    </message>
    <message>
        <source>Выберите файл настроек.</source>
        <translation>Choose a settings file.</translation>
    </message>
    <message>
        <source>Выберите файл журнала.</source>
        <translation>Choose a journal file.</translation>
    </message>
    <message>
        <source>В файле настроек «%1» нет сетевого режима: выберите его.</source>
        <translation>The settings file “%1” has no network mode: choose one.</translation>
    </message>
    <message>
        <source>Файл настроек «%1» нельзя записать в считыватель: %2</source>
        <translation>The settings file “%1” cannot be written to a reader: %2</translation>
    </message>
    <message>
        <source>Станция остановлена: новые считыватели не настраиваются.</source>
        <translation>The station has stopped: no more readers are configured.</translation>
    </message>
</context>
<context>
    <name>StationTile</name>
    <message>
        <source>Настроить снова</source>
        <translation>Configure again</translation>
    </message>
    <message>
        <source>Этот считыватель уже настроен в этом сеансе. Настроить его ещё раз?</source>
        <translation>This reader was configured already in this session. Configure it once more?</translation>
    </message>
</context>
<context>
    <name>StationWindow</name>
    <message>
        <source>Серийная настройка</source>
        <translation>Batch setup</translation>
    </message>
    <message>
        <source>Выберите файл настроек и нажмите «Начать».</source>
        <translation>Choose a settings file and press “Start”.</translation>
    </message>
    <message>
        <source>Что записывать в каждый считыватель</source>
        <translation>What each reader gets</translation>
    </message>
    <message>
        <source>Файл настроек, которые станция записывает в каждый считыватель.</source>
        <translation>The settings file the station writes to each reader.</translation>
    </message>
    <message>
        <source>Выбрать…</source>
        <translation>Choose…</translation>
    </message>
    <message>
        <source>Файл настроек:</source>
        <translation>Settings file:</translation>
    </message>
    <message>
        <source>из файла настроек</source>
        <translation>from the settings file</translation>
    </message>
    <message>
        <source>Сетевой режим, который записывается в считыватели. Файлы настроек окна его не хранят: тогда выберите его здесь.</source>
        <translation>The network mode written to the readers. Settings files saved by the window do not hold it: choose it here then.</translation>
    </message>
    <message>
        <source>Сетевой режим:</source>
        <translation>Network mode:</translation>
    </message>
    <message>
        <source>без прошивки</source>
        <translation>no firmware</translation>
    </message>
    <message>
        <source>Прошивка, которая загружается в каждый считыватель перед записью настроек.</source>
        <translation>The firmware loaded into each reader before its settings are written.</translation>
    </message>
    <message>
        <source>Без прошивки</source>
        <translation>No firmware</translation>
    </message>
    <message>
        <source>Не загружать прошивку: только записать настройки.</source>
        <translation>Load no firmware: only write the settings.</translation>
    </message>
    <message>
        <source>Прошивка:</source>
        <translation>Firmware:</translation>
    </message>
    <message>
        <source>Проверять каждый считыватель чтением после записи</source>
        <translation>Check each reader by reading it back after the write</translation>
    </message>
    <message>
        <source>Прочитать настройки из считывателя после записи и сравнить их с файлом.</source>
        <translation>Read the settings from the reader after the write and compare them with the file.</translation>
    </message>
    <message>
        <source>Файл CSV, в который дописывается строка о каждом считывателе.</source>
        <translation>The CSV file that gets a line for each reader.</translation>
    </message>
    <message>
        <source>Журнал:</source>
        <translation>Journal:</translation>
    </message>
    <message>
        <source>Звук</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Один сигнал, когда считыватель настроен, три — когда не настроен.</source>
        <translation>One beep when a reader is configured, three when it is not.</translation>
    </message>
    <message>
        <source>Начать</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Начать: каждый считыватель, подключённый после этого, настраивается сам.</source>
        <translation>Start: every reader plugged in from now on is configured by itself.</translation>
    </message>
    <message>
        <source>Файлы CFG|*.CFG</source>
        <translation>CFG files|*.CFG</translation>
    </message>
    <message>
        <source>Файлы ROM|*.ROM</source>
        <translation>ROM files|*.ROM</translation>
    </message>
    <message>
        <source>Файлы CSV|*.CSV</source>
        <translation>CSV files|*.CSV</translation>
    </message>
    <message>
        <source>Подключайте считыватели: каждый настраивается сам. Журнал: «%1».</source>
        <translation>Plug in readers: each one is configured by itself. Journal: “%1”.</translation>
    </message>
    <message>
        <source>Файл настроек загружен с замечаниями:</source>
        <translation>The settings file was loaded with remarks:</translation>
    </message>
    <message>
        <source>Готово: %1      Ошибки: %2      Всего: %3</source>
        <translation>Done: %1      Failed: %2      In all: %3</translation>
    </message>
    <message>
        <source>Порты, подключённые до начала: станция их не трогает, пока их не выберут.</source>
        <translation>Ports plugged in before the start: the station leaves them alone until one is chosen.</translation>
    </message>
    <message>
        <source>Настроить</source>
        <translation>Configure</translation>
    </message>
    <message>
        <source>Настроить считыватель на этом порту.</source>
        <translation>Configure the reader on this port.</translation>
    </message>
    <message>
        <source>Станция остановлена: новые считыватели не настраиваются, пока её не откроют снова. Считыватели, которых нет в журнале, отмечены на своих местах.</source>
        <translation>The station has stopped: no new reader is configured until it is opened again. The readers missing from the journal are marked on their tiles.</translation>
    </message>
    <message>
        <source>Идёт настройка считывателей. Если закрыть станцию, каждый остановится перед своим следующим шагом и останется настроенным не до конца (при загрузке прошивки — в загрузчике). Закрыть?</source>
        <translation>Readers are being configured. If the station closes, each one stops before its next step and is left configured only in part (in its boot loader, during a firmware upload). Close?</translation>
    </message>
</context>
<context>
    <name>SystemReason</name>
    <message>
        <source>нет такого файла или устройства</source>
        <translation>no such file or device</translation>
    </message>
    <message>
        <source>нет прав доступа</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>операция не разрешена</source>
        <translation>operation not permitted</translation>
    </message>
    <message>
        <source>на диске нет места</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>устройство занято</source>
        <translation>the device is busy</translation>
    </message>
    <message>
        <source>файловая система только для чтения</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>ошибка ввода-вывода</source>
        <translation>input/output error</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Сначала выключите проверку (кнопка &quot;OK&quot;).</source>
        <translation>Turn the check off first (the &quot;OK&quot; button).</translation>
    </message>
    <message>
        <source>Vireo  Конфигуратор</source>
        <translation>Vireo  Configurator</translation>
    </message>
    <message>
        <source>Последовательные порты не найдены.</source>
        <translation>No serial ports found.</translation>
    </message>
    <message>
        <source>COM порт:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Прошивка</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Прочитать</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Записать</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>Режим совместимости</source>
        <translation>Compatibility mode</translation>
    </message>
    <message>
        <source>Повтор(485/232)</source>
        <translation>Repeat (485/232)</translation>
    </message>
    <message>
        <source>Без &quot;сетевоого&quot;</source>
        <translation>No network</translation>
    </message>
    <message>
        <source>Без опроса</source>
        <translation>No polling</translation>
    </message>
    <message>
        <source>С опросом</source>
        <translation>With polling</translation>
    </message>
    <message>
        <source>Загрузить</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Формат вывода RS485/232</source>
        <translation>RS485/232 output format</translation>
    </message>
    <message>
        <source>Тестовые данные:</source>
        <translation>Test data:</translation>
    </message>
    <message>
        <source>Строка формата:</source>
        <translation>Format string:</translation>
    </message>
    <message>
        <source>Аргументы:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>Карта убрана:</source>
        <translation>Card removed:</translation>
    </message>
    <message>
        <source>Результат:</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>Проверка</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Порт, к которому подключён считыватель: выберите его из списка или введите имя, например COM3.</source>
        <translation>The port the reader is connected to: choose it from the list or type its name, for example COM3.</translation>
    </message>
    <message>
        <source>Загрузить в считыватель новую прошивку из файла .ROM через его загрузчик.</source>
        <translation>Load new firmware into the reader from a .ROM file through its boot loader.</translation>
    </message>
    <message>
        <source>Ход загрузки прошивки: сколько блоков передано и сколько их всего.</source>
        <translation>Progress of the firmware upload: how many blocks have gone out and how many there are.</translation>
    </message>
    <message>
        <source>Прочитать настройки из считывателя в окно.</source>
        <translation>Read the settings from the reader into the window.</translation>
    </message>
    <message>
        <source>Записать настройки из окна в считыватель и сохранить их в нём.</source>
        <translation>Write the settings from the window to the reader and store them there.</translation>
    </message>
    <message>
        <source>Режим совместимости считывателя (в файле настроек — k7_emulation).</source>
        <translation>The reader&apos;s compatibility mode (k7_emulation in the settings file).</translation>
    </message>
    <message>
        <source>Повтор вывода номера карты по RS-485/RS-232.</source>
        <translation>Repeat the card number on RS-485/RS-232.</translation>
    </message>
    <message>
        <source>Вариант выхода Wiegand: сколько бит считыватель передаёт контроллеру.</source>
        <translation>The Wiegand output variant: how many bits the reader sends to the controller.</translation>
    </message>
    <message>
        <source>Порядок байт номера карты: восемь цифр от 0 до 7.</source>
        <translation>The byte order of the card number: eight digits from 0 to 7.</translation>
    </message>
    <message>
        <source>Сетевой режим считывателя: без сети, в сети без опроса или в сети с опросом.</source>
        <translation>The reader&apos;s network mode: no network, on a network without polling, or on a network with polling.</translation>
    </message>
    <message>
        <source>Загрузить настройки из файла .CFG в окно.</source>
        <translation>Load settings from a .CFG file into the window.</translation>
    </message>
    <message>
        <source>Сохранить настройки из окна в файл .CFG.</source>
        <translation>Save the settings from the window to a .CFG file.</translation>
    </message>
    <message>
        <source>Восемь байт карты в шестнадцатеричном виде: по ним ниже показано, что выведет считыватель.</source>
        <translation>Eight bytes of a card in hexadecimal: below, what the reader prints for them.</translation>
    </message>
    <message>
        <source>Тип карты: у каждого типа своя строка формата и свои аргументы.</source>
        <translation>Card type: each type has its own format string and arguments.</translation>
    </message>
    <message>
        <source>Строка формата выбранного типа карты, как у printf: %02X — байт в шестнадцатеричном виде, \r\n — перевод строки.</source>
        <translation>The format string of the selected card type, as for printf: %02X is a byte in hexadecimal, \r\n a line break.</translation>
    </message>
    <message>
        <source>Аргументы строки формата: до восьми элементов вида b0, w01, i0123 или m01234567, где цифры — номера байт карты (Z — 8, Y — 9).</source>
        <translation>The format string&apos;s arguments: up to eight items such as b0, w01, i0123 or m01234567, whose digits are byte numbers of the card (Z is 8, Y is 9).</translation>
    </message>
    <message>
        <source>Текст, который считыватель выводит, когда карту убирают.</source>
        <translation>The text the reader prints when a card is taken away.</translation>
    </message>
    <message>
        <source>Что выведет считыватель для тестовых данных по строке формата и аргументам выбранного типа карты.</source>
        <translation>What the reader prints for the test data, by the format string and arguments of the selected card type.</translation>
    </message>
    <message>
        <source>Всё, что присылает считыватель; набранное здесь уходит в считыватель.</source>
        <translation>Everything the reader sends; what is typed here goes to the reader.</translation>
    </message>
    <message>
        <source>Показать всё, что присылает считыватель, вместо формата вывода; «OK» возвращает формат вывода.</source>
        <translation>Show everything the reader sends instead of the output format; “OK” brings the output format back.</translation>
    </message>
    <message>
        <source>Порядок байт</source>
        <translation>Byte order</translation>
    </message>
    <message>
        <source>Сетевой режим</source>
        <translation>Network mode</translation>
    </message>
    <message>
        <source>сетевой режим</source>
        <translation>network mode</translation>
    </message>
    <message>
        <source>Тестовые данные неполные: байт %1 из 8 введён не полностью.</source>
        <translation>The test data is incomplete: byte %1 of 8 is typed only in part.</translation>
    </message>
    <message>
        <source>Файлы ROM|*.ROM</source>
        <extracomment>A file dialog&apos;s filter: the name shown, &quot;|&quot;, then the pattern.</extracomment>
        <translation>ROM files|*.ROM</translation>
    </message>
    <message>
        <source>Файлы CFG|*.CFG</source>
        <translation>CFG files|*.CFG</translation>
    </message>
    <message>
        <source>Записывать сеанс в файл…</source>
        <translation>Record session to file…</translation>
    </message>
    <message>
        <source>Файлы TXT|*.TXT</source>
        <translation>TXT files|*.TXT</translation>
    </message>
    <message>
        <source>Файл %1 уже есть. Заменить его?</source>
        <translation>The file %1 exists already. Replace it?</translation>
    </message>
    <message>
        <source>Файлы %1 уже есть. Заменить их?</source>
        <translation>The files %1 exist already. Replace them?</translation>
    </message>
    <message>
        <source> и </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Проверка — запись сеанса в «%1»</source>
        <translation>Check — recording the session to “%1”</translation>
    </message>
    <message>
        <source>Остановить запись сеанса в «%1»</source>
        <translation>Stop recording the session to “%1”</translation>
    </message>
    <message>
        <source>Сохранить вывод в файл…</source>
        <translation>Save output to file…</translation>
    </message>
    <message>
        <source>Идёт запись настроек в считыватель. Прервать?</source>
        <translation>The settings are being written to the reader. Stop?</translation>
    </message>
    <message>
        <source>Идёт загрузка прошивки. Если прервать её, прошивка будет загружена не полностью и считыватель останется в загрузчике: чтобы он снова заработал, загрузите прошивку ещё раз. Прервать?</source>
        <translation>The firmware is being loaded. If you stop it, the firmware is loaded only in part and the reader stays in its boot loader: to make it work again, load the firmware again. Stop?</translation>
    </message>
    <message>
        <source>Настройки в окне изменены после последнего чтения, записи, загрузки или сохранения. Сохранить их в файл перед выходом?</source>
        <translation>The settings in the window have changed since they were last read, written, loaded or saved. Save them to a file before quitting?</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Не сохранять</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл настроек не сохранён.</source>
        <translation>The settings file was not saved.</translation>
    </message>
    <message>
        <source>Файл настроек загружен с замечаниями:</source>
        <translation>The settings file was loaded with remarks:</translation>
    </message>
    <message>
        <source>Прервать</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Прервать загрузку прошивки: она остановится после блока, который передаётся сейчас.</source>
        <translation>Stop the firmware upload: it stops after the block that is going out now.</translation>
    </message>
    <message>
        <source>Загрузить прошивку в считыватель на порту %1?

Файл: %2
Размер: %3 байт, блоков по 262 байта: %4.

Считыватель перезапустится в свой загрузчик и не будет работать, пока загрузка не закончится. Не отключайте его и не закрывайте программу до конца загрузки.</source>
        <translation>Load the firmware into the reader on port %1?

File: %2
Size: %3 bytes, blocks of 262 bytes: %4.

The reader restarts into its boot loader and does not work until the upload ends. Do not disconnect it or close the program until the upload is over.</translation>
    </message>
    <message>
        <source>блок %v из %m, %p%</source>
        <extracomment>The progress bar&apos;s text: %v blocks sent, %m in all, %p the percentage.</extracomment>
        <translation>block %v of %m, %p%</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Vireo Конфигуратор, версия %1.
Настройка считывателя Vireo через последовательный порт. Qt %2.

Лицензия MIT: программу можно свободно использовать, изменять и распространять.

Журнал обмена со считывателем выключен. Чтобы включить его, запустите программу с ключом --log&#xa0;ФАЙЛ.</source>
        <translation>Vireo Configurator, version %1.
Sets up the Vireo reader over a serial port. Qt %2.

MIT licence: the program may be used, changed and passed on freely.

The log of the exchange with the reader is off. To turn it on, start the program with the option --log&#xa0;FILE.</translation>
    </message>
    <message>
        <source>Vireo Конфигуратор, версия %1.
Настройка считывателя Vireo через последовательный порт. Qt %2.

Лицензия MIT: программу можно свободно использовать, изменять и распространять.

Журнал обмена со считывателем пишется в файл «%3» (ключ --log&#xa0;ФАЙЛ).</source>
        <translation>Vireo Configurator, version %1.
Sets up the Vireo reader over a serial port. Qt %2.

MIT licence: the program may be used, changed and passed on freely.

The log of the exchange with the reader goes to the file “%3” (option --log&#xa0;FILE).</translation>
    </message>
    <message>
        <source>«%1»</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Резервная копия настроек не сохранена. Загрузить прошивку без неё?</source>
        <translation>The backup of the settings was not saved. Load the firmware without it?</translation>
    </message>
    <message>
        <source>Загрузить без копии</source>
        <translation>Load without a backup</translation>
    </message>
    <message>
        <source>Записать в считыватель настройки из резервной копии, сделанной перед загрузкой прошивки?

Файл: %1

Считыватель сейчас перезапускается в новую прошивку: запись подождёт, пока он ответит (до 15 с), затем настройки будут записаны, сохранены и проверены чтением.</source>
        <translation>Write the settings from the backup made before the firmware upload back to the reader?

File: %1

The reader is restarting into its new firmware now: the write waits until it answers (up to 15 s), then the settings are written, stored and checked by reading them back.</translation>
    </message>
    <message>
        <source>Не записывать</source>
        <translation>Don&apos;t write</translation>
    </message>
    <message>
        <source>Не удалось открыть папку резервных копий «%1».</source>
        <translation>Could not open the backups folder “%1”.</translation>
    </message>
    <message>
        <source>включён</source>
        <translation>on</translation>
    </message>
    <message>
        <source>выключен</source>
        <translation>off</translation>
    </message>
    <message>
        <source>не прислана</source>
        <translation>not sent</translation>
    </message>
    <message>
        <source>«%1» (недопустимое значение)</source>
        <translation>“%1” (not a valid value)</translation>
    </message>
    <message>
        <source>Файл «%1»: %2</source>
        <translation>File “%1”: %2</translation>
    </message>
    <message>
        <source>Настройки считывателя на порту %1 отличаются от файла «%2». Отметьте те, что записать в считыватель из файла; остальные останутся такими, как в считывателе.</source>
        <translation>The settings of the reader on port %1 differ from the file “%2”. Tick those to write to the reader from the file; the others stay as the reader has them.</translation>
    </message>
    <message>
        <source>Записаны, сохранены и проверены настройки из файла: %1.</source>
        <translation>Written from the file, stored and checked: %1.</translation>
    </message>
    <message>
        <source>Сначала сохранить резервную копию настроек</source>
        <translation>Back the settings up first</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Открыть папку &amp;резервных копий</source>
        <translation>Open the &amp;backups folder</translation>
    </message>
    <message>
        <source>С&amp;читыватель</source>
        <translation>&amp;Reader</translation>
    </message>
    <message>
        <source>&amp;Сравнить с файлом…</source>
        <translation>&amp;Compare with a file…</translation>
    </message>
    <message>
        <source>Текстовые файлы|*.txt</source>
        <translation>Text files|*.txt</translation>
    </message>
    <message>
        <source>&amp;Сохранить отчёт для поддержки…</source>
        <translation>&amp;Save a report for support…</translation>
    </message>
    <message>
        <source>Настройки в окне программы (порт не выбран):</source>
        <translation>Settings in the window (no port chosen):</translation>
    </message>
    <message>
        <source>Настройки в окне программы (порт в окне: «%1»):</source>
        <translation>Settings in the window (port in the window: &quot;%1&quot;):</translation>
    </message>
    <message>
        <source>Сообщения, которые программа показала в этом запуске:</source>
        <translation>Messages the program showed in this run:</translation>
    </message>
    <message>
        <source>Серийная &amp;настройка…</source>
        <translation>&amp;Batch setup…</translation>
    </message>
    <message>
        <source>Настраивать считыватели один за другим: каждый подключённый получает настройки из одного файла.</source>
        <translation>Configure readers one after another: each one plugged in gets the settings of one file.</translation>
    </message>
    <message>
        <source>Записать её обратно в считыватель после загрузки не получится: %1

Загрузить прошивку? Настройки тогда придётся ввести заново.</source>
        <translation>It cannot be written back to the reader after the upload: %1

Load the firmware? The settings will then have to be entered again.</translation>
    </message>
</context>
<context>
    <name>TerminalView</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Очистить</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Отметки времени</source>
        <translation>Timestamps</translation>
    </message>
    <message>
        <source>Шестнадцатеричный вид</source>
        <translation>Hex view</translation>
    </message>
</context>
<context>
    <name>TextOutput</name>
    <message>
        <source>write error</source>
        <translation>write error</translation>
    </message>
</context>
<context>
    <name>UserFiles</name>
    <message>
        <source>not a regular file</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>%1 is not writable (%2)</source>
        <translation>%1 is not writable (%2)</translation>
    </message>
    <message>
        <source>%1 is not writable</source>
        <translation>%1 is not writable</translation>
    </message>
    <message>
        <source>a symbolic link: a settings file named after a port is never written through a link</source>
        <translation>a symbolic link: a settings file named after a port is never written through a link</translation>
    </message>
    <message>
        <source>a symbolic link in a shared directory that belongs to another user: not followed</source>
        <translation>a symbolic link in a shared directory that belongs to another user: not followed</translation>
    </message>
    <message>
        <source>too many levels of symbolic links</source>
        <translation>too many levels of symbolic links</translation>
    </message>
    <message>
        <source>a read-only file: it is not replaced</source>
        <translation>a read-only file: it is not replaced</translation>
    </message>
    <message>
        <source>the directory %1 does not exist</source>
        <translation>the directory %1 does not exist</translation>
    </message>
    <message>
        <source>the directory </source>
        <translation>the directory </translation>
    </message>
    <message>
        <source>lies in /dev or /proc</source>
        <translation>lies in /dev or /proc</translation>
    </message>
    <message>
        <source>cannot create the directory</source>
        <translation>cannot create the directory</translation>
    </message>
    <message>
        <source>the directory</source>
        <translation>the directory</translation>
    </message>
    <message>
        <source>: vireo-cli replaces only a regular file</source>
        <translation>: vireo-cli replaces only a regular file</translation>
    </message>
    <message>
        <source>leads into /dev or /proc: vireo-cli writes only to a regular file</source>
        <translation>leads into /dev or /proc: vireo-cli writes only to a regular file</translation>
    </message>
</context>
<context>
    <name>VerifySettings</name>
    <message>
        <source>Проверка не пройдена: </source>
        <translation>Verification failed: </translation>
    </message>
    <message>
        <source>Настройки совпадают с файлом.</source>
        <translation>The settings match the file.</translation>
    </message>
    <message>
        <source>Настройки отличаются от файла: </source>
        <translation>The settings differ from the file: </translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>vireo-cli: unknown command &apos;%1&apos;

%2</source>
        <translation>vireo-cli: unknown command &apos;%1&apos;

%2</translation>
    </message>
    <message>
        <source>vireo-cli: cannot write to standard output: %1
</source>
        <translation>vireo-cli: cannot write to standard output: %1
</translation>
    </message>
    <message>
        <source>Usage: vireo-cli COMMAND [OPTIONS]

Commands:
  ports [--json]        list the serial ports, one a line, with what each one is
  eval [OPTIONS]        print what the reader prints for a test card
  read PORT...          read the reader&apos;s settings into a settings file
  write PORT...         write a settings file to the reader and store it
  flash PORT...         load a firmware image through the boot loader
  diff PORT...          compare the readers&apos; settings with a settings file
  report -o FILE        write one file for support: versions, system, ports, log

--lang ru|en, with any command, chooses the language of what it tells
(default: the system&apos;s, English for an English locale, else Russian).

When something goes wrong, add --verbose to read, write, flash or diff:
every byte on the line goes to standard error, for support. &apos;vireo-cli
report -o FILE&apos; writes one file that tells them the rest.

Run &apos;vireo-cli COMMAND --help&apos; for the options of a command,
&apos;vireo-cli --version&apos; for the version.
</source>
        <translation>Usage: vireo-cli COMMAND [OPTIONS]

Commands:
  ports [--json]        list the serial ports, one a line, with what each one is
  eval [OPTIONS]        print what the reader prints for a test card
  read PORT...          read the reader&apos;s settings into a settings file
  write PORT...         write a settings file to the reader and store it
  flash PORT...         load a firmware image through the boot loader
  diff PORT...          compare the readers&apos; settings with a settings file
  report -o FILE        write one file for support: versions, system, ports, log

--lang ru|en, with any command, chooses the language of what it tells
(default: the system&apos;s, English for an English locale, else Russian).

When something goes wrong, add --verbose to read, write, flash or diff:
every byte on the line goes to standard error, for support. &apos;vireo-cli
report -o FILE&apos; writes one file that tells them the rest.

Run &apos;vireo-cli COMMAND --help&apos; for the options of a command,
&apos;vireo-cli --version&apos; for the version.
</translation>
    </message>
</context>
</TS>
