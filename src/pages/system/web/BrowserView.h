// The embedded browser. It shows one device at a time, keeps nothing on disk and opens no windows.
#pragma once

#include "pages/system/web/DeviceSite.h"
#include "pages/system/web/FormPost.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;
class TLoginCookies;
class TRequestInterceptor;

class TBrowserView : public QWidget
{
public:
    // Starts the browser engine, which takes a moment and a good deal of memory.
    explicit TBrowserView(std::function<void(const TFormPost&)> onPost);
    ~TBrowserView() override;

    void Open(Intp::TDevice& device, const QString& path);
    void ShowBlank();
    void Reload();
    // The operator has left the page; its forms go nowhere until the next Open.
    void Suspend();

    // Nothing while the page is blank.
    const std::optional<TDeviceSite>& Site() const;
    // Empty while the browser shows no page of that site.
    QUrl Location() const;
    TLoginCookies& Cookies() { return *m_Cookies; }

private:
    void EventOnLoadingChange(const QWebEngineLoadingInfo& load);

    std::unique_ptr<TRequestInterceptor> m_Interceptor;
    std::unique_ptr<QWebEngineProfile> m_Profile;
    std::unique_ptr<TLoginCookies> m_Cookies;
    std::unique_ptr<QWebEngineView> m_View;
    QWidget* m_Wait;
    bool m_Unreachable = false;
};
