#include "protocol/Device.h"

#include "protocol/TypeWord.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace Intp
{

// Devices that nobody keeps and that have no session wait in the order in which they became idle, so that the one to
// give way is found at once, however many there are.
class TDeviceRegistry
{
public:
    std::map<TMacAddr, std::unique_ptr<TDevice>> Devices;
    std::set<std::pair<uint32_t, TMacAddr>> ByIp;
    std::map<uint64_t, std::function<void(TMacAddr)>> Watches;
    uint64_t LastWatch = 0;
    TDeviceCallback* DeviceCallback = nullptr;
    TRefusalCallback* RefusalCallback = nullptr;
    // The number of pending sessions of each device that has any, whether or not it is registered.
    std::unordered_map<TMacAddr, size_t> Busy;
    std::list<TDevice*> Yielding;

    TDevice* Find(TMacAddr mac) const
    {
        const auto found = Devices.find(mac);
        return found == Devices.end() ? nullptr : found->second.get();
    }

    TDevice& Create(TMacAddr mac);
    // Announced as a delete. True when it took the registry below its capacity.
    bool Remove(TMacAddr mac);
    // Makes room for a kept device. False when every device is kept or busy.
    bool MakeRoom();

    void MayYield(TDevice& device)
    {
        if (!device.m_IsKept && !device.m_Yielding && !Busy.contains(device.GetMac()))
            device.m_Yielding = Yielding.insert(Yielding.end(), &device);
    }

    void StopYielding(TDevice& device)
    {
        if (device.m_Yielding)
            Yielding.erase(*std::exchange(device.m_Yielding, std::nullopt));
    }
};

namespace
{

TDeviceRegistry& Registry()
{
    static TDeviceRegistry registry;
    return registry;
}

TDeviceCallback& Callback()
{
    static TDeviceCallback nobody;
    return Registry().DeviceCallback ? *Registry().DeviceCallback : nobody;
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

bool NamesDevice(TMacAddr mac)
{
    return !mac.IsZero() && !mac.IsBroadcast();
}

} // namespace

TDevice& TDeviceRegistry::Create(TMacAddr mac)
{
    TDevice& device = *Devices.emplace(mac, new TDevice(mac)).first->second;
    ByIp.emplace(device.GetIp(), mac);
    MayYield(device);
    return device;
}

bool TDeviceRegistry::Remove(TMacAddr mac)
{
    const auto entry = Devices.extract(mac);
    if (!entry)
        return false;
    StopYielding(*entry.mapped());
    ByIp.erase({entry.mapped()->GetIp(), mac});
    Callback().OnDeviceDeleted(*entry.mapped());
    TellWatches(mac);
    return Devices.size() == MaxDevices - 1;
}

bool TDeviceRegistry::MakeRoom()
{
    if (Yielding.empty())
        return false;
    Remove(Yielding.front()->GetMac());
    return true;
}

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

void TDevice::Keep()
{
    m_IsKept = true;
    Registry().StopYielding(*this);
}

void SetDeviceCallback(TDeviceCallback* callback)
{
    Registry().DeviceCallback = callback;
}

TDevice* GetDevice(TMacAddr mac, bool create)
{
    TDeviceRegistry& registry = Registry();
    if (TDevice* device = registry.Find(mac))
        return device;
    if (!create || !NamesDevice(mac) || registry.Devices.size() >= MaxDevices)
        return nullptr;

    TDevice& device = registry.Create(mac);
    Callback().OnDeviceCreated(device);
    return &device;
}

TDevice* AdmitDevice(TMacAddr mac, TAdmission why)
{
    TDeviceRegistry& registry = Registry();
    if (TDevice* device = registry.Find(mac))
        return device;
    if (!NamesDevice(mac))
        return nullptr;
    if (registry.Devices.size() >= MaxDevices && !registry.MakeRoom())
    {
        if (registry.RefusalCallback)
            registry.RefusalCallback->OnDeviceRefused(mac, why);
        return nullptr;
    }

    TDevice& device = registry.Create(mac);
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
    if (Registry().Remove(mac) && Registry().RefusalCallback)
        Registry().RefusalCallback->OnRoomForDevices();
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

void NoteSessionStarted(TMacAddr mac)
{
    TDeviceRegistry& registry = Registry();
    if (++registry.Busy[mac] == 1)
        if (TDevice* device = registry.Find(mac))
            registry.StopYielding(*device);
}

void NoteSessionEnded(TMacAddr mac)
{
    TDeviceRegistry& registry = Registry();
    const auto busy = registry.Busy.find(mac);
    if (busy == registry.Busy.end() || --busy->second > 0)
        return;
    registry.Busy.erase(busy);
    if (TDevice* device = registry.Find(mac))
        registry.MayYield(*device);
}

void SetRefusalCallback(TRefusalCallback* callback)
{
    Registry().RefusalCallback = callback;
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
