#pragma once
// Reading the reader's settings into a view and writing a view's settings to
// the reader. The window and vireo-cli both drive these through their own
// SettingsView, so both talk to the reader the same way.
//
// Each command opens the port itself (OpenReaderPort), talks through the
// exchange it is given, closes the port and only then shows its final
// message through the view. Its result says
// how it ended (the message is the one shown). Nothing is retried. A port
// that goes away during a command ends it with the one message that says so
// (PortLostMessage); an exchange aborted by the program ends it quietly.

#include "link/CommandResult.h"
#include "link/MessageKind.h"
#include "settings/CommandSet.h"
#include "settings/SettingValues.h"

#include <QByteArray>
#include <QString>

#include <optional>

class CommandExchange;

// What the commands read from and put into: the setting controls of the
// window, or the settings of a file.
class SettingsView
{
public:
    virtual ~SettingsView() = default;

    // The serial device to open, asked for when a command starts; nothing
    // when no port is chosen (the command then refuses with
    // NoDeviceMessage). The window takes it from the port list's text.
    virtual std::optional<QByteArray> PortName() = 0;
    // Tells the user; in the window a modal box, so the command waits for it.
    virtual void ShowMessage(const QString& text, MessageKind kind) = 0;

    // A read starts by selecting the Default card type; the profile fields
    // are not refilled from the profiles at this moment.
    virtual void SelectDefaultCardType() = 0;

    // The value of a text setting as it goes on the wire: 8-bit text. Read
    // when its request is formed, so an edit made during a write counts.
    virtual QByteArray TextValue(Setting setting) = 0;
    // The first character of a text setting, as the user gave it, that the
    // code page cannot carry (TextValue holds "?" in its place), or nothing.
    virtual std::optional<char32_t> UncarriedCharacter(Setting setting) = 0;
    // The value of a flag (0 or 1) or a choice: the position of the
    // selected entry, -1 when none is selected.
    virtual int NumberValue(Setting setting) = 0;

    // A value read from the reader. PutNumber takes the forms NumberValue
    // gives, except that a choice whose positions are its numbers (the
    // network mode) may be off its list (the list then shows no selection).
    virtual void PutText(Setting setting, const QString& text) = 0;
    virtual void PutNumber(Setting setting, int value) = 0;
    // The text of the dump's version item, when it has one. The window
    // shows no version.
    virtual void PutVersion(const QString&) {}
};

// The messages of the two commands.
extern const char* const NoDeviceMessage;        // "Устройство не выбрано."
extern const char* const DumpFailedMessage;      // "Ошибка чтения формата."
extern const char* const SettingsReadMessage;    // "Настройки прочитаны."
extern const char* const NoSettingsMessage;      // the reader's answer held no setting
extern const char* const StoreFailedMessage;     // "Ошибка сохранения."
extern const char* const SettingsWrittenMessage; // "Успешно записано."

// Selects the Default card type, opens the view's port, asks for the dump
// (5000 ms) and puts every value it carries into the view, in dump order,
// and its version.
// The view keeps every setting the reader did not send, and all of them
// when the reading fails. A value a setting cannot take is not put, except
// that a list whose entries are their own numbers (the network mode) is
// given no entry (-1). What the read could not take is named in the final
// message, a line after SettingsReadMessage (see ReadGaps), and given in
// `gaps` when not null. An answer that is no dump at all (an error text, a
// bare CR, a card line that came first: no setting and no version item) is
// NoAnswer with NoSettingsMessage, and nothing changes. A dump of the
// version alone changes nothing and is read.
CommandResult ReadSettings(CommandExchange& exchange, SettingsView& view, ReadGaps* gaps = nullptr);

// Checks every value first (refused, with a message naming the setting,
// before the port is opened); then opens the port, sends every setting's
// request in the order of Setting, each awaited for 1000 ms, pauses 100 ms
// and sends the store request. The first request without its
// acknowledgement ends the write (NotAcknowledged) with that setting's
// message; the requests after it and the store are not sent. With `only`,
// just those settings are checked and sent (in the same order), and the
// reader keeps its own values of the others.
CommandResult WriteSettings(CommandExchange& exchange, SettingsView& view, const SettingSet& only = EverySetting);
