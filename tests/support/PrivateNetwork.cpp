#include "support/PrivateNetwork.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{

void Require(bool done, const char* step)
{
    if (done)
        return;
    std::perror(step);
    std::exit(EXIT_FAILURE);
}

void BecomeRootOfOwnUserNamespace()
{
    const std::string user = std::to_string(geteuid());
    const std::string group = std::to_string(getegid());
    Require(unshare(CLONE_NEWUSER) == 0, "cannot create a user namespace");
    std::ofstream("/proc/self/setgroups") << "deny";
    std::ofstream("/proc/self/uid_map") << "0 " + user + " 1";
    std::ofstream("/proc/self/gid_map") << "0 " + group + " 1";
}

} // namespace

void EnterPrivateNetwork()
{
    if (geteuid() != 0)
        BecomeRootOfOwnUserNamespace();
    Require(unshare(CLONE_NEWNET) == 0, "cannot create a network namespace");

    const int control = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    ifreq loopback{.ifr_ifrn = {"lo"}};
    loopback.ifr_flags = IFF_UP;
    Require(ioctl(control, SIOCSIFFLAGS, &loopback) == 0, "cannot bring up the loopback adapter");
    close(control);
}
