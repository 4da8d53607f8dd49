#include "lab/commands/Transfers.h"

#include "lab/Plant.h"
#include "lab/TftpClient.h"

#include <algorithm>

namespace Lab
{

TFiles::TFiles(TDevice& device)
{
    std::string text = "! " + device.Model.Name + " " + MacText(device.Mac) + "\n";
    for (int port = 1; port <= 40; ++port)
        text += "interface " + std::to_string(port) + "\n  speed auto\n  no shutdown\n";
    Configuration = BytesOf(text);
    Configuration.resize(2048, '\n');
}

namespace
{

constexpr size_t BlockSize = 512;
constexpr uint16_t Running = 0, WritingFlash = 1, Done = 2, Failed = 4;

struct TUpload
{
    std::optional<size_t> Length; // as the station announced it
    TBytes Received;
};

size_t BlocksOf(size_t length)
{
    return std::max<size_t>(1, (length + BlockSize - 1) / BlockSize);
}

void Backup(TCall& call)
{
    const TBytes& file = call.Device.State<TFiles>().Configuration;
    const size_t block = call.In.U16();
    call.In.End();
    const TByteView rest = TByteView(file).subspan(std::min(block * BlockSize, file.size()));
    call.Reply(TWriter()
                   .U16(block + 1 >= BlocksOf(file.size()) ? 0xFFFF : block)
                   .Bytes(rest.first(std::min(BlockSize, rest.size())))
                   .PadTo(2 + BlockSize));
}

// Says that the flash is being written, and later how that went.
void Flash(TCall& call, TBytes TFiles::* target, TBytes image, uint16_t block)
{
    TFiles& files = call.Device.State<TFiles>();
    if (!files.FlashFails)
        files.*target = std::move(image);
    call.Reply(TWriter().U16(block).U16(WritingFlash));
    call.Reply(TWriter().U16(block).U16(files.FlashFails ? Failed : Done), Ok, files.FlashTime);
}

// A device that was not told the length takes the first empty block for the end of the file.
bool IsComplete(TUpload& upload)
{
    if (upload.Length ? upload.Received.size() < *upload.Length
                      : std::ranges::count(TByteView(upload.Received).last(BlockSize), 0) < int{BlockSize})
        return false;
    upload.Received.resize(upload.Length.value_or(upload.Received.size() - BlockSize));
    return true;
}

void Upload(TCall& call, TBytes TFiles::* target)
{
    auto& upload = call.Device.State<TUpload>();
    const int burst = call.Device.State<TFiles>().Burst;
    const size_t block = call.In.U16();
    const TByteView data = call.In.Take(BlockSize);
    call.In.End();
    if (block == 0)
        upload.Received.clear();

    if (block * BlockSize == upload.Received.size())
    {
        upload.Received.insert(upload.Received.end(), data.begin(), data.end());
        if (IsComplete(upload))
            return Flash(call, target, std::exchange(upload.Received, {}), block);
    }
    // The last block of a burst is acknowledged, also when it comes again, unless one before it is missing.
    if ((block + 1) * BlockSize == upload.Received.size() && block % burst == 0)
        call.Reply(TWriter().U16(block).U16(burst == 32 ? 5 : burst == 16 ? 6 : Running));
}

// Without a target the device sends its configuration.
void Tftp(TCall& call, TBytes TFiles::* target)
{
    TFiles& files = call.Device.State<TFiles>();
    const TIp server = call.In.U32();
    const uint16_t port = call.In.U16();
    const std::string name = call.In.Text(32);
    call.In.End();
    call.Reply(TWriter().U32(Running));

    if (files.OpenSocket)
    {
        auto client = std::make_shared<TTftpClient>(files.OpenSocket(call.Device.Ip), server, port);
        const auto onEnd = [&device = call.Device, command = call.Request.Command, target](std::optional<TBytes> file) {
            if (file && target)
            {
                device.State<TFiles>().*target = std::move(*file);
                device.Send(command, Ok, TWriter().U32(WritingFlash).Data);
            }
            device.Send(command, Ok, TWriter().U32(file ? Done : Failed).Data);
        };
        target ? client->Get(name) : client->Put(name, files.Configuration);
        return TTftpClient::Run(client, call.Device.Plant, onEnd);
    }
    call.Reply(TWriter().U32(Failed));
}

const TFamily Transfers([](TCommandTable& table) {
    table.Add(0x100, 4, [](TCall& call) { Upload(call, &TFiles::Firmware); });
    table.Add(0x101, 2 + BlockSize, Backup);
    table.Add(0x102, 4, [](TCall& call) { Upload(call, &TFiles::Configuration); });
    table.Add(0x109, 4, [](TCall& call) { Tftp(call, nullptr); });
    table.Add(0x10A, 4, [](TCall& call) { Tftp(call, &TFiles::Configuration); });
    table.Add(0x10B, 4, [](TCall& call) { Tftp(call, &TFiles::Firmware); });
    table.Add(0x120, 4, [](TCall& call) {
        call.Device.State<TUpload>().Length = call.In.U32();
        call.In.End();
        call.Reply();
    });
    table.Get(0x121, 4, [](TDevice& device, TWriter& out) { out.U32(device.State<TFiles>().Configuration.size()); });
});

} // namespace
} // namespace Lab
