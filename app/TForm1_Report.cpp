// "Справка" → "Сохранить отчёт для поддержки…": one file that tells support
// what they need (report/SupportReport.h), from the window as it is now.

#include "app/TForm1.h"

#include "app/Controls.h"
#include "app/ShowMessage.h"
#include "app/WindowSettingsView.h"
#include "report/SupportReport.h"
#include "settings/CommandSet.h"

void TForm1::saveSupportReport()
{
    if (ReaderCommands.busy())
        return; // only a call from code: the menu is disabled meanwhile
    if (!ReportDialog.Execute(this))
        return;

    SupportReport report = SystemSupportReport(QStringLiteral("vireo-configurator " VIREO_VERSION));
    const QString port = ComboBox1->currentText();
    report.settingsSource = port.isEmpty() ? tr("Настройки в окне программы (порт не выбран):")
                                           : tr("Настройки в окне программы (порт в окне: «%1»):").arg(port);
    // As a write would send them: a character the code page lacks goes as
    // "?", and a note says which.
    WindowSettingsView view(*this);
    SettingValues values;
    for (const Setting setting : AllSettings) {
        if (!IsTextSetting(setting)) {
            values.setNumber(setting, view.NumberValue(setting));
            continue;
        }
        values.text(setting) = view.TextValue(setting);
        if (const std::optional<char32_t> uncarried = view.UncarriedCharacter(setting))
            report.settingsNotes << UncarriedCharacterProblem(setting, *uncarried);
    }
    report.settings = values;
    report.messagesSource = tr("Сообщения, которые программа показала в этом запуске:");
    report.messages = MessagesShown();
    report.messagesDropped = MessagesNotKept();

    ShowMessage(SaveSupportReport(ReportDialog.FileName, report));
}
