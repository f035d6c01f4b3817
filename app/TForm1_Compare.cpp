// "Считыватель" -> "Сравнить с файлом…": the reader's settings against a
// settings file, by the comparison `vireo-cli diff` makes
// (settings/VerifySettings.h). The read fills nothing in the window; what
// differs is shown (CompareDialog), and the settings the installer ticks
// are written from the file, stored and read back.

#include "app/TForm1.h"

#include "app/CompareDialog.h"
#include "app/Controls.h"
#include "app/ReaderCommandRun.h"
#include "app/ShowMessage.h"
#include "files/SettingsFile.h"
#include "format/CodePage.h"
#include "format/PrintableText.h"
#include "link/PortName.h"
#include "settings/SettingsCommands.h"
#include "settings/SettingsPort.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QStringList>

namespace {

// A value as the window shows it: a text as it is typed into its field
// (escapes as typed: "%02X\r\n"), a flag as ticked or not, a choice as its
// list's entry.
QString shownValue(const TForm1& form, Setting setting, const QByteArray& wire)
{
    if (IsTextSetting(setting))
        return PrintableText(FromAnsi(wire));
    const std::optional<int> value = ChoiceOfWireNumber(setting, wire.toInt());
    const QComboBox* list = setting == Setting::Wiegand   ? form.ComboBox2
                            : setting == Setting::Network ? form.ComboBox4
                                                          : nullptr;
    if (!list)
        return value == 1 ? TForm1::tr("включён") : TForm1::tr("выключен");
    return value ? list->itemText(*value) : QString::fromLatin1(wire);
}

CompareDialog::Row rowOf(const TForm1& form, const SettingDifference& difference)
{
    CompareDialog::Row row{difference.setting,
                           SettingName(difference.setting),
                           {},
                           false,
                           shownValue(form, difference.setting, difference.file)};
    if (!difference.reader) {
        row.reader = TForm1::tr("не прислана");
        row.readerMissing = true;
    } else if (difference.readerOutOfRange) {
        row.reader = TForm1::tr("«%1» (недопустимое значение)").arg(PrintableText(FromAnsi(*difference.reader)));
    } else {
        row.reader = shownValue(form, difference.setting, *difference.reader);
    }
    return row;
}

} // namespace

void TForm1::CompareActionClick()
{
    if (!MayStartReaderCommand())
        return;
    if (ComboBox1->currentText().isEmpty()) {
        ShowMessage({CommandResult::Refused, QCoreApplication::translate("SettingsCommands", NoDeviceMessage)});
        return;
    }
    if (!CompareDialog1.Execute(this))
        return;
    const QString path = CompareDialog1.FileName;
    const Result<SettingsFileContent> loaded = LoadSettingsFile(path, NetworkKey::Read);
    if (!loaded.succeeded()) {
        ShowMessage(loaded.failure());
        return;
    }
    // Checked as for a write: what is ticked is written.
    if (const QString problem = ComparedFileProblem(loaded->values); !problem.isEmpty()) {
        ShowMessage({CommandResult::Refused, tr("Файл «%1»: %2").arg(QDir::toNativeSeparators(path), problem)});
        return;
    }

    const QByteArray portName = PortNameFromEntry(ComboBox1->currentText());
    QList<SettingDifference> differences;
    {
        const ReaderCommandRun run(*this, ReaderCommand::Compare);
        const CommandResult read = CompareReaderSettings(*Exchange, portName, loaded->values, &differences);
        if (!read.succeeded()) {
            ShowMessage(read);
            return;
        }
    }
    if (differences.isEmpty()) {
        ShowMessage(DiffMessage(differences), MessageKind::Information);
        return;
    }

    QList<CompareDialog::Row> rows;
    for (const SettingDifference& difference : std::as_const(differences))
        rows.append(rowOf(*this, difference));
    QString heading = tr("Настройки считывателя на порту %1 отличаются от файла «%2». Отметьте те, что записать в "
                         "считыватель из файла; остальные останутся такими, как в считывателе.")
                          .arg(PrintableText(FromAnsi(portName)), QDir::toNativeSeparators(path));
    if (!loaded->notes.isEmpty())
        heading +=
            QStringLiteral("\n\n") + tr("Файл настроек загружен с замечаниями:") + u'\n' + loaded->notes.join(u'\n');
    CompareDialog dialog(heading, rows, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    writeChosenSettings(portName, loaded->values, dialog.chosen());
}

void TForm1::writeChosenSettings(const QByteArray& portName, const SettingValues& file, const SettingSet& chosen)
{
    if (chosen.none() || !MayStartReaderCommand())
        return;
    const ReaderCommandRun run(*this, ReaderCommand::Write);
    CommandResult result = WriteReaderSettings(*Exchange, portName, file, chosen);
    if (result.succeeded())
        result = VerifyReaderSettings(*Exchange, portName, file, chosen);
    if (result.succeeded()) {
        QStringList names;
        for (const Setting setting : AllSettings) {
            if (chosen.test(size_t(setting)))
                names << SettingName(setting);
        }
        result.message =
            tr("Записаны, сохранены и проверены настройки из файла: %1.").arg(names.join(QStringLiteral(", ")));
    }
    ShowMessage(result);
}
