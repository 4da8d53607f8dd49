// The two pages of the Kavrin ring: one for devices with a control port, and one with the Tindrel mode in its place.
#pragma once

#include "pages/NativePage.h"
#include "pages/redundancy_security/RedundancyGuard.h"

// On the ring pages, a box without a choice goes out as 255.
int RingByteOf(const Ui::TComboBox& box);

class TRingPage : public TNativePage
{
public:
    void Notify(Intp::TDevice* device, uint16_t code, uint16_t param) override;

    // While the device runs RSTP, the page then shows the ring as off.
    void SetExclusiveMode(bool exclusive) { m_Exclusive = exclusive; }

protected:
    enum class TVariant
    {
        ControlPort,
        // This one also refuses to switch the ring on beside another redundancy function.
        Tindrel
    };

    explicit TRingPage(TVariant variant);

private:
    static TReadPlan PlanOf(TVariant variant);
    void CaptionFor(const Intp::TDevice& device);
    void Fill(const Intp::TDevice* device) override;
    void FillTindrel(const Intp::TDevice* device);
    void EnableControls();
    Intp::TRingSettings ReadRing() const;
    bool HasDuplicatedPorts(const Intp::TRingSettings& ring) const;
    void EventOnApplyClick();

    const TVariant m_Variant;
    QCheckBox* m_LegacyMode;
    QCheckBox* m_Tindrel = Ui::CheckBox("Tindrel");
    QCheckBox* m_Master = Ui::CheckBox("Ring Master");
    Ui::TComboBox* m_1stPort = new Ui::TComboBox;
    Ui::TComboBox* m_2ndPort = new Ui::TComboBox;
    QCheckBox* m_CoupleMode = Ui::CheckBox("&Coupling Ring", [this] { EnableControls(); });
    Ui::TComboBox* m_CouplingPort = new Ui::TComboBox;
    Ui::TComboBox* m_ControlPort = new Ui::TComboBox;
    QCheckBox* m_HomingMode = Ui::CheckBox("Dual &Homing", [this] { EnableControls(); });
    Ui::TComboBox* m_HomingPort = new Ui::TComboBox;
    // The ring record has no room for a dual ring, so these are never enabled.
    QCheckBox* m_DoulRingMode = Ui::CheckBox("Enable &Dual Ring");
    Ui::TComboBox* m_DR1stPort = new Ui::TComboBox;
    Ui::TComboBox* m_DR2stPort = new Ui::TComboBox;
    TRedundancyGuard m_Guard{Intp::TPropertyRedundancy::Kavrin};
    bool m_Exclusive = false;
};

struct TModuleRedundancySring final : TRingPage
{
    TModuleRedundancySring() : TRingPage(TVariant::ControlPort) {}
};

struct TModuleRedundancyKavrin final : TRingPage
{
    TModuleRedundancyKavrin() : TRingPage(TVariant::Tindrel) {}
};
