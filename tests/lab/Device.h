// One simulated device. Its state is public: a test sets it up and inspects it directly.
#pragma once

#include "lab/Command.h"
#include "lab/Model.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <typeindex>

namespace Lab
{

class TPlant;

inline constexpr char FactoryUser[] = "admin";
inline constexpr char FactoryPassword[] = "secret";
inline constexpr TIp FactoryIp = Ip(10, 20, 0, 254);

struct TPort
{
    uint8_t Type = 1; // 1000TX
    bool LinkUp = true;
    bool Enabled = true;
    uint8_t SpeedDuplex = 1; // 1G Full
    bool FlowControl = false;
    bool Alarm = false;
};

enum class TLed : uint8_t
{
    Absent,
    Off,
    Green,
    Orange,
    BlinkingGreen,
    BlinkingOrange
};

struct TLeds
{
    TLed Power1 = TLed::Green;
    TLed Power2 = TLed::Green;
    TLed Power3 = TLed::Absent;
    TLed RingMaster = TLed::Off;
    TLed Ring = TLed::Off;
    TLed Fault = TLed::Off;
};

struct TWlan
{
    uint16_t Mode = 2; // an access point's operation mode, a router's WAN connection type
    uint16_t Encryption = 2;
    uint32_t Signal = 80;
    std::string Ssid;
    std::string ConnectionInfo;
    uint32_t LinkMask = ~0u; // which of the device's links this interface reports
};

// How a device misbehaves. Chance comes from the plant's seed, so a run repeats exactly.
struct TFaults
{
    bool Silent = false;                   // as if unplugged: no reply, ARP, ping, TCP or syslog
    double Loss = 0;                       // the chance that a reply is lost
    double Repeat = 0;                     // the chance that a reply comes twice
    TDuration Delay{};                     // of every reply
    std::set<uint16_t> Ignored;            // commands that are logged, but neither carried out nor answered
    std::map<uint16_t, uint16_t> Status;   // commands that are refused, and with what
    std::map<uint16_t, THandler> Handlers; // these stand in for the device's own, and need no login
    // Each sees everything that passes, and returns true to lose it. A reply may also be altered.
    std::function<bool(const TRequest&)> LoseRequest;
    std::function<bool(TBytes& datagram)> LoseReply;
};

class TDevice
{
public:
    TDevice(TPlant& plant, TModel model, const TMac& mac);
    TDevice(const TDevice&) = delete;

    // The state of a command family, made on first use: from the device where T has such a constructor. A factory
    // reset renews it in place, unless T declares `static constexpr bool SurvivesReset = true`.
    template <class T>
    T& State()
    {
        TState& state = m_States[typeid(T)];
        if (!state.Value)
        {
            if constexpr (std::is_constructible_v<T, TDevice&>)
                state.Value = std::make_shared<T>(*this);
            else
                state.Value = std::make_shared<T>();
            if constexpr (!requires { T::SurvivesReset; })
                state.Renew = [](TDevice& device, void* value) {
                    if constexpr (std::is_constructible_v<T, TDevice&>)
                        *static_cast<T*>(value) = T(device);
                    else
                        *static_cast<T*>(value) = T();
                };
        }
        return *static_cast<T*>(state.Value.get());
    }

    bool IsAlive() const;
    uint32_t PortMask(bool TPort::* flag) const;
    std::vector<TRequest> RequestsOf(uint16_t command) const;
    size_t Count(uint16_t command) const { return RequestsOf(command).size(); }

    void Receive(const TRequest& request);
    // A datagram of the protocol to the station, subject to the faults.
    void Send(uint16_t command, uint16_t status, TByteView payload, TDuration delay = {});
    void SendHeartbeat();
    // An RFC 3164 message of the facility local0; severity 5 is a notice.
    void SendSyslog(std::string_view message, int severity = 5);
    // Plugs or pulls a cable, counting ports from 1, and tells syslog.
    void SetLink(int port, bool up);
    void Reboot();
    void RestoreFactorySettings(bool keepLogin, bool keepAddress);

    TPlant& Plant;
    const TModel Model;
    const TMac Mac;
    const uint32_t ModelKey = Model.Key();
    int Adapter = 0;     // the station's adapter that leads here
    bool Routed = false; // behind that adapter's gateway
    TPeer Station;       // who asked last; replies and heartbeats go there

    TIp Ip = FactoryIp;
    TIp Netmask = 0xFFFF0000;
    TIp Gateway = 0;
    TIp Dns1 = 0;
    TIp Dns2 = 0;
    bool Dhcp = false;
    TIp Lease = 0; // the address that DHCP would give; with none the device keeps its own

    std::string Name = Model.Name;
    std::string Description = "Managed industrial Ethernet device";
    std::string Location;
    std::string Contact;
    std::string ObjectId = "32473.1"; // the enterprise number reserved for examples
    uint16_t KernelVersion = 0x0205;
    uint16_t FirmwareVersion = 0x010C;
    uint32_t HardwareVersion = 0x01000101;

    std::string User = FactoryUser;
    std::string Password = FactoryPassword;
    bool LoggedIn = false;
    uint32_t TextLoginKey = 0x5A3C96E1;
    int TextLoginRotation = 7;

    std::vector<TPort> Ports; // port 1 first
    uint32_t PowerFaults = 0; // bit 0 is input 1
    TLeds Leds;
    std::array<TWlan, 2> Wlans{{{.Ssid = "plant"}, {.Ssid = "plant-5g"}}};
    std::string CpuLoad = "12";
    bool SipWarning = false;

    bool Unsaved = false;
    int Saves = 0;
    int Reboots = 0;
    TDuration RebootTime{}; // how long a reboot keeps it silent

    TFaults Faults;
    std::vector<TRequest> Requests; // all that it received, oldest first

private:
    struct TState
    {
        std::shared_ptr<void> Value;
        void (*Renew)(TDevice&, void*) = nullptr;
    };

    void Answer(const TRequest& request);

    std::map<std::type_index, TState> m_States;
    TDuration m_UpAt{};
    std::optional<TIp> m_IpAtNextStart;
};

} // namespace Lab
