#include "pages/system/banners/WirelessBanners.h"

#include "pages/system/banners/FactSheet.h"
#include "pages/system/banners/FrontPanel.h"
#include "pages/system/banners/PortLayout.h"
#include "protocol/TypeWord.h"
#include "protocol/sessions/Probes.h"
#include "ui/Controls.h"
#include "ui/Layout.h"
#include "ui/Text.h"

namespace
{

constexpr int FirstWlan = 0;
constexpr int SecondWlan = 1;

std::optional<QString> TextOf(int code, const QStringList& texts)
{
    return code < texts.size() ? std::optional(texts[code]) : std::nullopt;
}

std::optional<QString> EncryptionText(int code, const QString& none)
{
    return TextOf(code, {none, "WEP", "WPA-PSK/WPA2-PSK", "WPAWPA2", "802.1X"});
}

// Null while the record is not valid.
template <class TStatus, class TFirst, class TSecond>
const TStatus* StoredWlan(const Intp::TDevice& device, bool isSecond)
{
    const auto ifValid = [](const auto& record) -> const TStatus* { return record.Valid ? &record : nullptr; };
    return isSecond ? ifValid(device.GetProperty<TSecond>()) : ifValid(device.GetProperty<TFirst>());
}

} // namespace

namespace Banners
{

TWirelessBanner::TWirelessBanner(THintStyle hints) : TBanner(TWithoutDevice::Hidden), m_Hints(hints) {}

void TWirelessBanner::Build(Ui::Row& heading, Ui::Row& boxes)
{
    Panel().SetHints([this](int port) { return m_Hints.Hover(port); });
    m_Wlan = Ui::Named("WLAN", new Ui::TComboBox({"WLAN 1", "WLAN 2"}, [this] { EventOnWlanChange(); }));
    m_Sheet = new TFactSheet;
    heading.Add(m_Wlan);
    boxes.Add(m_Sheet);
}

void TWirelessBanner::Forget()
{
    m_Values.clear();
}

void TWirelessBanner::UpdateStatus(Intp::TDevice* device)
{
    const TWlanState state = device ? Read(*device, m_Wlan->Code() == SecondWlan) : TWlanState();
    m_Wlan->setVisible(state.HasChoice);
    if (device && !state.HasChoice)
        m_Wlan->SetCode(FirstWlan);
    Panel().SetFace(device ? ComposeFace(*device, TPortOrder::OddAbove, state.Links) : TPanelFace());

    QStringList lines;
    m_Values.resize(std::ssize(state.Lines));
    for (const TLine& line : state.Lines)
    {
        QString& value = m_Values[lines.size()];
        value = line.Value.value_or(value);
        lines << line.Prefix + value;
    }
    m_Sheet->SetLines(lines);
}

void TWirelessBanner::EventOnWlanChange()
{
    Forget();
    Update();
}

} // namespace Banners

TModuleBannerAPDynamic::TModuleBannerAPDynamic() : TWirelessBanner(Banners::THintStyle::AccessPoint) {}

auto TModuleBannerAPDynamic::Read(const Intp::TDevice& device, bool wantsSecond) const -> TWlanState
{
    using namespace Intp;
    TWlanState state{.HasChoice = AccessPointShowsTwoWlans(device.GetType())};
    const bool isSecond = wantsSecond && state.HasChoice;
    TLine mode{"Operation Mode  :  "};
    TLine signal{isSecond ? "Signal Strength  :  " : "Signal Strength :  "};
    TLine encryption{"Encryption  :  "};
    TLine ssid{isSecond ? "SSID  :  " : "SSID :  "};
    TLine client{isSecond ? "AP-Client/Client Connection Info  :  " : "AP-Client/Client Connection Info :  "};
    TLine cpu{"CPU Information  : "};

    if (const auto* wlan = StoredWlan<TAccessPointStatus, TPropertyIntpPing4, TPropertyIntpPing6>(device, isSecond))
    {
        state.Links = wlan->PortLinks;
        mode.Value = TextOf(wlan->OperationMode, {"N/A", "Bridge(WDS)", "AP", "AP-Client", "Client"});
        signal.Value = QString::number(static_cast<int32_t>(wlan->SignalStrength)) + "%";
        encryption.Value = EncryptionText(wlan->Encryption, "No encryption");
        ssid.Value = Ui::DeviceText(wlan->Ssid);
        client.Value = Ui::DeviceText(wlan->ConnectionInfo);
        if (const auto& load = device.GetProperty<TPropertyIntpPing8>(); load.Valid)
            cpu.Value = Ui::DeviceText(load.CpuInfo) + "%";
    }
    state.Lines = {mode, signal, encryption, ssid, client, cpu};
    return state;
}

TModuleBannerARDynamic::TModuleBannerARDynamic() : TWirelessBanner(Banners::THintStyle::AliasAndType) {}

auto TModuleBannerARDynamic::Read(const Intp::TDevice& device, bool wantsSecond) const -> TWlanState
{
    using namespace Intp;
    TWlanState state{.HasChoice = RouterShowsTwoWlans(device.GetType())};
    const bool isSecond = wantsSecond && state.HasChoice;
    TLine connection{"WAN Connection Type : "};
    TLine security{"Security Type                : "};
    TLine ssid{"SSID                             :  "};

    if (const auto* wlan = StoredWlan<TRouterStatus, TPropertyIntpPing5, TPropertyIntpPing7>(device, isSecond))
    {
        state.Links = wlan->PortLinks;
        connection.Value = TextOf(wlan->WanConnectionType,
                                  {"Dynamic/Static IP", "Dynamic/Static IP", "PPPoE", "Modem/3G", "Wireless/Client"});
        security.Value = EncryptionText(wlan->SecurityType, "None");
        ssid.Value = Ui::DeviceText(wlan->Ssid);
    }
    if (RouterShowsWlanTexts(device.GetType()))
        state.Lines = {connection, security, ssid};
    return state;
}
