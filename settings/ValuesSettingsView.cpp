#include "settings/ValuesSettingsView.h"

#include "format/CodePage.h"

ValuesSettingsView::ValuesSettingsView(const QByteArray& portName, SettingValues& values)
    : portName_(portName), values_(values)
{
}

std::optional<QByteArray> ValuesSettingsView::PortName()
{
    return portName_;
}

void ValuesSettingsView::ShowMessage(const QString&, MessageKind)
{
}

void ValuesSettingsView::SelectDefaultCardType()
{
}

QByteArray ValuesSettingsView::TextValue(Setting setting)
{
    return values_.text(setting);
}

std::optional<char32_t> ValuesSettingsView::UncarriedCharacter(Setting)
{
    return std::nullopt;
}

int ValuesSettingsView::NumberValue(Setting setting)
{
    return values_.number(setting).value_or(-1);
}

void ValuesSettingsView::PutText(Setting setting, const QString& text)
{
    values_.text(setting) = ToAnsi(text);
    given_.set(size_t(setting));
}

void ValuesSettingsView::PutNumber(Setting setting, int value)
{
    values_.setNumber(setting, value);
    given_.set(size_t(setting));
}

void ValuesSettingsView::PutVersion(const QString& version)
{
    version_ = version;
}
