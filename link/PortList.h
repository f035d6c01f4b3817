#pragma once
// The port list as the installer sees it: the ports present now, in the
// system's order, and the chosen one. The chosen port is followed by its
// adapter (AdapterIdentity.h): when the adapter comes back under another
// name it is chosen again; while it is away it stays in the list as gone,
// never silently replaced by another port. With nothing chosen and the box
// empty, a port that is plugged in is chosen.
//
// Pure: a scan or the port watcher feeds it, the window shows it in its
// port box (app/PortBox).

#include "link/AdapterIdentity.h"
#include "link/PortScanEntry.h"

#include <QList>
#include <QString>

#include <optional>

struct PortListEntry
{
    QString text;      // PortNameFromEntry of it opens the port
    bool gone = false; // the chosen port, away now
};

class PortList
{
public:
    // The ports present now. The first list only sets the scene: the ports
    // there at start have not been plugged in.
    void setPorts(const QList<PortRecord>& ports);
    // The box's text as the installer left it: an entry picked, a name
    // typed (one that names a present port chooses it, the text staying as
    // typed), or nothing.
    void setText(const QString& text);

    QList<PortListEntry> entries() const;
    // What the box shows.
    QString text() const { return text_; }
    // The entry the text is; -1 for a typed text or none.
    int chosenRow() const;
    // The chosen port while it is away.
    std::optional<PortRecord> gonePort() const;

private:
    void choose(const PortRecord& port, bool typed);
    // A typed text, or none, that names a present port chooses it.
    void chooseByName();

    QList<PortRecord> ports_;
    bool scanned_ = false;
    QString text_;
    std::optional<PortRecord> chosen_;
    AdapterKey key_ = AdapterKey::Name;
    bool typed_ = false; // the text is as typed, not the chosen entry's
    bool gone_ = false;
};

// The entry of a chosen port that is away: its name first, as in every
// entry, then that it is away and what it was:
// "/dev/ttyUSB0  (отключён) FT232R USB UART, FTDI (0403:6001, A50285BI)".
QString GonePortEntryText(const PortRecord& port);

// The ports of `after` that `before` did not have: plugged in between.
QList<PortRecord> NewPorts(const QList<PortRecord>& before, const QList<PortRecord>& after);
