// What all "Link State" banners share: the current device's addresses, its front panel, and a repaint every 5 seconds.
#pragma once

#include "pages/Module.h"
#include "protocol/Timers.h"

#include <memory>

class QLabel;

namespace Ui
{
struct Row;
}

namespace Banners
{

class TFrontPanel;

// A banner shows what the status monitor's polls have stored, and always that of the current device.
class TBanner : public TModule
{
public:
    ~TBanner() override;

    QString GetName() const final { return "Link State"; }
    QWidget* GetControl() final;
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;
    bool Leave(bool force) final;
    int Refresh(bool) final { return 0; }

protected:
    enum class TWithoutDevice
    {
        Hidden,
        Shown,
    };

    explicit TBanner(TWithoutDevice withoutDevice);

    // Adds the banner's own controls: behind the addresses, and beside the panel.
    virtual void Build(Ui::Row& heading, Ui::Row& boxes) = 0;
    // Drops whatever was kept of the device shown so far.
    virtual void Forget() {}
    virtual void UpdateStatus(Intp::TDevice* device) = 0;

    void Update();
    TFrontPanel& Panel() { return *m_Panel; }

private:
    const TWithoutDevice m_WithoutDevice;
    std::unique_ptr<QWidget> m_Control;
    QLabel* m_IpAddr = nullptr;
    QLabel* m_MacAddr = nullptr;
    TFrontPanel* m_Panel = nullptr;
    Intp::TMacAddr m_Shown;
    Intp::TTimer m_Timer{[this] { Update(); }};
};

} // namespace Banners
