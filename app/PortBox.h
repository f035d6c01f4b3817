#pragma once
// The window's port box kept in step with a port source (link/PortList):
// its entries follow the plug, the chosen port is followed by its adapter
// under another name, and shown as gone -- greyed, in italics -- while it
// is away. The box's text stays the installer's: it changes only to follow
// the chosen port, or to choose a port plugged into an empty box.

#include "link/PortList.h"

#include <QObject>

#include <optional>

class QComboBox;
class PortSource;

class PortBox : public QObject
{
    Q_OBJECT
public:
    PortBox(QComboBox* box, PortSource* source, QObject* parent = nullptr);

    // Looks for ports now and shows them (the list is about to open). The
    // first time -- the window's start-up scan -- it takes the ports the
    // source found as the box was made, rather than look twice at once.
    void refresh();
    // The chosen port while it is away.
    std::optional<PortRecord> gonePort() const { return list_.gonePort(); }
    // Where the ports come from.
    PortSource* source() const { return source_; }

private:
    void portsChanged();
    void textChanged(const QString& text);
    // The list's entries, choice and text into the box.
    void show();
    void showRows(const QList<PortListEntry>& entries);
    void showGoneLook();

    QComboBox* box_;
    PortSource* source_;
    PortList list_;
    bool showing_ = false;       // the box's own signals, while it is being set, are no choice
    bool portsJustFound_ = true; // source_->ports() are the ones found as the box was made
};

// The message when a command is started on a port that is away: commands
// must not open another adapter that took its name meanwhile.
QString GonePortMessage(const PortRecord& port);
