#include "lab/Cabling.h"

#include "lab/Plant.h"

#include <sstream>
#include <thread>

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/ethtool.h>
#include <linux/rtnetlink.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>

namespace Lab
{
namespace
{

TDescriptor CurrentNamespace()
{
    return TDescriptor(Checked(open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC), "open the network namespace"));
}

// Brings the calling thread back to its present namespace at the end of the scope.
class TExcursion
{
public:
    TExcursion() = default;
    explicit TExcursion(int target) { Checked(setns(target, CLONE_NEWNET), "enter the plant's namespace"); }
    ~TExcursion()
    {
        if (setns(m_Home, CLONE_NEWNET) != 0)
            std::abort();
    }

private:
    TDescriptor m_Home = CurrentNamespace();
};

TDescriptor NewNamespace()
{
    const TExcursion excursion;
    Checked(unshare(CLONE_NEWNET), "create the plant's namespace");
    return CurrentNamespace();
}

std::string SegmentName(size_t index)
{
    return "segment" + std::to_string(index);
}

// Makes a link behave like a card: it sends finished checksums and no oversized frames. Returns once it carries them.
int Prepare(const std::string& name)
{
    const TDescriptor control(Checked(socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0), "open a socket"));
    ifreq link{};
    name.copy(link.ifr_name, IFNAMSIZ - 1);
    ethtool_value offload{.cmd = ETHTOOL_STXCSUM, .data = 0};
    link.ifr_data = reinterpret_cast<char*>(&offload);
    Checked(ioctl(control, SIOCETHTOOL, &link), "switch off checksum offload");

    for (int attempt = 0; attempt < 30000; ++attempt)
    {
        Checked(ioctl(control, SIOCGIFFLAGS, &link), "read a link's flags");
        if (link.ifr_flags & IFF_RUNNING)
            return static_cast<int>(if_nametoindex(name.c_str()));
        std::this_thread::sleep_for(TDuration(1));
    }
    throw std::runtime_error(name + " does not come up");
}

bool TryIp(const char* command, const std::string& lines)
{
    FILE* input = popen(command, "we");
    if (!input)
        return false;
    std::fputs((lines + '\n').c_str(), input);
    return pclose(input) == 0;
}

// Without an IPv6 address a link sends nothing of its own.
std::string QuietUp(const std::string& name)
{
    const bool hasIpv6 = std::filesystem::exists("/proc/sys/net/ipv6");
    return (hasIpv6 ? "link set " + name + " addrgenmode none\n" : "") + "link set " + name + " up\n";
}

} // namespace

TAdapter TAdapter::Default(int index)
{
    const auto number = static_cast<uint8_t>(index + 1);
    return {.Name = "lab" + std::to_string(index),
            .Mac = {0x02, 0x4C, 0x53, 0, 0, number},
            .Ip = StationIp(index),
            .Gateway = index == 0 ? GatewayIp() : 0,
            .GatewayMac = {0x02, 0x4C, 0x47, 0, 0, number}};
}

void RunIp(const std::string& lines)
{
    if (!TryIp("ip -batch -", lines))
        throw std::runtime_error("ip failed on:\n" + lines);
}

TCabling::TCabling(std::vector<TAdapter> adapters)
    : Adapters(std::move(adapters)),
      m_Namespace(NewNamespace()),
      m_Netlink(OpenSocket(AF_NETLINK, SOCK_RAW, NETLINK_ROUTE))
{
    ConnectAdapters();
    {
        const TExcursion inside(m_Namespace);
        std::string lines = "link set lo up\n";
        lines += "link add stack address " + MacText(StackMac) + " type veth peer name stack-end\n";
        std::vector<std::string> links{"stack", "stack-end"};
        for (size_t index = 0; index < Adapters.size(); ++index)
            links.push_back(SegmentName(index));
        for (const std::string& link : links)
            lines += "link set " + link + " arp off\n" + QuietUp(link);
        RunIp(lines + "route add default dev stack");

        Prepare("stack");
        StackLink = Prepare("stack-end");
        for (size_t index = 0; index < Adapters.size(); ++index)
            SegmentLinks.push_back(Prepare(SegmentName(index)));
    }
    for (const TAdapter& adapter : Adapters)
        Prepare(adapter.Name);
}

void TCabling::ConnectAdapters()
{
    const TDescriptor inherited(Checked(dup(m_Namespace), "share the plant's namespace"));
    std::ostringstream lines;
    for (size_t index = 0; index < Adapters.size(); ++index)
    {
        const TAdapter& adapter = Adapters[index];
        lines << "link add " << adapter.Name << " address " << MacText(adapter.Mac) << " type veth peer name "
              << SegmentName(index) << " netns /proc/self/fd/" << inherited << '\n'
              << QuietUp(adapter.Name);
        if (adapter.Ip)
            lines << "address add " << IpText(adapter.Ip) << '/' << adapter.PrefixLength << " broadcast + dev "
                  << adapter.Name << '\n';
        if (adapter.Gateway)
            lines << "route add default via " << IpText(adapter.Gateway) << " dev " << adapter.Name << " metric "
                  << 100 + index << '\n';
    }
    RunIp(lines.str());
}

// The kernel would remove the pairs with the namespace, but only some time later.
TCabling::~TCabling()
{
    std::string lines;
    for (const TAdapter& adapter : Adapters)
        lines += "link delete " + adapter.Name + '\n';
    TryIp("ip -force -batch - 2>/dev/null", lines);
}

TDescriptor TCabling::OpenSocket(int domain, int type, int protocol) const
{
    const TExcursion inside(m_Namespace);
    return TDescriptor(Checked(socket(domain, type | SOCK_CLOEXEC, protocol), "open a socket in the plant"));
}

void TCabling::Hold(TIp ip)
{
    constexpr int Loopback = 1;
    if (!m_Held.insert(ip).second)
        return;
    const struct
    {
        nlmsghdr Header;
        rtmsg Route;
        rtattr DestinationTag;
        uint32_t Destination;
        rtattr LinkTag;
        int Link;
    } request{{.nlmsg_len = sizeof request, .nlmsg_type = RTM_NEWROUTE, .nlmsg_flags = NLM_F_REQUEST | NLM_F_CREATE},
              {.rtm_family = AF_INET,
               .rtm_dst_len = 32,
               .rtm_table = RT_TABLE_LOCAL,
               .rtm_protocol = RTPROT_STATIC,
               .rtm_scope = RT_SCOPE_HOST,
               .rtm_type = RTN_LOCAL},
              {RTA_LENGTH(4), RTA_DST},
              htonl(ip),
              {RTA_LENGTH(4), RTA_OIF},
              Loopback};
    Checked(static_cast<int>(send(m_Netlink, &request, sizeof request, 0)), "give the plant an address");
}

} // namespace Lab
