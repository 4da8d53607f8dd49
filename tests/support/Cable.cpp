#include "support/Cable.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

void RunIp(const std::string& arguments)
{
    if (std::system(("ip " + arguments).c_str()) != 0)
        throw std::runtime_error("ip " + arguments);
}

TCable::TCable(uint8_t number) : Name("cable" + std::to_string(number)), Mac({2, 0, 0, 0, 0, number})
{
    // As the port of a bridge that is down, the far end is none of the station's adapters.
    RunIp("link add " + Name + "-hide type bridge");
    RunIp("link add " + Name + " up address " + Mac.ToString() + " type veth peer name " + Name + "-far");
    RunIp("link set " + Name + "-far master " + Name + "-hide up");
    RunIp("address add 192.168." + std::to_string(number) + ".10/24 dev " + Name);
    m_FarEnd = Platform::TCaptureHandle::Open(Name + "-far", "udp", 5000).value();
}

TCable::~TCable()
{
    std::system(("ip link delete " + Name + "; ip link delete " + Name + "-hide").c_str());
}

const std::vector<std::vector<uint8_t>>& TCable::Frames()
{
    m_FarEnd->Read([this](std::span<const uint8_t> frame) { m_Frames.emplace_back(frame.begin(), frame.end()); });
    return m_Frames;
}

// A veth pair counts what its receiving side's queue had no room for as dropped by the sending side. The table of
// /proc is that of the namespace, where /sys may show another's.
uint64_t TCable::DroppedOnTheWay() const
{
    std::ifstream table("/proc/net/dev");
    for (std::string line; std::getline(table, line);)
    {
        std::istringstream fields(line);
        std::string name;
        fields >> name;
        if (name != Name + "-far:")
            continue;
        // Eight counts of receiving, then the bytes, frames, errors and drops of sending.
        uint64_t count = 0;
        for (int field = 0; field < 12; ++field)
            fields >> count;
        return count;
    }
    throw std::runtime_error("no counts of " + Name + "-far");
}
