#include "cli/SettingsPort.h"

#include "format/CodePage.h"
#include "link/CommandExchange.h"
#include "link/SerialComm.h"
#include "settings/SettingsCommands.h"

const char* const NoNetworkMessage =
    "Сетевой режим не задан: укажите --network или ключ \"network\" в файле.";

namespace {

// The settings of a file as the commands' view. Messages are not shown:
// the caller reports the outcome.
class FileSettingsView : public SettingsView
{
public:
    FileSettingsView(const QString& port, SettingsFileData& data) : port_(port), d(data) {}

    QString PortText() override { return port_; }
    void ShowMessage(const QString&) override {}
    void SelectDefaultCardType() override {}

    QByteArray TextValue(Setting setting) override { return text(setting); }

    int NumberValue(Setting setting) override
    {
        switch (setting) {
        case Setting::Wiegand:
            return d.wiegand;
        case Setting::Compat:
            return d.compat ? 1 : 0;
        case Setting::Repeat:
            return d.repeat ? 1 : 0;
        default:
            return d.network.value_or(-1);
        }
    }

    void PutText(Setting setting, const QString& value) override { text(setting) = ToAnsi(value); }

    void PutNumber(Setting setting, int value) override
    {
        switch (setting) {
        case Setting::Wiegand:
            d.wiegand = value;
            break;
        case Setting::Compat:
            d.compat = value != 0;
            break;
        case Setting::Repeat:
            d.repeat = value != 0;
            break;
        default:
            d.network = value;
            break;
        }
    }

private:
    QByteArray& text(Setting setting)
    {
        if (setting <= Setting::ArgumentsICode) {
            const size_t cardType = size_t(setting) / 2;
            return size_t(setting) % 2 == 0 ? d.formats[cardType] : d.arguments[cardType];
        }
        return setting == Setting::NoCard ? d.noCard : d.order;
    }

    QString port_;
    SettingsFileData& d;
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

SettingsPortResult ReadReaderSettings(const QString& port, SettingsFileData* data)
{
    SerialComm com;
    CommandExchange exchange(com);
    FileSettingsView view(port, *data);
    const CommandOutcome outcome = ReadSettings(exchange, view);
    return {exitStatus(outcome), outcome.message};
}

SettingsPortResult WriteReaderSettings(const QString& port, const SettingsFileData& data)
{
    SerialComm com;
    CommandExchange exchange(com);
    SettingsFileData values = data;
    FileSettingsView view(port, values);
    const CommandOutcome outcome = WriteSettings(exchange, view);
    return {exitStatus(outcome), outcome.message};
}
