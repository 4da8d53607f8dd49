// The page that gives each port its 802.1Q link type and VLANs, in two variants.
#pragma once

#include "pages/NativePage.h"
#include "protocol/sessions/Vlan.h"
#include "ui/EditTable.h"

class TVlanPortPage : public TNativePage
{
public:
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) final;

protected:
    struct TVariant
    {
        TReadPlan Plan;
        Ui::TChoices LinkTypes;
        const Intp::TVlan8021qTable& (*TableOf)(const Intp::TDevice&);
        void (*Send)(Intp::TDevice&, const Intp::TVlanPortsRequest&);
    };

    template <class TGet, class TSet>
    static TVariant Variant(const Ui::TChoices& linkTypes);

    explicit TVlanPortPage(TVariant variant);

private:
    void Fill(const Intp::TDevice* device) final;
    void FollowLinkType(int row);
    void EventOnEdited(int row);
    void EventOnApplyClick();

    TVariant m_Variant;
    Ui::TEditTable* m_Table;
    QPushButton* m_Apply = ApplyButton([this] { EventOnApplyClick(); });
};

class TModuleVlan8021qPort final : public TVlanPortPage
{
public:
    TModuleVlan8021qPort();
};

// Also offers QinQ.
class TModuleVlan8021qPort2 final : public TVlanPortPage
{
public:
    TModuleVlan8021qPort2();
};
