// One discovered device, and the registry that owns them all. Like the whole layer, for the GUI thread only.
#pragma once

#include "protocol/DeviceType.h"
#include "protocol/MacAddr.h"
#include "protocol/PropertyMap.h"

#include <functional>
#include <list>
#include <optional>

namespace Intp
{

// Ten times the largest plant. Beyond it the registry takes nobody, so that made-up addresses cannot fill the memory.
constexpr size_t MaxDevices = 10'000;

class TDeviceRegistry;

// A device's state bits.
constexpr int dsLoggedIn = 0x1;
constexpr int dsCardMac = 0x4;  // its card MAC is that of one of this station's adapters
constexpr int dsSip = 0x8;      // shown as a warning
constexpr int dsOffline = 0x10; // it did not answer the status monitor's last probe
constexpr int dsPostDone = 0x20;
constexpr int dsPostFailed = 0x40;
constexpr int dsPostPending = 0x80;
constexpr int dsWebLogin = 0x100; // the browser holds its login cookie

struct TCredentials
{
    std::string User;
    std::string Password;
};

// A device can be deleted between any two events: hold it by its MAC address.
class TDevice
{
public:
    TDevice(const TDevice&) = delete;
    TDevice& operator=(const TDevice&) = delete;

    TMacAddr GetMac() const { return m_Mac; }

    void SetState(int bits) { ChangeState(m_State | bits); }
    void ClearState(int bits) { ChangeState(m_State & ~bits); }
    bool HasState(int bits) const { return (m_State & bits) == bits; }

    // A login needs a stored user name; anything else logs out and forgets the credentials.
    void SetLogin(bool login);
    bool IsLogin() const;
    void SetWebLogin() { SetState(dsWebLogin); }
    bool IsWebLogin() const { return HasState(dsWebLogin); }

    void SetCredentials(TCredentials credentials) { m_Credentials = std::move(credentials); }
    const std::string& GetUser() const { return m_Credentials.User; }
    const std::string& GetPassword() const { return m_Credentials.Password; }

    void SetIp(uint32_t ip);
    uint32_t GetIp() const { return m_Ip; }
    // An address that the device has been told to take. It is pending until applied.
    void SetNewIp(uint32_t ip) { m_NewIp = ip; }
    void ApplyNewIp();

    // A device that has been asked and has never answered may be no more than a made-up address.
    void NoteRequest() { m_WasAsked = true; }
    void NoteAnswer() { m_HasAnswered = true; }
    bool OwesFirstAnswer() const { return m_WasAsked && !m_HasAnswered; }

    void SetName(std::string name);
    const std::string& GetName() const { return m_Name; }

    // The web page that the host page last showed for this device, and whether it must be loaded again.
    void SetWebUrl(std::string url) { m_WebUrl = std::move(url); }
    const std::string& GetWebUrl() const { return m_WebUrl; }
    void SetWebRefresh(bool refresh) { m_WebRefresh = refresh; }
    bool GetWebRefresh() const { return m_WebRefresh; }

    void SetTypeIndex(int index);
    int GetTypeIndex() const { return m_TypeIndex; }
    const TDeviceType& GetModel() const { return TDeviceType::At(m_TypeIndex); }
    int GetType() const { return GetModel().Type; }
    uint32_t GetTypeId() const { return GetModel().GetId(); }
    const std::string& GetTypeName() const { return GetModel().Name; }
    int GetPortNum() const { return GetModel().PortNum; }
    int GetPortTrunkNum() const { return GetModel().PortTrunkNum(); }

    // Before any reply a record is empty and not valid.
    template <class T>
    const T& GetProperty() const
    {
        return m_Properties.Get<T>();
    }

    template <class T>
    T& EditProperty()
    {
        return m_Properties.FindOrCreate<T>();
    }

    // The station lists it or watches it, so it never gives way to another device, however long it stays idle.
    void Keep();

private:
    friend class TDeviceRegistry;

    explicit TDevice(TMacAddr mac) : m_Mac(mac) {}
    void ChangeState(int state);

    const TMacAddr m_Mac;
    int m_TypeIndex = TDeviceType::Unknown;
    std::string m_Name;
    std::string m_WebUrl;
    bool m_WebRefresh = false;
    uint32_t m_Ip = 0;
    std::optional<uint32_t> m_NewIp;
    int m_State = 0;
    bool m_WasAsked = false;
    bool m_HasAnswered = false;
    PropertyMap m_Properties;
    TCredentials m_Credentials;
    bool m_IsKept = false;
    // Its place among the devices that may give way, while it is one of them.
    std::optional<std::list<TDevice*>::iterator> m_Yielding;
};

using TDeviceList = std::vector<TDevice*>;

// Hears of each change once it is stored, and only when a value really changed. It must not delete the device.
class TDeviceCallback
{
public:
    virtual ~TDeviceCallback() = default;
    virtual void OnDeviceCreated(TDevice&) {}
    // The device has left the registry, but can still be read.
    virtual void OnDeviceDeleted(TDevice&) {}
    virtual void OnStateChanged(TDevice&, int /*changedBits*/) {}
    virtual void OnIpChanged(TDevice&) {}
    virtual void OnTypeChanged(TDevice&) {}
    virtual void OnNameChanged(TDevice&) {}
};

void SetDeviceCallback(TDeviceCallback* callback);

// The zero and the broadcast address never name a device. One is created only while fewer than MaxDevices are held.
TDevice* GetDevice(TMacAddr mac, bool create = false);
// Why a device asks for a place: it answered a Find with a known model, or a status monitor's row brings it back.
enum class TAdmission
{
    Answered,
    Restored,
};

// Finds or creates a device that answered a Find with a known model or that somebody watches. When the registry is
// full, the device that has been idle longest of those without a session and not kept gives way to it, announced as a
// delete. Without one the device is refused and the refusal callback hears of it and why it was asked for. Whoever
// lists or watches the device keeps it; until then it may give way in its turn.
TDevice* AdmitDevice(TMacAddr mac, TAdmission why);
// Of several devices with one address, the one with the smallest MAC address.
TDevice* FindDeviceByIp(uint32_t ip);
void DeleteDevice(TMacAddr mac);
void DeleteAllDevices();
size_t RegisteredDeviceCount();

// The session engine tells of a device's sessions, since a device with a pending session does not give way.
void NoteSessionStarted(TMacAddr mac);
void NoteSessionEnded(TMacAddr mac);

// Hears when the full registry refuses a device that AdmitDevice asked for, and when a delete has made room again.
class TRefusalCallback
{
public:
    virtual ~TRefusalCallback() = default;
    virtual void OnDeviceRefused(TMacAddr mac, TAdmission why) = 0;
    virtual void OnRoomForDevices() = 0;
};

void SetRefusalCallback(TRefusalCallback* callback);

// While it exists, hears of every deleted device, after the device callback has.
class TDeletionWatch
{
public:
    explicit TDeletionWatch(std::function<void(TMacAddr)> onDeleted);
    TDeletionWatch(const TDeletionWatch&) = delete;
    TDeletionWatch& operator=(const TDeletionWatch&) = delete;
    ~TDeletionWatch();

private:
    uint64_t m_Serial;
};

} // namespace Intp
