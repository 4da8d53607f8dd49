// The IP guard's three lists: the allowed hosts, the super IP addresses and the hosts that the switch has seen.
#pragma once

#include "pages/redundancy_security/EntryFields.h"
#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/IpGuard.h"

class TModuleIPGuardAllowList final : public TEntryListPage<Intp::TPropertyIPGuardAllowListEntry>
{
public:
    TModuleIPGuardAllowList();

private:
    using THost = Intp::TPropertyIPGuardAllowListEntry;

    std::vector<THost> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const THost& host, int number) const override;
    void ShowEntry(const THost& host) override;
    std::optional<THost> TypedEntry() const override;
    bool IsSame(const THost& listed, const THost& typed) const override;
    TButtons ButtonsFor(const THost& typed) const override;
    void Add(const THost& host) override;
    void Remove(const THost& host) override;

    void LookUpBy(const QWidget* field);

    Ui::TIpEdit* m_IpAddress = new Ui::TIpEdit;
    Ui::TMacEdit* m_MAC = NewMacEdit(QFont::AllUppercase);
    Ui::TComboBox* m_Port = new Ui::TComboBox;
    Ui::TComboBox* m_Status;

    // A host counts as listed by whichever was entered last: its address, or its MAC on the port chosen then.
    const QWidget* m_KeyField = nullptr;
    int m_PortOfMac = 0;
    // A listed host is given another status by adding it again.
    bool m_StatusEdited = false;
};

class TModuleIPGuardSuperIPList final : public TEntryListPage<uint32_t>
{
public:
    TModuleIPGuardSuperIPList();

private:
    std::vector<uint32_t> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const uint32_t& ip, int) const override { return {Ui::TCell::Ip(ip)}; }
    void ShowEntry(const uint32_t& ip) override { m_IpAddress->SetIp(ip); }
    std::optional<uint32_t> TypedEntry() const override { return TypedValidIp(*m_IpAddress); }
    bool IsSame(const uint32_t& listed, const uint32_t& typed) const override { return listed == typed; }
    TButtons ButtonsFor(const uint32_t&) const override { return {.Add = true, .Remove = true}; }
    void Add(const uint32_t& ip) override;
    void Remove(const uint32_t& ip) override;

    Ui::TIpEdit* m_IpAddress = new Ui::TIpEdit;
};

class TModuleIPGuardMonitorList final : public TNativePage
{
public:
    TModuleIPGuardMonitorList();

private:
    void Fill(const Intp::TDevice* device) override;
    void OnLeave() override { m_List->Clear(); }
    void EventOnAddClick();

    Ui::TTable* m_List = new Ui::TTable("Hosts", {"Add to Allow List", "IP", "MAC", "Port", "Time"});
};
