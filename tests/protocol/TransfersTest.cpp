#include "protocol/sessions/Transfers.h"
#include "lab/commands/Transfers.h"
#include "support/MemoryLab.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <map>
#include <sys/resource.h>

using namespace Intp;
using namespace std::chrono_literals;
using testing::ElementsAre;
namespace fs = std::filesystem;

namespace
{

TByteVector Pattern(size_t size, unsigned seed = 1)
{
    std::mt19937 random(seed);
    TByteVector bytes(size);
    std::ranges::generate(bytes, [&] { return static_cast<uint8_t>(random() | 1); });
    return bytes;
}

class Transfers : public testing::Test
{
protected:
    Transfers()
    {
        std::string name = fs::temp_directory_path() / "transfers-XXXXXX";
        Folder = mkdtemp(name.data());
    }
    ~Transfers() override { fs::remove_all(Folder); }

    fs::path Write(const char* name, const TByteVector& bytes) const
    {
        std::ofstream(Folder / name, std::ios::binary) << std::string(bytes.begin(), bytes.end());
        return Folder / name;
    }

    TByteVector Read(const char* name) const
    {
        std::ifstream file(Folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }

    ptrdiff_t FileCount() const { return std::distance(fs::directory_iterator(Folder), {}); }

    TSessionId Upgrade(TDevice& device, const TByteVector& image)
    {
        Lab.Run<TSessionFileLenSet>(device, TFileLength{static_cast<uint32_t>(image.size())});
        const std::string name = "image" + std::to_string(FileCount());
        return StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, Write(name.c_str(), image));
    }

    // The block numbers that have gone out since the last call.
    std::vector<int> TakeBlocks()
    {
        std::vector<int> blocks;
        for (const TSentPacket& packet : std::exchange(Lab.Sent, {}))
            blocks.push_back(packet.Payload().at(0) << 8 | packet.Payload().at(1));
        return blocks;
    }

    fs::path Folder;
    TMemoryLab Lab;
};

} // namespace

TEST_F(Transfers, AConfigurationSurvivesBackupWithLossAndRestoreInBursts)
{
    auto [device, remote] = Lab.Connect({.Type = 5});
    auto& files = remote.State<Lab::TFiles>();
    const TByteVector original = files.Configuration = Pattern(40'000);
    int replies = 0;
    remote.Faults.LoseReply = [&](Lab::TBytes&) { return ++replies == 3 || replies == 50; };
    Lab.Run<TSessionFileLenGet>(device);
    const uint32_t length = device.GetProperty<TPropertyFileLenGet>().Length;
    ASSERT_EQ(Lab.Run<TSessionBasicsBackupBuildin>(device, Folder / "first", length), stOk);
    EXPECT_EQ(Read("first"), original);
    EXPECT_EQ(fs::status(Folder / "first").permissions(), fs::perms::owner_read | fs::perms::owner_write);

    files.Configuration.clear();
    files.Burst = 16;
    Lab.Run<TSessionFileLenSet>(device, TFileLength{length});
    ASSERT_EQ(Lab.Run<TSessionBasicsRestoreBuildin>(device, Folder / "first"), stOk);
    ASSERT_EQ(Lab.Run<TSessionBasicsBackupBuildin>(device, Folder / "second", length), stOk);
    EXPECT_EQ(Read("second"), original);
}

TEST_F(Transfers, HowMuchOfTheLastBlockIsKept)
{
    const struct
    {
        int Type;
        size_t Size;
        std::optional<uint32_t> Length;
        size_t Written;
    } cases[] = {{0, 1300, 1300, 1536}, {0x85, 1300, 1300, 1300}, {5, 1300, {}, 1536},
                 {9, 1024, 1024, 1024}, {9, 1025, 1024, 1024},    {3, 512, 512, 512}};
    for (const auto& each : cases)
    {
        auto [device, remote] = Lab.Connect({.Type = each.Type});
        remote.State<Lab::TFiles>().Configuration = Pattern(each.Size);
        Lab.Run<TSessionBasicsBackupBuildin>(device, Folder / "copy", each.Length);
        EXPECT_EQ(Read("copy").size(), each.Written) << each.Type << " " << each.Size;
        EXPECT_EQ(Lab.Results.back().Progress.value().Code, tcDone);
    }
}

TEST_F(Transfers, AFailedBackupLeavesTheEarlierCopyAndNothingElse)
{
    auto [device, remote] = Lab.Connect();
    const fs::path target = Write("copy", Pattern(100));
    remote.Faults.LoseRequest = [](const Lab::TRequest& request) { return request.Payload.at(1) == 2; };
    EXPECT_EQ(Lab.Run<TSessionBasicsBackupBuildin>(device, target), stTimeout);
    EXPECT_THAT(TakeBlocks(), ElementsAre(0, 1, 2, 2, 2, 2, 2, 2));

    // A full disk that shows only when the file is closed.
    remote.Faults = {};
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlimit small{1000, limit.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const TStatus status = Lab.Run<TSessionBasicsBackupBuildin>(device, target);
    setrlimit(RLIMIT_FSIZE, &limit);
    EXPECT_EQ(status, stBadReply);

    EXPECT_EQ(Read("copy"), Pattern(100));
    EXPECT_EQ(FileCount(), 1);
    EXPECT_FALSE(StartSession<TSessionBasicsBackupBuildin>(device, nullptr, Folder / "missing" / "copy"));
}

TEST_F(Transfers, TheDeviceDrivesAnUpload)
{
    auto [device, remote] = Lab.Connect();
    remote.Faults.Silent = true;
    const TByteVector image = Pattern(600);
    StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, Write("image", image));
    Lab.Reply(device, 0x100, Hex("0000 0000"));
    EXPECT_EQ(Lab.Sent.back().Datagram.size(), 526u);
    EXPECT_EQ(Lab.Sent.back().Payload(), Hex("0001") + TByteVector(image.begin() + 512, image.end()) + Zeros(424));
    EXPECT_THAT(TakeBlocks(), ElementsAre(0, 1));

    Lab.Reply(device, 0x100, Hex("0009 0005"));
    EXPECT_EQ(Lab.Results.back().Progress.value().Block, 10u);
    const std::vector<int> burst = TakeBlocks();
    EXPECT_EQ(std::tuple(burst.size(), burst.front(), burst.back()), std::tuple(32u, 10, 41));
    Lab.Advance(3s);
    EXPECT_EQ(TakeBlocks(), burst);
    Lab.Reply(device, 0x100, Hex("0009 0003"));
    EXPECT_THAT(TakeBlocks(), ElementsAre(9));

    Lab.Advance(17s);
    EXPECT_EQ(TakeBlocks().size(), 5 * 32u);
    EXPECT_EQ(PendingSessionCount(), 1u);
    Lab.Advance(1s);
    EXPECT_EQ(Lab.Results.back().Status, stTimeout);
}

TEST_F(Transfers, AnUpgradeOutwaitsTheFlashAndARetryDeliversItsOwnFile)
{
    auto [device, remote] = Lab.Connect();
    auto& files = remote.State<Lab::TFiles>();
    files.FlashTime = 8min;
    files.FlashFails = true;
    const TSessionId failing = Upgrade(device, Pattern(3000, 1));
    Lab.Advance(7min);
    EXPECT_FALSE(StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, Write("other", Pattern(10))));
    Lab.Advance(1min);
    EXPECT_EQ(Lab.Results.back().Progress.value().Code, tcFailed);

    files.FlashFails = false;
    EXPECT_EQ(Lab.Await(Upgrade(device, Pattern(5000, 2))), stOk);
    EXPECT_EQ(files.Firmware, Pattern(5000, 2));
    Lab.Advance(20min);
    for (const TResult& result : Lab.Results)
        EXPECT_FALSE(result.Session == failing && result.Final);
}

TEST_F(Transfers, AnUploadNeedsAReadableNonEmptyFileThatBlockNumbersCanCover)
{
    auto [device, remote] = Lab.Connect();
    const fs::path large = Write("large", {});
    fs::resize_file(large, 33'554'433);
    fs::create_symlink(Write("empty", {}), Folder / "link");
    for (const fs::path& path : {large, Folder / "empty", Folder / "link", Folder, Folder / "missing"})
        EXPECT_FALSE(StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, path)) << path;
    EXPECT_TRUE(Lab.Sent.empty());
    fs::resize_file(large, 33'554'432);
    EXPECT_TRUE(StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, large));
}

TEST_F(Transfers, AFileCutDuringItsUploadFailsItAndTheDeviceKeepsWhatItHeld)
{
    // The cut comes as a block arrives; a block that is lost on its way must be sent again, and that send fails.
    const struct
    {
        uintmax_t Size;
        uint8_t Block;
        bool IsLost;
    } cases[] = {{0, 0, false}, {700, 0, false}, {700, 1, true}};
    for (const auto& each : cases)
    {
        auto [device, remote] = Lab.Connect();
        const Lab::TBytes original = remote.State<Lab::TFiles>().Configuration;
        const fs::path source = Write("source", Pattern(2000));
        Lab.Run<TSessionFileLenSet>(device, TFileLength{2000});
        bool isCut = false;
        remote.Faults.LoseRequest = [&](const Lab::TRequest& request) {
            if (request.Command != 0x102 || request.Payload.at(1) != each.Block || std::exchange(isCut, true))
                return false;
            fs::resize_file(source, each.Size);
            return each.IsLost;
        };
        const TDuration start = Timers().Now();
        EXPECT_EQ(Lab.Run<TSessionBasicsRestoreBuildin>(device, source), stBadReply) << each.Size;
        EXPECT_LE(Timers().Now() - start, 3s) << each.Size;
        EXPECT_EQ(remote.Requests.back().Status, stBadReply) << each.Size;
        EXPECT_EQ(remote.State<Lab::TFiles>().Configuration, original) << each.Size;
    }
}

TEST_F(Transfers, AnUploadWhoseFileNoLongerHasTheAnnouncedLengthSendsNothing)
{
    auto [device, remote] = Lab.Connect();
    const Lab::TBytes original = remote.State<Lab::TFiles>().Configuration;
    for (const size_t size : {1000u, 4000u})
    {
        Lab.Run<TSessionFileLenSet>(device, TFileLength{2048});
        Lab.Sent.clear();
        const auto session = std::make_shared<TSessionBasicsRestoreBuildin>(Write("source", Pattern(size)), 2048);
        EXPECT_FALSE(session->MatchesAnnouncement()) << size;
        EXPECT_FALSE(TSession::Start(session, device, nullptr)) << size;
        EXPECT_TRUE(Lab.Sent.empty()) << size;
        EXPECT_EQ(remote.State<Lab::TFiles>().Configuration, original) << size;
    }
    EXPECT_EQ(Lab.Run<TSessionBasicsRestoreBuildin>(device, Write("source", Pattern(2048)), 2048), stOk);
    EXPECT_EQ(remote.State<Lab::TFiles>().Configuration, Pattern(2048));
}

TEST_F(Transfers, RequestsThatArriveTwiceDoNotSnowball)
{
    auto [device, remote] = Lab.Connect();
    Lab.OnSend = [this](const TSentPacket& packet) {
        ASSERT_LT(Lab.Sent.size(), 300u);
        Lab.Plant.Deliver(packet.Ip, packet.Datagram, Lab.Station);
    };
    const TByteVector image = Pattern(100 * 512);
    EXPECT_EQ(Lab.Await(Upgrade(device, image)), stOk);
    EXPECT_EQ(remote.State<Lab::TFiles>().Firmware, image);

    remote.State<Lab::TFiles>().Configuration = image;
    EXPECT_EQ(Lab.Run<TSessionBasicsBackupBuildin>(device, Folder / "copy"), stOk);
    EXPECT_EQ(Read("copy"), image);
    EXPECT_EQ(Lab.Sent.size(), 201u);
}

TEST_F(Transfers, CopiesThatArriveLateDoNotSnowballEither)
{
    auto [device, remote] = Lab.Connect();
    // It acknowledges whatever block it gets, and the copy of each reply takes a slower way.
    std::map<int, TByteVector> blocks;
    remote.Faults.Handlers[0x100] = [&](Lab::TCall& call) {
        ASSERT_LT(Lab.Sent.size(), 300u);
        const uint16_t block = call.In.U16();
        const Lab::TByteView data = call.In.Take(512);
        blocks[block].assign(data.begin(), data.end());
        for (const auto delay : {2ms, 7ms})
            call.Reply(Lab::TWriter().U16(block).U16(block < 99 ? tcRunning : tcFailed), Lab::Ok, delay);
    };
    const TByteVector image = Pattern(100 * 512);
    StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, Write("image", image));
    Lab.Advance(202ms); // the failure has come, and after it only the copy of an earlier acknowledgement

    TByteVector received;
    for (const auto& [number, data] : blocks)
        received = received + data;
    EXPECT_TRUE(received == image);
    EXPECT_EQ(Lab.Sent.size(), 100u);
    EXPECT_TRUE(StartSession<TSessionBasicsUpgradeBuildin>(device, nullptr, Folder / "image"));
}

TEST_F(Transfers, ATftpTransferIsFollowedByItsCodes)
{
    auto [device, remote] = Lab.Connect();
    remote.Faults.Silent = true;
    EXPECT_EQ(Lab.Request<TSessionBasicsUpgradeTftp>(device, {.Server = 0xC0A8010A, .FileName = "a.bin"}),
              Hex("c0a8010a 0045") + Field("a.bin", 32));
    for (const char* code : {"00000000", "00000001", "00000007"})
    {
        Lab.Advance(50s);
        Lab.Reply(device, 0x10B, Hex(code));
    }
    std::vector<std::tuple<std::string_view, uint32_t, bool>> heard;
    for (const TResult& result : Lab.Results)
        heard.emplace_back(result.Name, result.Progress.value().Code, result.Final);
    EXPECT_THAT(heard, ElementsAre(std::tuple("", 0, false), std::tuple("", 1, false), std::tuple("TftpUpd", 4, true)));
}
