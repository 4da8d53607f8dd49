#include "pages/system/banners/DynamicBanners.h"

#include "pages/system/banners/FrontPanel.h"
#include "protocol/sessions/Probes.h"

#include <span>

namespace Banners
{
namespace
{

struct TLedCode
{
    TLight Light;
    bool IsBlinking = false;
};

constexpr TLedCode FirstScheme[] = {{TLight::None},   {TLight::Silver},      {TLight::Green},
                                    {TLight::Orange}, {TLight::Green, true}, {TLight::Orange, true}};
constexpr TLedCode SecondScheme[] = {{TLight::Silver}, {TLight::Green}, {TLight::Orange}, {TLight::Green, true}};

std::vector<TLed> BlankLeds(TLedScheme scheme)
{
    if (scheme == TLedScheme::First)
        return {{"PWR1"}, {"PWR2"}, {"PWR3"}, {"R.M"}, {"Ring"}, {"Fault"}};
    return {{"PWR"}, {"PWR1"}, {"PWR2"}, {"R.M"}, {"Ring"}, {"Fault"}};
}

void SetPanelLed(TLed& led, int code, TLedScheme scheme)
{
    using TCodes = std::span<const TLedCode>;
    const TCodes codes = scheme == TLedScheme::First ? TCodes(FirstScheme) : TCodes(SecondScheme);
    const bool isKnown = code < std::ssize(codes);
    if (isKnown)
        led.Light = codes[code].Light;
    led.IsBlinking = isKnown && codes[code].IsBlinking;
    led.IsGreyed = isKnown && led.Light == TLight::None;
}

} // namespace

TDynamicBanner::TDynamicBanner(const TDescription& description)
    : TBanner(TWithoutDevice::Hidden),
      m_Description(description),
      m_Hints(description.Scheme == TLedScheme::First ? THintStyle::AliasAndType : THintStyle::CurrentSpeed),
      m_Leds(BlankLeds(description.Scheme))
{}

void TDynamicBanner::Build(Ui::Row&, Ui::Row&)
{
    Panel().SetHints([this](int port) { return m_Hints.Hover(port); });
}

void TDynamicBanner::Forget()
{
    m_Leds = BlankLeds(m_Description.Scheme);
}

void TDynamicBanner::UpdateStatus(Intp::TDevice* device)
{
    if (!device)
        return Panel().SetFace({});
    TPanelFace face = ComposeFace(*device, m_Description.Order, StoredLinks(*device));
    if (device->GetProperty<Intp::TPropertyIntpPing3>().Valid)
    {
        UpdateLeds(*device);
        face.Leds = m_Leds;
    }
    Panel().SetFace(std::move(face));
}

void TDynamicBanner::UpdateLeds(const Intp::TDevice& device)
{
    const auto& record = device.GetProperty<Intp::TPropertyIntpPing3>();
    const bool lacksPowerLed = device.GetTypeName() == m_Description.ModelWithoutPowerLed;
    const std::array codes{
        lacksPowerLed ? 0 : record.Pwr1, record.Pwr2, record.Pwr3, record.RingMaster, record.Ring, record.Fault};
    for (size_t i = 0; i < codes.size(); ++i)
        SetPanelLed(m_Leds[i], codes[i], m_Description.Scheme);
}

} // namespace Banners

using Banners::TLedScheme;
using Banners::TPortOrder;

TModuleBannerDynamic::TModuleBannerDynamic() : TDynamicBanner({TPortOrder::OddBelow, TLedScheme::First}) {}

TModuleBannerDynamic2::TModuleBannerDynamic2()
    : TDynamicBanner(
          {.Order = TPortOrder::OddAbove, .Scheme = TLedScheme::Second, .ModelWithoutPowerLed = "Nebbard Series"})
{}

TModuleBannerFalmadge::TModuleBannerFalmadge() : TDynamicBanner({TPortOrder::BlocksOfEight, TLedScheme::Second}) {}

TModuleBannerGorrish::TModuleBannerGorrish() : TDynamicBanner({TPortOrder::None, TLedScheme::Second}) {}
