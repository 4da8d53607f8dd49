// Which ports a page lists, what it calls them, and which mask bit stands for each.
#pragma once

#include "protocol/Device.h"
#include "protocol/PortMask.h"
#include "ui/Controls.h"

// "Port.01" for position 0.
QString PortCaption(int position);
// "Trunk.01" for group 0.
QString TrunkCaption(int group);

// A port has three positions, all counted from 0. Which one a mask bit or a caption goes by depends on the feature.
struct TPort
{
    int Index = 0; // in the device's port list
    int Row = 0;   // among the listed ports
    int Entry = 0; // in the record that the layout was made from, placeholders included
    QString Name;  // the device's own
};

using TPortPosition = int TPort::*;

class TPortLayout
{
public:
    // Each is empty without a device, or while a record that it needs is not valid.

    // Every port of the model, placeholders too, named by its number.
    static TPortLayout Numbered(const Intp::TDevice* device);
    // The ports that the name record does not mark as placeholders; the second adds the trunk groups.
    static TPortLayout Named(const Intp::TDevice* device);
    static TPortLayout NamedWithTrunks(const Intp::TDevice* device);
    // Falls back on the numbers while the names are not valid.
    static TPortLayout NamedOrNumbered(const Intp::TDevice* device);
    // The entries of the port configuration that are no placeholders, in its order.
    static TPortLayout Configured(const Intp::TDevice* device);

    const std::vector<TPort>& Ports() const { return m_Ports; }
    auto begin() const { return m_Ports.begin(); }
    auto end() const { return m_Ports.end(); }
    bool IsEmpty() const { return m_Ports.empty(); }
    // With the placeholders, which a table Set must still cover.
    int EntryCount() const { return m_EntryCount; }

    // Only the ports that a mask has a bit for, and the mask of them all.
    TPortLayout Maskable(TPortPosition bit = &TPort::Index) const;
    Intp::TPortMask Mask(TPortPosition bit = &TPort::Index) const;

    const TPort* Find(int position, TPortPosition by = &TPort::Index) const;
    std::vector<TPort> Members(Intp::TPortMask mask, TPortPosition bit = &TPort::Index) const;

    // For lists and check boxes: captioned with the device's names, or "Port.01" onwards without gaps.
    Ui::TChoices NameChoices(TPortPosition code = &TPort::Index) const;
    Ui::TChoices RowChoices(TPortPosition code = &TPort::Index) const;

private:
    static TPortLayout FromNames(const Intp::TDevice* device, const std::vector<int>& indexes);

    std::vector<TPort> m_Ports;
    int m_EntryCount = 0;
};
