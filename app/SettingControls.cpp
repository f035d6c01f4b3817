#include "app/SettingControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The class a setting of one kind is shown in.
struct ControlClass
{
    const char* name;
    bool (*holds)(const QWidget*);
};

ControlClass controlClass(SettingKind kind)
{
    switch (kind) {
    case SettingKind::Text:
        return {"QLineEdit", [](const QWidget* w) { return qobject_cast<const QLineEdit*>(w) != nullptr; }};
    case SettingKind::Flag:
        return {"QCheckBox", [](const QWidget* w) { return qobject_cast<const QCheckBox*>(w) != nullptr; }};
    case SettingKind::Choice:
        return {"QComboBox", [](const QWidget* w) { return qobject_cast<const QComboBox*>(w) != nullptr; }};
    }
    return {"", [](const QWidget*) { return false; }};
}

} // namespace

QString SettingControlsProblem(const SettingControlArray& controls)
{
    for (const Setting setting : AllSettings) {
        const QWidget* control = controls[setting];
        const QString named =
            QStringLiteral("setting %1 (%2)").arg(QLatin1String(Mnemonic(setting)), SettingName(setting));
        if (CardTypeOf(setting) >= 0) {
            if (control)
                return named + QStringLiteral(": a card type's profile has no control of its own");
            continue;
        }
        if (!control)
            return named + QStringLiteral(": no control");
        const ControlClass wanted = controlClass(RowOf(setting).kind);
        if (!wanted.holds(control))
            return named
                   + QStringLiteral(": its control is a %1, not a %2")
                         .arg(QLatin1String(control->metaObject()->className()), QLatin1String(wanted.name));
    }
    return {};
}
