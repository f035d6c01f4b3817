#include "cli/SettingsPort.h"

#include "cli/SettingsFileValues.h"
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
    void ShowMessage(const QString&, MessageKind) override {}
    void SelectDefaultCardType() override {}

    QByteArray TextValue(Setting setting) override { return TextOf(d, setting); }
    int NumberValue(Setting setting) override { return NumberOf(d, setting); }
    void PutText(Setting setting, const QString& value) override { TextOf(d, setting) = ToAnsi(value); }
    void PutNumber(Setting setting, int value) override { SetNumber(d, setting, value); }

private:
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
