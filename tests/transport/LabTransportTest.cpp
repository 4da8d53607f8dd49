#include "lab/Wire.h"
#include "protocol/sessions/Basics.h"
#include "protocol/sessions/Discovery.h"
#include "support/TestStation.h"
#include "transport/Transport.h"

#include <QTest>
#include <gmock/gmock.h>

using namespace Intp;

TEST(LabTransport, RequestsReachDevicesOnTwoAdaptersAndBehindAGateway)
{
    Lab::TPlant plant;
    const std::vector<Lab::TDevice*> remotes{&plant.Add(), &plant.Add({}, {.Adapter = 1}),
                                             &plant.Add({}, {.Routed = true})};
    std::map<uint32_t, std::string> names;
    for (Lab::TDevice* remote : remotes)
        names[remote->Ip] = remote->Name = "Device " + std::to_string(names.size());
    Lab::TWire wire(plant);

    TTestStation station;
    TTransport transport([](const std::string& text, const std::string&) { ADD_FAILURE() << text; });
    station.OnSend = [&](const TSentPacket& packet) {
        const TDevice* device = FindDeviceByIp(packet.Ip);
        transport.Send(packet.Ip, device ? device->GetMac() : TMacAddr::Broadcast(), packet.Datagram);
    };
    transport.Start();

    for (const auto& [ip, name] : names)
    {
        TSessionIntpFind::Find(nullptr, ip);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FindDeviceByIp(ip) != nullptr; }, 30'000)) << name;
        QueryDevice<TSessionBasicsSettingsGet>(FindDeviceByIp(ip));
        EXPECT_TRUE(QTest::qWaitFor([&] { return FindDeviceByIp(ip)->GetName() == name; }, 30'000)) << name;
    }
    EXPECT_EQ(wire.RejectedFrames(), 0u);
}
