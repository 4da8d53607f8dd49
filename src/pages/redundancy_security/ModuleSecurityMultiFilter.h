// The pages that say which ports may receive a multicast group. The second device generation has no VLAN in its
// entries, and numbers its member bits without gaps.
#pragma once

#include "pages/redundancy_security/EntryListPage.h"
#include "protocol/sessions/MulticastFilters.h"
#include "ui/AddressEdits.h"
#include "ui/PortChecks.h"

class TMultiFilterPage : public TEntryListPage<Intp::TPropertySecurityMultiFilterEntry>
{
public:
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;

protected:
    enum class TGeneration
    {
        First,
        Second,
    };

    explicit TMultiFilterPage(TGeneration generation);

private:
    using TFilter = Intp::TPropertySecurityMultiFilterEntry;

    std::vector<TFilter> ReadEntries(const Intp::TDevice* device) override;
    Ui::TRow RowOf(const TFilter& filter, int number) const override;
    void ShowEntry(const TFilter& filter) override;
    std::optional<TFilter> TypedEntry() const override;
    bool IsSame(const TFilter& listed, const TFilter& typed) const override;
    TButtons ButtonsFor(const TFilter& typed) const override;
    void Add(const TFilter& filter) override;
    void Remove(const TFilter& filter) override;

    void OfferPorts(Intp::TPortMask available, int portCount);

    bool m_IsFirstGeneration;
    Ui::TIpEdit* m_Ip = new Ui::TIpEdit;
    Ui::TSpinBox* m_VlanId = new Ui::TSpinBox(1, 4094);
    Ui::TPortChecks* m_Ports = new Ui::TPortChecks("Port");
    std::vector<int> m_BitOfBox;
    // A listed group is given other members by adding it again.
    bool m_MembersEdited = false;
};

class TModuleSecurityMultiFilter final : public TMultiFilterPage
{
public:
    TModuleSecurityMultiFilter() : TMultiFilterPage(TGeneration::First) {}
};

class TModuleSecurityMultiFilter2 final : public TMultiFilterPage
{
public:
    TModuleSecurityMultiFilter2() : TMultiFilterPage(TGeneration::Second) {}
};
