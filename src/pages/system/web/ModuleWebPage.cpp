#include "pages/system/web/ModuleWebPage.h"

#include "netutil/Adapters.h"
#include "pages/ModuleCallback.h"
#include "pages/system/web/BrowserView.h"
#include "pages/system/web/Downloads.h"
#include "pages/system/web/LoginCookies.h"
#include "pages/system/web/PostReplay.h"
#include "ui/Messages.h"

#include <QVBoxLayout>

using namespace Intp;
using namespace std::chrono_literals;
using enum TPostResult::TOutcome;

namespace
{

constexpr size_t MostDevicesPerPost = 1024;

bool ChangesAddress(const QUrl& url)
{
    return url.toString().contains("basic_lan.cgi");
}

bool SavesToFlash(const QUrl& url)
{
    return url.toString().contains("conf_save2flash");
}

// These pages show the new state only when they are loaded again.
bool NeedsReload(const QUrl& url)
{
    const QString text = url.toString();
    return SavesToFlash(url) || text.contains("rip") || text.contains("telnet_config") || text.contains("ssh_config");
}

TDuration PatienceFor(const TFormPost& post)
{
    // A device may take its new address without a word.
    if (ChangesAddress(post.Url))
        return 10s;
    // It may answer an upload only when it has written its flash.
    return post.ContentType.startsWith("multipart/") ? 10min : 1min;
}

void ForgetMovedDevice(TMacAddr mac)
{
    EmptyArpCache();
    if (TDevice* device = GetDevice(mac))
        device->SetLogin(false);
    DeleteDevice(mac);
    Ui::ShowMessage("Your Ip changes, please discovery again!!");
}

} // namespace

TModuleWebPage::TModuleWebPage()
{
    (new QVBoxLayout(this))->setContentsMargins({});
    hide();
}

TModuleWebPage::~TModuleWebPage() = default;

void TModuleWebPage::Notify(TDevice*, uint16_t, uint16_t)
{
    if (m_Browser)
    {
        m_Browser->Cookies().Update();
        if (m_Browser->Site() && !m_Browser->Site()->Device())
            ShowBlank();
    }
    show();
}

bool TModuleWebPage::Leave(bool)
{
    ++m_Visit;
    if (m_Browser)
    {
        m_Browser->Cookies().Update();
        m_Browser->Suspend();
    }
    hide();
    return true;
}

void TModuleWebPage::SetPage(const QString& path, bool multiSetting)
{
    m_PagePath = path;
    m_MultiSetting = multiSetting;
}

void TModuleWebPage::NavigatePage(TDevice& device)
{
    Open(device, m_PagePath);
}

void TModuleWebPage::ShowBlank()
{
    if (m_Browser)
        m_Browser->ShowBlank();
}

void TModuleWebPage::NavigateGambit(TDevice& device, const std::string& token)
{
    Open(device, token.empty() ? QString() : "iss/" + m_PagePath + QString::fromStdString(token));
}

TModuleWebPage::TLocation TModuleWebPage::CheckRelogin(const TDevice& device) const
{
    const TDeviceSite site(device);
    if (!m_Browser || m_Browser->Site() != site || m_Browser->Location().isEmpty())
        return TLocation::Elsewhere;
    return m_Browser->Location() == site.Url("wmi/relogin") ? TLocation::ReloginPage : TLocation::DevicePage;
}

std::string TModuleWebPage::GetGambit() const
{
    const TDevice* device = ModuleCallback().GetCurrentDevice();
    if (!device || CheckRelogin(*device) == TLocation::Elsewhere)
        return {};
    const QByteArray location = m_Browser->Location().toEncoded();
    return location.contains('?') ? location.mid(location.indexOf('?')).toStdString() : std::string();
}

void TModuleWebPage::Open(TDevice& device, const QString& path)
{
    if (!m_Browser)
    {
        m_Replay = std::make_unique<TPostReplay>();
        m_Browser = new TBrowserView([this](const TFormPost& post) { EventOnPost(post); });
        layout()->addWidget(m_Browser);
    }
    ++m_Visit;
    m_Browser->Open(device, path);
}

void TModuleWebPage::EventOnPost(const TFormPost& post)
{
    const TDeviceSite shown = *m_Browser->Site();
    const TDeviceList devices = SelectedDevices();
    if (!ModuleCallback().IsCurrentDevice(shown.Device()))
        return;
    if (!m_MultiSetting && devices.size() > 1)
        return Ui::ShowWarning("This page can't support multi-setting");

    for (const TDevice* device : std::span(devices).first(std::min(devices.size(), MostDevicesPerPost)))
    {
        const TDeviceSite site(*device);
        const TFormPost own{site.Adopt(post.Url, shown), site.Adopt(post.Referer, shown), post.ContentType, post.Body};
        m_Replay->Send({site, own, m_Browser->Cookies().SetByDevice(site), PatienceFor(post)},
                       [this, site, shown, url = post.Url, visit = m_Visit](const TPostResult& result) {
                           if (result.Outcome == Done && SavesToFlash(url))
                               Ui::ShowMessage("Save Configuration Done!");
                           if (site == shown)
                               EventOnShownDeviceResult(site, url, result, visit);
                       });
    }
    if (devices.size() > MostDevicesPerPost)
        Ui::ShowWarning("fail:devices are too much");
}

void TModuleWebPage::EventOnShownDeviceResult(const TDeviceSite& site, const QUrl& url, const TPostResult& result,
                                              int visit)
{
    if (ChangesAddress(url) && (result.Outcome == Done || result.Outcome == Unanswered))
        return ForgetMovedDevice(site.Mac);
    if (result.Outcome != Done)
        return;

    // The chooser waits for the operator, and the other devices' posts should not wait with it.
    if (!result.FileName.isEmpty())
        QMetaObject::invokeMethod(
            this, [result] { OfferDownload(result.FileName, result.File); }, Qt::QueuedConnection);
    if (NeedsReload(url) && visit == m_Visit)
        m_Browser->Reload();
}
