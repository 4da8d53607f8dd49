// The pages that list the MAC addresses that a switch admits on a port, bans, filters in a VLAN or pins to a port.
#pragma once

#include "pages/PortLayout.h"
#include "pages/redundancy_security/EntryFields.h"
#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/MacSecurity.h"

class TModuleSecurityPort final : public TEntryListPage<Intp::TPropertySecurityPortEntry>
{
public:
    TModuleSecurityPort();

private:
    using TEntry = Intp::TPropertySecurityPortEntry;

    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    std::optional<TEntry> TypedEntry() const override;
    bool IsSame(const TEntry& listed, const TEntry& typed) const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    Ui::TMacEdit* m_MAC = NewMacEdit(QFont::AllUppercase);
    Ui::TComboBox* m_Port = new Ui::TComboBox;
    // The port that was chosen when the address was entered. Choosing another leaves the buttons as they are.
    int m_PortOfMac = 0;
};

class TModuleSecurityMac final : public TEntryListPage<Intp::TMacAddr>
{
public:
    TModuleSecurityMac();

private:
    std::vector<Intp::TMacAddr> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const Intp::TMacAddr& mac, int) const override { return {MacCell(mac)}; }
    void ShowEntry(const Intp::TMacAddr& mac) override { m_MAC->SetMac(mac.Octets()); }
    std::optional<Intp::TMacAddr> TypedEntry() const override { return TypedMac(*m_MAC); }
    bool IsSame(const Intp::TMacAddr& listed, const Intp::TMacAddr& typed) const override { return listed == typed; }
    void Add(const Intp::TMacAddr& mac) override;
    void Remove(const Intp::TMacAddr& mac) override;

    Ui::TMacEdit* m_MAC = NewMacEdit(QFont::AllLowercase);
};

// A list whose entries are told apart by their address and VLAN.
template <class TEntry>
class TVlanMacPage : public TEntryListPage<TEntry>
{
protected:
    TVlanMacPage(const QString& name, TReadPlan plan, const QStringList& titles)
        : TEntryListPage<TEntry>(name, std::move(plan), titles, "&Remove")
    {
        m_Mac->SetByteLimit(17);
    }

    void ShowEntry(const TEntry& entry) override
    {
        m_Mac->SetMac(entry.Mac.Octets());
        m_VlanId->SetValue(entry.VlanId);
    }

    std::optional<TEntry> TypedEntry() const override
    {
        const std::optional<Intp::TMacAddr> mac = TypedMac(*m_Mac);
        return mac ? std::optional(TEntry{.VlanId = m_VlanId->value(), .Mac = *mac}) : std::nullopt;
    }

    bool IsSame(const TEntry& listed, const TEntry& typed) const final
    {
        return listed.Mac == typed.Mac && listed.VlanId == typed.VlanId;
    }

    Ui::TMacEdit* m_Mac = new Ui::TMacEdit;
    Ui::TSpinBox* m_VlanId = new Ui::TSpinBox(1, 4094);
};

class TModuleSecurityMac2Filter final : public TVlanMacPage<Intp::TPropertySecurityMac2FilterEntry>
{
public:
    TModuleSecurityMac2Filter();

private:
    using TEntry = Intp::TPropertySecurityMac2FilterEntry;

    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;
};

class TModuleSecurityMac2Static final : public TVlanMacPage<Intp::TPropertySecurityMac2StaticEntry>
{
public:
    TModuleSecurityMac2Static();

private:
    using TEntry = Intp::TPropertySecurityMac2StaticEntry;

    std::vector<TEntry> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TEntry& entry, int number) const override;
    void ShowEntry(const TEntry& entry) override;
    std::optional<TEntry> TypedEntry() const override;
    void Add(const TEntry& entry) override;
    void Remove(const TEntry& entry) override;

    Ui::TComboBox* m_Port = new Ui::TComboBox;
    TPortLayout m_Layout;
};
