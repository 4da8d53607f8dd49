#include "app/fleet/ResultRules.h"

#include "netutil/Address.h"
#include "protocol/TypeWord.h"

using namespace Intp;

namespace
{

// Shown as a bare result line.
constexpr TStatus stResultLine = 0xFF01;

bool Mentions(std::string_view name, std::initializer_list<std::string_view> words)
{
    return std::ranges::any_of(words, [name](std::string_view word) { return name.find(word) != name.npos; });
}

bool IsLogin(std::string_view name)
{
    return name == "Login" || name == "LinuxLogin";
}

// These also come about without the operator.
bool IsBackgroundRead(std::string_view name)
{
    return Mentions(name, {"Find", "GetSys", "NetGet", "RedundancyGet", "HeartbeatGet"});
}

std::string ResultLine(std::string_view name, const TDevice& device)
{
    return ">> " + std::string(name) + ": device(" + IpToText(device.GetIp()) + ", " + device.GetMac().ToString() + ")";
}

} // namespace

TResultRules::TResultRules(TAutoLogout& autoLogout, std::function<int()> deviceCount, TNoticeSink showNotice)
    : m_AutoLogout(autoLogout), m_DeviceCount(std::move(deviceCount)), m_ShowNotice(std::move(showNotice))
{}

bool TResultRules::Apply(const TResult& result)
{
    if (result.Name.empty())
        return true;

    switch (result.Status)
    {
    case stOk:
        OnSuccess(*result.Device(), result.Name);
        break;
    case stLoginRequired:
    case stLoggedOut:
        OnRefused(result);
        break;
    case stResultLine:
        m_ShowNotice(ResultLine(result.Name, *result.Device()));
        return false;
    case stFormatError:
    case stSizeError:
    case stTimeout:
        break;
    default:
        if (Mentions(result.Name, {"AdminPasswordSet"}))
            m_ShowNotice("Password Set Error !");
    }
    return true;
}

void TResultRules::NoteChange(const TDevice& device)
{
    if (!AppliesChangesAtOnce(device.GetType()))
        m_Unsaved = true;
}

void TResultRules::OnSuccess(TDevice& device, std::string_view name)
{
    if (!IsBackgroundRead(name))
        m_AutoLogout.RestartCountdown();
    // Despite their names these two change no setting.
    if (Mentions(name, {"FileLenSet", "MSTPXstInfoSet"}))
        return;
    if (Mentions(name, {"AdminPasswordSet"}))
        return device.SetLogin(false);

    const bool appliesAtOnce = AppliesChangesAtOnce(device.GetType());
    if (Mentions(name, {"Set", "Add", "Del", "VlanPortEdit"}))
        NoteChange(device);
    else if (name == "SaveCfg" && !appliesAtOnce)
        m_Unsaved = false;

    if (Mentions(name, {"NetSet"}))
    {
        if (appliesAtOnce)
            device.ApplyNewIp();
    }
    else if (Mentions(name, {"Set"}))
    {
        ShowUnlessThrottled("Set Done", m_UnShowMSGTime);
    }
    else if (IsLogin(name))
    {
        ShowUnlessThrottled("Login Successfully", m_LoginSuccessTime);
    }
}

void TResultRules::OnRefused(const TResult& result)
{
    // A device that counted as logged in is always heard; the others keep quiet while the last such notice holds.
    const auto show = [&](std::string_view notice) {
        if (result.Status == stLoggedOut)
            Show(notice, m_UnShowMSGTime);
        else
            ShowUnlessThrottled(notice, m_UnShowMSGTime);
    };
    if (IsLogin(result.Name) && !result.IsLogout)
        show(" Login Failed");
    else if (result.Status == stLoggedOut)
        show("Logout Successfully");
    else if (!result.IsLogout)
        show(" Login Required");
    else
        show(result.Owner == &m_AutoLogout ? " Auto Logout" : " Logout Successfully");
}

// The more devices there are, the longer their replies to one command keep coming.
void TResultRules::Show(std::string_view notice, TThrottle& throttle)
{
    throttle = Timers().Now() + TDuration(m_DeviceCount() / 50 * 750 + 750);
    m_ShowNotice(notice);
}

void TResultRules::ShowUnlessThrottled(std::string_view notice, TThrottle& throttle)
{
    if (Timers().Now() >= throttle)
        Show(notice, throttle);
}
