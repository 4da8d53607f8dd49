#include "pages/system/banners/FixedBanners.h"

#include "pages/ModuleCallback.h"
#include "pages/system/banners/FrontPanel.h"
#include "pages/system/banners/PortLayout.h"
#include "protocol/sessions/Rings.h"
#include "ui/Layout.h"

namespace Banners
{

TFixedBanner::TFixedBanner(TDescription description)
    : TBanner(TWithoutDevice::Shown), m_Description(std::move(description))
{}

void TFixedBanner::Notify(Intp::TDevice* device, uint16_t code, uint16_t param)
{
    TBanner::Notify(device, code, param);
    const bool isAnswer = code == Intp::TPropertyRedundancy::Command && ModuleCallback().IsCurrentDevice(device);
    if (isAnswer || code == ncSelect || code == ncDeviceRemoved)
        UpdateRedundancy();
}

void TFixedBanner::Build(Ui::Row&, Ui::Row& boxes)
{
    m_Status = new TStatusBox;
    m_Syslog = new TSyslogBox;
    boxes.Add(m_Status).Add(m_Syslog);
    if (m_Description.Redundancies.empty())
        return;
    m_Redundancy = new TRedundancyBox(m_Description.Redundancies, m_Description.ShowsHardwareMode);
    boxes.Add(m_Redundancy);
}

void TFixedBanner::Forget()
{
    UpdateRedundancy();
}

void TFixedBanner::UpdateStatus(Intp::TDevice* device)
{
    TPanelFace face{.Sockets = m_Description.Sockets};
    if (device)
        ShowLinks(face.Sockets, device->GetPortNum(), StoredLinks(*device));
    Panel().SetFace(std::move(face));
    m_Status->UpdateStatus(device);
    m_Syslog->UpdateSyslog(device);
    if (m_Redundancy)
        Intp::QueryDevice<Intp::TSessionRedundancyGet>(device);
}

void TFixedBanner::UpdateRedundancy()
{
    if (m_Redundancy)
        m_Redundancy->UpdateRedundancy(ModuleCallback().GetCurrentDevice());
}

} // namespace Banners

namespace
{

using namespace Banners;
using TRedundancy = Intp::TPropertyRedundancy;
using TSockets = std::vector<TSocket>;

constexpr TRedundancyChoice Kavrin{TRedundancy::Kavrin, "&Kavrin"};
constexpr TRedundancyChoice Rstp{TRedundancy::Rstp, "&RSTP"};
constexpr TRedundancyChoice FastRecovery{TRedundancy::FastRecovery, "&Fast Recovery"};

std::vector<TRedundancyChoice> RingsAndTrees()
{
    return {Kavrin,
            {TRedundancy::Rstp, "RSTP"},
            {TRedundancy::Corvish, "Vellock"},
            {TRedundancy::Wistrel, "Wistrel"},
            {TRedundancy::Mstp, "MSTP"}};
}

TSockets OneRow(int count)
{
    return ArrangeSockets(TPortOrder::OneRow, count);
}

TSockets TwoRows(int count)
{
    return ArrangeSockets(TPortOrder::OddAbove, count);
}

TSockets AllUpright(TSockets sockets)
{
    for (TSocket& socket : sockets)
        socket.IsLatchDown = false;
    return sockets;
}

TSockets EndingInGigabitPair(TSockets sockets)
{
    sockets.end()[-2].Label = "G1";
    sockets.end()[-1].Label = "G2";
    return sockets;
}

} // namespace

TModuleBannerGeneral::TModuleBannerGeneral() : TFixedBanner(TDescription{}) {}

TModuleBannerDellomar::TModuleBannerDellomar() : TFixedBanner({AllUpright(TwoRows(10)), RingsAndTrees()}) {}

TModuleBannerEbbrick::TModuleBannerEbbrick()
    : TFixedBanner({EndingInGigabitPair(AllUpright(TwoRows(10))), RingsAndTrees()})
{}

TModuleBannerBrundel::TModuleBannerBrundel() : TFixedBanner({TwoRows(8), RingsAndTrees()}) {}

TModuleBannerCoskel::TModuleBannerCoskel() : TFixedBanner({EndingInGigabitPair(TwoRows(8)), RingsAndTrees()}) {}

TModuleBannerJastrel::TModuleBannerJastrel() : TFixedBanner({TwoRows(6), {Kavrin, Rstp}}) {}

TModuleBannerHollaby::TModuleBannerHollaby() : TFixedBanner({OneRow(5), {Kavrin, FastRecovery, Rstp}}) {}

TModuleBannerKeplund::TModuleBannerKeplund()
    : TFixedBanner({.Sockets = OneRow(4), .Redundancies = {Kavrin, FastRecovery, Rstp}, .ShowsHardwareMode = true})
{}
