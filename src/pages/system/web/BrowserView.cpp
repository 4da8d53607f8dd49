#include "pages/system/web/BrowserView.h"

#include "pages/system/web/BrowserGate.h"
#include "pages/system/web/Downloads.h"
#include "pages/system/web/LoginCookies.h"
#include "pages/system/web/RequestInterceptor.h"
#include "platform/Rights.h"
#include "ui/Layout.h"
#include "ui/Messages.h"
#include "ui/Spinner.h"

#include <QAuthenticator>
#include <QLoggingCategory>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace
{

// The engine reads these when it starts.
void ConfigureEngine()
{
    // Its sandbox refuses to run as root.
    if (Platform::IsRoot())
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // With a graphics card at work, Qt would close and reopen the main window when the first page appears.
    qputenv("QT_QUICK_BACKEND", "software");
    // Without the bypass list, loopback and link-local addresses would be reached past the gate.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--disable-gpu --disable-background-networking --disable-component-update --no-pings --log-level=3 "
            "--proxy-bypass-list=<-loopback> --proxy-server=socks5://127.0.0.1:" +
                QByteArray::number(TBrowserGate::Instance().serverPort()));
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

// New windows are refused, as they are by any page that does not create them.
class TDevicePage final : public QWebEnginePage
{
public:
    TDevicePage(QWebEngineProfile& profile, const TRequestInterceptor& interceptor, QObject* parent)
        : QWebEnginePage(&profile, parent), m_Interceptor(interceptor)
    {
        // Left alone, Qt answers a challenge with an empty login, and does so dozens of times.
        connect(this, &QWebEnginePage::authenticationRequired,
                [](const QUrl&, QAuthenticator* login) { *login = QAuthenticator(); });
    }

private:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool) override
    {
        return type != NavigationTypeRedirect || m_Interceptor.MaySeeLogin(url);
    }

    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override
    {
        const std::optional<QString> path = Ui::ChooseFileToOpen();
        return path ? QStringList{*path} : QStringList();
    }

    // The errors of a device's scripts are nothing that an operator could act on, and their URLs may hold tokens.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) override {}

    const TRequestInterceptor& m_Interceptor;
};

} // namespace

TBrowserView::TBrowserView(std::function<void(const TFormPost&)> onPost)
    : m_Interceptor(std::make_unique<TRequestInterceptor>()), m_Wait(new Ui::TSpinner)
{
    m_Interceptor->OnPost = std::move(onPost);
    TBrowserGate::Instance().IsTrusted = [this](const QUrl& host, const QByteArray& login) {
        return m_Interceptor->MaySeeLogin(host) && !m_Interceptor->IsAnotherDevices(login);
    };

    ConfigureEngine();
    m_Profile = std::make_unique<QWebEngineProfile>(); // without a name it is off the record
    m_Profile->setHttpCacheType(QWebEngineProfile::NoCache);
    m_Profile->setUrlRequestInterceptor(m_Interceptor.get());
    connect(m_Profile.get(), &QWebEngineProfile::downloadRequested,
            [](QWebEngineDownloadRequest* download) { OfferDownload(*download); });
    m_Cookies = std::make_unique<TLoginCookies>(*m_Profile->cookieStore());

    m_View = std::make_unique<QWebEngineView>();
    m_View->setPage(new TDevicePage(*m_Profile, *m_Interceptor, m_View.get()));
    m_View->setContextMenuPolicy(Qt::NoContextMenu);
    m_View->setAccessibleName("Web page");
    connect(m_View->page(), &QWebEnginePage::loadingChanged, this, &TBrowserView::EventOnLoadingChange);

    Ui::Column{Ui::Growing(m_Wait), Ui::Growing(m_View.get())}.FillFlush(this);
}

TBrowserView::~TBrowserView()
{
    TBrowserGate::Instance().IsTrusted = {};
    m_View->page()->disconnect(this);
}

void TBrowserView::Open(Intp::TDevice& device, const QString& path)
{
    const TDeviceSite site(device);
    // The browser keeps a page until the next has arrived, and nobody should take it for the new device's.
    if (site != Site())
    {
        m_View->hide();
        m_Wait->show();
    }
    m_Unreachable = false;
    m_Interceptor->SetSite(site);
    m_Cookies->Provide(site);
    m_View->load(site.Url(path));
    device.SetWebLogin();
}

void TBrowserView::ShowBlank()
{
    if (!Site())
        return;
    m_Interceptor->SetSite(std::nullopt);
    m_View->hide();
    m_Wait->hide();
    m_View->load(QUrl("about:blank"));
}

void TBrowserView::Reload()
{
    m_View->reload();
}

void TBrowserView::Suspend()
{
    m_Interceptor->Suspend();
}

const std::optional<TDeviceSite>& TBrowserView::Site() const
{
    return m_Interceptor->Site();
}

QUrl TBrowserView::Location() const
{
    return Site() && Site()->Owns(m_View->url()) && !m_Unreachable ? m_View->url() : QUrl();
}

void TBrowserView::EventOnLoadingChange(const QWebEngineLoadingInfo& load)
{
    if (load.status() == QWebEngineLoadingInfo::LoadStartedStatus || !Site() || !Site()->Owns(load.url()))
        return;
    m_Unreachable = load.errorDomain() == QWebEngineLoadingInfo::ConnectionErrorDomain;
    if (m_View->isHidden() && Site()->Owns(m_View->history()->currentItem().url()))
    {
        m_View->history()->clear();
        m_Wait->hide();
        m_View->show();
    }
}
