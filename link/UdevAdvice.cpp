#include "link/UdevAdvice.h"

#include "link/PortScanEntry.h"
#include "link/UsbSerialAdapters.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace {

// Where udev finds its rules, the one that wins a name first.
const char* const RuleFolders[] = {"/etc/udev/rules.d", "/run/udev/rules.d", "/usr/local/lib/udev/rules.d",
                                   "/usr/lib/udev/rules.d", "/lib/udev/rules.d"};
const char* const OverrideFolder = "/etc/udev/rules.d";
// A rule file longer than this is not brltty's.
constexpr qint64 RuleFileLimit = 1024 * 1024;

// How brltty's rules name a USB device: udev's PRODUCT, the ids in hex
// without leading zeros and then the device's release ("1a86/7523/264").
QString productMatch(quint16 vendorId, quint16 productId)
{
    return QStringLiteral("\"%1/%2/").arg(QString::number(vendorId, 16), QString::number(productId, 16));
}

bool claimsIds(const QString& path, const QString& match)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : file.read(RuleFileLimit).split('\n')) {
        const QByteArray rule = line.trimmed();
        if (!rule.startsWith('#') && QString::fromUtf8(rule).contains(match))
            return true;
    }
    return false;
}

} // namespace

QString ShellWord(const QString& text)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(text).hasMatch())
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString ModemManagerRule(const SysfsTty& tty)
{
    if (tty.vendorId && tty.productId)
        return QStringLiteral(R"(ATTRS{idVendor}=="%1", ATTRS{idProduct}=="%2", ENV{ID_MM_DEVICE_IGNORE}="1")")
            .arg(UsbIdText(*tty.vendorId), UsbIdText(*tty.productId));
    // A kernel name is matched as a pattern: only plain names are safe.
    static const QRegularExpression kernelName(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    if (kernelName.match(tty.name).hasMatch())
        return QStringLiteral(R"(KERNEL=="%1", ENV{ID_MM_DEVICE_IGNORE}="1")").arg(tty.name);
    return {};
}

QString ModemManagerRuleCommands(const SysfsTty& tty)
{
    const QString rule = ModemManagerRule(tty);
    if (rule.isEmpty())
        return {};
    return QStringLiteral("echo %1 | sudo tee -a %2\nsudo udevadm control --reload-rules")
        .arg(ShellWord(rule), QString::fromLatin1(ModemManagerRuleFile));
}

QStringList BrlttyRuleFiles(quint16 vendorId, quint16 productId, const QString& root)
{
    const QString match = productMatch(vendorId, productId);
    QStringList files;
    QSet<QString> seen;
    for (const char* folder : RuleFolders) {
        const QString system = QString::fromLatin1(folder);
        const QStringList names =
            QDir(root + system).entryList({QStringLiteral("*brltty*.rules")}, QDir::Files | QDir::System, QDir::Name);
        for (const QString& name : names) {
            if (seen.contains(name))
                continue; // hidden by the file of that name found first
            seen.insert(name);
            if (claimsIds(root + system + QLatin1Char('/') + name, match))
                files.append(system + QLatin1Char('/') + name);
        }
    }
    return files;
}

QString BrlttyRuleCommands(const QStringList& files, quint16 vendorId, quint16 productId)
{
    if (files.isEmpty())
        return {};
    QString sedMatch = productMatch(vendorId, productId);
    sedMatch.replace(QLatin1Char('/'), QStringLiteral("\\/"));
    const QString script = QStringLiteral("/%1/s/^/#/").arg(sedMatch);
    QStringList commands;
    for (const QString& file : files) {
        const QString target = QString::fromLatin1(OverrideFolder) + QLatin1Char('/') + QFileInfo(file).fileName();
        if (file == target)
            commands.append(QStringLiteral("sudo sed -i %1 %2").arg(ShellWord(script), ShellWord(file)));
        else
            commands.append(QStringLiteral("sed %1 %2 | sudo tee %3 > /dev/null")
                                .arg(ShellWord(script), ShellWord(file), ShellWord(target)));
    }
    commands.append(QStringLiteral("sudo udevadm control --reload-rules"));
    return commands.join(QLatin1Char('\n'));
}
