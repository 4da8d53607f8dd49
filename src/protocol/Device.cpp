#include "protocol/Device.h"

#include "protocol/TypeWord.h"

#include <set>
#include <utility>

namespace Intp
{
namespace
{

struct TRegistry
{
    std::map<TMacAddr, std::unique_ptr<TDevice>> Devices;
    std::set<std::pair<uint32_t, TMacAddr>> ByIp;
    std::map<uint64_t, std::function<void(TMacAddr)>> Watches;
    uint64_t LastWatch = 0;
    TDeviceCallback* Callback = nullptr;
};

TRegistry& Registry()
{
    static TRegistry registry;
    return registry;
}

TDeviceCallback& Callback()
{
    static TDeviceCallback nobody;
    return Registry().Callback ? *Registry().Callback : nobody;
}

// A watch may add or remove watches, itself included.
void TellWatches(TMacAddr mac)
{
    const auto& watches = Registry().Watches;
    for (auto next = watches.begin(); next != watches.end();)
    {
        const auto [serial, onDeleted] = *next;
        onDeleted(mac);
        next = watches.upper_bound(serial);
    }
}

} // namespace

void TDevice::ChangeState(int state)
{
    if (const int changed = state ^ std::exchange(m_State, state))
        Callback().OnStateChanged(*this, changed);
}

void TDevice::SetLogin(bool login)
{
    if (login && !m_Credentials.User.empty())
    {
        SetState(dsLoggedIn);
    }
    else
    {
        m_Credentials = {};
        ClearState(dsLoggedIn);
    }
    ClearState(dsWebLogin);
}

bool TDevice::IsLogin() const
{
    return NeedsNoLogin(GetType()) || HasState(dsLoggedIn);
}

void TDevice::SetIp(uint32_t ip)
{
    if (ip == m_Ip)
        return;
    if (Registry().ByIp.erase({m_Ip, m_Mac}) > 0)
        Registry().ByIp.emplace(ip, m_Mac);
    m_Ip = ip;
    Callback().OnIpChanged(*this);
}

void TDevice::ApplyNewIp()
{
    if (const std::optional<uint32_t> pending = std::exchange(m_NewIp, std::nullopt))
        SetIp(*pending);
}

void TDevice::SetName(std::string name)
{
    if (name == m_Name)
        return;
    m_Name = std::move(name);
    Callback().OnNameChanged(*this);
}

void TDevice::SetTypeIndex(int index)
{
    if (std::exchange(m_TypeIndex, index) != index)
        Callback().OnTypeChanged(*this);
}

void SetDeviceCallback(TDeviceCallback* callback)
{
    Registry().Callback = callback;
}

TDevice* GetDevice(TMacAddr mac, bool create)
{
    TRegistry& registry = Registry();
    if (const auto found = registry.Devices.find(mac); found != registry.Devices.end())
        return found->second.get();
    if (!create || mac.IsZero() || mac.IsBroadcast())
        return nullptr;

    TDevice& device = *registry.Devices.emplace(mac, new TDevice(mac)).first->second;
    registry.ByIp.emplace(device.GetIp(), mac);
    Callback().OnDeviceCreated(device);
    return &device;
}

TDevice* FindDeviceByIp(uint32_t ip)
{
    const auto first = Registry().ByIp.lower_bound({ip, TMacAddr()});
    return first != Registry().ByIp.end() && first->first == ip ? GetDevice(first->second) : nullptr;
}

void DeleteDevice(TMacAddr mac)
{
    const auto entry = Registry().Devices.extract(mac);
    if (!entry)
        return;
    Registry().ByIp.erase({entry.mapped()->GetIp(), mac});
    Callback().OnDeviceDeleted(*entry.mapped());
    TellWatches(mac);
}

void DeleteAllDevices()
{
    while (!Registry().Devices.empty())
        DeleteDevice(Registry().Devices.begin()->first);
}

size_t RegisteredDeviceCount()
{
    return Registry().Devices.size();
}

TDeletionWatch::TDeletionWatch(std::function<void(TMacAddr)> onDeleted) : m_Serial(++Registry().LastWatch)
{
    Registry().Watches.emplace(m_Serial, std::move(onDeleted));
}

TDeletionWatch::~TDeletionWatch()
{
    Registry().Watches.erase(m_Serial);
}

} // namespace Intp
