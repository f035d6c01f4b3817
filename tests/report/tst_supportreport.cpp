// The support report's text: its sections in order under their headings,
// each port and adapter with what the system tells of it, every setting,
// the messages with their times, the log -- and nothing from outside that
// could break a line or redraw a terminal.

#include "report/SupportReport.h"

#include <QRegularExpression>
#include <QTest>

class TestSupportReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sectionsHoldWhatTheyAreGiven();
    void textFromOutsideIsEscaped();
};

namespace {

const QDateTime At(QDate(2026, 3, 2), QTime(10, 41, 7));

SupportReport sample()
{
    SupportReport report;
    report.program = QStringLiteral("vireo-configurator 1.0");
    report.made = At;
    PortRecord ftdi{QStringLiteral("/dev/ttyUSB0"),
                    QStringLiteral("FT232R USB UART"),
                    QStringLiteral("FTDI"),
                    QStringLiteral("A50285BI"),
                    0x0403,
                    0x6001};
    ftdi.usbPlace = QStringLiteral("1-1.2");
    ftdi.usbInterface = 0;
    PortRecord builtIn;
    builtIn.port = QStringLiteral("/dev/ttyS0");
    report.ports = {ftdi, builtIn};
    UsbSerialAdapter ch340;
    ch340.busPath = QStringLiteral("1-1.3");
    ch340.vendorId = 0x1a86;
    ch340.productId = 0x7523;
    ch340.product = QStringLiteral("USB2.0-Serial");
    ch340.chip = QStringLiteral("CH340");
    ch340.interfaceDrivers = {QStringLiteral("usbfs")};
    report.adapters = {ch340};
    report.missingPorts = QStringLiteral("USB-адаптер CH340 (1a86:7523) подключён, но порта у него нет.");
    report.settingsSource = QStringLiteral("Настройки в окне программы:");
    SettingValues values;
    values.text(Setting::FormatDefault) = "%02X\\r\\n";
    values.setNumber(Setting::Wiegand, 2);
    values.setNumber(Setting::Repeat, 1);
    report.settings = values;
    report.messagesSource = QStringLiteral("Сообщения:");
    report.messages = {
        {At, MessageKind::Information, QStringLiteral("Настройки прочитаны.")},
        {At.addSecs(5), MessageKind::Critical, QStringLiteral("Ошибка чтения формата.\nВторая строка.")}};
    report.messagesDropped = 3;
    report.log = "2026-03-02 10:41:07.512 vireo.link debug: /dev/ttyUSB0 > 5 bytes \"ZGET\\r\"\n";
    return report;
}

} // namespace

void TestSupportReport::sectionsHoldWhatTheyAreGiven()
{
    const QString text = SupportReportText(sample());
    const QStringList lines = text.split(u'\n');

    QStringList headings;
    for (const QString& line : lines)
        if (line.startsWith(QStringLiteral("== ")))
            headings << line;
    QCOMPARE(headings, (QStringList{"== Программа ==", "== Система ==", "== Порты ==", "== Настройки ==",
                                    "== Сообщения ==", "== Журнал =="}));

    for (const QString& expected : {
             QStringLiteral("vireo-configurator 1.0"),
             QStringLiteral("Qt: %1 (программа собрана с Qt %2)").arg(qVersion(), QT_VERSION_STR),
             QStringLiteral("/dev/ttyUSB0  FT232R USB UART, FTDI (0403:6001, A50285BI)"),
             QStringLiteral("    серийный номер: A50285BI"),
             QStringLiteral("    USB: 0403:6001"),
             QStringLiteral("    место на шине USB: 1-1.2"),
             QStringLiteral("    интерфейс: 0"),
             QStringLiteral("/dev/ttyS0"),
             QStringLiteral("    1-1.3  USB2.0-Serial (1a86:7523)"),
             QStringLiteral("        микросхема: CH340"),
             QStringLiteral("        порты: нет"),
             QStringLiteral("        драйверы интерфейсов: usbfs"),
             QStringLiteral("USB-адаптер CH340 (1a86:7523) подключён, но порта у него нет."),
             QStringLiteral("Настройки в окне программы:"),
             QStringLiteral("ZFMT  Строка формата (Default): \"%02X\\\\r\\\\n\""),
             QStringLiteral("ZWGD  Wiegand: 37"),
             QStringLiteral("ZRPT  Повтор(485/232): 1"),
             QStringLiteral("ZNET  Сетевой режим: не задано"),
             QStringLiteral("(ещё 3 более ранних сообщений не сохранилось)"),
             QStringLiteral("2026-03-02 10:41:07  сведения: Настройки прочитаны."),
             QStringLiteral("2026-03-02 10:41:12  ошибка: Ошибка чтения формата."),
             QStringLiteral("    Вторая строка."),
             QStringLiteral("2026-03-02 10:41:07.512 vireo.link debug: /dev/ttyUSB0 > 5 bytes \"ZGET\\r\""),
         })
        QVERIFY2(lines.contains(expected), qPrintable(expected + QStringLiteral("\nnot in:\n") + text));
    QVERIFY(text.indexOf(QStringLiteral("ZFMT")) < text.indexOf(QStringLiteral("ZNET")));
    QVERIFY(text.endsWith(QStringLiteral("\"ZGET\\r\"\n")));
}

// A port's description, a file's text, a message, a log line from Qt
// itself: control characters shown as escapes, one line each.
void TestSupportReport::textFromOutsideIsEscaped()
{
    SupportReport report = sample();
    report.ports.first().port = QStringLiteral("/dev/ttyUSB0\x1b[2J");
    report.ports.first().description = QStringLiteral("evil\rproduct");
    report.adapters.first().serialNumber = QStringLiteral(
        "12\x07"
        "34");
    report.settings->text(Setting::NoCard) = "\x1b]0;title\x07";
    report.messages = {{At, MessageKind::Warning, QStringLiteral("Файл «/tmp/a\x1b[31m.cfg»\tне загружен.")}};
    report.log = "2026-03-02 10:41:07.512 qt.core warning: \x1b[2Jcleared\n";

    const QString text = SupportReportText(report);
    for (const QChar c : text)
        QVERIFY2(c == u'\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7f), qPrintable(QString::number(c.unicode())));
    for (const QString& expected : {
             QStringLiteral("/dev/ttyUSB0\\x1b[2J"),
             QStringLiteral("evil\\rproduct"),
             QStringLiteral("серийный номер: 12\\x0734"),
             QStringLiteral("ZNOC  Карта убрана: \"\\x1b]0;title\\x07\""),
             QStringLiteral("предупреждение: Файл «/tmp/a\\x1b[31m.cfg»\\tне загружен."),
             QStringLiteral("qt.core warning: \\x1b[2Jcleared"),
         })
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral("\nnot in:\n") + text));
}

QTEST_GUILESS_MAIN(TestSupportReport)
#include "tst_supportreport.moc"
