#include "lab/Wire.h"
#include "lab/commands/Transfers.h"
#include "protocol/sessions/Transfers.h"
#include "support/TestStation.h"
#include "support/TftpServer.h"
#include "transport/Transport.h"

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <gmock/gmock.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>

using namespace Intp;

TEST(Tftp, ADeviceBacksUpToARealServerAndFetchesTheFileAgain)
{
    Lab::TPlant plant;
    Lab::TDevice& remote = plant.Add();
    remote.LoggedIn = true;
    auto& files = remote.State<Lab::TFiles>();
    const Lab::TBytes original = files.Configuration;
    Lab::TWire wire(plant);
    wire.With([&] { files.OpenSocket = [&](Lab::TIp own) { return wire.OpenSocket(SOCK_DGRAM, own); }; });
    const QTemporaryDir folder;
    const TTftpServer server(folder.path().toStdString());

    TTestStation station;
    TDevice& device = *GetDevice(TMacAddr(remote.Mac), true);
    device.SetIp(remote.Ip);
    TTransport transport([](const std::string& text, const std::string&) { ADD_FAILURE() << text; });
    station.OnSend = [&](const TSentPacket& packet) { transport.Send(packet.Ip, device.GetMac(), packet.Datagram); };
    transport.Start();
    const auto finalCode = [&](TSessionId) {
        EXPECT_TRUE(QTest::qWaitFor([] { return PendingSessionCount() == 0; }, 30'000));
        return station.Results.at(station.Results.size() - 1).Progress.value().Code;
    };

    const TTftpRequest request{.Server = Lab::StationIp(), .FileName = "a.bin"};
    EXPECT_EQ(finalCode(StartSession<TSessionBasicsUpgradeTftp>(device, nullptr, request)), tcFailed);
    EXPECT_EQ(finalCode(StartSession<TSessionBasicsBackupTftp>(device, nullptr, request)), tcDone);
    wire.With([&] { files.Configuration.clear(); });
    EXPECT_EQ(finalCode(StartSession<TSessionBasicsRestoreTftp>(device, nullptr, request)), tcDone);
    EXPECT_EQ(wire.With([&] { return files.Configuration; }), original);
}

TEST(Tftp, TheServerLeavesNoProcessBehind)
{
    // Whatever the server leaves running becomes this process's child, and keeps waitpid from failing.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    {
        const QTemporaryDir folder;
        const TTftpServer server(folder.path().toStdString());
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (waitpid(-1, nullptr, WNOHANG) >= 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD) << "a process of the server still runs";
}
