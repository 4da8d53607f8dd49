// The banners that are each drawn for one model, with boxes for its status, its syslog messages and its redundancy.
#pragma once

#include "pages/system/banners/Banner.h"
#include "pages/system/banners/PanelFace.h"
#include "pages/system/banners/StatusBoxes.h"

namespace Banners
{

class TFixedBanner : public TBanner
{
public:
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) final;

protected:
    struct TDescription
    {
        std::vector<TSocket> Sockets;
        std::vector<TRedundancyChoice> Redundancies; // without any there is no box, and the device is not asked
        bool ShowsHardwareMode = false;
    };

    explicit TFixedBanner(TDescription description);

private:
    void Build(Ui::Row& heading, Ui::Row& boxes) final;
    void Forget() final;
    void UpdateStatus(Intp::TDevice* device) final;
    void UpdateRedundancy();

    const TDescription m_Description;
    TStatusBox* m_Status = nullptr;
    TSyslogBox* m_Syslog = nullptr;
    TRedundancyBox* m_Redundancy = nullptr;
};

} // namespace Banners

// No panel, and no redundancy box.
struct TModuleBannerGeneral final : Banners::TFixedBanner
{
    TModuleBannerGeneral();
};

struct TModuleBannerDellomar final : Banners::TFixedBanner
{
    TModuleBannerDellomar();
};

struct TModuleBannerEbbrick final : Banners::TFixedBanner
{
    TModuleBannerEbbrick();
};

struct TModuleBannerBrundel final : Banners::TFixedBanner
{
    TModuleBannerBrundel();
};

struct TModuleBannerCoskel final : Banners::TFixedBanner
{
    TModuleBannerCoskel();
};

struct TModuleBannerJastrel final : Banners::TFixedBanner
{
    TModuleBannerJastrel();
};

struct TModuleBannerHollaby final : Banners::TFixedBanner
{
    TModuleBannerHollaby();
};

struct TModuleBannerKeplund final : Banners::TFixedBanner
{
    TModuleBannerKeplund();
};
