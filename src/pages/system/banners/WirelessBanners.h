// The banners of access points and routers: in place of LEDs, a few lines on one of the device's wireless LANs.
#pragma once

#include "pages/system/banners/Banner.h"
#include "pages/system/banners/PortHints.h"
#include "protocol/PortMask.h"

#include <QStringList>

namespace Ui
{
class TComboBox;
}

namespace Banners
{

class TFactSheet;

class TWirelessBanner : public TBanner
{
protected:
    struct TLine
    {
        QString Prefix;
        std::optional<QString> Value; // without one, the line stays as it is
    };

    struct TWlanState
    {
        bool HasChoice = false;
        std::optional<Intp::TPortMask> Links;
        std::vector<TLine> Lines;
    };

    explicit TWirelessBanner(THintStyle hints);

    // The second WLAN is only a wish: a model that has none shows the first.
    virtual TWlanState Read(const Intp::TDevice& device, bool wantsSecond) const = 0;

private:
    void Build(Ui::Row& heading, Ui::Row& boxes) final;
    void Forget() final;
    void UpdateStatus(Intp::TDevice* device) final;
    void EventOnWlanChange();

    TPortHints m_Hints;
    QStringList m_Values;
    Ui::TComboBox* m_Wlan = nullptr;
    TFactSheet* m_Sheet = nullptr;
};

} // namespace Banners

class TModuleBannerAPDynamic final : public Banners::TWirelessBanner
{
public:
    TModuleBannerAPDynamic();

private:
    TWlanState Read(const Intp::TDevice& device, bool wantsSecond) const override;
};

class TModuleBannerARDynamic final : public Banners::TWirelessBanner
{
public:
    TModuleBannerARDynamic();

private:
    TWlanState Read(const Intp::TDevice& device, bool wantsSecond) const override;
};
