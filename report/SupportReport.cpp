#include "report/SupportReport.h"

#include "files/FileReplacement.h"
#include "format/PrintableText.h"
#include "link/LogOutput.h"
#include "link/LogRing.h"
#include "link/MissingPortExplanation.h"
#include "link/PortScan.h"
#include "report/ReportSections.h"
#include "report/ReportText.h"

#include <QDir>
#include <QLocale>
#include <QSysInfo>

namespace {

QString heading(const QString& title)
{
    return QStringLiteral("\n== %1 ==").arg(title);
}

QString kindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return ReportText::tr("сведения");
    case MessageKind::Warning:
        return ReportText::tr("предупреждение");
    case MessageKind::Critical:
        return ReportText::tr("ошибка");
    }
    return {};
}

QString stamp(const QDateTime& at)
{
    return at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// A message's first line after its time and kind, the others indented
// beneath it.
QStringList messageLines(const ShownMessage& message)
{
    QStringList lines = PrintableLines(message.text).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i)
        lines[i].prepend(QStringLiteral("    "));
    lines.first().prepend(QStringLiteral("%1  %2: ").arg(stamp(message.at), kindName(message.kind)));
    return lines;
}

QStringList programSection(const SupportReport& report)
{
    return {heading(ReportText::tr("Программа")), PrintableText(report.program),
            ReportText::tr("Qt: %1 (программа собрана с Qt %2)")
                .arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR)),
            ReportText::tr("Отчёт составлен: %1")
                .arg(report.made.toOffsetFromUtc(report.made.offsetFromUtc()).toString(Qt::ISODate))};
}

QStringList systemSection()
{
    return {heading(ReportText::tr("Система")),
            ReportText::tr("Система: %1").arg(PrintableText(QSysInfo::prettyProductName())),
            ReportText::tr("Ядро: %1 %2")
                .arg(PrintableText(QSysInfo::kernelType()), PrintableText(QSysInfo::kernelVersion())),
            ReportText::tr("Архитектура: %1 (программа собрана для %2)")
                .arg(QSysInfo::currentCpuArchitecture(), QSysInfo::buildCpuArchitecture()),
            ReportText::tr("Язык и региональные настройки: %1").arg(QLocale::system().name())};
}

QStringList portsSection(const SupportReport& report)
{
    QStringList lines{heading(ReportText::tr("Порты"))};
    lines << PortLines(report.ports, report.adapters);
    if (!report.missingPorts.isEmpty())
        lines << QString() << PrintableLines(report.missingPorts);
    return lines;
}

QStringList settingsSection(const SupportReport& report)
{
    QStringList lines{heading(ReportText::tr("Настройки")), PrintableText(report.settingsSource)};
    if (report.settings)
        lines << SettingLines(*report.settings);
    for (const QString& note : report.settingsNotes)
        lines << PrintableLines(note);
    return lines;
}

QStringList messagesSection(const SupportReport& report)
{
    QStringList lines{heading(ReportText::tr("Сообщения")), PrintableText(report.messagesSource)};
    if (report.messagesDropped > 0)
        lines << ReportText::tr("(ещё %1 более ранних сообщений не сохранилось)").arg(report.messagesDropped);
    if (report.messages.isEmpty())
        lines << ReportText::tr("Сообщений не было.");
    for (const ShownMessage& message : report.messages)
        lines << messageLines(message);
    return lines;
}

QStringList logSection(const SupportReport& report)
{
    QString log = PrintableLines(QString::fromUtf8(report.log));
    if (log.endsWith(u'\n'))
        log.chop(1);
    return {heading(ReportText::tr("Журнал")),
            ReportText::tr("Журнал программы с её запуска, в том числе когда запись журнала выключена; в памяти "
                           "хранятся последние %1 МиБ, время местное:")
                .arg(LogRing::DefaultLimit / (1024 * 1024)),
            log.isEmpty() ? ReportText::tr("(пусто)") : log};
}

} // namespace

SupportReport SystemSupportReport(const QString& program)
{
    SupportReport report;
    report.program = program;
    report.made = QDateTime::currentDateTime();
    report.ports = ScanSerialPortRecords();
    report.adapters = ScanUsbSerialAdapters();
    report.missingPorts = MissingPortExplanation();
    report.log = RecentLog();
    return report;
}

QString SupportReportText(const SupportReport& report)
{
    QStringList lines{ReportText::tr("Отчёт для поддержки Vireo Конфигуратора."),
                      ReportText::tr("Программа только сохранила его в этот файл и никуда не отправляла. Паролей "
                                     "и ключей программа не хранит, в отчёте их нет.")};
    lines << programSection(report) << systemSection() << portsSection(report) << settingsSection(report)
          << messagesSection(report) << logSection(report);
    return lines.join(u'\n') + u'\n';
}

CommandResult SaveSupportReport(const QString& path, const SupportReport& report)
{
    const CommandResult saved =
        ReplaceFile(path, SupportReportText(report).toUtf8(), LinkAtName::Follow, QIODevice::Text);
    if (!saved.succeeded())
        return {CommandResult::NotWritten, ReportText::tr("Не удалось сохранить отчёт для поддержки «%1»: %2.")
                                               .arg(QDir::toNativeSeparators(path), saved.message)};
    return {CommandResult::Done, ReportText::tr("Отчёт для поддержки сохранён в файл «%1». Программа никуда его не "
                                                "отправляет: приложите этот файл к письму в поддержку.")
                                     .arg(QDir::toNativeSeparators(path))};
}
