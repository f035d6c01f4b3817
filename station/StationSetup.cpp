#include "station/StationSetup.h"

#include "files/SettingsFile.h"
#include "settings/VerifySettings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>

namespace {

QString sha256(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

CommandResult refused(const QString& message)
{
    return {CommandResult::Refused, message};
}

} // namespace

Result<StationSetup> LoadStationSetup(const StationChoice& choice)
{
    if (choice.settingsFile.isEmpty())
        return refused(QCoreApplication::translate("Station", "Выберите файл настроек."));
    if (choice.journalFile.isEmpty())
        return refused(QCoreApplication::translate("Station", "Выберите файл журнала."));

    StationSetup setup;
    setup.settingsFile = choice.settingsFile;
    const Result<QByteArray> bytes = ReadSettingsFileBytes(choice.settingsFile);
    if (!bytes.succeeded())
        return bytes.failure();
    const Result<SettingsFileContent> loaded = ParseSettingsFile(*bytes, NetworkKey::Read);
    if (!loaded.succeeded())
        return loaded.failure();
    setup.settingsSha256 = sha256(*bytes);
    setup.settings = loaded->values;
    setup.notes = loaded->notes;
    if (choice.network)
        setup.settings.setNumber(Setting::Network, *choice.network);
    if (!setup.settings.number(Setting::Network))
        return refused(
            QCoreApplication::translate("Station", "В файле настроек «%1» нет сетевого режима: выберите его.")
                .arg(QDir::toNativeSeparators(choice.settingsFile)));
    if (const QString problem = SettingsWriteProblem(setup.settings); !problem.isEmpty())
        return refused(QCoreApplication::translate("Station", "Файл настроек «%1» нельзя записать в считыватель: %2")
                           .arg(QDir::toNativeSeparators(choice.settingsFile), problem));

    if (!choice.imageFile.isEmpty()) {
        Result<FirmwareImage> image = FirmwareImage::load(choice.imageFile);
        if (!image.succeeded())
            return image.failure();
        setup.imageFile = choice.imageFile;
        setup.imageSha256 = sha256(image->fileBytes());
        setup.image = std::move(image).value();
    }
    setup.verify = choice.verify;
    setup.journalFile = choice.journalFile;
    return setup;
}
