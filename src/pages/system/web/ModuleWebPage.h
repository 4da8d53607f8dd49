// Shows the current device's own web pages, logged in, and sends each form that the operator submits there to all
// selected devices. One object serves every web node of the page trees.
#pragma once

#include "pages/Module.h"

#include <QWidget>

#include <memory>

class QUrl;
class TBrowserView;
class TPostReplay;
struct TDeviceSite;
struct TFormPost;
struct TPostResult;

class TModuleWebPage final : public QWidget, public TModule
{
public:
    enum class TLocation
    {
        Elsewhere,
        DevicePage,
        ReloginPage,
    };

    TModuleWebPage();
    ~TModuleWebPage() override;

    QString GetName() const override { return "WebPage"; }
    QWidget* GetControl() override { return this; }
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) override;
    int Refresh(bool) override { return 0; }

    // The path below the device's root, and whether the page's forms may go to several devices.
    void SetPage(const QString& path, bool multiSetting);
    void NavigatePage(Intp::TDevice& device);
    void ShowBlank();

    // Devices that need no login keep a web session instead, whose token ("gambit") is the query of every page.
    // Without a token this opens the device's root, where the operator logs in.
    void NavigateGambit(Intp::TDevice& device, const std::string& token);
    TLocation CheckRelogin(const Intp::TDevice& device) const;
    // From the "?" on; empty unless the browser shows a page of the current device.
    std::string GetGambit() const;

private:
    void Open(Intp::TDevice& device, const QString& path);
    void EventOnPost(const TFormPost& post);
    void EventOnShownDeviceResult(const TDeviceSite& site, const QUrl& url, const TPostResult& result, int visit);

    QString m_PagePath;
    bool m_MultiSetting = false;
    int m_Visit = 0; // counts the pages opened and left, so that a late result does not disturb another page
    TBrowserView* m_Browser = nullptr;
    std::unique_ptr<TPostReplay> m_Replay;
};
