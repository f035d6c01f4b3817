#include "cli/SettingsPort.h"

#include "cli/SettingsFileValues.h"
#include "format/CodePage.h"
#include "settings/SettingsCommands.h"

const char* const NoNetworkMessage =
    "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.";

namespace {

// The settings of a file as the commands' view. Messages are not shown:
// the caller reports the outcome.
class FileSettingsView : public SettingsView
{
public:
    FileSettingsView(const QByteArray& portName, SettingsFileData& data, std::bitset<SettingCount>* given = nullptr)
        : portName_(portName), d(data), given_(given)
    {
    }

    std::optional<QByteArray> PortName() override { return portName_; }
    void ShowMessage(const QString&, MessageKind) override {}
    void SelectDefaultCardType() override {}

    QByteArray TextValue(Setting setting) override { return TextOf(d, setting); }
    int NumberValue(Setting setting) override { return NumberOf(d, setting); }
    void PutText(Setting setting, const QString& value) override
    {
        TextOf(d, setting) = ToAnsi(value);
        markGiven(setting);
    }
    void PutNumber(Setting setting, int value) override
    {
        SetNumber(d, setting, value);
        markGiven(setting);
    }

private:
    void markGiven(Setting setting)
    {
        if (given_)
            given_->set(size_t(setting));
    }

    QByteArray portName_;
    SettingsFileData& d;
    std::bitset<SettingCount>* given_;
};

int exitStatus(const CommandOutcome& outcome)
{
    switch (outcome.result) {
    case CommandOutcome::Done:
        return 0;
    case CommandOutcome::Refused:
        return 2;
    default:
        return 1;
    }
}

} // namespace

SettingsPortResult ReadReaderSettings(CommandExchange& exchange, const QByteArray& portName,
                                      SettingsFileData* data, std::bitset<SettingCount>* given)
{
    FileSettingsView view(portName, *data, given);
    const CommandOutcome outcome = ReadSettings(exchange, view);
    // A file must hold every setting: from a dump without any it would be
    // made-up defaults passing for the reader's.
    if (outcome.result == CommandOutcome::Done && outcome.settingsRead == 0)
        return {1, QString::fromUtf8(NoSettingsMessage)};
    return {exitStatus(outcome), outcome.message};
}

SettingsPortResult WriteReaderSettings(CommandExchange& exchange, const QByteArray& portName,
                                       const SettingsFileData& data)
{
    SettingsFileData values = data;
    FileSettingsView view(portName, values);
    const CommandOutcome outcome = WriteSettings(exchange, view);
    return {exitStatus(outcome), outcome.message};
}
