#include "ui/Pictures.h"

#include <array>

namespace Ui
{
namespace
{

// In the order of TPicture.
constexpr std::array FileNames = {"",
                                  "discovery",
                                  "filter",
                                  "login",
                                  "logout",
                                  "auto-logout",
                                  "reboot",
                                  "internet",
                                  "refresh",
                                  "refresh-all",
                                  "clear-state",
                                  "preference",
                                  "open",
                                  "import",
                                  "save",
                                  "save-default",
                                  "about",
                                  "exit",
                                  "accept",
                                  "cancel",
                                  "add",
                                  "remove",
                                  "delete",
                                  "change",
                                  "edit",
                                  "copy",
                                  "clear",
                                  "next",
                                  "previous",
                                  "backup",
                                  "restore",
                                  "firmware",
                                  "move-right",
                                  "move-all-right",
                                  "move-left",
                                  "move-all-left",
                                  "move-top",
                                  "move-up",
                                  "move-down",
                                  "move-bottom",
                                  "running",
                                  "done",
                                  "done-with-warning",
                                  "failed",
                                  "timed-out",
                                  "writing-flash",
                                  "information",
                                  "warning",
                                  "error",
                                  "question",
                                  "device",
                                  "device-login",
                                  "device-warning",
                                  "device-login-warning",
                                  "adapter",
                                  "adapter-login",
                                  "adapter-warning",
                                  "adapter-login-warning",
                                  "device-offline",
                                  "device-login-ok",
                                  "device-login-error",
                                  "device-login-timer",
                                  "root",
                                  "devices",
                                  "monitor",
                                  "scan",
                                  "syslog",
                                  "folder",
                                  "page",
                                  "wizard",
                                  "wizard-ip",
                                  "wizard-firmware",
                                  "wizard-backup",
                                  "wizard-restore",
                                  "wizard-ring",
                                  "wizard-large",
                                  "program",
                                  "logo"};
static_assert(FileNames.size() == size_t(TPicture::Logo) + 1);

} // namespace

QIcon Icon(TPicture picture)
{
    static std::array<QIcon, FileNames.size()> icons;
    QIcon& icon = icons[size_t(picture)];
    if (icon.isNull() && picture != TPicture::None)
        icon = QIcon(QString(":/pictures/%1.svg").arg(FileNames[size_t(picture)]));
    return icon;
}

} // namespace Ui
