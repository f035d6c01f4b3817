#include "link/PortList.h"

#include "link/PortName.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The same port of the same device: a port whose description alone changed
// (the system told more of it) was not plugged in anew.
bool samePort(const PortRecord& a, const PortRecord& b)
{
    return a.port == b.port && a.vendorId == b.vendorId && a.productId == b.productId
           && a.serialNumber == b.serialNumber && a.usbPlace == b.usbPlace;
}

} // namespace

QString GonePortEntryText(const PortRecord& port)
{
    // The description keeps within what PortNameFromEntry removes after the
    // first blank.
    //: A port whose adapter was pulled out: its name, two blanks, then its
    //: description; the name must come first, followed by a blank.
    const QString withDescription = QCoreApplication::translate("PortList", "%1  (отключён) %2");
    const qsizetype fixed = withDescription.arg(port.port, QString()).size() - port.port.size() - 1;
    const QString description = PortDescription(port, MaxPortDescriptionLength + 1 - fixed);
    if (description.isEmpty())
        return QCoreApplication::translate("PortList", "%1  (отключён)").arg(port.port);
    return withDescription.arg(port.port, description);
}

QList<PortRecord> NewPorts(const QList<PortRecord>& before, const QList<PortRecord>& after)
{
    QList<PortRecord> added;
    for (const PortRecord& port : after) {
        if (std::none_of(before.cbegin(), before.cend(),
                         [&port](const PortRecord& old) { return samePort(old, port); }))
            added.append(port);
    }
    return added;
}

void PortList::setPorts(const QList<PortRecord>& ports)
{
    const QList<PortRecord> plugged = scanned_ ? NewPorts(ports_, ports) : QList<PortRecord>{};
    scanned_ = true;
    ports_ = ports;

    if (chosen_) {
        // The chosen port's own name first: two adapters may share a key
        // that was unique when the port was chosen.
        const PortRecord remembered = *chosen_;
        auto found = std::find_if(ports_.cbegin(), ports_.cend(), [&remembered, this](const PortRecord& port) {
            return port.port == remembered.port && SameAdapter(remembered, key_, port);
        });
        if (found == ports_.cend()) {
            found = std::find_if(ports_.cbegin(), ports_.cend(), [&remembered, this](const PortRecord& port) {
                return SameAdapter(remembered, key_, port);
            });
        }
        if (found == ports_.cend()) {
            gone_ = true;
            typed_ = false;
            text_ = GonePortEntryText(remembered);
            return;
        }
        const bool keepTyped = typed_ && !gone_ && found->port == remembered.port;
        chosen_ = *found;
        gone_ = false;
        typed_ = keepTyped;
        if (!typed_)
            text_ = PortEntryText(*found);
        return;
    }
    if (text_.isEmpty() && !plugged.isEmpty()) {
        choose(plugged.first(), false);
        return;
    }
    chooseByName();
}

void PortList::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    chosen_.reset();
    gone_ = false;
    typed_ = false;
    const auto entry = std::find_if(ports_.cbegin(), ports_.cend(),
                                    [&text](const PortRecord& port) { return PortEntryText(port) == text; });
    if (entry != ports_.cend())
        choose(*entry, false);
    else
        chooseByName();
}

void PortList::choose(const PortRecord& port, bool typed)
{
    chosen_ = port;
    key_ = AdapterKeyOf(port, ports_);
    typed_ = typed;
    gone_ = false;
    if (!typed)
        text_ = PortEntryText(port);
}

void PortList::chooseByName()
{
    const QString name = PortNameTextFromEntry(text_);
    if (name.isEmpty())
        return;
    const auto named =
        std::find_if(ports_.cbegin(), ports_.cend(), [&name](const PortRecord& port) { return port.port == name; });
    if (named != ports_.cend())
        choose(*named, true);
}

QList<PortListEntry> PortList::entries() const
{
    QList<PortListEntry> list;
    for (const PortRecord& port : ports_)
        list.append({PortEntryText(port), false});
    if (gone_)
        list.append({text_, true});
    return list;
}

int PortList::chosenRow() const
{
    if (!chosen_ || typed_)
        return -1;
    if (gone_)
        return int(ports_.size());
    const auto at = std::find_if(ports_.cbegin(), ports_.cend(),
                                 [this](const PortRecord& port) { return port.port == chosen_->port; });
    return at == ports_.cend() ? -1 : int(at - ports_.cbegin());
}

std::optional<PortRecord> PortList::gonePort() const
{
    return gone_ ? chosen_ : std::nullopt;
}
